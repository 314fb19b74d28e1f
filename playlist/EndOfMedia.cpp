#include "playlist/EndOfMedia.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"

namespace {

// Codes of the commands the steps send.
constexpr int kPause = 101;
constexpr int kRealStop = 103;
constexpr int kOriginalSize = 205;
constexpr int kExit = 453;
constexpr int kMonitorOff = 454;
constexpr int kPowerOff = 455;
constexpr int kHibernate = 457;
constexpr int kHibernateOnDone = 458;
constexpr int kSleep = 462;

bool IsPlayingState(TPlayerState state) {
    return state == psPlaying || state == psSpeedPlay;
}

}  // namespace

void KeepSpentOneShots(const TEndOfMediaSettings& before, const TEndOfMediaSettings& after,
                       int& onPlayListEnd) {
    if (after.OnPlayListEnd != before.OnPlayListEnd)
        onPlayListEnd = after.OnPlayListEnd;
    if (after.HibernateOnPlayListDone != before.HibernateOnPlayListDone)
        SHibernateOnPlayListDone = after.HibernateOnPlayListDone;
    if (after.PowerOffOnPlayListDone != before.PowerOffOnPlayListDone)
        SPlowerOffOnPlayListDone = after.PowerOffOnPlayListDone;
}

bool TEndOfMedia::NextEnabled() const {
    return FEnv.Count() > 0 && FEnv.PlayPos() < FEnv.Count() - 1;
}

bool TEndOfMedia::PrevEnabled() const {
    return FEnv.Count() > 0 && FEnv.PlayPos() != 0;
}

void TEndOfMedia::DoFSOut() {
    if (!FSet.OnDoneFsOut)
        return;
    FEnv.Cmd(kOriginalSize);
    FEnv.UpdateVideo();
}

// The scheduler's file-end actions.
void TEndOfMedia::RunAction(int action) {
    switch (action) {
        case 0:
            FEnv.SendCommand(kPowerOff);
            break;
        case 1:
            FEnv.SendCommand(kHibernate);
            break;
        case 2:
            FEnv.SendCommand(kExit);
            break;
        case 3:
            if (IsPlayingState(FEnv.PlayerState()))
                FEnv.SendCommand(kPause);
            break;
        case 4:
            FEnv.Cmd(kMonitorOff);
            break;
        case 5:
            FEnv.Cmd(kOriginalSize);
            FEnv.UpdateVideo();
            break;
        case 6:
            FEnv.Log("OnPlayerDone:QVC_APPLICATION_SLEEP");
            FEnv.SendCommand(kSleep);
            break;
        default:
            break;
    }
}

bool TEndOfMedia::OnPlayerDoneExecute() {
    const int action = FSet.OnPlayListEnd;
    switch (action) {
        case 0:
            FEnv.SendCommand(kPowerOff);
            break;
        case 1:
            FEnv.SendCommand(kHibernateOnDone);
            break;
        case 2:
            if (!FSet.Repeat)
                FEnv.SendCommand(kExit);
            break;
        case 3:
            if (IsPlayingState(FEnv.PlayerState()))
                FEnv.SendCommand(kPause);
            break;
        case 5:
            FEnv.Cmd(kOriginalSize);
            FEnv.UpdateVideo();
            break;
        default:
            break;
    }
    bool result = action >= 0;
    if (FSet.HibernateOnPlayListDone) {
        FSet.HibernateOnPlayListDone = false;
        FEnv.SendCommand(kHibernate);
        result = true;
    }
    if (FSet.PowerOffOnPlayListDone) {
        FSet.PowerOffOnPlayListDone = false;
        FEnv.SendCommand(kPowerOff);
        result = true;
    }
    if (!FSet.SchedulerSaveState && action >= 0 && !(action == 2 && FSet.Repeat)) {
        FSet.SchedulerPowerOffEnabled = false;
        FSet.OnPlayListEnd = -1;
        FEnv.StoreScheduler(FSet);
    }
    return result;
}

