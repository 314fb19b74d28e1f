#include "playlist/PlayListFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "foundation/XML.h"
#include "playlist/ListFileBytes.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFileTypes.h"
#include "playlist/PlayListText.h"
#include "playlist/TextLineReader.h"

using PlayListText::FileExtLower;
using PlayListText::FileNamePart;
using PlayListText::FoldCase;
using PlayListText::FolderPart;
using PlayListText::ListTitle;
using PlayListText::ReadResult;
using PlayListText::UpperAZ;

namespace PlayListFormats {

namespace {

constexpr int kCopiesPerClockRead = 256;  // a save's copies between two looks at the part's time

// "C:..." names a drive: a letter, then a colon (a kept line "\:..." names a file in the list's folder).
bool HasDrive(const QString& s) {
    return s.size() > 1 && s[1] == u':' && ((s[0] >= u'a' && s[0] <= u'z') || (s[0] >= u'A' && s[0] <= u'Z'));
}
bool IsUnc(const QString& s) {
    return s.startsWith(QLatin1String("\\\\"));
}

QString ToSlashes(const QString& s) {
    return QString(s).replace(u'\\', u'/');
}

QString JoinBase(const QString& base, const QString& relative) {
    return QDir::cleanPath(base + ToSlashes(relative));
}

}  // namespace

qint64 RoundHalfEvenSeconds(qint64 ms) {
    qint64 q = ms / 1000, r = ms % 1000;
    if (r < 0) {
        r += 1000;
        --q;
    }
    if (r > 500 || (r == 500 && (q & 1)))
        ++q;
    return q;
}

QString ResolveListPath(const QString& line, const QString& base) {
    if (PlayListText::IsUrl(line))
        return qv::FileNameFromStored(line);
    if (IsUnc(line) || HasDrive(line) || line.startsWith(u'/'))
        return line;
    if (line.startsWith(u'\\'))
        return JoinBase(base, line.mid(1));
    return JoinBase(base, line);
}

QString ResolveM3ULine(const QString& line, const QString& base) {
    // A name that stands on its own is taken as it is (the join below, made for the comparison only, was
    // most of the cost of a long list of absolute paths); under the root folder the join may give it back.
    if (base.size() > 1 &&
        (PlayListText::IsUrl(line) || IsUnc(line) || HasDrive(line) || line.startsWith(u'/')))
        return ResolveListPath(line, base);
    const QString direct = ResolveListPath(line, base);
    if (direct != JoinBase(base, line) || qv::LocalExists(direct))
        return direct;
    const QString byName = JoinBase(base, FileNamePart(line));
    return qv::LocalExists(byName) ? byName : direct;
}

QString StoredListPath(const QString& path) {
    return PlayListText::IsUrl(path) ? PlayListText::LineSafeText(path) : qv::StorableFileName(path);
}

QString RelativeListPath(const QString& path, const QString& base) {
    // A backslash of the name itself would read back as a separator.
    if (base.isEmpty() || !path.startsWith(base) || PlayListText::IsUrl(path) || qv::NeedsAddressForm(path) ||
        QStringView(path).sliced(base.size()).contains(u'\\')) {
        return StoredListPath(path);
    }
    return u'\\' + QString(path.mid(base.size())).replace(u'/', u'\\');
}

QString ListFolderOf(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool IsNetworkUrl(const QString& url) {
    static const QSet<QString> schemes{"http", "https", "rtsp", "rtsps", "rtmp", "rtmps", "rtmpe", "rtmpt",
                                       "mms",  "mmsh",  "mmst", "rtp",   "udp",  "srt",   "hls"};
    const qsizetype sep = url.indexOf(QLatin1String("://"));
    return sep > 0 && schemes.contains(FoldCase(url.left(sep)));
}

}  // namespace PlayListFormats

using namespace PlayListFormats;

namespace {

// The file a plain M3U line names. A list that is no UTF-8 is read as Windows-1252, but a list written on
// this system names files by their bytes: when only that reading names a file, it is the one.
QString M3ULocalPath(const QString& line, const QString& keptByteLine, const QString& base) {
    const QString path = ResolveM3ULine(line, base);
    if (keptByteLine.isEmpty() || qv::LocalExists(path))
        return path;
    const QString byBytes = ResolveM3ULine(keptByteLine.trimmed(), base);
    return qv::LocalExists(byBytes) ? byBytes : path;
}

template <typename Adding>
QString KeptByteLineOf(const Adding& a, qsizetype i) {
    return i < a.KeptByteLines.size() ? a.KeptByteLines[i] : QString();
}

// The time of a qvp bookmark line: "hh:mm:ss.fff" (hours may take more digits).
QString BookmarkTitleWithoutTime(const QString& title) {
    // Titles made by the system begin with "[ time ]"; the rest is the title proper.
    if (!title.startsWith(QLatin1String("[ ")))
        return title;
    const qsizetype close = title.indexOf(QLatin1String(" ]"));
    return close < 0 ? title : title.mid(close + 2).trimmed();
}

}  // namespace

bool TPlayList::BeginRead(const QString& path) {
    const QString key = PlayListText::IsUrl(path) ? path : QFileInfo(path).absoluteFilePath();
    if (FReading.size() >= 8 || FReading.contains(key, Qt::CaseInsensitive)) {
        LogLine(" Playlist includes itself, skipped: " + path);
        return false;
    }
    FReading.append(key);
    return true;
}

void TPlayList::EndRead() {
    if (!FReading.isEmpty())
        FReading.removeLast();
}

void TPlayList::LogReadFailure(ReadResult result) {
    switch (result) {
        case ReadResult::Ok:
            return;
        case ReadResult::Missing:
            LogLine(" File not exists");
            return;
        case ReadResult::TooLarge:
            LogLine(" File is too large");
            return;
        case ReadResult::Unreadable:
            LogLine(" File cannot be read");
            return;
        case ReadResult::NotText:
            LogLine(" File is not a text playlist");
            return;
        case ReadResult::Stopped:
            LogLine(" The read was given up");
            return;
    }
}

void TPlayList::KeepReadLines(const QString& path, PlayListText::TListLines read) {
    FReadAhead.insert(QFileInfo(path).absoluteFilePath(), std::move(read));
}

void TPlayList::KeepReadQvp(const QString& path, TQvpRead read) {
    FQvpReadAhead.insert(QFileInfo(path).absoluteFilePath(), std::move(read));
}

std::optional<TQvpRead> TPlayList::TakeQvpReadAhead(const QString& path) {
    const auto ahead = FQvpReadAhead.find(QFileInfo(path).absoluteFilePath());
    if (ahead == FQvpReadAhead.end())
        return std::nullopt;
    std::optional<TQvpRead> read = std::move(*ahead);
    FQvpReadAhead.erase(ahead);
    return read;
}

bool TPlayList::LoadListLines(const QString& path, QStringList& lines, QStringList* keptByteLines,
                              bool* readAhead) {
    ReadResult result;
    if (readAhead)
        *readAhead = false;
    if (auto ahead = FReadAhead.find(QFileInfo(path).absoluteFilePath()); ahead != FReadAhead.end()) {
        if (readAhead)
            *readAhead = true;
        result = ahead->Result;
        lines = std::move(ahead->Lines);
        if (keptByteLines)
            *keptByteLines = std::move(ahead->KeptByteLines);
        FReadAhead.erase(ahead);
    } else {
        result =
            PlayListText::ReadTextLines(path, lines, PlayListText::kMaxListFileBytes, nullptr, keptByteLines);
    }
    LogReadFailure(result);
    return result == ReadResult::Ok;
}

// ---- qvp ----

QString TPlayList::PosToStr(qint64 Pos) {
    const qint64 s = RoundHalfEvenSeconds(Pos);
    return QString::asprintf("%.2lld:%.2lld:%.2lld.%.3d", s / 3600, s / 60 % 60, s % 60, 0);
}

namespace {

// The digits of the hours of a bookmark time: two, or more past 99 hours (as the time is written); a
// time of more hours than kMaxBookmarkHourDigits holds is no position.
constexpr qsizetype kMaxBookmarkHourDigits = 6;
qsizetype BookmarkHourDigits(QStringView time) {
    const qsizetype colon = time.indexOf(u':');
    return colon > 2 && colon <= kMaxBookmarkHourDigits ? colon : 2;
}

}  // namespace

qint64 TPlayList::StrToPos(const QString& Str) const {
    bool okH = false, okM = false, okS = false;
    const qsizetype hours = BookmarkHourDigits(Str);
    const qint64 h = Str.mid(0, hours).toLongLong(&okH);
    const qint64 m = Str.mid(hours + 1, 2).toLongLong(&okM);
    const qint64 s = Str.mid(hours + 4, 2).toLongLong(&okS);
    // A field below zero ("00:00:-5") is no position: read back, it would not be written the same.
    if (!okH || !okM || !okS || h < 0 || m < 0 || s < 0) {
        LogLine("TPlayList.StrToPos failed");
        return 0;
    }
    return ((h * 60 + m) * 60 + s) * 1000;
}

void TPlayList::ApplyQvpProperty(TPlayEntry* e, const QString& line) const {
    const QString key = line.left(2);
    if (key == u">N") {
        e->Title = ListTitle(line.mid(3));
    } else if (key == u">A") {
        e->Artist = ListTitle(line.mid(3));
    } else if (key == u">1") {
        e->BlockedTitle = true;
    } else if (key == u">H") {
        e->Hash64k = line.mid(3);
    } else if (key == u">D") {
        if (line.size() > 3) {
            // A saved duration fills an unknown one; an entry the playlist held already (the one playing)
            // keeps the duration it knows.
            const qint64 d = line.mid(3).trimmed().toLongLong();
            if (d > 0 && e->Duration <= 0)
                e->Duration = d;
        }
    } else if (key == u">C") {
        e->IsChunkedNetPL = true;
    } else if (key == u">B") {
        // ">B hh:mm:ss.fff title": past 99 hours the time takes more places.
        const qsizetype longer = BookmarkHourDigits(QStringView(line).mid(3)) - 2;
        const QString title = ListTitle(line.mid(16 + longer));
        e->AddTitledBookMark(StrToPos(line.mid(3, 12 + longer)), title, BookmarkTitleWithoutTime(title),
                             false);
    } else if (key == u">S") {
        e->IsSkipped = true;
    }
}

// The list is the named entries in their order and nothing else (a long list added alone, whose first
// name was the one playing): nothing to move.
bool TPlayList::InListOrder(const QList<TPlayEntry*>& named) const {
    if (named.size() != Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (Entries[i] != named[i])
            return false;
    }
    return true;
}

int TPlayList::KeepListOrder(bool atFront) {
    const QList<TPlayEntry*> named = std::exchange(FListOrder, {});
    if (FHeldRowsStay && !atFront)
        return 0;
    if (named.isEmpty() || InListOrder(named))
        return int(named.size());
    QHash<const TPlayEntry*, int> rank;
    for (const TPlayEntry* e : named)
        rank.insert(e, int(rank.size()));  // a name given twice keeps its first place
    int first = atFront ? 0 : Count();
    for (int i = 0; i < Count() && first == Count(); ++i)
        first = rank.contains(Entries[i]) ? i : first;
    const int n = int(rank.size());
    int index = 0, held = 0;
    Entries.SortByKey(
        [&](const TPlayEntry* e) {
            const int i = index++;
            const auto it = rank.constFind(e);
            if (it != rank.cend()) {
                ++held;
                return first + *it;
            }
            return i < first ? i : i + n;
        },
        std::less<int>());
    return held;
}

int TPlayList::AddFromQVP(const QString& FileName) {
    LogLine("+TPlayList.AddFromQVP(" + FileName + ")");
    std::optional<TQvpRead> ahead = TakeQvpReadAhead(FileName);
    if (!ahead && !qv::LocalIsFile(FileName)) {
        LogLine(" File not exists, leaving");
        LogLine("-TPlayList.AddFromQVP");
        return -1;
    }
    if (!BeginRead(FileName))
        return -1;
    // A long list read ahead and added alone (as a command line or an open names it) comes in parts.
    const bool inParts = ahead && FListInParts && !ListPartsPending() && FReading.size() == 1 &&
                         ahead->Result == ReadResult::Ok && ahead->Items.size() > kLinesPerPart;
    int result = -1;
    if (inParts) {
        result = StartQvpParts(FileName, std::move(*ahead));
    } else {
        result = AddQvpItems(ahead ? *ahead : ReadQvpFile(FileName));
    }
    EndRead();
    LogLine("-TPlayList.AddFromQVP");
    return result;
}

bool TPlayList::AddKeptQVP(const QString& FileName, const TQvpRead& read, int count) {
    if (read.Result != ReadResult::Ok) {
        LogReadFailure(read.Result);
        FKeptAdding.reset();
        return true;
    }
    if (!FKeptAdding) {
        LogLine("+TPlayList.AddKeptQVP(" + FileName + ")");
        FKeptAdding = std::make_unique<TQvpAdding>();
        FKeptAdding->WasEmpty = Entries.IsEmpty();
        ReserveForItems(read, *FKeptAdding);
    }
    TQvpAdding& a = *FKeptAdding;
    // The list changed between two parts: the user added or moved something meanwhile.
    a.Meanwhile = a.Meanwhile || (a.Next > 0 && Entries.Revision() != a.Revision);
    if (!BeginRead(FileName)) {
        FKeptAdding.reset();
        return true;
    }
    const int dpl = std::exchange(DPLOnAdd, -1);  // the last add's placing rule is not this list's
    const qsizetype end = std::min(read.Items.size(), a.Next + qsizetype(std::max(count, 1)));
    UpdateBegin();
    for (; a.Next < end; ++a.Next)
        AddQvpItem(read.Items[a.Next], a);
    UpdateEnd();
    DPLOnAdd = dpl;
    EndRead();
    a.Revision = Entries.Revision();
    if (a.Next < read.Items.size())
        return false;
    // What was there before goes after the kept list, and what was chosen meanwhile stays chosen.
    const bool before = !a.WasEmpty || a.Meanwhile;
    if (before || a.HeldAlready) {
        FListOrder = a.Named;
        KeepListOrder(before);
    }
    TakeQvpMark(a, before);
    // Read whole into a list that held nothing else: the file, as it was read, holds the list as it is.
    // Its fingerprint was taken as the entries came, each as the file gave it (no walk of a long list now).
    // A file with lines its reader left out is written anew.
    if (!before && read.Clean) {
        const bool inFileOrder = !a.HeldAlready && a.Named.size() == Count();
        FKept = KeptFileOf(FileName, inFileOrder ? QvpFingerprintEnd(a.Fingerprint, Count(), QvpMark())
                                                 : EntriesFingerprint(QvpMark()));
        FKept.Stamp = read.Stamp;
    } else if (!before) {
        FKept = TKeptFile();
    }
    FKeptAdding.reset();
    EndEntryLines();
    LogLine("-TPlayList.AddKeptQVP");
    return true;
}

bool TPlayList::KeptListUntouched() const {
    if (!FKeptAdding)
        return Entries.IsEmpty();
    const TQvpAdding& a = *FKeptAdding;
    return a.WasEmpty && !a.Meanwhile && Entries.Revision() == a.Revision;
}

int TPlayList::AddQvpItems(const TQvpRead& read) {
    if (read.Result != ReadResult::Ok) {
        LogReadFailure(read.Result);
        return -1;
    }
    TQvpAdding a;
    a.WasEmpty = Entries.IsEmpty();
    ReserveForItems(read, a);
    UpdateBegin();
    for (const TQvpItem& item : read.Items)
        AddQvpItem(item, a);
    PlaceJustAdded(a.CurrentIdx);
    // Inside a list of paths the entries are placed after this; the order is kept once they are.
    if (a.HeldAlready)
        FListOrder = a.Named;
    if (!FAddListPlacing)
        KeepListOrder();
    UpdateEnd();
    return TakeQvpMark(a, false);
}

void TPlayList::ReserveForItems(const TQvpRead& read, TQvpAdding& a) {
    Entries.Reserve(Count() + read.Items.size());
    a.Named.reserve(read.Items.size());
}

void TPlayList::AddQvpItem(const TQvpItem& item, TQvpAdding& a) {
    PlaceJustAdded(a.CurrentIdx);
    a.CurrentIdx = -1;
    // A kept list meets what was added while it was read: a name both hold is one entry, also where the
    // checks are off while the last list loads.
    const bool kept = FKeptAdding.get() == &a;
    if (kept && !Settings().AddDoublet && !ChecksEnabled()) {
        a.CurrentIdx = EntryExists(item.Path);
        LastAddEntryError = a.CurrentIdx >= 0 ? AEE_ALREADY_EXISTS : AEE_NONE;
    }
    if (a.CurrentIdx < 0) {
        // The kept list's items are freed as their entries come in (their worker's heap with them): an entry
        // holds a name of its own, not one that keeps the item's memory.
        const QString path = kept ? QString(item.Path.constData(), item.Path.size()) : item.Path;
        a.CurrentIdx = AddEntry(path, false, QString(), true, false, false, false, false, QString());
    }
    if (a.CurrentIdx >= 0) {
        TPlayEntry* current = Entries[a.CurrentIdx];
        for (const QString& property : item.Properties)
            ApplyQvpProperty(current, property);
        a.HeldAlready = a.HeldAlready || LastAddEntryError == AEE_ALREADY_EXISTS;
        a.Named.append(current);
        a.Fingerprint = QvpFingerprintStep(a.Fingerprint, *current);
        a.LastAdded = item.Path;
        // Without a mark the first entry plays: the first one added, so a save and a load agree.
        if (a.FirstPath && a.WasEmpty)
            a.PlayPath = item.Path;
        a.FirstPath = false;
    }
    if (item.MarkedAfter)
        a.PlayPath = a.LastAdded;
}

int TPlayList::TakeQvpMark(const TQvpAdding& a, bool keepChoice) {
    int result = -1;
    if (!a.PlayPath.isEmpty()) {
        result = GetEntryIndex(a.PlayPath, false);
        if (!keepChoice) {
            FHost->SetGridSelIndex(result);
            SetPlayPos(result);
            if (IsSelectionValid())
                Entries[result]->Selected = true;
        }
    }
    LogLine(" Changed Event");  // the adds and the play mark marked the list changed themselves
    LogLine(" Count: " + QString::number(Count()));
    FHost->InitiateMissingFileCheck();
    return result;
}

std::function<TSavePart(QByteArray&)> TPlayList::QvpParts(int marked, const QString& base) const {
    return QvpFileParts<TPlayEntry>(
        Count(), [this](qsizetype i) -> const TPlayEntry& { return *Entries[int(i)]; }, marked, base);
}

quint64 TPlayList::EntriesFingerprint(int marked) const {
    // A long list's entries are hashed on workers (the exit waits for this walk), then chained in order.
    constexpr int kSlice = 8192;
    std::vector<size_t> hashes(static_cast<size_t>(Count()));
    QList<QPair<int, int>> slices;
    for (int from = 0; from < Count(); from += kSlice)
        slices.append({from, std::min(from + kSlice, Count())});
    const auto hashSlice = [this, &hashes](const QPair<int, int>& slice) {
        for (int i = slice.first; i < slice.second; ++i)
            hashes[size_t(i)] = QvpEntryHash(*Entries[i]);
    };
    if (slices.size() > 1) {
        QtConcurrent::blockingMap(slices, hashSlice);
    } else {
        std::for_each(slices.cbegin(), slices.cend(), hashSlice);
    }
    size_t h = kQvpFingerprintStart;
    for (const size_t entryHash : hashes)
        h = QvpFingerprintChain(h, entryHash);
    return QvpFingerprintEnd(h, Count(), marked);
}

int TPlayList::QvpMark() {
    const int marked = GetPlayPos();
    return marked >= 0 ? marked : FHost->GridSelIndex();
}

TPlayList::TKeptFile TPlayList::KeptFileOf(const QString& file, quint64 fingerprint) {
    const QFileInfo info(file);
    return {info.absoluteFilePath(), fingerprint, qv::FileStampOf(file)};
}

bool TPlayList::Holds(const TKeptFile& kept, const QString& file, quint64 fingerprint) {
    const TKeptFile now = KeptFileOf(file, fingerprint);
    return !kept.File.isEmpty() && now.File == kept.File && now.Fingerprint == kept.Fingerprint &&
           now.Stamp && now.Stamp == kept.Stamp;
}

void TPlayList::CollectWorkerSave(bool wait) {
    if (!FWorkerSave.isValid() || (!wait && !FWorkerSave.isFinished()))
        return;
    // The list changed since the worker's copy: what it would write is not wanted any more.
    if (!FWorkerSave.isFinished() && FWorkerRevision != SaveRevision())
        *FWorkerStop = true;
    FWorkerSave.waitForFinished();
    const TWorkerSaved saved = FWorkerSave.result();
    if (saved.Ok) {
        FKept = KeptFileOf(FWorkerSaving, saved.Fingerprint);
    } else if (!saved.Stopped) {
        LogLine("ERROR: Fail to save playlist (no write access?)");
    }
    FWorkerSave = QFuture<TWorkerSaved>();
}

// A read-only file is left as it is, even where the folder would allow replacing it.
bool TPlayList::ReadOnlyFile(const QString& name) {
    return QFileInfo::exists(name) && !(QFile::permissions(name) & QFile::WriteOwner);
}

QString TPlayList::QvpSaveName(const QString& FileName) {
    const QString part = FileNamePart(FileName);
    return part.isEmpty() || part.startsWith(u'.') ? FolderPart(FileName) + QStringLiteral("Untitled.qvp")
                                                   : FileName;
}

bool TPlayList::SaveToQVP(const QString& FileName, bool IgnoreEraseOnExit) {
    const QString name = QvpSaveName(FileName);
    LogLine("+TPlayList.SaveToQVP(" + name + ")");
    LogLine("Entries: " + QString::number(Count()));
    FSaveCopy.reset();
    bool ok = true;
    const bool erase = Settings().EraseOnExit && !IgnoreEraseOnExit;
    const bool kept = Count() > 0 && !erase;
    const int marked = kept ? QvpMark() : -1;
    if (!kept) {
        StopRestSave();  // the file is written empty: a save of the rest must not replace it afterwards
        WaitForRestSaves();
        FRestSave.reset();
    } else if (RestSaveHolds(name)) {
        LogLine("The file holds the list already (written while it came in)");
        LogLine("-TPlayList.SaveToQVP");
        return true;
    }
    // Taken while a worker's save may still be writing (the worker reads copies, not the entries).
    const quint64 fingerprint = kept ? EntriesFingerprint(marked) : 0;
    CollectWorkerSave(true);
    if (kept) {
        LogLine("PlayPos: " + QString::number(GetPlayPos()));
        LogLine("SelIdx: " + QString::number(FHost->GridSelIndex()));
        if (ReadOnlyFile(name)) {
            LogLine("Unable to save playlist, wrong file attribute: " +
                    QString::number(int(QFile::permissions(name)), 16));
            LogLine("-TPlayList.SaveToQVP");
            return false;
        }
        if (HoldsKept(name, fingerprint)) {
            LogLine("The file holds the list already");
            LogLine("-TPlayList.SaveToQVP");
            return true;
        }
        ok = SaveFileInPartsIfChanged(name, QvpParts(marked, ListFolderOf(name)));
        if (ok) {
            FKept = KeptFileOf(name, fingerprint);
        } else {
            LogLine("ERROR: Fail to save playlist (no write access?)");
        }
    } else {
        FKept = TKeptFile();
        ok = PlayListText::WriteLinesUtf8Bom(name, {QString()});
        if (!ok)
            LogLine("ERROR: Fail to save playlist (no write access?)");
        LogLine("No entries or EraseOnExit is enabled");
    }
    LogLine("-TPlayList.SaveToQVP");
    return ok;
}

// A part made on a worker goes to the file as it is (copying megabytes into one buffer cost the exit more
// than making them).
void TPlayList::TakeBytes(QByteArray& out, QByteArray& made) {
    if (out.isEmpty()) {
        out.swap(made);
    } else {
        out += made;
    }
}

QList<TPlayList::TRestSource> TPlayList::ReadComing(const QList<TListToCome>& coming, TComingRead& read,
                                                    qsizetype& leftOut, const QString& base,
                                                    bool leaveOutHeld) {
    QList<TRestSource> sources;
    auto single = std::make_shared<QList<TQvpItem>>();  // the paths that are no list, in their order
    const auto takeSingles = [&] {
        if (single->isEmpty())
            return;
        read.Items.append(std::exchange(single, std::make_shared<QList<TQvpItem>>()));
        sources.append({nullptr, read.Items.last().get(), 0});
    };
    for (const TListToCome& add : coming) {
        for (const QString& path : add.Paths) {
            const QString ext = FileExtLower(path);
            const bool local = !PlayListText::IsUrl(path);
            if (local && qv::LocalIsDir(path)) {
                ++leftOut;  // a folder is walked by its add
                continue;
            }
            if (!local || !IsReadableListExt(ext)) {
                single->append({path, {}, false});
                continue;
            }
            takeSingles();
            if (ComingFromReadAhead(path, base, leaveOutHeld, read, sources))
                continue;
            LogLine("TPlayList: the list to come is read from its file: " + path);
            if (std::optional<QList<QStringList>> parts;
                (ext == u".m3u" || ext == u".m3u8") &&
                (parts = PlayListText::ReadUtf8LinesInParts(path, [](char) { return true; }))) {
                AppendM3UParts(path, *parts, std::nullopt, false, read, sources);
            } else if (ext == u".m3u" || ext == u".m3u8") {
                auto lines = std::make_shared<TM3UAdding>();
                lines->FileName = path;
                lines->Base = ListFolderOf(path);
                const PlayListText::TListLines text = PlayListText::ReadListLines(path);
                if (text.Result == ReadResult::Ok) {
                    lines->Lines = text.Lines;
                    lines->KeptByteLines = text.KeptByteLines;
                }
                read.Lines.append(lines);
                sources.append({lines.get(), nullptr, 0});
            } else if (auto bytes =
                           ext == u".qvp" ? QvpRestBytes(path, 0, base, nullptr, leaveOutHeld) : nullptr) {
                sources.append({nullptr, nullptr, 0, std::move(bytes)});
            } else if (std::optional<QList<QList<TQvpItem>>> parts;
                       ext == u".qvp" && (parts = ReadQvpFileInParts(path))) {
                for (QList<TQvpItem>& part : *parts) {
                    read.Items.append(std::make_shared<QList<TQvpItem>>(std::move(part)));
                    sources.append({nullptr, read.Items.last().get(), 0});
                }
            } else if (ext == u".qvp" || ext == u".asx") {
                TQvpRead list = ext == u".qvp" ? ReadQvpFile(path) : ReadAsxFile(path);
                read.Items.append(std::make_shared<QList<TQvpItem>>(std::move(list.Items)));
                sources.append({nullptr, read.Items.last().get(), 0});
            } else {
                ++leftOut;  // PLS, CUE and station lists are read by their add
            }
        }
    }
    takeSingles();
    return sources;
}

bool TPlayList::SaveToQVPOnWorker(const QString& FileName) {
    CollectWorkerSave(false);
    if (FWorkerSave.isValid())
        return false;  // one save at a time: the next call sees what changed meanwhile
    if (FRestSave && !RestSaveCurrent(FileName))
        RestartStaleRestSave();
    if (!FRestSave && FStoppedRestSave.isValid()) {
        if (!FStoppedRestSave.isFinished() && !FM3UAdding)
            return false;  // the whole list's save waits until the stopped one has ended
        if (FStoppedRestSave.isFinished())
            FStoppedRestSave = QFuture<bool>();
    }
    if (FM3UAdding)
        return RestSaveStep(QvpSaveName(FileName), ListFolderOf(QvpSaveName(FileName)));
    if (FRestSave) {
        if (FRestSave->Written.isValid() && !FRestSave->Written.isFinished())
            return false;
        if (FRestSave->Written.isValid() && FRestSave->Written.result()) {
            FSavedRevision = SaveRevision();  // the file holds the list as it is
            FSettledRevision = FSavedRevision;
            return false;
        }
        FRestSave.reset();
    }
    const quint64 revision = SaveRevision();
    if (FSaveCopy && (FSaveCopy->Revision != revision || FSaveCopy->File != FileName))
        FSaveCopy.reset();  // changed between two slices: copied again once it is quiet
    if (!FSaveCopy) {
        if (revision != FSeenRevision) {
            FSeenRevision = revision;  // still changing: wait for a quiet turn
            return false;
        }
        // An emptied list is saved too (as an empty file): a crash must not bring its old entries back.
        if (revision == FSavedRevision || Settings().EraseOnExit || ReadOnlyFile(FileName)) {
            FSettledRevision = revision;
            return false;
        }
        FSaveCopy = std::make_unique<TSaveCopy>();
        FSaveCopy->File = FileName;
        FSaveCopy->Revision = revision;
        FSaveCopy->Marked = QvpMark();
        FSaveCopy->Copies.reserve(Count());
    }
    QList<TQvpSaved>& copies = FSaveCopy->Copies;
    const qsizetype end = std::min<qsizetype>(Count(), copies.size() + kSaveSlice);
    const qv::TPartBudget budget(qv::TPartBudget::kPartNs, FPartClock);
    for (qsizetype i = copies.size(); i < end; ++i) {
        copies.append(QvpSavedOf(*Entries[int(i)]));
        if (i % kCopiesPerClockRead == kCopiesPerClockRead - 1 && budget.Spent())
            break;
    }
    if (copies.size() < Count())
        return true;
    FSavedRevision = revision;
    LogLine("TPlayList.SaveToQVPOnWorker(" + FileName + "), entries: " + QString::number(Count()));
    FWorkerSaving = QFileInfo(FileName).absoluteFilePath();
    FWorkerRevision = revision;
    FWorkerStop = std::make_shared<std::atomic_bool>(false);
    // The fingerprint is taken on the worker too: a file that holds the list already is left as it is.
    FWorkerSave = QtConcurrent::run([copy = std::move(*FSaveCopy), kept = FKept, stop = FWorkerStop] {
        TWorkerSaved saved;
        saved.Fingerprint = QvpFingerprint(copy.Copies, copy.Marked);
        if (Holds(kept, copy.File, saved.Fingerprint)) {
            saved.Ok = true;
            return saved;
        }
        // Made and written a part at a time; a stop before the end leaves the file as it was.
        const QList<TQvpSaved>& copies = copy.Copies;
        if (copies.isEmpty()) {
            saved.Ok = !*stop && PlayListText::WriteLinesUtf8Bom(copy.File, {QString()});
            saved.Stopped = !saved.Ok && *stop;
            return saved;
        }
        saved.Ok = SaveFileInPartsIfChanged(
            copy.File, QvpFileParts<TQvpSaved>(
                           copies.size(), [&copies](qsizetype i) -> const TQvpSaved& { return copies[i]; },
                           copy.Marked, ListFolderOf(copy.File), stop.get()));
        saved.Stopped = !saved.Ok && *stop;
        return saved;
    });
    FSaveCopy.reset();
    return false;
}

bool TPlayList::SaveSettled() const {
    return FSettledRevision == SaveRevision() && !FSaveCopy && !FWorkerSave.isValid() && !FM3UAdding;
}

void TPlayList::CallAtNextChange(std::function<void()> changed) {
    FAtNextChange = std::move(changed);
    Entries.CallAtNextTouch([this] { ChangedSinceSave(); });
}

void TPlayList::ChangedSinceSave() {
    Entries.CallAtNextTouch({});
    if (FAtNextChange)
        std::exchange(FAtNextChange, {})();
}

// ---- M3U ----

void TPlayList::FixUnsupportedLinks(QString& Link) {
    Link.replace(QLatin1String("mms://"), QLatin1String("http://"), Qt::CaseInsensitive);
    Link.replace(QLatin1String("rtsp://"), QLatin1String("http://"), Qt::CaseInsensitive);
}

namespace {

// The text a comment line gives the entry after it as its title, before it is made clean. Only a comment
// line that carries a comma names the entry ("#EXTINF:123,Artist - Song"); a header such as "#EXTM3U"
// does not.
bool M3UTitleText(QStringView prevLine, QStringView& text) {
    if (!prevLine.startsWith(u'#'))
        return false;
    const qsizetype comma = prevLine.indexOf(u',');
    if (comma < 0)
        return false;
    text = prevLine.sliced(comma + 1);
    return true;
}

}  // namespace

bool TPlayList::TitleFromPreviousLine(const QString& prevLine, QString& title) {
    QStringView text;
    if (!M3UTitleText(prevLine, text))
        return false;
    title = ListTitle(text.toString());
    return true;
}

namespace {

// A line of an M3U that names nothing to add: blank, a comment or tag, markup, a quoted address.
bool M3ULineNamesNothing(const QString& line) {
    if (line.isEmpty() || line.startsWith(u'<') || line.startsWith(u'#'))
        return true;
    // A quote is looked for first: a search for a quoted address in every line of a long list cost more.
    return (line.contains(u'"') && line.contains(QLatin1String("\"http:"))) ||
           (line.contains(u'\'') && line.contains(QLatin1String("'http:")));
}

// Seconds of an "#EXTINF:<seconds>,title" line; 0 when there is none, or more than milliseconds can hold.
qint64 ExtInfSeconds(QStringView line) {
    if (!line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
        return 0;
    const qsizetype comma = line.indexOf(u',');
    const qint64 s = line.mid(8, comma < 0 ? -1 : comma - 8).trimmed().toLongLong();
    return s > 0 && s <= std::numeric_limits<qint64>::max() / 1000 ? s : 0;
}

}  // namespace

int TPlayList::AddM3UPath(const QString& path, const QString& prevLine, const QString& entryTitle) {
    const int idx = AddEntry(path, true, QString(), true, false, false, false, true, entryTitle);
    const bool appended = idx >= 0 && LastAddEntryError == AEE_NONE;
    TPlayEntry* e = idx >= 0 ? Entries[idx] : nullptr;
    const int placed = PlaceJustAdded(idx);
    if (appended && e) {
        QString title;
        if (TitleFromPreviousLine(prevLine, title))
            e->Title = title.trimmed();
        const qint64 seconds = ExtInfSeconds(prevLine);
        if (seconds > 0 && e->Duration <= 0)
            e->Duration = seconds * 1000;
    }
    return placed;
}

int TPlayList::AddFromM3U(const QString& FileName, bool FromPlaylist,
                          const QString& PossibleNetworkEntryTitle) {
    LogLine("+TPlayList.AddFromM3U(" + FileName + ", " + (FromPlaylist ? "True" : "False") + ")");
    if (PlayListText::IsUrl(FileName))
        return StartNetworkList(FileName, PossibleNetworkEntryTitle, false);
    return ReadM3U(FileName, FileName, false, QString());
}

int TPlayList::ReadM3U(const QString& FileName, const QString& readPath, bool fromUrl,
                       const QString& PossibleNetworkEntryTitle) {
    if (!BeginRead(FileName)) {
        if (fromUrl)
            QFile::remove(readPath);
        return -1;
    }
    TM3UAdding a;
    a.HeldRowsStay = FHeldRowsStay;
    a.FileName = FileName;
    a.FromUrl = fromUrl;
    bool readAhead = false;
    const bool loaded = LoadListLines(readPath, a.Lines, &a.KeptByteLines, &readAhead);
    if (loaded && a.Lines.isEmpty())
        LogLine(" List is empty");
    if (loaded && !a.Lines.isEmpty()) {
        LogLine("Begin parsing...");
        a.Base = ListFolderOf(readPath);
        UpdateBegin();
        const bool inParts = readAhead && FListInParts && !fromUrl && !ListPartsPending() &&
                             FReading.size() == 1 && a.Lines.size() > kLinesPerPart;
        // Room for all its entries at once: a table grown while the rest comes in moves every entry in
        // one part.
        if (inParts)
            Entries.Reserve(Count() + a.Lines.size());
        AddM3ULines(a, inParts ? kLinesPerPart : a.Lines.size());
        if (a.Next < a.Lines.size()) {
            LogLine("The rest of the list is added in parts");
            FM3UAdding = std::make_unique<TM3UAdding>(std::move(a));
            UpdateEnd();
            EndRead();
            FHost->GridRepaint();
            return FM3UAdding->Result;
        }
        if (a.HeldAlready) {
            const TPlayEntry* first = a.Result >= 0 ? Entries[a.Result] : nullptr;
            FListOrder = a.Named;
            if (!FAddListPlacing)
                KeepListOrder();
            a.Result = first ? Entries.IndexOf(first) : a.Result;
        }
        FHost->GridRepaint();
        if (a.Chunks > 0 && fromUrl) {
            LogLine("NETWORK entry: " + FileName);
            const int idx = AddEntry(FileName, true, QString(), true, false, false, true, true, QString());
            if (idx >= 0 && LastAddEntryError == AEE_NONE) {
                QString title;
                if (!PossibleNetworkEntryTitle.isEmpty() &&
                    TitleFromPreviousLine(PossibleNetworkEntryTitle, title)) {
                    Entries[idx]->Title = title.trimmed();
                }
            }
            const int placed = PlaceJustAdded(idx);
            if (a.Result < 0)
                a.Result = placed;
        }
        UpdateEnd();
    }
    EndRead();
    if (a.Result < 0)
        LogLine("Something went wrong!");
    if (fromUrl)
        QFile::remove(readPath);
    LogLine("Count: " + QString::number(a.Adds) + ", LS-Count: " + QString::number(a.Lines.size()));
    LogLine("-TPlayList.AddFromM3U");
    return a.Result;
}

void TPlayList::AddM3ULines(TM3UAdding& a, qsizetype count) {
    const TSettingsHold settingsHeld(*this);
    const QStringList& lines = a.Lines;
    const qsizetype end = std::min(lines.size(), a.Next + std::max<qsizetype>(count, 1));
    for (; a.Next < end; ++a.Next) {
        const qsizetype i = a.Next;
        const QString line = lines[i].trimmed();
        if (M3ULineNamesNothing(line))
            continue;
        const QString prev = i > 0 ? lines[i - 1].trimmed() : QString();
        int idx = -1;
        if (PlayListText::IsUrl(line)) {
            if (a.FromUrl && !IsNetworkUrl(line)) {
                LogEntryLine(" Downloaded list names a local entry, skipped",
                             " Downloaded list names a local entry, skipped: " + line);
                continue;
            }
            if (!a.FromUrl && line.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
                idx = AddM3UPath(qv::FileNameFromStored(line), prev, QString());
            } else {
                rsGlobalFileName = line;
                idx = AddM3UPath(line, prev, prev);
            }
        } else if (a.FromUrl) {
            // A downloaded list may only name streams: anything else is a segment of one.
            ++a.Chunks;
            LogEntryLine("CHUNKED NETWORK entry (NOT supported)",
                         "CHUNKED NETWORK entry: " + line + " (NOT supported)");
            continue;
        } else if (line.startsWith(QLatin1String("CUE:"))) {
            LogLine("We found \"CUE:\" tag");
            QString sheet = line.mid(4);
            const qsizetype cue = sheet.indexOf(QLatin1String(".cue"), 0, Qt::CaseInsensitive);
            if (cue >= 0)
                sheet = sheet.left(cue + 4);
            if (QVSameText(sheet, a.LastSheet))
                continue;
            a.LastSheet = sheet;
            idx = AddM3UPath(ResolveListPath(sheet, a.Base), prev, QString());
        } else {
            idx = AddM3UPath(M3ULocalPath(line, KeptByteLineOf(a, i), a.Base), prev, QString());
        }
        ++a.Adds;
        if (idx >= 0) {
            a.HeldAlready = a.HeldAlready || LastAddEntryError == AEE_ALREADY_EXISTS;
            a.Named.append(Entries[idx]);
        }
        if (idx >= 0 && a.Result < 0) {
            a.Result = idx;
            Entries[idx]->ShouldBePlayed = true;
        }
    }
}

TPlayList::TM3URest TPlayList::M3URestStart(const QString& base) const {
    TM3URest rest;
    rest.Checks = ChecksEnabled();
    const TPlayListSettings& settings = Settings();
    rest.FindDoublets = rest.Checks && !settings.AddDoublet;
    if (rest.FindDoublets)
        rest.Named.Reserve(RestSize() - RestNext());
    rest.ExtPrecise = settings.ExtPrecise;
    rest.Types = FHost->FileTypes();  // read here once, before the workers look at them
    rest.Base = base;
    if (FM3UAdding)
        rest.Sources.append({FM3UAdding.get(), nullptr, FM3UAdding->Next});
    if (FQvpAdding) {
        if (auto bytes =
                QvpRestBytes(FQvpAdding->FileName, FQvpAdding->A.Next, base, &FQvpAdding->Read, true))
            rest.Sources.append({nullptr, nullptr, 0, std::move(bytes)});
        else
            rest.Sources.append({nullptr, &FQvpAdding->Read.Items, FQvpAdding->A.Next});
    }
    rest.Queued = rest.Sources.isEmpty() ? 0 : rest.Sources.first().From;
    rest.Owner = this;
    rest.Key = FoldedPathKey;
    rest.Held = [this](QStringView path, size_t key) { return Entries.HoldsPath(path, key); };
    return rest;
}

bool TPlayList::RestTakes(const TM3URest& rest, const QString& path, size_t key, TRestPart& part) {
    TLocalAdd add = TLocalAdd::Entry;
    if (!PlayListText::IsUrl(path)) {
        add = LocalAddOf(path, rest.Checks, rest.ExtPrecise, rest.Types);
    } else if (path.size() > PlayListText::kMaxLineChars || !PlayListText::ListCanKeep(path)) {
        add = TLocalAdd::Refused;
    } else if (rest.Checks && (PlayListFileTypes::GetFT(path, rest.ExtPrecise, rest.Types) == FT_SUBTITLE ||
                               PlayListFileTypes::IsSubtitle(path))) {
        add = TLocalAdd::Other;
    }
    if (add == TLocalAdd::Other)
        ++part.LeftOut;
    if (add != TLocalAdd::Entry)
        return false;
    return !(rest.FindDoublets && rest.Held(path, key));
}

void TPlayList::NoteRestName(const TM3URest& rest, const QString& path, size_t key, qsizetype from,
                             TRestPart& part) {
    if (rest.FindDoublets)
        part.Names.append({key, path, from, part.Bytes.size()});
}

namespace {

// A line of the rest that names a file as it stands, and that the saved file keeps as it stands: a whole
// local path in printable ASCII, with nothing to trim, nothing that makes it an address, a sheet or quoted
// markup, and not under the saved file's folder (written relative to it). Its name is not read as text.
bool M3UNameAsItStands(QStringView line, QStringView savedBase) {
    if (line.isEmpty() || line.front() != u'/' || line.back() == u' ' ||
        line.size() > PlayListText::kMaxPathBytes)
        return false;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == u'"' || u == u'\'' || u == u':' || u == u'\\')
            return false;
    }
    return savedBase.isEmpty() || !line.startsWith(savedBase);
}

// The title and duration the line before an entry gives it, as the add takes them. The title is a view
// of the line where it is clean text, else its clean text kept in `cleaned`.
struct TM3UEntryFacts {
    QStringView Title;
    QString Cleaned;
    qint64 Duration = 0;
    bool TitleRead = false;  // the title had to be made clean
};

void M3UFactsOf(QStringView prevLine, TM3UEntryFacts& facts) {
    const QStringView prev = prevLine.trimmed();
    facts.Title = {};
    facts.TitleRead = false;
    facts.Duration = ExtInfSeconds(prev) * 1000;
    QStringView text;
    if (!M3UTitleText(prev, text))
        return;
    if (PlayListText::ListTitleAsItIs(text)) {
        facts.Title = text.trimmed();
        return;
    }
    facts.Cleaned = ListTitle(text.toString()).trimmed();
    facts.Title = facts.Cleaned;
    facts.TitleRead = true;
}

}  // namespace

