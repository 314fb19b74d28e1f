#include "foundation/MediaSettings.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/BackgroundWork.h"
#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/MediaRecordScan.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"

namespace {

const QString kRootName = QStringLiteral("MEDIASETTINGS");
const QString kMediaName = QStringLiteral("MEDIA");
const char kTemplate[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" "
    "rev=\"1\">\r\n</MEDIASETTINGS>\r\n";

// The whole read's own thread: it runs at a lower priority (which cannot be raised again), so it must not
// be a thread of the shared pool. Never destroyed: an exit does not wait for a read still under way.
QThreadPool& BackgroundPool() {
    static auto* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        qv::EndThreadsWhenIdle(*made);
        return made;
    }();
    return *pool;
}

// A save's reading of the file, begun before the save is due, and its writing. Their own thread, one after
// the other, at the usual priority: the exit may wait for them. Never destroyed: an exit that needs no save
// does not wait for a reading.
QThreadPool& SaveWorkPool() {
    static auto* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// The window, the film and the exit come first while the whole store is read.
void YieldToOtherThreads() {
    constexpr int kNiceness = 10;
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNiceness) != 0)
        Log("TMediaSettings: the read's priority stays as it was");
}

// The file's bytes in one read into memory of their size; null when it cannot be read whole.
QByteArray ReadWhole(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes(file.size(), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.read(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return QByteArray();
        done += n;
    }
    return bytes;
}

bool WriteTemplate(const QString& fileName) {
    return SaveFileWhole(fileName, kTemplate);
}

// Reads size bytes at offset; fewer when the file ends first.
QByteArray ReadBlock(QFile& file, qint64 offset, qint64 size, bool& ok) {
    if (!file.seek(offset)) {
        ok = false;
        return {};
    }
    QByteArray block = file.read(size);
    ok = ok && file.error() == QFileDevice::NoError;
    return block;
}

}  // namespace

TMediaSettings::~TMediaSettings() {
    FinishSave();
}

QString TMediaSettings::GetStoreFileName() const {
    return QVWithTrailingSlash(PrefsFolder.isEmpty() ? QVPrefsFolder() : PrefsFolder) + "ms.xml";
}

