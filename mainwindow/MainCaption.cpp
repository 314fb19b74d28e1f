/*
 * Builds the title line and the desktop's window title from a filled TCaptionInput, without asking
 * the window or the player for anything. ComposeCaption joins the processor text, the playlist
 * position, the name from CaptionName, the repeat mark, the marks from CaptionActionMark and the
 * DXVA text. TagsCaption is a separate step that formats an entry's tags from the playlist;
 * EntryName uses such a text when it finds it in TCaptionEntry.
 */
#include "mainwindow/MainCaption.h"

#include <QFileInfo>

#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

namespace {

// A title that is only the file's name again (the renderer's stand-in for a file without tags) is no tag.
bool HasOwnTags(const TPlayEntry& e) {
    // For song.mp3 the titles "song.mp3" and "song" both count as no tag, while an artist alone is
    // enough.
    const QFileInfo file(e.PathFileName);
    return !e.Artist.isEmpty() || (!e.Title.isEmpty() && e.Title != e.FileName &&
                                   e.Title != file.fileName() && e.Title != file.completeBaseName());
}

}  // namespace

QString TagsCaption(bool captionFromTags, TPlayList& list, const TPlayEntry& e) {
    if (!captionFromTags || !HasOwnTags(e))
        return {};
    return list.FormatTags(true, QString(), QString(), const_cast<TPlayEntry*>(&e));
}

namespace {

QString FolderOf(const QString& path) {
    return QFileInfo(path).path();
}

// Later choices override earlier ones: the file name gives way to the DVD title, that to the
// Blu-ray folder name, and the tags replace the whole text, the added folder included. A URL entry
// returns early and gets neither folder nor tags.
QString EntryName(const TCaptionInput& in, const TCaptionEntry& e) {
    // While the loaded file is not the entry's own, the name comes from the loaded path and the
    // entry's tags are not used.
    const bool sameFile = in.LoadedFileName.compare(e.PathFileName, Qt::CaseInsensitive) == 0;
    QString name = sameFile ? e.FileName : QFileInfo(in.LoadedFileName).fileName();
    const bool tagsInUse = sameFile && !e.TagsCaption.isEmpty();
    if (e.IsDVD && !in.DvdCurrentTitle.isEmpty())
        name = in.DvdCurrentTitle;
    if (e.IsURL) {
        if (!e.Title.isEmpty())
            name = e.Title;
        return name;
    }
    if (e.IsBluRay && !e.BDDirName.isEmpty())
        name = e.BDDirName;
    if (in.PathTicker)
        name += " (" + FolderOf(e.PathFileName) + ")";
    if (in.CaptionFromTags && tagsInUse)
        name = e.TagsCaption;
    return name;
}

// The suffix of the action's text; the lowest matching row of the table wins.
QString ActionSuffix(int x, const TCaptionInput& in) {
    QString suffix;
    // Each later match overwrites the earlier one: with x = 0 and HibernateOnPlayListDone set, the
    // result is ".Hibernate". No match leaves the suffix empty, and then no mark is shown.
    if (x == 0 || in.PowerOffOnPlayListDone)
        suffix = ".Sleep";
    if (x == 1 || in.HibernateOnPlayListDone)
        suffix = ".Hibernate";
    static const char* const kRows[] = {".TurnOff", ".PausePlayback", ".TurnOffMonitor", ".FSOut",
                                        ".RealSleep"};
    for (int row = 2; row <= 6; ++row) {
        // Row numbers start at 2, so x = 4 takes kRows[2], ".TurnOffMonitor".
        if (x == row)
            suffix = kRows[row - 2];
    }
    return suffix;
}

QString Bracketed(const QString& text) {
    return " [" + text + "]";
}

}  // namespace

QString CaptionName(const TCaptionInput& in) {
    if (in.Entry)
        return EntryName(in, *in.Entry);
    // Without a playlist entry the loaded file alone gives the name.
    if (in.LoadedFileName.isEmpty())
        return QString();
    QString name = QFileInfo(in.LoadedFileName).fileName();
    if (!in.DvdCurrentTitle.isEmpty())
        name = in.DvdCurrentTitle;
    if (in.PathTicker)
        name += " (" + FolderOf(in.LoadedFileName) + ")";
    return name;
}

