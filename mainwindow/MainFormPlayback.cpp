// The window's side of playback and of the playlist driver: the buttons, bars, grid and timers they ask
// for; the seek preview and the external tracks a drop loads.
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
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/MediaSettingsPrefs.h"
#include "core/QVCore.h"
#include "core/SysText.h"
#include "core/VirtualKeys.h"
#include "foundation/FileNameBytes.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainEventEnv.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainHistoryEnv.h"
#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainNavigation.h"
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainTickEnv.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListSplitter.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "mainwindow/Preview.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "mainwindow/RadioRecording.h"
#include "mainwindow/TimelineHint.h"
#include "mainwindow/TimerSteps.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/WindowDrag.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/uAutoSeek.h"
#include "menus/FullPopupMenu.h"
#include "platform/SessionEvents.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playback/TimeText.h"
#include "playback/VideoPropsModel.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

// ---- What playback asks of the window

class TfrMain::TPlaybackAdapter : public TPlaybackWindow {
public:
    // Keeps a reference to the form, so the form must outlive the adapter. The window's parts are
    // reached through it at each call and none is cached here.
    explicit TPlaybackAdapter(TfrMain& form) : F(form) {}

    void ShowPlayAction(TPlayAction action) override { F.Buttons().ApplyMirrors(action); }
    void SetModel(const QString& name, int value) override { F.Buttons().SetModel(name, value); }
    void ShowStoppedButtons() override { F.Buttons().ShowStoppedButtons(); }
    void ShowMuteButton(bool down) override { F.Buttons().ShowMuteButton(down); }
    void ShowNothingLoaded() override { F.Buttons().ShowNothingLoaded(); }
    void ForgetShownPosition() override {
        // Both noted values are cleared before the bar moves, so code that runs from SetPosition
        // and reads them finds 0 and not the previous file's position.
        F.FTimers->FGlobalPos = F.FTimers->FGlobalDur = 0;
        F.Bars().PositionBar()->SetPosition(0);
    }
    // Gives the timers' noted value, which ForgetShownPosition resets; SeekBarPosition further
    // down asks the bars instead.
    qint64 ShownPosition() const override { return F.FTimers->FGlobalPos; }
    void DisarmExitOnPause() override { F.FTimers->ExitOnPause = false; }
    // The count restarts at 0 with each pause, so time from an earlier pause does not add to this
    // one. Passing false also disarms an exit that was still armed.
    void PauseBegins(bool exitOnPause) override {
        F.FTimers->KolSecPause = 0;
        F.FTimers->ExitOnPause = exitOnPause;
    }
    bool FrameStepEnabled() const override { return F.Buttons().ButtonEnabled(hiFrameStep); }
    bool FrameStepHeld() const override { return F.Buttons().FrameStepHeld(); }
    void PlaybackChanged() override { F.ListView().FollowInSeparateWindow(); }
    void DropForeignIntervals() override { F.Intervals().DropForeign(); }
    void KeepScreenAwake(bool on) override { F.FDesktop->SupressScreenSaver(on); }
    void LeaveStayOnTop() override { F.Layout().SetStayOnTop(false); }
    // The tags are used only if the playing entry is the file that is loaded. While one file gives
    // way to another the two can differ, and the caption would then carry the wrong title. The
    // paths are compared exactly, case included; a mismatch or a missing entry gives an empty
    // string.
    QString TagsTitle(const QString& loadedFileName) const override {
        const TPlayEntry* e = F.List().PlayingEntry();
        if (!e || e->PathFileName != loadedFileName)
            return {};
        return TagsCaption(F.st.stCaptionFromTags, F.PlayList(), *e);
    }
    const TPlayEntry* PlayingEntry() const override { return F.List().PlayingEntry(); }
    TOpenStart* ListOpenOnItsWay() const override { return F.List().PostedStart(); }
    TPlaybackDialogs& Dialogs() override { return F.Tools().Dialogs(); }
    void RepaintVideo() override { F.pnVideo->update(); }
    int Volume() const override { return F.Bars().Volume(); }
    void SetVolume(int volume) override { F.Bars().SetVolume(volume); }
    void MoveVolumeBar(int pos) override { F.Bars().MoveVolumeBar(pos); }
    void ApplyVolume(bool showInfo) override { F.Bars().ApplyVolume(showInfo); }
    qint64 SeekBarPosition() const override { return F.Bars().SeekBarPosition(); }
    void ClearSeekBarMarks() override { F.Bars().ClearSeekBarMarks(); }
    void SetSeekBarMark(int index, qint64 pos) override { F.Bars().SetSeekBarMark(index, pos); }
    void SubsLoadExternal(const QString& fileName) override { F.SubsLoadExternal(fileName); }
    void RecordHistory() override { F.History().SaveOnExit(); }
    void RememberPlayPosition() override { F.List().RememberPlayPosition(); }

private:
    TfrMain& F;
};

// The caller owns the adapter and sees only the interface; it must let go of it before the window
// is destroyed.
std::unique_ptr<TPlaybackWindow> TfrMain::MakePlaybackWindow() {
    return std::make_unique<TPlaybackAdapter>(*this);
}