namespace {

std::unique_ptr<TXMLNode> EmptyRoot() {
    auto root = std::make_unique<TXMLNode>(kRootName);
    root->SetAttr("app", "Qorvane");
    return root;
}

// An id already in upper case (as the program writes them) is its own key: no copy is made.
QString IdKey(const QString& id) {
    const auto isLower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    if (std::none_of(id.begin(), id.end(), isLower))
        return id;
    QString key = id;
    for (QChar& c : key) {
        if (isLower(c))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return key;
}

bool IsRecord(const TXMLNode& node) {
    return QVSameText(node.Tag, kMediaName);
}

void KeepUnreadable(const QString& fileName) {
    const QString broken = ::KeepBrokenFile(fileName, TKeepMode::Copy);
    if (!broken.isEmpty())
        Log(" Unreadable settings kept as \"" + broken + "\"");
}

}  // namespace

void TMediaSettings::NewRoot() {
    TRead empty;
    empty.Root = EmptyRoot();
    empty.Changed = true;
    Take(std::move(empty));  // no records: the index is empty
    FChanged.clear();
}

void TMediaSettings::Clear() {
    Take({});
    FChanged.clear();
}

// The first record of each id counts, as a walk through them finds it.
TMediaSettings::TRecordIndex TMediaSettings::IndexOf(const TXMLNode* root) {
    TRecordIndex index;
    if (!root)
        return index;
    index.ById.reserve(root->Nodes.size());
    // From the last: an earlier record of the same id takes its place.
    for (auto node = root->Nodes.rbegin(); node != root->Nodes.rend(); ++node) {
        if (!IsRecord(**node))
            continue;
        index.ById.insert(IdKey((*node)->Attr("id")), node->get());
        ++index.Count;
    }
    return index;
}

TMediaSettings::TEarly::TEarly() = default;
TMediaSettings::TEarly::~TEarly() = default;
TMediaSettings::TEarly::TEarly(TEarly&&) noexcept = default;
TMediaSettings::TEarly& TMediaSettings::TEarly::operator=(TEarly&&) noexcept = default;

void TMediaSettings::Take(TRead read) const {
    FRead = {};
    FState = TReadState::In;
    FTargeted = false;
    FEarly = {};
    XT.Clear();
    XT.Root = std::move(read.Root);
    FIndex = std::move(read.Index);
    FWriteWhole = read.Changed;
}

TMediaSettings::TRead TMediaSettings::ReadStore(const QString& fileName) {
    Log("+TMediaSettings.Load");
    Log(" GetStoreFileName = \"" + fileName + "\"");
    TRead read;
    if (!QFile::exists(fileName) && !WriteTemplate(fileName))
        Log("MediaSettings.Load->CreateNew: Fail to save MS.xml (no write access?)");
    if (QFileInfo(fileName).size() > kMaxStateDocumentBytes) {
        Log(QString(" The file is too large to be read (%1 bytes)").arg(QFileInfo(fileName).size()));
        ::KeepBrokenFile(fileName, TKeepMode::Move);
        read.Root = EmptyRoot();
        read.Changed = true;
        Log("-TMediaSettings.Load");
        return read;
    }
    TXMLTree tree;
    const bool loaded = tree.LoadFromFile(fileName, false);
    const bool ours = tree.Root && QVSameText(tree.Root->Tag, kRootName);
    if (loaded && ours) {
        read.Root = std::move(tree.Root);
        Log("-TMediaSettings.Load");
        return read;
    }
    if (QFile::exists(fileName))
        KeepUnreadable(fileName);
    read.Changed = true;
    if (ours) {
        // A cut file: the records before the cut are whole; the last one read may be cut itself.
        auto& nodes = tree.Root->Nodes;
        if (!nodes.empty())
            nodes.pop_back();
        Log(QString(" The file is broken; %1 records before the fault kept").arg(nodes.size()));
        read.Root = std::move(tree.Root);
    } else {
        Log(" Cannot find MEDIASETTINGS node, creating new...");
        read.Root = EmptyRoot();
    }
    Log("-TMediaSettings.Load");
    return read;
}

TMediaSettings::TRead TMediaSettings::ReadIndexed(const QString& fileName) {
    TRead read = ReadStore(fileName);
    read.Index = IndexOf(read.Root.get());
    return read;
}

void TMediaSettings::Load() {
    Take(ReadIndexed(GetStoreFileName()));
    FChanged.clear();
}

void TMediaSettings::StartLoad() {
    auto claim = std::make_shared<std::atomic<bool>>(false);
    FClaim = claim;
    FState = TReadState::Running;
    FRead = QtConcurrent::run(&BackgroundPool(),
                              [fileName = GetStoreFileName(), before = BeforeWorkerRead, claim] {
                                  if (claim->exchange(true))
                                      return TRead();  // read already by the use that could not wait
                                  YieldToOtherThreads();
                                  if (before)
                                      before();
                                  TRead read = ReadIndexed(fileName);
                                  // The parse's text and lines are freed by now, but the worker's heap
                                  // keeps their pages (18 MB for 100,000 records) to the end of the
                                  // process, which then spends its last milliseconds returning them.
                                  malloc_trim(0);
                                  return read;
                              });
}

void TMediaSettings::DeferLoad() {
    Take({});
    FChanged.clear();
    FState = TReadState::Deferred;
    FTargeted = true;
    FEarly.Root = EmptyRoot();
}

int TMediaSettings::RecordsScanned() const {
    return FEarly.Scans;
}

void TMediaSettings::Adopt() const {
    if (FState == TReadState::In)
        return;
    TEarly early = std::move(FEarly);
    TRead read;
    if (FState == TReadState::Running && FClaim->exchange(true)) {
        FRead.waitForFinished();
        read = FRead.takeResult();
    } else {
        Log("TMediaSettings: the records are read now, here");
        read = ReadIndexed(GetStoreFileName());
    }
    const bool writeWhole = FWriteWhole;
    Take(std::move(read));
    FWriteWhole = FWriteWhole || writeWhole;
    TakeOver(std::move(early));
}

// The whole read wins: what was found alone goes, and only what was changed or made is carried over. They
// were marked changed when they were made (a save since may have written them already).
void TMediaSettings::TakeOver(TEarly early) const {
    if (!early.Root || !XT.Root)
        return;
    for (const auto& node : early.Root->Nodes) {
        const QString key = IdKey(node->Attr("id"));
        const QStringList changed = early.ChangedAttrs.value(key);
        if (changed.isEmpty() && !early.Created.contains(key))
            continue;
        TXMLNode* media = FIndex.ById.value(key);
        if (!media)
            media = AppendMedia(node->Attr("id"));
        for (const QString& attr : changed)
            media->SetAttr(attr, node->Attr(attr));
    }
}

bool TMediaSettings::UsesEarly() const {
    if (!FTargeted)
        return false;
    // A whole read that is in is taken at once: from then on it gives every record.
    if (FState == TReadState::Running && FRead.isFinished())
        Adopt();
    return FTargeted;
}

std::optional<TXMLNode*> TMediaSettings::FindEarly(const QString& key) const {
    if (TXMLNode* media = FEarly.ById.value(key))
        return media;
    if (FEarly.Absent.contains(key))
        return nullptr;
    if (FEarly.Scans >= MaxScannedRecords)
        return std::nullopt;
    if (!FEarly.Scan) {
        FEarly.Scan = std::make_unique<TMediaRecordScan>(
            TMediaRecordScan::OfFile(GetStoreFileName(), kMaxStateDocumentBytes));
    }
    ++FEarly.Scans;
    std::unique_ptr<TXMLNode> record;
    switch (FEarly.Scan->Find(key, record)) {
        case TMediaRecordScan::TFound::Record: {
            TXMLNode* media = FEarly.Root->AddNode(std::move(record));
            FEarly.ById.insert(key, media);
            return media;
        }
        case TMediaRecordScan::TFound::Absent:
            FEarly.Absent.insert(key);
            return nullptr;
        case TMediaRecordScan::TFound::Unsure:
            break;
    }
    return std::nullopt;
}

TXMLNode* TMediaSettings::CreateEarly(const QString& hash64K) {
    const QString key = IdKey(hash64K);
    TXMLNode* media = FEarly.Root->AddNode(kMediaName);
    media->SetAttr("id", hash64K);
    FEarly.ById.insert(key, media);
    FEarly.Absent.remove(key);
    FEarly.Created.insert(key);
    MarkChanged(key);
    return media;
}

const TXMLTree& TMediaSettings::Tree() const {
    Adopt();
    return XT;
}

bool TMediaSettings::Save() {
    StartSave();
    return FinishSave();
}

void TMediaSettings::StartSave() {
    FinishSave();
    FRecordsWritten = 0;
    FBytesRead = 0;
    FSaved = true;
    // A file deleted meanwhile (its folder with it) is made again: the records would be lost with it.
    if (FWriteWhole || !QFile::exists(GetStoreFileName())) {
        FSaved = SaveWhole();
        return;
    }
    // Past the cap the oldest go: from memory here, from the file with the changed records.
    const bool cropped = !ReadPending() && CropTo(Options.MaxCount) > 0;
    if (FChanged.isEmpty() && !cropped) {
        // The whole read, when it is still under way, is left to end by itself.
        Log(ReadPending() ? "TMediaSettings.Save: still being read, nothing changed"
                          : "TMediaSettings.Save: nothing changed");
        return;
    }
    if (StartSavingChanged())
        return;
    Log(" The file is not laid out as the program writes it: every record is written");
    FSaved = SaveWhole();
}

bool TMediaSettings::FinishSave() {
    if (!FWritingStarted)
        return FSaved;
    FWritingStarted = false;
    FSaved = FWriting.result();
    FWriting = {};
    if (!FSaved) {
        Log("TMediaSettings.Save: ERROR = Fail to save MS.xml (no write access?)");
        FRecordsWritten = 0;
    }
    for (const auto& [key, last] : FWritten) {
        const auto change = FChanged.constFind(key);
        if (FSaved && change != FChanged.cend() && change->Last == last)
            FChanged.erase(change);
    }
    FWritten.clear();
    return FSaved;
}

bool TMediaSettings::SaveWhole() {
    DropPrepared();
    Adopt();
    CropTo(Options.MaxCount);
    Log("TMediaSettings.Save");
    if (!XT.SaveToFile(GetStoreFileName())) {
        Log("TMediaSettings.Save: ERROR = Fail to save MS.xml (no write access?)");
        return false;
    }
    FChanged.clear();
    FWriteWhole = false;
    FRecordsWritten = FIndex.Count;
    return true;
}

bool TMediaSettings::StartSavingChanged() {
    Log("TMediaSettings.Save: the changed records");
    std::vector<std::pair<quint64, QString>> order;
    order.reserve(size_t(FChanged.size()));
    for (auto it = FChanged.cbegin(); it != FChanged.cend(); ++it)
        order.emplace_back(it->First, it.key());
    std::sort(order.begin(), order.end());
    std::vector<TMediaStoreSplice::TRecordLine> records;
    for (const auto& [first, key] : order) {
        // None when it was dropped past the cap meanwhile: so it is from the file.
        if (const TXMLNode* media = ChangedRecord(key))
            records.push_back({key.toUtf8(), TXMLTree::ElementText(*media, 1).toUtf8()});
        FWritten.emplace_back(key, FChanged.value(key).Last);
    }
    const QString fileName = GetStoreFileName();
    std::shared_ptr<const TMediaStoreSplice::TLayout> layout;
    if (auto prepared = TakePrepared()) {
        layout = std::move(*prepared);
    } else {
        QByteArray bytes = ReadWhole(fileName);
        FBytesRead = bytes.size();
        if (!bytes.isNull())
            layout = TMediaStoreSplice::Scan(std::move(bytes));
    }
    if (!layout) {
        FWritten.clear();
        return false;
    }
    TMediaStoreSplice::TResult spliced =
        TMediaStoreSplice::Apply(std::move(layout), records, Options.MaxCount);
    Log(QString(" %1 records written in place, %2 added, %3 of the oldest dropped; the others copied")
            .arg(spliced.Replaced)
            .arg(spliced.Appended)
            .arg(spliced.Dropped));
    FRecordsWritten = spliced.Replaced + spliced.Appended;
    FWritingStarted = true;
    FWriting = QtConcurrent::run(&SaveWorkPool(), [fileName, spliced = std::move(spliced)] {
        return SaveFileWholeFromPieces(fileName, spliced.Pieces);
    });
    return true;
}

TMediaSettings::TFileStamp TMediaSettings::StampOf(const QString& fileName) {
    TFileStamp stamp;
    struct stat info {};
    if (::stat(qv::FileNameBytes(fileName).constData(), &info) != 0)
        return stamp;
    stamp.Device = info.st_dev;
    stamp.Inode = info.st_ino;
    stamp.Size = info.st_size;
    stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

// On the worker: the file read whole, and where its records lie (none when it is not laid out as the program
// writes it). No stamp when it could not be read, or changed meanwhile.
TMediaSettings::TPrepared TMediaSettings::Prepare(const QString& fileName) {
    TPrepared prepared;
    prepared.Stamp = StampOf(fileName);
    QByteArray bytes = ReadWhole(fileName);
    if (bytes.isNull() || !(StampOf(fileName) == prepared.Stamp))
        return {};
    prepared.Layout = TMediaStoreSplice::Scan(std::move(bytes));
    return prepared;
}

void TMediaSettings::PrepareSave() const {
    if (FPreparing)
        return;
    FPreparing = true;
    FPrepared =
        QtConcurrent::run(&SaveWorkPool(), [fileName = GetStoreFileName()] { return Prepare(fileName); });
}

std::optional<std::shared_ptr<const TMediaStoreSplice::TLayout>> TMediaSettings::TakePrepared() {
    if (!FPreparing)
        return std::nullopt;
    const TPrepared prepared = FPrepared.result();
    DropPrepared();
    if (prepared.Stamp.Size < 0 || !(StampOf(GetStoreFileName()) == prepared.Stamp)) {
        Log(" The file changed on disk since it was read for the save: it is read again");
        return std::nullopt;
    }
    return prepared.Layout;
}

// A save makes another file: what was read of the one before is of no use.
void TMediaSettings::DropPrepared() const {
    FPreparing = false;
    FPrepared = {};
}

const TXMLNode* TMediaSettings::ChangedRecord(const QString& key) const {
    if (FState != TReadState::In && FTargeted)
        return FEarly.ById.value(key);
    return FIndex.ById.value(key);
}

void TMediaSettings::MarkChanged(const QString& key) const {
    const auto change = FChanged.find(key);
    if (change != FChanged.end()) {
        change->Last = ++FChangeCount;
        return;
    }
    // The first change since the file was written: the save's reading begins.
    if (FChanged.isEmpty() && !FWriteWhole)
        PrepareSave();
    ++FChangeCount;
    FChanged.insert(key, {FChangeCount, FChangeCount});
}

bool TMediaSettings::Changed() const {
    return FWriteWhole || !FChanged.isEmpty();
}

bool TMediaSettings::Forget() {
    // A save on its way would bring the file back.
    FinishSave();
    const QString fileName = GetStoreFileName();
    if (!QFile::exists(fileName))
        return false;
    NewRoot();
    if (!QFile::remove(fileName))
        Log("TMediaSettings.Forget: cannot delete \"" + fileName + "\"");
    return true;
}

void TMediaSettings::CropOldest(int maxCount) {
    Adopt();
    // Dropped here, not with a save's cap: the save writes every record.
    if (CropTo(maxCount) > 0)
        FWriteWhole = true;
}

qsizetype TMediaSettings::CropTo(int maxCount) {
    if (!XT.Root)
        return 0;
    // Only records count: elements of other names are left as they are.
    auto& nodes = XT.Root->Nodes;
    const qsizetype dropped = FIndex.Count - qMax(0, maxCount);
    if (dropped <= 0)
        return 0;
    qsizetype excess = dropped;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](const std::unique_ptr<TXMLNode>& node) {
                                   if (excess <= 0 || !IsRecord(*node))
                                       return false;
                                   --excess;
                                   return true;
                               }),
                nodes.end());
    FIndex = IndexOf(XT.Root.get());
    return dropped;
}