void TEndOfMedia::OnPlayerDone() {
    FEnv.SupressScreenSaver(false);
    FEnv.Log("OnPlayerDone(IsRepeat: " + LogBool(IsRepeat()) + ", IsRepeatOneFile: " +
             LogBool(IsRepeatOneFile()) + ", Entries.Count: " + QString::number(FEnv.Count()) +
             ", OnDone.Rewind: " + LogBool(FSet.OnDoneRewind) +
             ", OnPlaylistEnd: " + QString::number(FSet.OnPlayListEnd) + ")");
    const bool wasSpeedPlay = FEnv.SpeedPlayOn();
    if (FEnv.PlayingIsBD() && FSet.SwitchToNextBDPL) {
        const int count = FEnv.BDPlaylistCount();
        const int current = FEnv.BDCurrentPlaylist();
        if (count > 1 && current + 1 < count) {
            FEnv.Log("DvdGotoChapter");
            FEnv.GotoBDPlaylist(current + 1);
            return;
        }
    }
    // An address that named a list plays the list's entries in turn before the playlist moves on.
    if (FEnv.NextOfOpenedList()) {
        FEnv.PlayEntry(FEnv.PlayPos(), -1, true);
        return;
    }
    if (FSet.StopFileDone && (FEnv.Busy() || FEnv.FileLoaded())) {
        FEnv.Log("Stopping file");
        FEnv.Stop();
        FEnv.Sleep(FSet.SizeSleep);
    }
    if (FSet.SchedulerPowerOffEnabled && FSet.SchedulerPowerOffOnFileEnd) {
        FEnv.Log(" Scheduler: OnFileEnd!");
        if (!FSet.SchedulerSaveState) {
            FSet.SchedulerPowerOffEnabled = false;
            FSet.SchedulerPowerOffOnFileEnd = false;
            FEnv.StoreScheduler(FSet);
        }
        // The file has played out and the list goes no further: the player is left on it paused at its
        // start for the pause action (the renderer has let the file go), and stopped for the others.
        if (FSet.SchedulerPowerOffAction == 3) {
            FEnv.ReopenPaused(FEnv.PlayPos());
        } else {
            FEnv.Stop();
            RunAction(FSet.SchedulerPowerOffAction);
        }
        return;
    }
    if (FSet.AdvDir) {
        if (FSet.PlayDoneOnFileEnd) {
            FEnv.AdvDirDone();
        } else {
            FEnv.Cmd(kRealStop);
        }
        return;
    }
    const int last = FEnv.Count() - 1;
    if (!FSet.Repeat && FEnv.PlayPos() == last && !FSet.Shuffle && !FSet.RepeatOneFile) {
        if (OnPlayerDoneExecute())
            return;
    }
    if (FSet.PlayDoneOnFileEnd)
        CheckOneNewEntryAndAdd(true);
    if (!FSet.Repeat && !FSet.RepeatOneFile && FEnv.Count() == 1 && FSet.OnPlayListEnd == -1 &&
        !FSet.HibernateOnPlayListDone && !FSet.PowerOffOnPlayListDone && !FSet.OnDoneRewind) {
        DoFSOut();
        FEnv.StopAtFirstEntry();
        FEnv.Log(" Repeat is not set, leave.");
        return;
    }
    if (FSet.RepeatOneFile) {
        // The renderer lets go of a file that played out: it is opened again rather than sought.
        FEnv.PlayEntry(FEnv.PlayPos(), -1, true);
        return;
    }
    FEnv.SendCommand(kPause);
    const int count = FEnv.Count();
    const bool hasNext = count > 0 && FEnv.PlayPos() < count - 1 && FSet.PlayDoneOnFileEnd;
    if (!hasNext) {
        DoFSOut();
        FEnv.ShowStoppedState();
    }
    // A shuffled run ends once every entry of its order has played; without repeat so does the list.
    const bool shuffleRunOver = FSet.Shuffle && FEnv.ShuffleCursor() + 1 == count;
    if (shuffleRunOver)
        OnPlayerDoneExecute();
    const bool listEnds = FSet.Shuffle ? shuffleRunOver && !FSet.Repeat : FEnv.PlayPos() >= count - 1;
    if (!listEnds) {
        if (FSet.PlayDoneOnFileEnd && StepForward(wasSpeedPlay) == TStep::NothingPlayable) {
            // What is left of the list cannot be played: the list ends here.
            FEnv.Log(" No entry after the played one can be played, the list ends");
            DoFSOut();
            FEnv.ShowStoppedState();
            ListEnds(false);
            return;
        }
        return;
    }
    ListEnds(true);
}