QString CaptionActionMark(const TCaptionInput& in, const TLangFunc& MS) {
    QString prefix;
    int x = -1;
    if (in.SchedulerPowerOffOnFileEnd) {
        prefix = "Caption.OnFileEnd";
        x = in.SchedulerPowerOffAction;
    }
    // Comes after the file-end case and replaces it when both apply.
    if (in.PlaylistOnPlayListEnd >= 0 || in.HibernateOnPlayListDone || in.PowerOffOnPlayListDone) {
        prefix = "Caption";
        x = in.PlaylistOnPlayListEnd;
    }
    // The timed power-off shows only when no file-end action and no playlist-end action is set. It
    // still replaces the "Caption" prefix when just the two done flags had chosen it.
    if (in.SchedulerPowerOffEnabled && !in.SchedulerPowerOffOnFileEnd && in.PlaylistOnPlayListEnd < 0) {
        prefix = "Scheduler";
        x = in.SchedulerPowerOffAction;
    }
    // Only the low 16 bits count, read as signed: 65535 becomes -1, which matches no row by
    // itself.
    x = qint16(x);
    QString mark;
    // ShowPLEnd hides the end mark only; the alarm mark below is added regardless.
    if (!prefix.isEmpty() && in.ShowPLEnd) {
        const QString suffix = ActionSuffix(x, in);
        if (!suffix.isEmpty())
            mark = Bracketed(MS(prefix + suffix));
    }
    if (in.SchedulerAlarmaEnabled)
        mark += Bracketed(MS("Scheduler.Alarma") + in.TimeAlarma);
    return mark;
}

TCaptionText ComposeCaption(const TCaptionInput& in, const TLangFunc& MS) {
    const QString& C = in.CPUText;
    const QString N = CaptionName(in);
    const QString R = in.Repeat ? Bracketed(MS("Caption.RepeatIsOn")) : QString();
    const QString A = CaptionActionMark(in, MS);
    const QString& D = in.DxvaDesc;
    const bool loaded = !in.LoadedFileName.isEmpty();
    QString T;
    if (loaded && !in.Notice.isEmpty()) {
        T = in.Notice;
    } else if (loaded) {
        const QString tail = N + R + A + " " + D;
        QString position;
        // Bookmarks are counted only for sound without video. Entry 2 of 10 (counted from 0) at
        // bookmark 1 of 4 gives "[3/10, 2/4]"; in a playlist of one entry only "[2/4]" remains.
        // Before the first bookmark the index is -1 and shows as 0.
        const bool byBookmarks = in.Entry && in.Entry->BookmarksCount > 0 && in.SoundOnly;
        const QString bookmarks =
            byBookmarks ? QString("%1/%2").arg(in.Entry->BookmarkIndex + 1).arg(in.Entry->BookmarksCount)
                        : QString();
        const QString entries = QString("%1/%2").arg(in.Position + 1).arg(in.Count);
        if (in.Count != 1 && in.Position >= 0)
            position = byBookmarks ? entries + ", " + bookmarks : entries;
        else
            position = bookmarks;
        T = position.isEmpty() ? C + " " + tail : C + " [" + position + "] " + tail;
    } else if (in.S2.isEmpty()) {
        T = C + " " + in.IdleVersionText + " " + R + A;
    } else {
        T = in.S2;
    }
    // The restart count goes in front first and the recording star after it, giving "* {2} ..."
    // when both apply.
    if (in.CountRestart > 0)
        T = "{" + QString::number(in.CountRestart) + "} " + T;
    if (in.RecordRadio)
        T = "* " + T;
    // Built from the name alone, so notices, S2, marks and prefixes do not reach the desktop's
    // title.
    const QString appTitle = loaded ? N + " - Qorvane " + in.ShortVersion : "Qorvane " + in.ShortVersion;
    return {T, appTitle};
}

}  // namespace qv