TPlayList::TRestPart TPlayList::M3URestPart(const TM3URest& rest, const TM3UAdding& a, qsizetype from,
                                            qsizetype to) {
    TRestPart part;
    // Room for the entries' lines at once (a name and its title, a few more bytes): grown as they come,
    // the part was copied over again and again.
    qsizetype room = 0;
    for (qsizetype i = from; i < to; ++i)
        room += 2 * a.Lines[i].size() + 16;
    part.Bytes.reserve(room);
    if (rest.FindDoublets)
        part.Names.reserve(to - from);
    // Names of a list in UTF-8 in a folder of its own read the same as they stand (see M3ULocalPath).
    const bool plainList = a.KeptByteLines.isEmpty() && a.Base.size() > 1;
    TQvpSaved entry;
    TM3UEntryFacts facts;
    for (qsizetype i = from; i < to; ++i) {
        const QString& raw = a.Lines[i];
        const bool asItStands = plainList && M3UNameAsItStands(raw, rest.Base);
        QString path;
        if (asItStands) {
            path = raw;
        } else {
            const QString line = raw.trimmed();
            if (M3ULineNamesNothing(line))
                continue;
            ++part.LinesRead;
            if (line.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
                path = qv::FileNameFromStored(line);
            } else if (PlayListText::IsUrl(line)) {
                path = line;
            } else if (line.startsWith(QLatin1String("CUE:"))) {
                ++part.LeftOut;
                continue;
            } else {
                path = M3ULocalPath(line, KeptByteLineOf(a, i), a.Base);
            }
        }
        const size_t key = rest.FindDoublets ? rest.Key(path) : 0;
        if (!RestTakes(rest, path, key, part))
            continue;
        M3UFactsOf(i > 0 ? QStringView(a.Lines[i - 1]) : QStringView(), facts);
        part.LinesRead += facts.TitleRead ? 1 : 0;
        const qsizetype start = part.Bytes.size();
        if (asItStands) {
            // As the entry's lines would be: its file name stands for a title it does not have.
            const QStringView title =
                facts.Title.isEmpty() ? QStringView(path).sliced(path.lastIndexOf(u'/') + 1) : facts.Title;
            AppendQvpNamedEntry(part.Bytes, path, title, facts.Duration);
        } else {
            entry.PathFileName = path;
            entry.FileName = PlayListText::IsUrl(path) ? path : FileNamePart(path);
            entry.Title = facts.Title.toString();
            entry.Duration = facts.Duration;
            AppendQvpEntry(part.Bytes, entry, false, rest.Base);
        }
        NoteRestName(rest, path, key, start, part);
        ++part.Written;
    }
    return part;
}

