// The main window's title line: position in the playlist, the name of what plays, the repeat and
// end-of-playlist marks, the alarm mark, and the application title the taskbar shows.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class TPlayList;
class TPlayEntry;

namespace qv {

// The playing playlist entry as the caption sees it.
struct TCaptionEntry {
    QString PathFileName;
    QString FileName;  // name part shown for the entry
    bool IsDVD = false;
    bool IsURL = false;
    bool IsBluRay = false;
    QString BDDirName;
    QString Title;        // URL entries: the stream title
    QString TagsCaption;  // the entry's tags formatted for the caption; empty when it has none
    int BookmarksCount = 0;
    int BookmarkIndex = -1;  // last bookmark at or before the position
};

struct TCaptionInput {
    QString CPUText;
    int Count = 0;
    int Position = -1;
    std::optional<TCaptionEntry> Entry;
    QString LoadedFileName;
    QString DvdCurrentTitle;
    bool SoundOnly = false;  // the media reports audio and no video
    QString DxvaDesc;
    bool Repeat = false;
    int CountRestart = 0;
    bool RecordRadio = false;
    QString S2;  // shown instead of the idle caption while nothing is loaded
    QString Notice;  // a message shown instead of the caption while media is loaded but has no picture area
    // Snapshot fields and scheduler flags.
    bool PathTicker = false;
    bool CaptionFromTags = false;
    bool ShowPLEnd = true;
    bool SchedulerPowerOffOnFileEnd = false;
    bool SchedulerPowerOffEnabled = false;
    int SchedulerPowerOffAction = 0;
    int PlaylistOnPlayListEnd = -1;
    bool SchedulerAlarmaEnabled = false;
    QString TimeAlarma;
    bool PowerOffOnPlayListDone = false;
    bool HibernateOnPlayListDone = false;
    // Version texts: "{P} v{MAJ}.{MIN}{RI} {beta} {logging}" and "v{MAJ}.{MIN}{RI}" filled in.
    QString IdleVersionText;
    QString ShortVersion;
};

struct TCaptionText {
    QString Caption;   // the caption bar and the border
    QString AppTitle;  // the window title the desktop shows
};

using TLangFunc = std::function<QString(const QString&)>;

// The entry's tags formatted for the caption ("Artist - Title" by its template); empty when the caption takes
// no tags or the entry has none.
QString TagsCaption(bool captionFromTags, TPlayList& list, const TPlayEntry& e);

// The end-of-file or end-of-playlist mark (" [text]"), followed by the alarm mark; may be empty.
QString CaptionActionMark(const TCaptionInput& in, const TLangFunc& MS);
// The name part of the caption.
QString CaptionName(const TCaptionInput& in);
TCaptionText ComposeCaption(const TCaptionInput& in, const TLangFunc& MS);

}  // namespace qv