bool TMediaSettings::HashWanted() const {
    return Options.SeekLastPos || Options.ApplySettings || Options.MediaHistory || Options.ReadHashOnAdd;
}

QString TMediaSettings::ComputeMediaHash(const QString& fileName, qint64 useBytes) {
    QFile file;
    // Unbuffered: a buffered read would pull in 16 KB around each block.
    if (!qv::OpenLocalFileToRead(file, fileName, QIODevice::Unbuffered))
        return QString();
    const qint64 size = file.size();
    if (size <= 0 || useBytes <= 0)
        return QString();
    const qint64 n = qMin(size, useBytes);
    bool ok = true;
    QByteArray data = ReadBlock(file, 0, n, ok);
    QByteArray second = ReadBlock(file, size / 4, n, ok);
    if (!ok || data.size() != n)
        return QString();
    second.append(QByteArray(n - second.size(), '\0'));
    data.append(second);
    for (char& byte : data) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            byte = '?';
    }
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

QString TMediaSettings::GetFile64KHash(TMediaHashEntry* entry, const QString& hash64K) {
    if (!entry) {
        Log("TMediaSettings.GetFile64KHash: Entry is NULL");
        return QString();
    }
    if (LoadFileIsRadio && LoadFileIsRadio()) {
        Log("TMediaSettings.GetFile64KHash: Entry is RADIO");
        return QString();
    }
    const QString known = entry->Hash64k().isEmpty() ? hash64K : entry->Hash64k();
    if (!known.isEmpty())
        return known;
    if (entry->IsBroken()) {
        Log("TMediaSettings.GetFile64KHash: Entry is BROKEN");
        return QString();
    }
    if (!HashWanted()) {
        Log("TMediaSettings.GetFile64KHash: Checks failed, leave.");
        return QString();
    }
    const QString path = entry->FileName();
    Log("+TMediaSettings.GetFile64KHash(" + path + ", " + hash64K + ")");
    if (path.contains("://")) {
        Log(" TMediaSettings.GetFileHash: Network path detected - \"" + path + "\", leaving!");
        Log("-TMediaCache.GetFIleHash");
        return QString();
    }
    const qint64 size = std::max<qint64>(qv::LocalFileSize(path), 0);
    const qint64 useBytes = qMax(Options.UseBytes, MinUseBytes);
    Log("Use Size: " + QString::number(qMin(size, useBytes)));
    Log("File Size: " + QString::number(size));
    Log("Seek Size: " + QString::number(size / 4));
    const QString hash = ComputeMediaHash(path, useBytes);
    if (hash.isEmpty() && (size != 0 || !qv::LocalExists(path)))
        Log(" Error Occuired");
    entry->SetHash64k(hash);
    Log("-TMediaSettings.GetFileHash(" + hash + ")");
    return hash;
}

