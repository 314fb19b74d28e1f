// The exit's save while lists still come in: the list as it stands, then the rest of what comes, straight
// from its lines, without adding it.
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <climits>
#include <utility>

#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "playlist/ListFileBytes.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFormats.h"
#include "playlist/PlayListText.h"
#include "playlist/TextLineReader.h"

using PlayListFormats::ListFolderOf;
using PlayListText::FileExtLower;
using PlayListText::ReadResult;

qsizetype TPlayList::ReplacingListToCome(const QList<TListToCome>& coming) {
    qsizetype replacing = -1;
    for (qsizetype i = 0; i < coming.size(); ++i)
        replacing = coming[i].Replaces ? i : replacing;
    return replacing;
}

bool TPlayList::SaveToQVPWithListRest(const QString& FileName, const QList<TListToCome>& coming,
                                      const QString& keptFirst) {
    // The rest of a run of paths or of a folder has no lines to write from: it is added first.
    while (FPathsAdding || FFolderAdding)
        AddListPart(INT_MAX);
    if (!(FM3UAdding || FQvpAdding || !coming.isEmpty() || !keptFirst.isEmpty()) || Settings().EraseOnExit)
        return false;
    const QString name = QvpSaveName(FileName);
    if (ReadOnlyFile(name))
        return false;
    // An add to come that replaces the list leaves nothing of what stands before it.
    const qsizetype replacing = ReplacingListToCome(coming);
    // The kept list's names, noted as its lines are copied: an entry of the list that came in meanwhile
    // with one of them is that entry, where the kept list has it.
    TKeptLines kept;
    if (replacing < 0 && !keptFirst.isEmpty()) {
        kept.Copied = std::make_shared<TListFileBytes::THeldNames>();
        TListFileBytes::TOptions options{ListFolderOf(keptFirst), ListFolderOf(name)};
        options.CopiedNames = kept.Copied;
        kept.Bytes = std::make_shared<TListFileBytes>();
        if (!kept.Bytes->Open(keptFirst, options))
            return false;
    }
    const bool saved = SaveWithRests(name, coming, replacing, kept);
    if (kept.Bytes && kept.Bytes->Copied() > 0)
        LogLine("TPlayList: the kept list's own lines went first: " + keptFirst);
    return saved;
}

bool TPlayList::SaveToQVPWithKeptRest(const QString& FileName, const QList<TListToCome>& coming,
                                      const QString& keptFile, const TQvpRead& keptRead) {
    if (!FKeptAdding || Settings().EraseOnExit)
        return false;
    const QString name = QvpSaveName(FileName);
    if (ReadOnlyFile(name))
        return false;
    const qsizetype replacing = ReplacingListToCome(coming);
    TQvpAdding& a = *FKeptAdding;
    TKeptLines kept;
    if (replacing < 0) {
        // The whole add keeps the list's mark when the list had one before or changed meanwhile; else the
        // kept list's own mark counts: in its rest, or on the entry of it added (its first without one).
        const bool before = !a.WasEmpty || a.Meanwhile || Entries.Revision() != a.Revision;
        const bool restMarked =
            std::any_of(keptRead.Items.cbegin() + std::min(a.Next, keptRead.Items.size()),
                        keptRead.Items.cend(), [](const TQvpItem& item) { return item.MarkedAfter; });
        if (!before && restMarked)
            kept.Marked = -1;
        // A name the kept rest holds is one entry, where the kept list has it (as the whole add would
        // place it): left out of what came in meanwhile and of the lists still to come.
        if (ChecksEnabled() && !Settings().AddDoublet)
            kept.Copied = std::make_shared<TListFileBytes::THeldNames>();
        kept.Bytes = QvpRestBytes(keptFile, a.Next, ListFolderOf(name), &keptRead, false, kept.Marked == -1,
                                  kept.Copied);
        if (!kept.Bytes)
            return false;
        // The kept list's entries first, in its order; what came in meanwhile after them.
        FListOrder = a.Named;
        kept.EntriesBefore = KeepListOrder(true);
        MarkedIndex();  // the playing entry's place after the order
        if (!before && !restMarked && !a.PlayPath.isEmpty())
            kept.Marked = GetEntryIndex(a.PlayPath, false);
    }
    const qsizetype left = keptRead.Items.size() - a.Next;
    if (!SaveWithRests(name, coming, replacing, kept))
        return false;
    FKeptAdding.reset();
    LogLine("TPlayList: the kept list's rest went to the file from its own lines, entries left to add: " +
            QString::number(left) + ": " + keptFile);
    return true;
}