QFuture<QByteArray> TPlayList::StartEntriesWave(int& queued, int marked, const QString& base,
                                                int count) const {
    constexpr int kPartEntries = 8192;
    const int parts = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    QList<QPair<int, int>> ranges;
    for (; queued < count && ranges.size() < parts; queued += kPartEntries)
        ranges.append({queued, std::min(queued + kPartEntries, count)});
    queued = std::min(queued, count);
    if (ranges.isEmpty())
        return {};
    return QtConcurrent::mapped(std::move(ranges), [this, marked, base](const QPair<int, int>& r) {
        QByteArray bytes;
        for (int i = r.first; i < r.second; ++i)
            AppendQvpEntry(bytes, *Entries[i], i == marked, base);
        return bytes;
    });
}

void TPlayList::QueueRestParts(TM3URest& rest) {
    constexpr qsizetype kPartLines = 8192;
    const qsizetype inFlight = 2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    while (rest.Source < rest.Sources.size() && rest.Parts.size() < inFlight) {
        const TRestSource& source = rest.Sources[rest.Source];
        if (source.Bytes)
            break;  // copied by the writer once the parts before it are written
        if (rest.Queued >= source.Size()) {
            ++rest.Source;
            rest.Queued = rest.Source < rest.Sources.size() ? rest.Sources[rest.Source].From : 0;
            continue;
        }
        const qsizetype from = rest.Queued, to = std::min(rest.Queued + kPartLines, source.Size());
        rest.Parts.append(QtConcurrent::run([&rest, source, from, to] {
            return source.M3U ? M3URestPart(rest, *source.M3U, from, to)
                              : rest.Owner->QvpRestPart(rest, *source.Items, from, to);
        }));
        rest.Queued = to;
    }
}