TXMLNode* TMediaSettings::AppendMedia(const QString& hash) const {
    TXMLNode* media = XT.Root->AddNode(kMediaName);
    media->SetAttr("id", hash);
    FIndex.ById.insert(IdKey(hash), media);
    ++FIndex.Count;
    return media;
}

TXMLNode* TMediaSettings::Find(const QString& hash64K) const {
    if (UsesEarly()) {
        if (hash64K.isEmpty())
            return nullptr;
        if (const std::optional<TXMLNode*> early = FindEarly(IdKey(hash64K)))
            return *early;
    }
    Adopt();
    if (!XT.Root || hash64K.isEmpty())
        return nullptr;
    return FIndex.ById.value(IdKey(hash64K));
}

TXMLNode* TMediaSettings::FindOrCreate(const QString& hash64K) {
    TXMLNode* media = Find(hash64K);
    if (!media && FTargeted && !hash64K.isEmpty())
        return CreateEarly(hash64K);
    if (media || !XT.Root || hash64K.isEmpty())
        return media;
    MarkChanged(IdKey(hash64K));
    return AppendMedia(hash64K);
}

const TXMLNode* TMediaSettings::FindInfoByHash(const QString& hash64K) const {
    return Find(hash64K);
}

const TXMLNode* TMediaSettings::GetOrCreateInfoByHash(const QString& hash64K) {
    return FindOrCreate(hash64K);
}