bool TPlayList::SaveWithRests(const QString& name, const QList<TListToCome>& coming, qsizetype replacing,
                              const TKeptLines& keptLines) {
    const bool listKept = replacing < 0;
    FSaveCopy.reset();
    if (FWorkerSave.isValid())
        *FWorkerStop = true;  // it writes the list without the rest
    CollectWorkerSave(true);
    LogLine("+TPlayList.SaveToQVPWithListRest(" + name + "), entries: " + QString::number(Count()) +
            ", left to add: " + QString::number(RestSize() - RestNext()) +
            ", adds to come: " + QString::number(coming.size()));
    if (coming.isEmpty() && !keptLines.Bytes && RestSaveHolds(name)) {
        DropRestOnWorker();
        LogLine(
            "-TPlayList.SaveToQVPWithListRest: the file holds the list already (written while it came in)");
        return true;
    }
    StopRestSave();  // the file is written here
    WaitForRestSaves();
    FRestSave.reset();
    const QList<TListToCome> toRead = coming.mid(replacing < 0 ? 0 : replacing);
    // Written a part at a time: a list of a million entries is never held whole as bytes. The first waves
    // of both the entries and the rest are made at once; each next one while the one before is written.
    const QString base = ListFolderOf(name);
    TM3URest rest = M3URestStart(base);
    TComingRead read;
    if (!listKept)
        rest.Sources.clear();
    rest.Sources += ReadComing(toRead, read, rest.LeftOut, base, listKept);
    rest.Queued = rest.Sources.isEmpty() ? 0 : rest.Sources.first().From;
    // Room for all the names at once: growing the table a million names long cost more. Its memory is
    // taken on a worker meanwhile: on this thread its pages held the exit.
    QFuture<TRestNames> named;
    if (rest.FindDoublets) {
        qsizetype names = 0;
        for (const TRestSource& source : rest.Sources)
            names += source.Size() - source.From;
        named = QtConcurrent::run([names, table = std::exchange(rest.Named, {})]() mutable {
            table.Reserve(names);
            return std::move(table);
        });
    }
    if (!listKept) {
        rest.Held = [](QStringView, size_t) { return false; };
    } else if (rest.FindDoublets) {
        // Most names of the rest are told apart from the list's by a bit: only the others are looked for.
        auto held = std::make_shared<TKeyBits>(Count());
        Entries.ForEachPathKey([&held](size_t key) { held->Add(key); });
        rest.Held = [this, held](QStringView path, size_t key) {
            return held->MayHold(key) && Entries.HoldsPath(path, key);
        };
    }
    const int count = listKept ? Count() : 0;
    const int marked = count == 0 ? -1 : keptLines.Marked ? *keptLines.Marked : QvpMark();
    TListFileBytes* kept = listKept ? keptLines.Bytes.get() : nullptr;
    const TListFileBytes::THeldNames* copied = kept ? keptLines.Copied.get() : nullptr;
    const int split = kept ? std::min(keptLines.EntriesBefore, count) : count;
    int entriesQueued = 0;
    // The wave being made holds entries before the kept list's lines; the next waves those after them.
    bool waveBeforeKept = kept && split > 0;
    QFuture<QByteArray> entries =
        StartEntriesWave(entriesQueued, marked, base, waveBeforeKept ? split : count);
    QueueRestParts(rest);
    QList<QByteArray> entriesMade;  // the wave being written, a part per call
    qsizetype madeEntries = 0;
    bool started = false;
    bool copyingKept = kept != nullptr;
    const auto leaveOutCopied = [&](QByteArray& bytes) {
        if (copied && !copied->Keys.isEmpty())
            TListFileBytes::LeaveOutNamed(bytes, *copied, base);
    };
    bool ok = SaveFileWholeInParts(name, [&](QByteArray& part) {
        if (!started) {
            part += QvpFileStart();
            started = true;
        }
        if (madeEntries == entriesMade.size() && entries.isValid() && (waveBeforeKept || !copyingKept)) {
            entriesMade = entries.results();
            madeEntries = 0;
            waveBeforeKept = copyingKept && entriesQueued < split;
            entries = StartEntriesWave(entriesQueued, marked, base, waveBeforeKept ? split : count);
        }
        if (madeEntries < entriesMade.size()) {
            leaveOutCopied(entriesMade[madeEntries]);
            TakeBytes(part, entriesMade[madeEntries++]);
            return TSavePart::More;
        }
        // The kept list's own lines, as its file holds them, in their place among the entries.
        if (copyingKept) {
            copyingKept = kept->Next(part);
            return TSavePart::More;
        }
        if (named.isValid())
            rest.Named = std::exchange(named, {}).takeResult();
        const TRestStep made = AppendRestPart(part, rest);
        leaveOutCopied(part);
        return made == TRestStep::More ? TSavePart::More : TSavePart::Last;
    });
    entries.cancel();  // a wave still made reads the list
    entries.waitForFinished();
    named.waitForFinished();
    CancelRestParts(rest);  // a part still made reads the list and the lines
    // An empty list is written in the usual save's way.
    if (ok && count == 0 && rest.Written == 0 && (!kept || kept->Copied() == 0))
        ok = PlayListText::WriteLinesUtf8Bom(name, {QString()});
    if (!ok)
        LogLine("ERROR: Fail to save playlist (no write access?)");
    FKept = TKeptFile();  // the file holds more than the entries
    DropRestOnWorker();
    // A million names and items freed on this thread took the exit a second on a busy machine.
    QThreadPool::globalInstance()->start([read = std::move(read),
                                          named = std::make_shared<TRestNames>(std::move(rest.Named)),
                                          names = std::move(rest.NamesOfParts)]() mutable {
        named.reset();
        names = {};
        read = {};
    });
    LogLine("-TPlayList.SaveToQVPWithListRest, entries of the rest: " + QString::number(rest.Written) +
            ", lines of lists copied read as text: " + QString::number(rest.LinesRead) +
            (rest.LeftOut > 0
                 ? ", left out (lists, sheets, subtitles named): " + QString::number(rest.LeftOut)
                 : QString()));
    return true;
}

