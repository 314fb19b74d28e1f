#include "mainwindow/RadioFolderHost.h"

#include <QSet>

#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/MainForm.h"

namespace qv {

namespace {

void PanelNotBuilt(const char* hook) {
    static QSet<QString> reported;
    const QString name = QString("TMainRadioFolderHost::") + hook;
    if (!reported.contains(name)) {
        reported.insert(name);
        Log("not built: " + name);
    }
}

}  // namespace

void TfrMain::RadioOnOff(bool onRadio) {
    if (!FRadioFolder)
        FRadioFolder = std::make_unique<TMainRadioFolderHost>(*this);
    FRadioFolder->RadioOnOff(onRadio);
}

void TMainRadioFolderHost::RadioOnOff(bool onRadio) {
    if (!PanelBuilt()) {
        PanelNotBuilt(onRadio ? "RadioOnOff(true)" : "RadioOnOff(false)");
        return;
    }
    FRadio.RadioOnOff(onRadio);
}

TCorePrefs& TMainRadioFolderHost::Prefs() {
    return *Core->Prefs();
}

bool TMainRadioFolderHost::PlaylistExternal() const {
    return F.st.stPlaylistExternal;
}

bool TMainRadioFolderHost::AdvDir() const {
    return F.st.stAdvDir;
}

// The directory panel is not part of the window yet.
bool TMainRadioFolderHost::PanelBuilt() const {
    return false;
}

QString TMainRadioFolderHost::PanelFolder() const {
    PanelNotBuilt("PanelFolder");
    return {};
}

QString TMainRadioFolderHost::PanelPlayedFile() const {
    PanelNotBuilt("PanelPlayedFile");
    return {};
}

void TMainRadioFolderHost::SelectFN(const QString&) {
    PanelNotBuilt("SelectFN");
}

void TMainRadioFolderHost::ChangePL_DIR(bool) {
    PanelNotBuilt("ChangePL_DIR");
}

void TMainRadioFolderHost::GoMyPath(const QString&) {
    PanelNotBuilt("GoMyPath");
}

void TMainRadioFolderHost::AdvDirPlay() {
    PanelNotBuilt("AdvDirPlay");
}

QString TMainRadioFolderHost::LoadedFileName() const {
    return F.LoadedFileName();
}

TPlayerState TMainRadioFolderHost::PlayerState() const {
    return F.GetPlayerState();
}

bool TMainRadioFolderHost::PlaylistVisible() const {
    return F.PlayListVisible();
}

bool TMainRadioFolderHost::WindowShown() const {
    return F.isVisible() && !F.isMinimized();
}

void TMainRadioFolderHost::Stop() {
    F.Stop();
}

void TMainRadioFolderHost::Cmd(int code) {
    Core->Cmd(code);
}

void TMainRadioFolderHost::RefreshCaption() {
    F.SetCaption(QString());
}

}  // namespace qv
