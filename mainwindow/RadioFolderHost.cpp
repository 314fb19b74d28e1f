#include "mainwindow/RadioFolderHost.h"

#include "core/QVCore.h"
#include "foundation/NotBuilt.h"
#include "mainwindow/MainForm.h"

namespace qv {

void TfrMain::RadioOnOff(bool onRadio) {
    if (!FRadioFolder)
        FRadioFolder = std::make_unique<TMainRadioFolderHost>(*this);
    FRadioFolder->RadioOnOff(onRadio);
}

void TMainRadioFolderHost::RadioOnOff(bool onRadio) {
    if (!PanelBuilt()) {
        NotBuilt(QStringLiteral("command 64"));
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
    NotBuilt(QStringLiteral("TRadioFolderHost::PanelFolder"));
    return {};
}

QString TMainRadioFolderHost::PanelPlayedFile() const {
    NotBuilt(QStringLiteral("TRadioFolderHost::PanelPlayedFile"));
    return {};
}

void TMainRadioFolderHost::SelectFN(const QString&) {
    NotBuilt(QStringLiteral("TRadioFolderHost::SelectFN"));
}

void TMainRadioFolderHost::ChangePL_DIR(bool) {
    NotBuilt(QStringLiteral("TRadioFolderHost::ChangePL_DIR"));
}

void TMainRadioFolderHost::GoMyPath(const QString&) {
    NotBuilt(QStringLiteral("TRadioFolderHost::GoMyPath"));
}

void TMainRadioFolderHost::AdvDirPlay() {
    NotBuilt(QStringLiteral("TRadioFolderHost::AdvDirPlay"));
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