std::shared_ptr<TListFileBytes> TPlayList::QvpRestBytes(
    const QString& file, qsizetype from, const QString& base, const TQvpRead* read, bool leaveOutHeld,
    bool keepMark, std::shared_ptr<TListFileBytes::THeldNames> copied) const {
    if (read && !read->Stamp)
        return nullptr;  // what was read is not known to be any file's lines as they stand
    TListFileBytes::TOptions options{ListFolderOf(file), base, keepMark, from};
    options.CopiedNames = std::move(copied);
    if (read)
        options.Stamp = read->Stamp;  // the file its items were read from, unchanged
    // A name the list holds already stays one entry, where it stands: the rest's is left out. Only names
    // whose key is among the list's are read as text to be looked for.
    if (leaveOutHeld && ChecksEnabled() && !Settings().AddDoublet && Count() > 0) {
        auto held = std::make_shared<TListFileBytes::THeldNames>();
        held->Keys.reserve(Count());
        for (const auto& e : Entries) {
            if (const std::optional<size_t> key = TListFileBytes::AsciiNameKey(e->PathFileName))
                held->Add(*key, e->PathFileName.size());
        }
        options.HeldNames = std::move(held);
        options.Held = [this](const QString& path) { return Entries.HoldsPath(path, FoldedPathKey(path)); };
    }
    auto bytes = std::make_shared<TListFileBytes>();
    if (!bytes->Open(file, options))
        return nullptr;
    LogLine("TPlayList: the rest of the list is copied from its file as it stands, from its entry " +
            QString::number(from) + ": " + file);
    return bytes;
}

