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

QString Section(int k) {
    return QStringLiteral("OE") + QString::number(k);
}

QString TwoDigits(qint64 n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

bool IsIntervalBookmark(const QString& title) {
    return title.size() >= 14 && (title[13] == '<' || title[13] == '*');
}

QString BookmarkTitle(qint64 pos, QChar mark) {
    return QStringLiteral("[ ") + TPlayList::PosToStr(pos).left(8) + QStringLiteral(" ] ") + mark;
}

}  // namespace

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

QString IntToTime(qint64 ms) {
    if (ms <= 0)
        return QStringLiteral("00:00:00");
    const qint64 hours = ms / 3600000;
    const qint64 minutes = (ms - hours * 3600000) / 60000;
    const qint64 seconds = ms / 1000 - hours * 3600 - minutes * 60;
    return TwoDigits(hours) + ':' + TwoDigits(minutes) + ':' + TwoDigits(seconds);
}

bool LoadAppleOE(const QString& stNameFile, const QString& stPathFileName, qint64 maxPos,
                 QVector<TSeek>& mSeek) {
    TMemIniFile ini;
    if (!ini.LoadFromFile(stNameFile))
        return false;
    if (ini.SectionExists("FILTER")) {
        const QString filter = ini.ReadString("FILTER", "Name", QString());
        if (!filter.isEmpty() && !stPathFileName.contains(filter, Qt::CaseSensitive))
            return false;
    }
    mSeek.clear();
    for (int k = 1; k <= kMaxIntervals; ++k) {
        if (!ini.SectionExists(Section(k)))
            continue;
        TSeek s;
        s.Enabled = ini.ReadNumber(Section(k), "E").value_or(0) != 0;
        s.X1 = std::min(TimeToInt(ini.ReadString(Section(k), "X1", "0")), maxPos);
        s.X2 = std::min(TimeToInt(ini.ReadString(Section(k), "X2", "0")), maxPos);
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
    if (mSeek.isEmpty())
        return !QFile::exists(file) || QFile::remove(file);
    TMemIniFile ini;
    for (int i = 0; i < mSeek.size(); ++i) {
        ini.WriteString(Section(i + 1), "E", mSeek[i].Enabled ? "1" : "0");
        ini.WriteString(Section(i + 1), "X1", IntToTime(mSeek[i].X1));
        ini.WriteString(Section(i + 1), "X2", IntToTime(mSeek[i].X2));
    }
    return ini.SaveToFile(file, false);
}

void SortMas(QVector<TSeek>& mSeek) {
    std::stable_sort(mSeek.begin(), mSeek.end(), [](const TSeek& a, const TSeek& b) { return a.X1 < b.X1; });
}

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
        if (mSeek[i].X2 < mSeek[i + 1].X1) {
            ++i;
            continue;
        }
        mSeek[i].X2 = std::max(mSeek[i].X2, mSeek[i + 1].X2);
        mSeek.removeAt(i + 1);
    }
}

void AddBookMarkOE(const QVector<TSeek>& mSeek, TPlayEntry& entry) {
    if (mSeek.isEmpty())
        return;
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
