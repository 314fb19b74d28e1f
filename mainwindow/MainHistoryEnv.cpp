/*
 * Answers the play history's questions about the current file from the main form's player and
 * playlist. Each call asks the form's parts afresh and stores nothing, so two calls in a row may
 * differ if playback has moved on in between.
 */
#include "mainwindow/MainHistoryEnv.h"

#include <dlfcn.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include "mainwindow/MainForm.h"

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/MediaSettingsPrefs.h"
#include "core/QVCore.h"
#include "core/SysText.h"
#include "core/VirtualKeys.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/Preview.h"
#include "mainwindow/RadioRecording.h"
#include "mainwindow/TimelineHint.h"
#include "mainwindow/TimerSteps.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/uAutoSeek.h"
#include "platform/SessionEvents.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playback/TimeText.h"
#include "playback/VideoPropsModel.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayList.h"
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

// Keeps only the reference, so the form must outlive this object.
TMainHistoryEnv::TMainHistoryEnv(TfrMain& form) : F(form) {}

void TMainHistoryEnv::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

QString TMainHistoryEnv::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

TPlayerState TMainHistoryEnv::PlayerState() const {
    return F.Playback().GetPlayerState();
}

// Loading counts as unfinished while either the playlist is busy or the global opening flag is
// set; both must be clear before this gives false.
bool TMainHistoryEnv::LagLoad() const {
    return F.List().PlBusy() || FOpeningInProgress;
}

std::optional<THistoryEnv::TEntry> TMainHistoryEnv::PlayingEntry() const {
    // The play position may point to no entry, for instance when nothing in the list is playing.
    // The lookup then gives null, which becomes an empty result, so callers must test it before
    // use.
    const TPlayEntry* e = F.PlayList().GetEntryByIndex(F.PlayList().GetPlayPos());
    if (!e)
        return std::nullopt;
    // Passes on just the two fields the history needs, so the caller holds no pointer to a
    // playlist entry that might be removed later.
    return TEntry{e->Hash64k, e->HasVideo};
}

qint64 TMainHistoryEnv::Duration() const {
    return F.Playback().Duration();
}

qint64 TMainHistoryEnv::Position() const {
    return F.Playback().Position();
}

}  // namespace qv
