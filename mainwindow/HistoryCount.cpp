/*
 * Counts played seconds once per timer tick and turns them into history records. FileOpened arms
 * the counter; from then on the timer notices a change of file by comparing names, saves what the
 * old file earned and starts on the new one. A save copies the current state into a task for the
 * history queue and resets the count, so the same seconds are not recorded twice. The destructor
 * waits for that queue because its tasks log through Env.
 */
#include "mainwindow/HistoryCount.h"

#include "core/SettingsSnapshot.h"
#include "mediainfo/HistoryTable.h"

namespace qv {

THistorySettings HistorySettingsOf(const TSettingsSnapshot& st) {
    THistorySettings s;
    s.EnableHistory = st.stEnableHistory;
    s.HistoryPath = st.stHistoryPath;
    // The path leaves here with a trailing slash whether or not the preference has one.
    if (!s.HistoryPath.endsWith('/'))
        s.HistoryPath += '/';
    s.PlayTimeHistory = st.stPlayTimeHistory;
    s.VideoOnly = st.stHistoryVideoOnly;
    s.RazdelAudio = st.stRazdelAudio;
    s.RazdelShort = st.stRazdelShort;
    s.ShortDur = st.stShortDur;
    s.DefaultInPLComent = st.stDefaultInPLComent;
    s.DefaultAudioComent = st.stDefaultAudioComent;
    s.DefaultShortComent = st.stDefaultShortComent;
    return s;
}

void THistoryCount::FileOpened(const QString& loadedFileName, const QString& hash, bool hasVideo) {
    // Later opens are left to the timer, which still needs the old name and hash to save the old
    // file's seconds.
    if (HistCountPlay)
        return;
    PredFN = loadedFileName;
    PredHash = hash;
    PredTypeAudio = !hasVideo;
    HistCountPlay = true;
}

void THistoryCount::SaveInfo() {
    TSaveInfoFacts facts;
    facts.OnePlayFile = OnePlayFile;
    facts.TypeAudio = PredTypeAudio;
    facts.Duration = Env.Duration();
    facts.Position = Env.Position();
    facts.Now = Env.Now();
    OnePlayFile = false;
    // Everything but Env is captured by value, so the counter may move on to another file while
    // the task waits. Env is captured as a pointer and must live until the queue is done.
    HistoryFilesQueue().start([settings = Settings, file = PredFN, seconds = kolvosek, hash = PredHash, facts,
                               env = &Env] {
        qv::SaveInfo(settings, file, seconds, hash, facts, [env](const QString& line) { env->Log(line); });
    });
    kolvosek = 0;
}

THistoryCount::~THistoryCount() {
    WaitForHistoryFiles();  // the saves given log through Env
}

bool THistoryCount::Timer1000Timer() {
    if (!HistCountPlay)
        return false;
    const QString loaded = Env.LoadedFileName();
    if (!Settings.EnableHistory || loaded.isEmpty())
        return false;
    // PredFN keeps the old name until the new entry is known. While a file is opening, or when
    // there is no entry, the next tick therefore comes through here again.
    if (PredFN != loaded) {
        if (Enough()) {
            Env.Log("History N: PredFN<>LoadedFileName " + PredFN + "<>" + loaded + " [" + PredHash + "]" +
                    QString::number(kolvosek));
            SaveInfo();
        }
        // This tick counts as the new file's first second, and clearing zahod lets that file earn
        // its own record.
        kolvosek = 1;
        zahod = false;
        if (Env.LagLoad())
            return false;
        if (const std::optional<THistoryEnv::TEntry> entry = Env.PlayingEntry()) {
            PredFN = loaded;
            PredHash = entry->Hash;
            Env.Log("PredHash 1=" + PredHash);
            PredTypeAudio = !entry->HasVideo;
        }
        return true;
    }
    const TPlayerState state = Env.PlayerState();
    const bool counting = state == psPlaying || state == psSpeedPlay;
    if (counting)
        ++kolvosek;
    // zahod limits this to one save per counted file. With a play time of 10, the save comes at
    // the tenth second and the count restarts at 0; a stop or change of file then records a
    // remainder of 14 seconds or more, since Enough wants more than 13.
    if (kolvosek >= Settings.PlayTimeHistory && !zahod) {
        zahod = true;
        Env.Log("History 1: PredFN=LoadedFileName " + PredFN + " [" + PredHash + "]");
        OnePlayFile = true;
        SaveInfo();
        return true;
    }
    return counting;
}

void THistoryCount::SaveWatched() {
    if (Settings.EnableHistory && Enough())
        SaveInfo();
}

void THistoryCount::SaveOnExit() {
    const TPlayerState state = Env.PlayerState();
    const bool playing = state == psPlaying || state == psSpeedPlay || state == psPaused;
    if (Settings.EnableHistory && playing && !PredFN.isEmpty() && !PredHash.isEmpty() && Enough())
        SaveInfo();
    // Waits even when nothing was saved here, since earlier saves may still be queued.
    WaitForHistoryFiles();
}

}  // namespace qv
