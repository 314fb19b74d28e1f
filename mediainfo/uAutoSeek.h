// Auto-seek: stretches of a media file that playback jumps over. The table of intervals is loaded from
// an interval file beside the media when a file starts ("<name>.skip", the old "<name>.oe", or the
// folder's "Default.skip"/"Default.oe"), edited on the seek bar and written back to "<name>.skip".
// Interval times in the files are "hh:mm:ss" texts.
#pragma once

#include <QString>
#include <QVector>

#include "skin/SkinHost.h"

class TPlayEntry;

namespace qv {

// Milliseconds of an "hh:mm:ss" text (fields not range-checked); 0 for any other text.
qint64 TimeToInt(const QString& st);
// The "hh:mm:ss" text of a time; milliseconds dropped; "00:00:00" for 0 and below.
QString IntToTime(qint64 ms);
// The interval file's section of the interval numbered from 1: "OE1", "OE2", ...
QString AutoSeekSection(int number);

// Loads the interval file for the media into the table, times clamped to maxPos. A file whose FILTER
// names a text the media's path does not contain leaves the table as it is (false).
bool LoadAppleOE(const QString& stNameFile, const QString& stPathFileName, qint64 maxPos,
                 QVector<TSeek>& mSeek);
// The lookup for a file that starts: the first interval file that exists (no later one, even when its
// filter refuses the media) is loaded and the reference duration becomes the media's; true when the
// table was loaded.
bool prLoadOE(const QString& stPathFileName, bool oldExt, qint64 maxPos, QVector<TSeek>& mSeek,
              qint64& EtalonDurAutoSeek);
// Writes the table to the media's own ".skip" file, or deletes that file for an empty table. False when
// the file cannot be written or deleted.
bool SaveOEmas(const QString& fn, const QVector<TSeek>& mSeek);

// Stable sort by start.
void SortMas(QVector<TSeek>& mSeek);
// With two or more intervals: drops empty ones, orders each one's ends, sorts and joins overlaps.
void RestrMas(QVector<TSeek>& mSeek);
// Appends the enabled interval [a, b] and sorts (no joining).
void AddOE(QVector<TSeek>& mSeek, qint64 a, qint64 b);
// The inverted mode: [a, b] (0 <= a <= b) is a stretch to watch; the table of stretches to skip is cut
// around it, and a stretch marked inside a gap narrows that gap to it. E: the media's length.
void AddInverOE(QVector<TSeek>& mSeek, qint64 a, qint64 b, qint64 E);
// Puts the marked stretch [x1, x2] (either order) into the table: joined with an interval that holds
// one of its ends, else appended; in the inverted mode through AddInverOE.
void pSeekTable(QVector<TSeek>& mSeek, qint64 x1, qint64 x2, bool inversion, qint64 E);

// Replaces the entry's interval bookmarks ("[ hh:mm:ss ] <" at a start, "... *" at an end) by the
// table's; nothing for an empty table.
void AddBookMarkOE(const QVector<TSeek>& mSeek, TPlayEntry& entry);

}  // namespace qv
