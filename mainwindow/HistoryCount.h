// The history count of the main window: the one-second timer counts the seconds a file really plays
// and records a play in the playback history once it lasted long enough; stopping, a change of file
// and closing the program record the seconds counted since, when there are enough of them. The
// records are written on the history files' own thread, never on the interface thread.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include "foundation/MultiLogEx.h"

#include "mediainfo/UHistory.h"
#include "renderer/WZRTypes.h"

namespace qv {

struct TSettingsSnapshot;

// The recorder's settings: the snapshot's history fields and the three default categories.
THistorySettings HistorySettingsOf(const TSettingsSnapshot& st);

class THistoryEnv {
public:
    virtual ~THistoryEnv() = default;
    // Also called from the thread that writes the history files.
    virtual void Log(const QString& line) { ::Log(line); }
    virtual QString LoadedFileName() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    // A file is being opened.
    virtual bool LagLoad() const = 0;
    struct TEntry {
        QString Hash;
        bool HasVideo = false;
    };
    // The entry at the play position.
    virtual std::optional<TEntry> PlayingEntry() const = 0;
    virtual qint64 Duration() const = 0;
    virtual qint64 Position() const = 0;
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
};

class THistoryCount {
public:
    explicit THistoryCount(THistoryEnv& env) : Env(env) {}
    ~THistoryCount();

    // After a successful open: the first one of the run names the file to count.
    void FileOpened(const QString& loadedFileName, const QString& hash, bool hasVideo);
    // Timer1000, every second. True when the playlist grid is to be repainted after it: a file was
    // named, counted or saved. False before the first open of the run, while a new file is still
    // opening and while nothing plays (a paused player repaints nothing).
    bool Timer1000Timer();
    // Stopping playback and opening the history window: records the seconds counted since the last
    // save when there are more than the play time plus 3.
    void SaveWatched();
    // Closing the program: the same while a file plays, speed plays or is paused; returns when every
    // save and edit of the history files has been written.
    void SaveOnExit();

    THistorySettings Settings;
    int kolvosek = 0;
    bool zahod = false;
    bool OnePlayFile = false;
    bool PredTypeAudio = false;
    bool HistCountPlay = false;
    QString PredFN;
    QString PredHash;

private:
    bool Enough() const { return kolvosek > Settings.PlayTimeHistory + 3; }
    void SaveInfo();

    THistoryEnv& Env;
};

}  // namespace qv
