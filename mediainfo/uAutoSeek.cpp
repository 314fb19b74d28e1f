/*
 * Turns "hh:mm:ss" texts into milliseconds and back, reads and writes interval files, and edits
 * the interval table, a vector changed in place. A newly marked range enters through pSeekTable,
 * which joins it to an interval that holds one of its ends or, with inversion, hands it to
 * AddInverOE to be made a gap. RestrMas is the shared clean-up: it orders the table and merges
 * what overlaps, and AddInverOE depends on that order when it compares neighbours. AddBookMarkOE
 * mirrors the table as titled bookmarks.
 */
#include "mediainfo/uAutoSeek.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "mediainfo/IniFile.h"
#include "playlist/PlayControl.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

namespace {

constexpr int kMaxIntervals = 100;

QString TwoDigits(qint64 n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

bool IsIntervalBookmark(const QString& title) {
    return title.size() >= 14 && (title[13] == '<' || title[13] == '*');
}

// Two characters, eight of time and three more put the mark at index 13, where IsIntervalBookmark
// looks for it; the two must change together.
QString BookmarkTitle(qint64 pos, QChar mark) {
    return QStringLiteral("[ ") + TPlayList::PosToStr(pos).left(8) + QStringLiteral(" ] ") + mark;
}

}  // namespace

// "01:02:03" gives 3600000 + 120000 + 3000 = 3723000. A wrong length, missing colon or unreadable
// number gives 0, the same as the start of the media.
qint64 TimeToInt(const QString& st) {
    if (st.size() != 8 || st[2] != ':' || st[5] != ':')
        return 0;
    qint64 fields[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = st.mid(i * 3, 2).trimmed().toInt(&ok);
        if (!ok)
            return 0;
    }
    return fields[0] * 3600000 + fields[1] * 60000 + fields[2] * 1000;
}

// The fraction is dropped: 3723999 gives 1 hour, 123999 / 60000 = 2 minutes and 3723 - 3600 - 120
// = 3 seconds.
QString IntToTime(qint64 ms) {
    if (ms <= 0)
        return QStringLiteral("00:00:00");
    const qint64 hours = ms / 3600000;
    const qint64 minutes = (ms - hours * 3600000) / 60000;
    const qint64 seconds = ms / 1000 - hours * 3600 - minutes * 60;
    return TwoDigits(hours) + ':' + TwoDigits(minutes) + ':' + TwoDigits(seconds);
}

QString AutoSeekSection(int number) {
    return QStringLiteral("OE") + QString::number(number);
}

bool LoadAppleOE(const QString& stNameFile, const QString& stPathFileName, qint64 maxPos,
                 QVector<TSeek>& mSeek) {
    TMemIniFile ini;
    if (!ini.LoadFromFile(stNameFile))
        return false;
    // A file may be tied to certain media: a path without the filter text is refused before mSeek
    // is touched.
    if (ini.SectionExists("FILTER")) {
        const QString filter = ini.ReadString("FILTER", "Name", QString());
        if (!filter.isEmpty() && !stPathFileName.contains(filter, Qt::CaseSensitive))
            return false;
    }
    mSeek.clear();
    for (int k = 1; k <= kMaxIntervals; ++k) {
        // A gap in the numbering is skipped and does not end the list.
        if (!ini.SectionExists(AutoSeekSection(k)))
            continue;
        TSeek s;
        s.Enabled = ini.ReadNumber(AutoSeekSection(k), "E").value_or(0) != 0;
        // A negative time ("-1:00:00") is no place in the media: it counts from the start.
        s.X1 = std::clamp(TimeToInt(ini.ReadString(AutoSeekSection(k), "X1", "0")), qint64(0),
                          qMax(qint64(0), maxPos));
        // The inner qMax keeps the upper bound from falling below 0, which std::clamp requires. In
        // media of 5400000 ms, "02:00:00" becomes 5400000.
        s.X2 = std::clamp(TimeToInt(ini.ReadString(AutoSeekSection(k), "X2", "0")), qint64(0),
                          qMax(qint64(0), maxPos));
        mSeek.append(s);
    }
    return true;
}

bool prLoadOE(const QString& stPathFileName, bool oldExt, qint64 maxPos, QVector<TSeek>& mSeek,
              qint64& EtalonDurAutoSeek) {
    const QString file = TPlayControl::AutoSeekFile(stPathFileName, oldExt);
    if (file.isEmpty())
        return false;
    const bool loaded = LoadAppleOE(file, stPathFileName, maxPos, mSeek);
    EtalonDurAutoSeek = maxPos;
    return loaded;
}

bool SaveOEmas(const QString& fn, const QVector<TSeek>& mSeek) {
    const QFileInfo media(fn);
    const QString file = media.path() + '/' + media.completeBaseName() + QStringLiteral(".skip");
    // An empty table removes the file; one that is not there counts as success.
    if (mSeek.isEmpty())
        return !QFile::exists(file) || QFile::remove(file);
    // Starts empty rather than from the old file, so sections of a longer earlier table are not
    // carried over.
    TMemIniFile ini;
    for (int i = 0; i < mSeek.size(); ++i) {
        ini.WriteString(AutoSeekSection(i + 1), "E", mSeek[i].Enabled ? "1" : "0");
        ini.WriteString(AutoSeekSection(i + 1), "X1", IntToTime(mSeek[i].X1));
        ini.WriteString(AutoSeekSection(i + 1), "X2", IntToTime(mSeek[i].X2));
    }
    return ini.SaveToFile(file, false);
}

void SortMas(QVector<TSeek>& mSeek) {
    std::stable_sort(mSeek.begin(), mSeek.end(), [](const TSeek& a, const TSeek& b) { return a.X1 < b.X1; });
}

// Drops zero-length intervals, turns reversed ones round, sorts by start, then merges. Fewer than
// two intervals are left untouched.
void RestrMas(QVector<TSeek>& mSeek) {
    if (mSeek.size() < 2)
        return;
    for (qsizetype i = 0; i < mSeek.size();) {
        if (mSeek[i].X1 == mSeek[i].X2) {
            mSeek.removeAt(i);
            continue;
        }
        if (mSeek[i].X1 > mSeek[i].X2)
            std::swap(mSeek[i].X1, mSeek[i].X2);
        ++i;
    }
    SortMas(mSeek);
    for (qsizetype i = 0; i + 1 < mSeek.size();) {
        // Touching intervals merge too: [10, 20] and [20, 30] become [10, 30], with the first
        // one's Enabled flag. After a merge i stays, since the grown interval may reach the next
        // one; the max covers [20, 30] lying inside [10, 50].
        if (mSeek[i].X2 < mSeek[i + 1].X1) {
            ++i;
            continue;
        }
        mSeek[i].X2 = std::max(mSeek[i].X2, mSeek[i + 1].X2);
        mSeek.removeAt(i + 1);
    }
}

void AddOE(QVector<TSeek>& mSeek, qint64 a, qint64 b) {
    mSeek.append({a, b, true});
    SortMas(mSeek);
}

namespace {

void RemoveRange(QVector<TSeek>& t, qsizetype p, qsizetype q) {
    // Both ends are included. Going downwards keeps the remaining indices right, and q below p
    // removes nothing.
    for (qsizetype k = std::min(q, t.size() - 1); k >= p; --k)
        t.removeAt(k);
}

// Counting down from `from` to `downTo`, the first interval holding b inside, or the gap before it.
qsizetype FindEnd(const QVector<TSeek>& t, qsizetype from, qsizetype downTo, qint64 b) {
    // With [10, 20] and [30, 40], b = 25 lies in the gap and gives 1, as does 35. The comparisons
    // are strict, so b = 30 gives -1.
    for (qsizetype j = std::min(from, t.size() - 1); j >= downTo && j >= 0; --j) {
        if ((t[j].X1 < b && b < t[j].X2) || (j >= 1 && t[j - 1].X2 < b && b < t[j].X1))
            return j;
    }
    return -1;
}

// The checks 6.7 and 6.8 of one interval i against the next; true when one acted.
bool CutFromInterval(QVector<TSeek>& t, qsizetype i, qsizetype L, qint64 a, qint64 b, qint64 E) {
    if (i + 1 >= t.size())
        return false;
    if (t[i].X1 < a && a < t[i].X2 && b < t[i + 1].X1) {
        t[i].X2 = a;
        RestrMas(t);
        return true;
    }
    if (!(a < t[i].X2 && b > t[i + 1].X1))
        return false;
    t[i].X2 = a;
    if (b < t[i + 1].X2) {
        t[i + 1].X1 = b;
    } else if (L < t.size() && b > t[L].X2) {
        // Here b lies past the last interval: the ones after i go, and the rest of the media from
        // b to E becomes one.
        t.resize(i + 1);
        if (b < E)
            AddOE(t, b, E);
    } else if (const qsizetype j = FindEnd(t, L, i + 1, b); j >= 0) {
        t[j].X1 = b;
        RemoveRange(t, i + 1, j - 1);
    }
    return true;
}

}  // namespace

// Makes [a, b] a gap by stretching, cutting or splitting the intervals around it. Expects a <= b,
// which pSeekTable ensures; the cases are tried in order and the first that fits ends the call.
void AddInverOE(QVector<TSeek>& t, qint64 a, qint64 b, qint64 E) {
    RestrMas(t);
    if (t.isEmpty()) {
        // With E = 100, marking 20 to 40 in an empty table gives [0, 20] and [40, 100]; a side
        // without length is left out.
        if (a > 0)
            AddOE(t, 0, a);
        if (b < E)
            AddOE(t, b, E);
        return;
    }
    const qsizetype L = t.size() - 1;
    if (b <= t[0].X1) {
        t[0].X1 = b;
        if (a > 0)
            AddOE(t, 0, a);
        return;
    }
    if (a >= t[L].X2) {
        t[L].X2 = a;
        if (b < E)
            AddOE(t, b, E);
        return;
    }
    if (a > t[L].X1 && b < t[L].X2) {
        // The old end is saved because the next line overwrites it: [50, 80] with 60 to 70 splits
        // into [50, 60] and [70, 80].
        const qint64 end = t[L].X2;
        t[L].X2 = a;
        AddOE(t, b, end);
        RestrMas(t);
        return;
    }
    for (qsizetype i = 0; i < L && i + 1 < t.size(); ++i) {
        if (a == t[i].X1 && b == t[i].X2) {
            t.removeAt(i);
            return;
        }
        if (a < t[i].X1 && b > t[i].X2) {
            if (const qsizetype j = FindEnd(t, L, i + 1, b); j >= 0) {
                // With [10, 20] and [30, 40], marking 5 to 35 leaves [35, 40]. Interval i goes
                // last, because removing it earlier would shift j.
                t[j].X1 = b;
                RemoveRange(t, i + 1, j - 1);
                t.removeAt(i);
            } else {
                // b beyond the last interval or on an interval's end: the intervals [a, b] covers go.
                t.removeIf([&](const TSeek& s) { return a <= s.X1 && s.X2 <= b; });
            }
            return;
        }
        if (a > t[i].X1 && b < t[i].X2) {
            const qint64 end = t[i].X2;
            t[i].X2 = a;
            AddOE(t, b, end);
            RestrMas(t);
            return;
        }
        if (a > t[i].X2 && b < t[i + 1].X1) {
            // Both neighbours grow to meet the range: [10, 20] and [60, 80] with 30 to 40 become
            // [10, 30] and [40, 80].
            t[i].X2 = a;
            t[i + 1].X1 = b;
            return;
        }
        if (t[i].X2 < a && a < t[i + 1].X1 && t[i + 1].X1 < b && b < t[i + 1].X2) {
            t[i + 1].X1 = b;
            RestrMas(t);
            return;
        }
        if (a < t[0].X1 && b > t[0].X1) {
            // The new [0, a] sorts to the front, so the former first interval is now t[1].
            AddOE(t, 0, a);
            if (b < t[1].X2) {
                t[1].X1 = b;
                return;
            }
            if (b == t[1].X2) {
                t.removeAt(1);
                return;
            }
            if (b > t[L + 1].X2) {
                t.resize(1);
                if (b < E)
                    AddOE(t, b, E);
                return;
            }
            if (const qsizetype j = FindEnd(t, L + 1, i + 1, b); j >= 0) {
                t[j].X1 = b;
                RemoveRange(t, i + 1, j - 1);
                return;
            }
        }
        if (CutFromInterval(t, i, L, a, b, E))
            return;
    }
    // The loop stops before the last interval, so an exact match with it is handled here.
    if (L < t.size() && a == t[L].X1 && b == t[L].X2)
        t.removeAt(L);
}

void pSeekTable(QVector<TSeek>& mSeek, qint64 x1, qint64 x2, bool inversion, qint64 E) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (inversion) {
        AddInverOE(mSeek, x1, x2, E);
        RestrMas(mSeek);
        return;
    }
    for (TSeek& s : mSeek) {
        if (s.X1 <= x1 && x1 <= s.X2) {
            if (x2 > s.X2)
                s.X2 = x2, s.Enabled = true;
            // This can change the vector being looped over, so the return must follow at once.
            RestrMas(mSeek);
            return;
        }
        if (s.X1 <= x2 && x2 <= s.X2) {
            if (x1 < s.X1)
                s.X1 = x1, s.Enabled = true;
            RestrMas(mSeek);
            return;
        }
    }
    mSeek.append({x1, x2, true});
}

void AddBookMarkOE(const QVector<TSeek>& mSeek, TPlayEntry& entry) {
    if (mSeek.isEmpty())
        return;
    // Titles without the interval mark are left alone; after a deletion the next bookmark takes
    // index i, so i stays.
    for (int i = 0; i < entry.Bookmarks.size();) {
        if (IsIntervalBookmark(entry.Bookmarks[i].Title))
            entry.DeleteBookMark(i);
        else
            ++i;
    }
    for (const TSeek& s : mSeek) {
        if (s.X1 == s.X2)
            continue;
        entry.AddTitledBookMark(s.X1, BookmarkTitle(s.X1, '<'), QString(), false);
        entry.AddTitledBookMark(s.X2, BookmarkTitle(s.X2, '*'), QString(), false);
    }
}

}  // namespace qv
