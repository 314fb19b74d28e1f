/*
 * Answers the radio folder logic's questions about the program and carries out its orders on the
 * form, the player and the directory panel. FRadio gets this object at construction, so RadioOnOff
 * goes in through FRadio and comes back out through these overrides. Panel calls go through the
 * form's AdvDirHost; those that select a file or start a play also refresh it afterwards.
 */
#include "mainwindow/RadioFolderHost.h"

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/QVCore.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"

namespace qv {

// The refresh comes last, so the panel takes in what the switch changed. F.Radio() is the form's
// radio part, not this class's own Radio(), which returns FRadio.
void TMainRadioFolderHost::RadioOnOff(bool onRadio) {
    FRadio.RadioOnOff(onRadio);
    F.Radio().AdvDirHost().Refresh();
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
    return F.Radio().AdvDirHost().Built();
}

QString TMainRadioFolderHost::PanelFolder() const {
    return F.Radio().AdvDirHost().Dir().Folder();
}

QString TMainRadioFolderHost::PanelPlayedFile() const {
    return F.Radio().AdvDirHost().Dir().PredFN();
}

void TMainRadioFolderHost::SelectFN(const QString& fileName) {
    F.Radio().AdvDirHost().Dir().SelectFN(fileName);
    F.Radio().AdvDirHost().Refresh();
}

void TMainRadioFolderHost::ChangePL_DIR(bool on) {
    F.Radio().AdvDirHost().Dir().ChangePL_DIR(on);
}

void TMainRadioFolderHost::GoMyPath(const QString& folder) {
    F.Radio().AdvDirHost().Dir().GoMyPath(folder, true);
}

void TMainRadioFolderHost::AdvDirPlay(TOpenStart start) {
    F.Radio().AdvDirHost().Dir().AdvDirPlay(std::move(start));
    F.Radio().AdvDirHost().Refresh();
}

QString TMainRadioFolderHost::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

TPlayerState TMainRadioFolderHost::PlayerState() const {
    return F.Playback().GetPlayerState();
}

TOpenStart TMainRadioFolderHost::StartOfLoaded() const {
    return F.Playback().StartOfLoaded();
}

void TMainRadioFolderHost::PlayCommand(TOpenStart start) {
    // Without qv:: the call would find this member and recurse.
    qv::PlayCommand(start);
}

bool TMainRadioFolderHost::PlaylistVisible() const {
    return F.PlayListVisible();
}

bool TMainRadioFolderHost::WindowShown() const {
    // Qt still reports a minimized window as visible, so both tests are needed.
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
