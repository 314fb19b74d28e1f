#include "mainwindow/RadioFolderHost.h"

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"

namespace qv {

void TfrMain::RadioOnOff(bool onRadio) {
    if (!FRadioFolder)
        FRadioFolder = std::make_unique<TMainRadioFolderHost>(*this);
    FRadioFolder->RadioOnOff(onRadio);
}

bool TfrMain::AdvDirTakesPath(const QString& path) {
    TMainAdvDirHost& dir = AdvDirHost();
    if (!dir.Dir().AdvDir() || !dir.Built())
        return false;
    if (!FRadioFolder)
        FRadioFolder = std::make_unique<TMainRadioFolderHost>(*this);
    if (FRadioFolder->Radio().NewUrl(path)) {
        // The station dialog opens after the command line is done with, not inside its handling.
        if (Center)
            Center->PostCommand(QVC_FILE_OPEN_URL);
        return true;
    }
    dir.Dir().ChangePL_DIR(true);
    return false;
}

void TMainRadioFolderHost::RadioOnOff(bool onRadio) {
    FRadio.RadioOnOff(onRadio);
    F.AdvDirHost().Refresh();
}

TSettingsSnapshot& TMainRadioFolderHost::Snapshot() {
    return F.st;
}

bool TMainRadioFolderHost::PlaylistExternal() const {
    return F.st.stPlaylistExternal;
}

bool TMainRadioFolderHost::AdvDir() const {
    return F.st.stAdvDir;
}

bool TMainRadioFolderHost::PanelBuilt() const {
    return F.AdvDirHost().Built();
}

QString TMainRadioFolderHost::PanelFolder() const {
    return F.AdvDirHost().Dir().Folder();
}

QString TMainRadioFolderHost::PanelPlayedFile() const {
    return F.AdvDirHost().Dir().PredFN();
}

void TMainRadioFolderHost::SelectFN(const QString& fileName) {
    F.AdvDirHost().Dir().SelectFN(fileName);
    F.AdvDirHost().Refresh();
}

void TMainRadioFolderHost::ChangePL_DIR(bool on) {
    F.AdvDirHost().Dir().ChangePL_DIR(on);
}

void TMainRadioFolderHost::GoMyPath(const QString& folder) {
    F.AdvDirHost().Dir().GoMyPath(folder, true);
}

void TMainRadioFolderHost::AdvDirPlay() {
    F.AdvDirHost().Dir().AdvDirPlay();
    F.AdvDirHost().Refresh();
}

QString TMainRadioFolderHost::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

TPlayerState TMainRadioFolderHost::PlayerState() const {
    return F.Playback().GetPlayerState();
}

bool TMainRadioFolderHost::PlaylistVisible() const {
    return F.PlayListVisible();
}

bool TMainRadioFolderHost::WindowShown() const {
    return F.isVisible() && !F.isMinimized();
}

void TMainRadioFolderHost::Stop() {
    F.Playback().Stop();
}

void TMainRadioFolderHost::Cmd(int code) {
    Core->Cmd(code);
}

void TMainRadioFolderHost::RefreshCaption() {
    F.SetCaption(QString());
}

}  // namespace qv
