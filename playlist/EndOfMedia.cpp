#include "playlist/EndOfMedia.h"
#include "foundation/MultiLogEx.h"

namespace {

// Codes of the commands the steps send.
constexpr int kPause = 101;
constexpr int kRealStop = 103;
constexpr int kSpeedPlay = 104;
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

// Guards the walk over broken and skipped entries.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : FDepth(depth) { ++FDepth; }
    ~DepthGuard() { --FDepth; }

private:
    int& FDepth;
};

}  // namespace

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
        if (FSet.PlayDoneOnFileEnd)
            Next();
        AfterStep(wasSpeedPlay);
        return;
    }
    if (!FSet.Shuffle)
        OnPlayerDoneExecute();
    if (FSet.Repeat) {
        FEnv.PlayEntry(0, -1, true);
    } else if (FSet.OnDoneRewind) {
        // The renderer lets go of a file that played out, so a rewind is an open that stays paused.
        FEnv.ReopenPaused(FEnv.PlayPos());
    } else {
        FEnv.StopAtFirstEntry();
    }
}

// Speed play resumes on the new entry, with its information line when that is on; both wait for the
// entry's open (speed play needs a loaded file, and the open's own messages would cover the line).
void TEndOfMedia::AfterStep(bool wasSpeedPlay) {
    if (!wasSpeedPlay)
        return;
    TEndOfMediaEnv& env = FEnv;
    const bool withInfo = FSet.OsdInfoStrEnabled;
    FEnv.WhenOpened([&env, withInfo] {
        env.Cmd(kSpeedPlay);
        if (withInfo)
            env.FileOSDInfo();
    });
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
    DepthGuard guard(FDepth);
    const bool wasSpeedPlay = FEnv.SpeedPlayOn();
    int pos = FEnv.PlayPos();
    const int previousFile = pos;
    // The directory panel's playlist holds the one file playing: the panel chooses the next one.
    if (FSet.AdvDir) {
        StopForStep();
        FEnv.AdvDirNext();
        return;
    }
    if (!FSet.Repeat && pos >= FEnv.Count() - 1 && !FSet.SearchForNewFiles && !FSet.Shuffle)
        return;
    // The folder is searched before the player stops: at the last entry with nothing after it in the
    // folder, what plays goes on.
    CheckOneNewEntryAndAdd(true);
    pos = FEnv.PlayPos();
    FEnv.RefreshPlaylistButtons();
    const int count = FEnv.Count();
    if (!NextEnabled() && pos == count - 1 && !FSet.Repeat && !FSet.RepeatOneFile && !FSet.Shuffle)
        return;
    StopForStep();
    if (FEnv.Busy())
        return;
    int candidate = pos;
    if (candidate < 0 && FEnv.SelIndex() >= 0)
        candidate = FEnv.SelIndex();
    bool play = count > 0;
    if (play) {
        if (FSet.Shuffle) {
            if (!FSet.Repeat && FEnv.ShuffleCursor() + 1 == count)
                play = false;  // the shuffled order has played out
            else
                candidate = FEnv.GetRandomPlayPos(count, true);
        } else if (++candidate > count - 1) {
            candidate = 0;
            play = FSet.Repeat || FSet.RepeatOneFile;
        }
    }
    if (play) {
        int index = candidate;
        if (FSet.RepeatOneFile && !FSet.NextByHotkey && pos >= 0) {
            index = pos;
        } else {
            FEnv.SetPlayPos(candidate);
        }
        const bool unplayable = FEnv.IsBroken(index) || FEnv.IsSkipped(index);
        if (unplayable && index != count - 1 && FDepth <= count + 1) {
            Next();
            return;
        }
        // The previous entry goes before the open: the window opens an entry by its index later, from
        // its event loop, and a removal after the call would shift the entry away from that index.
        if (FSet.OnlyOneFile && previousFile >= 0 && previousFile < FEnv.Count() && previousFile != index) {
            FEnv.DeleteEntry(previousFile);
            if (previousFile < index)
                --index;
        }
        FEnv.PlayEntry(index, -1, true);
    }
    FSet.NextByHotkey = false;
    AfterStep(wasSpeedPlay);
}

void TEndOfMedia::Prev() {
    DepthGuard guard(FDepth);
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
    if (count > 0) {
        int target = FSet.Shuffle ? FEnv.GetRandomPlayPos(count, false) : pos - 1;
        if (target >= 0 && target < count)
            FEnv.SetPlayPos(target);
        if (target < 0) {
            if (!FSet.Repeat) {
                FEnv.SetPlayPos(0);
                FSet.NextByHotkey = false;
                return;
            }
            target = count - 1;
            FEnv.SetPlayPos(target);
        }
        if ((FEnv.IsBroken(target) || FEnv.IsSkipped(target)) && FDepth <= count + 1) {
            Prev();
            return;
        }
        FEnv.PlayEntry(target, -1, true);
    }
    FSet.NextByHotkey = false;
    AfterStep(wasSpeedPlay);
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
