// The playback history: "History.ini" holds one record per media file (keyed by its media hash) with
// the seconds watched over all plays, the last play's date, size, duration, play count, category, note
// and last position; "HistoryDet.ini" holds the same media's single plays. SaveInfo records a play.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace qv {

struct THistorySettings {
    bool EnableHistory = false;  // "MediaHistory.Enabled"
    QString HistoryPath;         // the history folder, ending in "/"
    int PlayTimeHistory = 30;    // seconds of playback before a play is recorded
    bool VideoOnly = false;      // "History.VideoOnly"
    bool RazdelAudio = true;     // "History.Razdel.RazdelAudio"
    bool RazdelShort = false;    // "History.Razdel.RazdelShort"
    qint64 ShortDur = 1800000;   // ms; shorter media count as short
    int DefaultInPLComent = 1;   // category number minus one
    int DefaultAudioComent = 3;
    int DefaultShortComent = 4;
};

// What the recorder takes from the player at the moment of a save.
struct TSaveInfoFacts {
    bool OnePlayFile = false;  // the first save of a play
    bool TypeAudio = false;    // the media has no video
    qint64 Duration = 0;       // ms
    qint64 Position = 0;       // ms
    QDateTime Now;
};

// The date and time text of "EndPlay": "dd.MM.yyyy hh:mm:ss", the same whatever the locale.
QString HistoryDateText(const QDateTime& when);

// Adds Kolvo watched seconds of the file to both history files (see the header comment).
void SaveInfo(const THistorySettings& settings, const QString& predfn, int Kolvo, const QString& predhash,
              const TSaveInfoFacts& facts, const std::function<void(const QString&)>& log);

}  // namespace qv