// The end of the list: its action, then the list again with repeat (when an entry of it can play), the
// played entry paused at its start, or the player stopped at the first entry.
void TEndOfMedia::ListEnds(bool canRepeat) {
    if (!FSet.Shuffle)
        OnPlayerDoneExecute();
    if (FSet.Repeat && canRepeat) {
        FEnv.PlayEntry(0, -1, true);
    } else if (FSet.OnDoneRewind) {
        // The renderer lets go of a file that played out, so a rewind is an open that stays paused.
        FEnv.ReopenPaused(FEnv.PlayPos());
    } else {
        FEnv.StopAtFirstEntry();
    }
}

void TEndOfMedia::FolderEnds() {
    if (OnPlayerDoneExecute())
        return;
    DoFSOut();
    if (FSet.OnDoneRewind && FEnv.FileLoaded()) {
        FEnv.ReopenPaused(FEnv.PlayPos());
    } else {
        FEnv.StopAtFirstEntry();
    }
}

// Speed play resumes on the new entry, with its information line when that is on; both go with the entry's
// open (speed play needs a loaded file, and the open's own messages would cover the line).
TOpenStart TEndOfMedia::StepStart(bool wasSpeedPlay) {
    TOpenStart start;
    if (!wasSpeedPlay)
        return start;
    start.State = TOpenStart::TState::SpeedPlay;
    if (FSet.OsdInfoStrEnabled)
        start.AfterStart = [&env = FEnv] { env.FileOSDInfo(); };
    return start;
}

// Stops what is playing before a step; false when the step must end.
bool TEndOfMedia::StopForStep() {
    if (FEnv.Busy() || FEnv.FileLoaded()) {
        FEnv.Stop();
        if (FSet.StopFile)
            FEnv.Sleep(FSet.SizeSleep);
    }
    return true;
}

void TEndOfMedia::Next() {
    if (StepForward(FEnv.SpeedPlayOn()) == TStep::NothingPlayable)
        FEnv.Log("Next: no entry after the playing one can be played");
}

bool TEndOfMedia::Unplayable(int index) const {
    return FEnv.IsBroken(index) || FEnv.IsSkipped(index);
}

// The entry the step forward plays: broken and skipped entries are passed over, each entry at most once, so
// a long run of them costs one look per entry. -1 when no entry is left to play.
int TEndOfMedia::NextPlayable(int pos, int count) {
    int candidate = pos;
    if (candidate < 0 && FEnv.SelIndex() >= 0)
        candidate = FEnv.SelIndex();
    // Repeat-one-file plays the same entry again, unless a key asked for the next one.
    if (FSet.RepeatOneFile && !FSet.NextByHotkey && pos >= 0)
        return Unplayable(pos) ? -1 : pos;
    for (int tried = 0; tried < count; ++tried) {
        if (FSet.Shuffle) {
            if (!FSet.Repeat && FEnv.ShuffleCursor() + 1 == count)
                return -1;  // the shuffled order has played out
            candidate = FEnv.GetRandomPlayPos(count, true);
        } else if (++candidate > count - 1) {
            if (!FSet.Repeat && !FSet.RepeatOneFile)
                return -1;
            candidate = 0;
        }
        if (candidate >= 0 && candidate < count && !Unplayable(candidate))
            return candidate;
    }
    return -1;
}

