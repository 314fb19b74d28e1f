/*
 * Turns two regular calls into the window's timed behaviour by counting ticks. TimerTimer first
 * advances the countdowns, then reads position and duration, and then hands these to the cursor,
 * time line, seek bar, A-B loop and on-top steps, so their order matters. TimerSeekTimer does the
 * slower work once a second. Both reach the program through Env alone and keep their counters in
 * public fields that other code sets to start a countdown. Busy and SecondTickBusy tell the
 * timers' owner whether there is a reason to go on ticking.
 */
#include "mainwindow/MainTimers.h"

#include "core/CmdCodes.h"
#include "core/StatusText.h"
#include "mainwindow/TimerSteps.h"

namespace qv {

namespace {
constexpr qint64 kDurationCeiling = 36000000000LL;  // 10,000 hours: a broken duration
}

void TMainTimers::TimerTimer() {
    if (Env.ShuttingDown())
        return;
    if (TickerRuns())
        ++*TickerStart;
    // A countdown that is off at 0. Set to 1, it becomes 2 at the first tick and 3 at the second,
    // which minimises: between about 200 and 400 ms after it was set.
    if (TimerDbl > 0 && ++TimerDbl >= 3) {
        TimerDbl = 0;
        Env.ToggleMinimize();
    }
    // 0 while inactive, then 1 and 2 for the first and the later active ticks; the cap keeps it
    // from growing.
    deltaActive = Env.WindowActive() ? std::min(deltaActive + 1, 2) : 0;
    // Values below 2 do not count. From 2 it goes 3, 4, 5, 6, 7 and fires at the fifth tick, after
    // about a second; the player is stopped only if it is still paused then.
    if (Settings.PauseDeActivation && flDeActivate >= 2 && ++flDeActivate > 6) {
        flDeActivate = 0;
        if (Env.PlayerState() == psPaused)
            Env.Cmd(QVC_PLAYBACK_STOP_PLAY);
    }
    // The old values are kept for Moved at the end. The zeros remain if no file is loaded, since
    // PlaybackTick is then skipped.
    const qint64 lastPos = FGlobalPos, lastDur = FGlobalDur;
    FGlobalPos = 0;
    FGlobalDur = 0;
    // A loaded file whose entry left the playlist plays on, so its time is followed all the same; the
    // steps that need the entry see none.
    if (Env.FileLoaded())
        PlaybackTick();
    // Goes on below zero and rests at -301, so it cannot run down without end. CursorTick comes
    // after it, so the tick that reaches 0 already hides the cursor.
    if (MouseTimeOut >= -300)
        --MouseTimeOut;
    CursorTick();
    const TPlayerState state = Env.PlayerState();
    const bool running = state != psStopped && state != psNone;
    if (running) {
        TimeLineTick();
        // A stream without a length (a radio station) keeps its running time.
        if (FGlobalDur > 0 && FGlobalPos > FGlobalDur)
            FGlobalPos = FGlobalDur;
        // With an unknown length the bar keeps its place, and a dragged thumb is not pulled back
        // under the mouse.
        if (FGlobalDur != 0 && !Env.SeekBarDragging())
            Env.SetSeekBarPosition(FGlobalPos);
        Env.ShowSeparateWindowTime(FGlobalPos, FGlobalDur);
    } else {
        Env.HideTimeLine();
    }
    ABLoopTick(running);
    if (Env.PrefsExist())
        StayOnTopTick();
    Moved = FGlobalPos != lastPos || FGlobalDur != lastDur;
}

bool TMainTimers::Busy() const {
    if (Moved || MouseTimeOut > 0 || TimerDbl > 0 || (Settings.PauseDeActivation && flDeActivate >= 2) ||
        TickerRuns())
        return true;
    const TPlayerState state = Env.PlayerState();
    // Any state but these three counts as work, which includes loading as well as playing.
    if (state != psPaused && state != psStopped && state != psNone)
        return true;
    // A loaded stream keeps the tick awake even when paused, because its title and buffering are
    // learned by polling.
    return Env.FileLoaded() && Env.EntryIsURL();
}

bool TMainTimers::TickerRuns() const {
    return Settings.PathTicker && TickerStart && *TickerStart > 0;
}

bool TMainTimers::SecondTickBusy() const {
    return ExitOnPause || Settings.MonitoringUrls ||
           (Settings.MinimizeAudioNotActive > 0 && !Env.AppActive());
}

void TMainTimers::ABLoopTick(bool running) {
    const TABLoop loop = Env.ABLoop();
    // Loops only with both ends set and while the player runs; a position that has jumped past B
    // is brought back too.
    if (running && loop.State == 2 && FGlobalPos >= loop.B)
        Env.SeekTo(loop.A);
}

void TMainTimers::StayOnTopTick() {
    const TPlayerState state = Env.PlayerState();
    if (Settings.OnTopIdx == 2 && Env.FileLoaded()) {
        const bool video = Env.HasVideo();
        if (state == psPlaying) {
            const TOnTopBlock block = Env.OnTopBlock();
            if (video && !block.Blocked) {
                OnTopBlockedTicks = 0;
                // Asked first, so the window and its button are not set again at each tick.
                if (!Env.IsOnTop())
                    Env.SetStayOnTop(true);
            } else if (++OnTopBlockedTicks >= 50) {  // every 10 s while kept off the top
                OnTopBlockedTicks = 0;
                if (!video)
                    Env.Log("not SetStayOnTop :not DSH.HasVideo");
                for (const QString& cause : block.Causes)
                    Env.Log("not SetStayOnTop :" + cause);
            }
        } else if (state == psPaused && video && Env.IsOnTop()) {
            // A pause takes the window down in this mode; in the stopped state it is left as it
            // is.
            Env.SetStayOnTop(false);
        }
    } else if (Settings.OnTopIdx == 1 && !Env.FullScreen() && Env.HasVideo() && !Env.IsOnTop()) {
        Env.SetStayOnTop(true);
    } else if (Settings.OnTopIdx == 3) {
        // On top while playing in full screen; an open dialog leaves the window as it is.
        const bool wanted = state == psPlaying && Env.FullScreen();
        // The blockers are gathered only when a change is wanted, as that means going through the
        // open windows.
        if (wanted != Env.IsOnTop() && !Env.OnTopBlock().Blocked)
            Env.SetStayOnTop(wanted);
    }
}

void TMainTimers::PlaybackTick() {
    // The counter comes last, so it moves only for a stream whose title may change. It passes 10
    // at the eleventh tick, which makes one title query in about 2.2 s.
    if (Env.EntryIsURL() && !Env.EntryTitleFromResolver() && ++Tmr_Tryes > 10) {
        const QString title = Env.PossibleNewTitle();
        // A stream that names nothing leaves the entry's title (its list's, or a title it sent before).
        if (!title.isEmpty() && title != predTitle) {
            Env.SetEntryTitle(title);
            Env.RefreshCaption();
        }
        // Remembered even when empty: after "A", nothing, "A" the second "A" counts as new and is
        // set again.
        predTitle = title;
        Tmr_Tryes = 0;
    }
    if (!Env.EntryIsDVD())
        bufPg = Env.RequestBufferingData();
    FGlobalPos = Env.Position();
    if (Env.EntryIsURL() || bufPg >= 0)
        Env.UpdateDuration();
    // The renderer reports how full the cache is until playback may go on: 100 is a stream that plays,
    // not one that buffers.
    if ((bufPg == -1 || bufPg == 0 || bufPg >= 100) && prevBuf > 0)
        bufPg = prevBuf = -1;
    // At 40 the text is shown and prevBuf becomes 40; when 100 follows, the test above sets both
    // to -1 and the message is not repeated.
    if (bufPg > 0 && bufPg < 100) {
        Env.Info(FillPlaceholder(Env.MS("Caption.BufferingData"), QString::number(bufPg)));
        prevBuf = bufPg;
    }
    // The counter needs eleven ticks to reach 11 and the twelfth updates, so the duration is asked
    // for about every 2.4 s even when nothing else calls for it.
    if (FileDurationUpdate_Tick > 10) {
        FileDurationUpdate_Tick = 0;
        Env.UpdateDuration();
    } else {
        ++FileDurationUpdate_Tick;
    }
    FGlobalDur = Env.CachedDuration();
    // An impossible length becomes 0, which the other steps read as unknown: the position is not
    // capped and the seek bar is not moved.
    if (FGlobalDur >= kDurationCeiling || FGlobalDur < 0)
        FGlobalDur = 0;
    if (Env.SeekBarMax() != FGlobalDur)
        Env.SetSeekBarMax(FGlobalDur);
    if (Env.EntryCaptionShowsBookmarks())
        Env.RefreshCaption();
}

void TMainTimers::TimeLineTick() {
    if (!Settings.MinTL)
        return;
    const bool flagTL = Env.FlagTL();
    const int width = flagTL ? Env.VideoPanelWidth() : Env.TimeLineWidth();
    // Without a length no played part can be worked out; -1 leaves the one drawn before.
    const int left = FGlobalDur != 0 ? TimeLineLeftWidth(width, FGlobalPos, FGlobalDur) : -1;
    Env.PlaceTimeLine(
        width, left,
        TimeLineShown(Env.FullScreen(), Settings.MinTLWindow, Env.ControlPanelVisible(), flagTL));
}

void TMainTimers::CursorTick() {
    const bool panelsKeepIt = Settings.ShowMouseFSp && (Env.ControlPanelVisible() || Env.CaptionVisible());
    // All conditions must hold at once, so any single one brings the cursor back at the next tick.
    const bool hide = !Env.DisableMouseHide() && Env.FullScreen() && !Env.PlayListVisible() &&
                      Env.WindowActive() && !Env.PanelsHovered() && !panelsKeepIt && MouseTimeOut <= 0;
    Env.SetCursorVisible(!hide);
}

void TMainTimers::ResetMouseTimeOut() {
    // Five ticks make a second: a setting of 3 gives 15 ticks, or 3 s. A setting of 0 or less is
    // raised to 1, so the cursor stays for about a second.
    MouseTimeOut = std::max(Settings.MouseTimeOut, 1) * 5;
    Env.SetCursorVisible(true);
}

void TMainTimers::TimerSeekTimer() {
    if (Env.ShuttingDown())
        return;
    const TPlayerState state = Env.PlayerState();
    // Waits until the file really plays, then clears itself so that the seek happens once. 0 needs
    // no seek, as it is the start.
    if (PostponedSeek > 0 && Env.FileLoaded() && state == psPlaying) {
        Env.SeekTo(PostponedSeek);
        PostponedSeek = -1;
    }
    // Only playing seconds count, and a pause keeps the count. With 60 set, the next entry is
    // called at the 61st second.
    if (Settings.CyclicRestart > 0 && state == psPlaying && ++Tik_Restart > Settings.CyclicRestart) {
        ++countrestart;
        Env.Cmd(QVC_PLAYLIST_NEXT);
        Env.Log("CyclicRestart " + QString::number(countrestart));
        Tik_Restart = 0;
    }
    if (Settings.MonitoringUrls) {
        const QString text = Env.ClipboardText();
        if (ClipboardHoldsNewUrl(text, predUrl)) {
            // Remembered before the window opens, so the same address still in the clipboard is
            // not taken as new a second later.
            predUrl = text;
            Env.BringToFront();
            Env.Cmd(QVC_FILE_OPEN_URL);
        }
    }
    // While a pause counts down to its action, nothing else of the tick runs.
    if (ExitOnPause) {
        // With 10 set, the action comes at the eleventh second. The counter is not put back here,
        // so a new countdown depends on its being reset when it starts.
        if (++KolSecPause > Settings.ExitOnPause) {
            ExitOnPause = false;
            Env.Cmd(Settings.EventOnPause == 1 ? QVC_FILE_RADIO_ON_OFF : QVC_APPLICATION_EXIT);
        }
        return;
    }
    // The inactivity count is asked first, so it is consulted whether or not a file plays. The
    // player state is read anew because the commands above may have changed it.
    if (InactiveMinimizeDue(kolNotActive, Settings.MinimizeAudioNotActive, Env.AppActive()) &&
        Env.FileLoaded() && Env.PlayerState() == psPlaying && !Env.HasVideo() && Env.CanMinimize())
        Env.Cmd(QVC_WINDOW_MINIMIZE);
    AutoSeekTick();
}

void TMainTimers::AutoSeekTick() {
    // Paused playback is left where it is, so the user can stay inside an interval that would
    // otherwise be skipped.
    if (!Settings.EnableOE || !Env.FileLoaded() || Env.PlayerState() == psPaused)
        return;
    const QVector<TSeek> intervals = Env.AutoSeekIntervals();
    if (intervals.isEmpty())
        return;
    // The step only decides; a result that is neither Seek nor Next leaves playback alone.
    const TAutoSeekAction action = AutoSeekStep(intervals, Env.Position(), Env.CachedDuration());
    if (action.Act == TAutoSeekAction::Seek)
        Env.SeekTo(action.Target);
    else if (action.Act == TAutoSeekAction::Next)
        Env.PlayNext();
}

}  // namespace qv
