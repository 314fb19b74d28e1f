#include "radio/RadioFolder.h"

#include <QDir>
#include <QFileInfo>

#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "foundation/SysHlp.h"
#include "radio/StationFiles.h"

namespace qv {

namespace {

// A folder as one text: cleaned, ending with '/'.
QString FolderKey(const QString& folder) {
    if (folder.trimmed().isEmpty())
        return {};
    const QString clean = QDir::cleanPath(folder.trimmed());
    return clean.endsWith('/') ? clean : clean + '/';
}

}  // namespace

QString RadioPlayPath(const TSettingsSnapshot& st) {
    return FolderKey(st.stRadioPlayPath);
}

bool TRadioFolder::ShowsRadioFolder(const QString& radioPath) const {
    return H.AdvDir() && H.PanelBuilt() && FolderKey(H.PanelFolder()) == radioPath;
}

void TRadioFolder::RadioOnOff(bool onRadio) {
    const QString radioPath = RadioPlayPath(H.Snapshot());
    if (H.PlaylistExternal() || radioPath.isEmpty())
        return;
    // The panel on the radio folder with nothing playing, radio not switched on by the toggle: leaving
    // the panel is all. Once switched on, switching off restores the state before even when no
    // station played.
    if (!onRadio && FStatus != On && ShowsRadioFolder(radioPath) && H.LoadedFileName().isEmpty()) {
        H.ChangePL_DIR(false);
        FStatus = Off;
        return;
    }
    if (!QFileInfo(radioPath).isDir())
        return;
    if (FStatus == On && !onRadio && ShowsRadioFolder(radioPath)) {
        SwitchOff();
        return;
    }
    if (FStatus != On || onRadio) {
        if (ShowsRadioFolder(radioPath) && !H.LoadedFileName().isEmpty() && FPredFN == H.PanelPlayedFile())
            return;  // the radio plays already
        SwitchOn(radioPath);
    }
    H.RefreshCaption();
}

void TRadioFolder::SwitchOff() {
    H.Stop();
    if (FPredAdvDir && !FPredFN.isEmpty() && QFileInfo(FPredFN).isFile())
        H.SelectFN(FPredFN);
    else
        H.ChangePL_DIR(false);
    if (!H.WindowShown())
        H.Cmd(QVC_WINDOW_MINIMIZE);  // restores it
    RestorePlayback();
    if (H.PlaylistVisible() != FPredPLVisible)
        H.Cmd(QVC_WINDOW_PLAYLIST);
    FPredAdvDir = H.AdvDir();
    FStatus = Off;
    H.RefreshCaption();
}

// What played comes back as it was, where it was: paused, playing or at speed; the pause or speed goes
// with the open, since nothing is loaded to pause until it has opened.
void TRadioFolder::RestorePlayback() {
    if (FPredStatus != psPlaying && FPredStatus != psPaused && FPredStatus != psSpeedPlay)
        return;
    if (H.AdvDir())
        H.AdvDirPlay(FPredStart);
    else
        H.PlayCommand(FPredStart);
}

void TRadioFolder::SwitchOn(const QString& radioPath) {
    const bool showsRadio = ShowsRadioFolder(radioPath);
    FPredAdvDir = H.AdvDir();
    FPredStatus = H.PlayerState();
    FPredStart = H.StartOfLoaded();
    FPredStart.OfsZoom.reset();  // the picture's zoom is the window's, not the film's
    FPredPLVisible = H.PlaylistVisible();
    const QString loaded = H.LoadedFileName();
    FPredFN = H.AdvDir() && !loaded.isEmpty() ? H.PanelPlayedFile() : loaded;
    const QString last = H.Snapshot().stLastPlayRadio;
    const bool station = !last.isEmpty() && QFileInfo(last).isFile();
    // The last station's own play replaces what plays, once the station answers: a dead one leaves it.
    if (!FPredFN.isEmpty() && !station)
        H.Stop();
    if (!showsRadio)
        H.GoMyPath(radioPath);
    if (station)
        H.SelectFN(last);
    H.AdvDirPlay();
    if (H.Snapshot().stRadioOnMinimize && H.WindowShown())
        H.Cmd(QVC_WINDOW_MINIMIZE);
    FStatus = On;
}

void TRadioFolder::PanelFolderChanged(const QString& folder) {
    if (FolderKey(folder) != RadioPlayPath(H.Snapshot()))
        FStatus = Off;
}

bool TRadioFolder::NewUrl(const QString& s) {
    FNameUrl.clear();
    if (!H.PanelBuilt())
        return false;
    if (s.contains(QLatin1String("://"))) {
        FNameUrl = s;
        return true;
    }
    const QString lower = s.toLower();
    QString url;
    if (lower.contains(QLatin1String(".m3u")))
        url = GetFromM3U(s);
    if (url.isEmpty() && lower.contains(QLatin1String(".pls")))
        url = GetFromPLS(s);
    FNameUrl = url;
    return !url.isEmpty();
}

}  // namespace qv