TEndOfMedia::TStep TEndOfMedia::StepForward(bool wasSpeedPlay) {
    int pos = FEnv.PlayPos();
    const int previousFile = pos;
    // The directory panel's playlist holds the one file playing: the panel chooses the next one.
    if (FSet.AdvDir) {
        StopForStep();
        FEnv.AdvDirNext();
        return TStep::Stepped;
    }
    if (!FSet.Repeat && pos >= FEnv.Count() - 1 && !FSet.SearchForNewFiles && !FSet.Shuffle)
        return TStep::None;
    // The folder is searched before the player stops: at the last entry with nothing after it in the
    // folder, what plays goes on.
    CheckOneNewEntryAndAdd(true);
    pos = FEnv.PlayPos();
    FEnv.RefreshPlaylistButtons();
    const int count = FEnv.Count();
    if (!NextEnabled() && pos == count - 1 && !FSet.Repeat && !FSet.RepeatOneFile && !FSet.Shuffle)
        return TStep::None;
    if (count == 0)
        return TStep::None;
    // Found before the player stops: with nothing playable after it, what plays goes on.
    int index = NextPlayable(pos, count);
    FSet.NextByHotkey = false;
    if (index < 0)
        return TStep::NothingPlayable;
    StopForStep();
    if (FEnv.Busy())
        return TStep::None;
    if (index != pos)
        FEnv.SetPlayPos(index);
    // The previous entry goes before the open: the window opens an entry by its index later, from its
    // event loop, and a removal after the call would shift the entry away from that index.
    if (FSet.OnlyOneFile && previousFile >= 0 && previousFile < FEnv.Count() && previousFile != index) {
        FEnv.DeleteEntry(previousFile);
        if (previousFile < index)
            --index;
    }
    FEnv.PlayEntry(index, -1, true, StepStart(wasSpeedPlay));
    return TStep::Stepped;
}

void TEndOfMedia::Prev() {
    const bool wasSpeedPlay = FEnv.SpeedPlayOn();
    int pos = FEnv.PlayPos();
    if (pos == 0 && !FSet.SearchForNewFiles && !FSet.Shuffle)
        return;
    if (CheckOneNewEntryAndAdd(false) && pos == 0)
        pos = 1;
    FEnv.RefreshPlaylistButtons();
    if (!PrevEnabled())
        return;
    if (FEnv.Busy() || FEnv.FileLoaded())
        FEnv.Stop();
    if (FEnv.Busy())
        return;
    if (pos < 0)
        pos = FEnv.SelIndex();
    const int count = FEnv.Count();
    // Broken and skipped entries are passed over, each at most once; the walk stops at the first entry.
    for (int tried = 0; count > 0 && tried < count; ++tried) {
        int target = FSet.Shuffle ? FEnv.GetRandomPlayPos(count, false) : pos - 1;
        if (target < 0) {
            if (!FSet.Repeat || tried > 0)
                break;
            target = count - 1;
        }
        if (target >= count)
            break;
        if (!Unplayable(target)) {
            FEnv.SetPlayPos(target);
            FEnv.PlayEntry(target, -1, true, StepStart(wasSpeedPlay));
            FSet.NextByHotkey = false;
            return;
        }
        pos = target;
    }
    FEnv.SetPlayPos(0);
    FSet.NextByHotkey = false;
}

bool TEndOfMedia::CheckOneNewEntryAndAdd(bool isForwardDirection) {
    if (FSet.StopFileDone && (FEnv.Busy() || FEnv.FileLoaded())) {
        FEnv.Log("CheckOneNewEntryAndAdd: StopMedia");
        FEnv.Stop();
        if (FSet.StopFile)
            FEnv.Sleep(FSet.SizeSleep);
    }
    const int count = FEnv.Count();
    if (FEnv.PlayPos() < 0 && FEnv.SelIndex() >= 0 && count > 0) {
        FEnv.SetPlayPos(std::min(FEnv.SelIndex(), count - 1));
    }
    const int pos = FEnv.PlayPos();
    if (count == 0 || pos < 0 || !FSet.SearchForNewFiles)
        return false;
    if (isForwardDirection ? pos != count - 1 : pos != 0)
        return false;
    const QString playing = FEnv.Path(pos);
    const QStringList siblings = FEnv.SortedSimilarFiles(playing);
    const int here = siblings.indexOf(playing);
    if (here < 0)
        return false;
    const int neighbour = isForwardDirection ? here + 1 : here - 1;
    if (neighbour < 0 || neighbour >= siblings.size())
        return false;
    const QString file = siblings[neighbour];
    const int existing = FEnv.IndexOfPath(file);
    const int target = isForwardDirection ? count - 1 : 0;
    if (existing >= 0 && !FSet.AddDoublet) {
        FEnv.SwapEntries(existing, target);
    } else {
        FEnv.InsertPath(isForwardDirection ? count : 0, file);
    }
    return !isForwardDirection;
}