void TPlayList::CancelRestParts(TM3URest& rest) {
    for (QFuture<TRestPart>& part : rest.Parts)
        part.cancel();
    for (QFuture<TRestPart>& part : rest.Parts)
        part.waitForFinished();
    rest.Parts.clear();
}

void TPlayList::TakeRestPart(QByteArray& out, TM3URest& rest, TRestPart& part) {
    rest.Written += part.Written;
    rest.LeftOut += part.LeftOut;
    rest.LinesRead += part.LinesRead;
    qsizetype copied = 0;
    // The table points to the names where the part holds them: the part's list of names is kept.
    const QList<TRestName>& names = rest.NamesOfParts.emplace_back(std::move(part.Names));
    for (const TRestName& name : names) {
        if (rest.Named.Note(name.Key, &name.Path))
            continue;
        // The same name earlier in the rest: one entry, where it came first.
        if (copied == 0 && out.isEmpty())
            out.reserve(part.Bytes.size());
        out.append(part.Bytes.constData() + copied, name.From - copied);
        copied = name.To;
        --rest.Written;
    }
    if (copied == 0) {
        TakeBytes(out, part.Bytes);
    } else {
        out.append(part.Bytes.constData() + copied, part.Bytes.size() - copied);
    }
}

TPlayList::TRestStep TPlayList::AppendRestPart(QByteArray& out, TM3URest& rest) {
    QueueRestParts(rest);
    if (!rest.Parts.isEmpty()) {
        TRestPart part = rest.Parts.takeFirst().result();
        QueueRestParts(rest);
        TakeRestPart(out, rest, part);
    } else if (rest.Source < rest.Sources.size()) {
        CopyRestBytes(out, rest);
        QueueRestParts(rest);
    }
    return rest.Parts.isEmpty() && rest.Source >= rest.Sources.size() ? TRestStep::Last : TRestStep::More;
}