const TXMLNode* TMediaSettings::GetOrCreateInfoFn(TMediaHashEntry* entry, const QString& hash64k) {
    return GetOrCreateInfoByHash(GetFile64KHash(entry, hash64k));
}

// A value set to what it was changes nothing, so the exit has nothing to write.
void TMediaSettings::SetAttr(TXMLNode* media, const QString& attr, const QString& value) const {
    if (media->IsAttrExists(attr) && media->Attr(attr) == value)
        return;
    media->SetAttr(attr, value);
    const QString key = IdKey(media->Attr("id"));
    if (FTargeted && media->Parent == FEarly.Root.get()) {
        QStringList& changed = FEarly.ChangedAttrs[key];
        if (!changed.contains(attr, Qt::CaseInsensitive))
            changed << attr;
        MarkChanged(key);
        return;
    }
    // A save finds a record in the file by its id, the first of it: for a record without one, a later one
    // of the same id (a disc's found by its identity) or a new id, only a whole save is sure.
    if (QVSameText(attr, QStringLiteral("id"))) {
        FIndex = IndexOf(XT.Root.get());
        FWriteWhole = true;
        return;
    }
    if (key.isEmpty() || FIndex.ById.value(key) != media) {
        FWriteWhole = true;
        return;
    }
    MarkChanged(key);
}