// ---- The player, which the playback collaborator holds

TPlayer* TfrMain::Player() const {
    // The window keeps no player pointer of its own. The result can be null, so callers test it
    // before they reach for Video.
    return FPlayback->Player();
}

// ---- The playlist driver's side of the window ----

// The grid, the open of an entry, the steps of the end of a file and the folder view, as the playlist
// driver asks for them.
class TfrMain::TListAdapter : public TListWindow {
public:
    explicit TListAdapter(TfrMain& form) : F(form) {}

    // A const method can hand out a role that may be changed, because the form is held by
    // reference and const does not extend to it.
    TPlaybackRole& Playback() const override { return *F.FPlayback; }
    // Without a grid the answer is -1, the same value that stands for no selection.
    int GridSelIndex() const override { return Grid() ? Grid()->SelIndex : -1; }
    void GridSelect(int index) override {
        if (!Grid())
            return;
        // The selection is set before the repaint, which then shows the new row, and the scroll
        // comes last to bring that row into view.
        Grid()->SelectItem(index);
        F.FListView->PlRepaint();
        Grid()->ScrollToEntry(index);
    }
    // False means that nothing was asked of the grid, because the list is hidden or there is no
    // grid, and the driver is free to do something else. True says only that the request was
    // passed on, not that playback began.
    bool PlayGridSelection() override {
        if (!F.PlayListVisible() || !Grid())
            return false;
        Grid()->PlaySelection(true);
        return true;
    }
    // The open runs inside this call and is not posted. The start data is taken by value and moved
    // onward, so nothing here may read it after the call.
    void OpenEntryNow(int index, TOpenStart start) override {
        TPlayControl(*F.FPlayControl, F.FPlayControl->Settings())
            .PlayEntry(index, -1, true, std::move(start));
    }
    void StepNext() override {
        TEndOfMediaSettings settings = F.FNav->Settings();
        TEndOfMedia(*F.FNav, settings).Next();
    }
    void StepPrev() override {
        TMainAdvDirHost* dir = F.FRadio->AdvDirIfMade();
        // The folder view takes the step only when it is on, its host exists and it is built. The
        // return keeps the playlist from stepping as well, which would move twice for one command.
        if (F.st.stAdvDir && dir && dir->Built()) {
            dir->Dir().AdvDirPrev();
            dir->Refresh();
            return;
        }
        TEndOfMediaSettings settings = F.FNav->Settings();
        TEndOfMedia(*F.FNav, settings).Prev();
    }
    // Without a history object the driver gets an empty list and needs no test for null.
    QStringList RecentMedia() const override { return F.FMH ? F.FMH->Items() : QStringList(); }
    // The folder view plays it in its folder; a file that is gone is left alone there.
    bool FolderViewPlays(const QString& path) override {
        // The order of the test matters: AdvDirHost is asked only when the folder view is on, so a
        // plain playlist never reaches for it. False leaves the path to the driver.
        if (!F.st.stAdvDir || !F.FRadio->AdvDirHost().Built())
            return false;
        if (LocalIsFile(path))
            F.FRadio->AdvDirHost().PlayFile(path);
        // True even when the file is gone, so the driver treats the path as dealt with and does
        // not open it by another way.
        return true;
    }
    // Media without a picture start no timer here.
    void ShowResumedPosition() override {
        if (F.FPlayback->HasVideo())
            F.FPlayback->StartPosDurInfoTimer();
    }

private:
    // Looked up at each use because the grid can be missing; the methods above test the result
    // before they use it.
    TPlayGrid* Grid() const { return F.FListView->Grid(); }

    TfrMain& F;
};

// As with the playback adapter, ownership goes to the caller while the form is only referred to.
std::unique_ptr<TListWindow> TfrMain::MakeListWindow() {
    return std::make_unique<TListAdapter>(*this);
}

void TfrMain::RadioChecksAfterOpen() {
    Log("Radio-related checks");
    // The kind is noted on the entry before the radio hears of the stream, so a reader of the
    // entry during StreamOpened finds it up to date. With nothing playing only the second step
    // runs.
    if (TPlayEntry* e = List().PlayingEntry())
        e->Info().icyStreamKind = FPlayback->Station().StreamKind();
    FRadio->StreamOpened();
}

void TfrMain::SubsLoadExternal(const QString& fileName) {
    // Player() is tested first, as Video is reached through it further down. Without loaded media
    // there is nothing to attach subtitles to, and the call ends without a log line.
    if (!Player() || FPlayback->LoadedFileName().isEmpty())
        return;
    Log("TfrMain.SubsLoadExternal: " + fileName);
    Player()->Video->SubsLoadExternal(fileName);
}

void TfrMain::SoundLoadExternal(const QString& fileName) {
    // The same two conditions as for subtitles: a player and a loaded file. The log line therefore
    // appears only for requests that reach the player.
    if (!Player() || FPlayback->LoadedFileName().isEmpty())
        return;
    Log("TfrMain.SoundLoadExternal: " + fileName);
    Player()->Video->SoundLoadExternal(fileName);
}

}  // namespace qv