void TPlayList::AppendM3UParts(const QString& path, QList<QStringList>& parts, std::optional<QString> before,
                               bool slotted, TComingRead& read, QList<TRestSource>& sources) {
    // Taken over, not copied: a million lines copied here held the exit.
    for (QStringList& part : parts) {
        auto lines = std::make_shared<TM3UAdding>();
        lines->FileName = path;
        lines->Base = ListFolderOf(path);
        std::optional<QString> last = part.size() > (slotted ? 1 : 0) ? std::optional(part.last()) : before;
        lines->Lines = std::move(part);
        if (slotted)
            lines->Lines[0] = before.value_or(QString());
        else if (before)
            lines->Lines.prepend(*before);
        sources.append({lines.get(), nullptr, slotted || before ? 1 : 0});
        before = std::move(last);
        read.Lines.append(std::move(lines));
    }
}

bool TPlayList::ComingFromReadAhead(const QString& path, const QString& base, bool leaveOutHeld,
                                    TComingRead& read, QList<TRestSource>& sources) {
    const QString ext = FileExtLower(path);
    if (ext == u".m3u" || ext == u".m3u8")
        return ComingM3UFromReadAhead(path, read, sources);
    if (ext == u".qvp")
        return ComingQvpFromReadAhead(path, base, leaveOutHeld, read, sources);
    return false;
}

bool TPlayList::ComingM3UFromReadAhead(const QString& path, TComingRead& read, QList<TRestSource>& sources) {
    const auto ahead = FReadAhead.find(QFileInfo(path).absoluteFilePath());
    if (ahead == FReadAhead.end())
        return false;
    PlayListText::TListLines lines = std::move(*ahead);
    FReadAhead.erase(ahead);
    const bool whole = lines.Result == ReadResult::Ok;
    if (!whole && (lines.Result != ReadResult::Stopped || !lines.Stopped))
        return false;
    PlayListText::TStoppedRead* stopped = lines.Stopped.get();
    std::optional<QList<QStringList>> rest;
    if (stopped && stopped->Fd >= 0 && !(rest = PlayListText::ReadRestInParts(*stopped))) {
        // Not UTF-8 after all: the file the read opened is read whole, as the read would have gone on.
        LogLine("TPlayList: the list to come is read anew from the file its read opened: " + path);
        lines = PlayListText::ReadListLines(stopped->OpenFileName());
        if (lines.Result != ReadResult::Ok)
            return false;
        stopped = nullptr;
        rest.reset();
    }
    auto held = std::make_shared<TM3UAdding>();
    held->FileName = path;
    held->Base = ListFolderOf(path);
    held->Lines = std::move(stopped ? stopped->Lines : lines.Lines);
    held->KeptByteLines = std::move(stopped ? stopped->KeptByteLines : lines.KeptByteLines);
    const std::optional<QString> last =
        held->Lines.isEmpty() ? std::nullopt : std::optional(held->Lines.last());
    sources.append({held.get(), nullptr, 0});
    read.Lines.append(std::move(held));
    if (rest)
        AppendM3UParts(path, *rest, last, true, read, sources);
    LogLine(
        QString("TPlayList: the list to come is taken as its read %1: ").arg(rest ? "left it" : "gave it") +
        path);
    return true;
}

bool TPlayList::ComingQvpFromReadAhead(const QString& path, const QString& base, bool leaveOutHeld,
                                       TComingRead& read, QList<TRestSource>& sources) {
    std::optional<TQvpRead> ahead = TakeQvpReadAhead(path);
    if (!ahead ||
        (ahead->Result != ReadResult::Ok && (ahead->Result != ReadResult::Stopped || !ahead->Stopped)))
        return false;
    // The file as its read found it, unchanged since: its lines are copied as they stand.
    TQvpRead asRead;
    asRead.Stamp = ahead->Stopped ? ahead->Stopped->Opened : ahead->Stamp;
    if (auto bytes = asRead.Stamp ? QvpRestBytes(path, 0, base, &asRead, leaveOutHeld) : nullptr) {
        sources.append({nullptr, nullptr, 0, std::move(bytes)});
        return true;
    }
    // Changed since: the items as the read gave them, or as it would have gone on.
    std::optional<QList<TQvpItem>> items =
        ahead->Stopped ? ReadQvpRest(*ahead->Stopped, path) : std::optional(std::move(ahead->Items));
    if (!items)
        return false;
    LogLine("TPlayList: the list to come changed since its read began, it is taken as read: " + path);
    read.Items.append(std::make_shared<QList<TQvpItem>>(std::move(*items)));
    sources.append({nullptr, read.Items.last().get(), 0});
    return true;
}