void TMediaSettings::SetMediaAttr(const QString& hash64K, const QString& attr, const QString& value,
                                  bool create) {
    // A record's id is changed among all records, never in one found alone.
    if (QVSameText(attr, QStringLiteral("id")))
        Adopt();
    if (TXMLNode* media = create ? FindOrCreate(hash64K) : Find(hash64K))
        SetAttr(media, attr, value);
}

QHash<QString, qint64> TMediaSettings::Durations() const {
    Adopt();
    QHash<QString, qint64> durations;
    if (!XT.Root)
        return durations;
    for (const auto& node : XT.Root->Nodes) {
        if (node->IsAttrExists("dur"))
            durations.insert(node->Attr("id").toUpper(), node->GetAttrByNameInt64("dur"));
    }
    return durations;
}

const TXMLNode* TMediaSettings::GetOrCreateDVDTC(TMediaHashEntry* entry) {
    return DiscRecord(entry);
}

TXMLNode* TMediaSettings::DiscRecord(TMediaHashEntry* entry) {
    const QString hash = GetFile64KHash(entry, entry ? entry->Hash64k() : QString());
    Adopt();
    if (hash.isEmpty() || !XT.Root)
        return nullptr;
    const qint64 guid = DvdDiscId ? DvdDiscId() : 0;
    TXMLNode* media = nullptr;
    if (guid != 0) {
        Log("GetOrCreateDVDTC: Use GUID: " + QString::number(guid));
        media = XT.Root->NodeByAttrValue(kMediaName, "dvd_guid", QString::number(guid));
    }
    if (!media) {
        Log("GetOrCreateDVDTC: GUID not found, use ID hash: " + hash);
        media = Find(hash);
    }
    if (media) {
        Log("GetOrCreateDVDTC: GUID/ID found in MS.xml, using it...");
        return media;
    }
    Log("GetOrCreateDVDTC: Createing new one entry...");
    MarkChanged(IdKey(hash));
    media = AppendMedia(hash);
    media->SetAttr("dvd_guid", guid != 0 ? QString::number(guid) : QString());
    media->SetAttr("dvd_Title", "-1");
    media->SetAttr("dvd_Chapter", "-1");
    media->SetAttr("dvd_H", "0");
    media->SetAttr("dvd_M", "0");
    media->SetAttr("dvd_S", "0");
    return media;
}