TPlayList::TRestStep TPlayList::CopyRestBytes(QByteArray& out, TM3URest& rest) {
    TListFileBytes& bytes = *rest.Sources[rest.Source].Bytes;
    const qsizetype before = bytes.Entries();
    const bool more = bytes.Next(out);
    rest.Written += bytes.Entries() - before;
    if (more)
        return TRestStep::More;
    rest.LinesRead += bytes.LinesRead();
    ++rest.Source;
    rest.Queued = rest.Source < rest.Sources.size() ? rest.Sources[rest.Source].From : 0;
    return TRestStep::Last;
}

bool TPlayList::AddListPart(int count) {
    if (FPathsAdding) {
        const int dpl = std::exchange(DPLOnAdd, -1);
        UpdateBegin();
        AddPathsPart(*FPathsAdding, count);
        UpdateEnd();
        DPLOnAdd = dpl;
        FHost->GridRowsAppended();
        if (FPathsAdding->Next < FPathsAdding->Paths.size())
            return false;
        FPathsAdding.reset();
        EndEntryLines();
        FHost->RefreshPlaylistButtons();
        FHost->InitiateMissingFileCheck();
        return true;
    }
    if (FFolderAdding) {
        const int dpl = std::exchange(DPLOnAdd, -1);
        UpdateBegin();
        AddFolderFiles(*FFolderAdding, count);
        UpdateEnd();
        DPLOnAdd = dpl;
        FHost->GridRowsAppended();
        if (FFolderAdding->Next < FFolderAdding->Files.size())
            return false;
        FFolderAdding.reset();
        EndEntryLines();
        return true;
    }
    if (FQvpAdding) {
        FReading.append(QFileInfo(FQvpAdding->FileName).absoluteFilePath());
        const bool done = AddQvpPart(count);
        EndRead();
        return done;
    }
    if (!FM3UAdding)
        return true;
    TM3UAdding& a = *FM3UAdding;
    FReading.append(QFileInfo(a.FileName).absoluteFilePath());
    const int dpl = std::exchange(DPLOnAdd, -1);  // the rest goes where the first part went: at the end
    // The rest's save holds these entries already: the part keeps it current.
    const bool restSaved = FRestSave && FRestSave->Revision == SaveRevision();
    UpdateBegin();
    AddM3ULines(a, count);
    const bool done = a.Next >= a.Lines.size();
    // An entry the playlist held already (the one playing) takes its place among the list's.
    const bool reordered = done && a.HeldAlready && !a.HeldRowsStay;
    if (reordered) {
        FListOrder = a.Named;
        KeepListOrder();
    }
    UpdateEnd();
    DPLOnAdd = dpl;
    EndRead();
    if (restSaved && !a.HeldAlready)
        FRestSave->Revision = SaveRevision();
    if (reordered)
        FHost->GridRepaint();
    else
        FHost->GridRowsAppended();
    if (done) {
        LogLine("Count: " + QString::number(a.Adds) + ", LS-Count: " + QString::number(a.Lines.size()));
        FM3UAdding.reset();
        EndEntryLines();
    }
    return done;
}

bool TPlayList::SaveToM3U(const QString& FileName) {
    QStringList out{QStringLiteral("#EXTM3U")};
    out.reserve(Count() * 2 + 1);
    for (const auto& e : Entries) {
        const qint64 seconds = e->Duration > 0 ? RoundHalfEvenSeconds(e->Duration) : 0;
        const QString title = e->Title.isEmpty() ? e->FileName : e->Title;
        // Titles are read back trimmed: written so, a saved list reads back the same.
        out.append("#EXTINF:" + QString::number(seconds) + "," +
                   PlayListText::KeepableTitle(title).trimmed());
        out.append(StoredListPath(e->PathFileName));
    }
    const bool ok = PlayListText::WriteLinesUtf8Bom(FileName, out);
    if (!ok)
        LogLine("ERROR: Fail to save playlist (no write access?)");
    return ok;
}