void TMediaSettings::SetAttrOfHash(const QString& hash, const QString& attr, const QString& value) {
    SetMediaAttr(hash, attr, value, true);
}

void TMediaSettings::UpdatePlayPos(qint64 playPos, const QString& h) {
    SetAttrOfHash(h, "PlayPos", QString::number(playPos));
}
void TMediaSettings::UpdateDuration(qint64 dur, const QString& h) {
    SetAttrOfHash(h, "dur", QString::number(dur));
}
void TMediaSettings::UpdateBCS(const QString& bcs, const QString& h) {
    SetAttrOfHash(h, "BCS", bcs);
}
void TMediaSettings::UpdateAngleXYZ(const QString& angles, const QString& h) {
    SetAttrOfHash(h, "AnglesXYZ", angles);
}
void TMediaSettings::UpdateZoom(const QString& zoom, const QString& h) {
    SetAttrOfHash(h, "Zoom", zoom);
}
void TMediaSettings::UpdateAR(const QString& ar, const QString& h) {
    SetAttrOfHash(h, "AR", ar);
}
void TMediaSettings::UpdateSoundStream(const QString& sndS, const QString& h) {
    SetAttrOfHash(h, "SoundStream", sndS);
}
void TMediaSettings::UpdateSoundStreamEx(const QString& sndFile, const QString& h) {
    SetAttrOfHash(h, "SoundStreamEx", sndFile);
}
void TMediaSettings::UpdateSoundDelay(const QString& sndD, const QString& h) {
    SetAttrOfHash(h, "SoundDelay", sndD);
}
void TMediaSettings::UpdateSoundBoost(int boost, const QString& h) {
    SetAttrOfHash(h, "SoundBoost", QString::number(boost));
}
void TMediaSettings::UpdateSubsStream(const QString& subsS, const QString& h) {
    SetAttrOfHash(h, "SubsStream", subsS);
}
void TMediaSettings::UpdateSubsStream2(const QString& subsS2, const QString& h) {
    SetAttrOfHash(h, "SubsStream2", subsS2);
}
void TMediaSettings::UpdateSubsDelay(int subsDelay, const QString& h) {
    SetAttrOfHash(h, "SubsDelay", QString::number(subsDelay));
}
void TMediaSettings::UpdateBroken(bool isBroken, const QString& h) {
    SetAttrOfHash(h, "IsBroken", isBroken ? "1" : "0");
}

void TMediaSettings::UpdateDVDTC(int titleIdx, int chapterIdx, int hours, int minutes, int seconds,
                                 qint64 dvdGuid) {
    TMediaHashEntry* playing = PlayingEntry ? PlayingEntry() : nullptr;
    Adopt();
    if (!XT.Root || !playing)
        return;
    Log(QString("UpdateDVDTC(TitleIdx: %1, ChapterIdx: %2, %3, %4, %5, %6)")
            .arg(titleIdx)
            .arg(chapterIdx)
            .arg(hours)
            .arg(minutes)
            .arg(seconds)
            .arg(dvdGuid));
    TXMLNode* media = DiscRecord(playing);
    if (!media)
        return;
    SetAttr(media, "dvd_guid", QString::number(dvdGuid));
    SetAttr(media, "dvd_Title", QString::number(titleIdx));
    SetAttr(media, "dvd_Chapter", QString::number(chapterIdx));
    SetAttr(media, "dvd_H", QString::number(hours));
    SetAttr(media, "dvd_M", QString::number(minutes));
    SetAttr(media, "dvd_S", QString::number(seconds));
}

bool TMediaSettings::GetBroken(const QString& fileHash64K) const {
    const TXMLNode* media = FindInfoByHash(fileHash64K);
    if (!media)
        return false;
    bool ok = false;
    const int value = CheckData(media->Attr("IsBroken"), true).toInt(&ok);
    return ok && value == 1;
}
