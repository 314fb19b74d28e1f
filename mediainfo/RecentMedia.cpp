/*
 * Keeps the recent-media list in memory and moves it between its file and the callers. StartLoadMH
 * reads on a worker that touches no member; its result waits in FLoad until Adopt moves it into
 * FItems and FHeld. The other list operations call Adopt first, so they work on the finished read.
 * FHeld travels with the names and decides whether SaveMH may replace the file.
 */
#include "mediainfo/RecentMedia.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

// The file's names; nothing for a missing file. One that cannot be read whole is kept aside.
std::optional<TMHList::TRead> ReadNames(const QString& fileName) {
    using PlayListText::ReadResult;
    TMHList::TRead read;
    int refused = 0;
    const ReadResult result = PlayListText::ReadTextLines(fileName, read.Names, kMaxMHFileBytes, &refused);
    if (result == ReadResult::Missing)
        return std::nullopt;
    // An unreadable file blocks saving at once, while one with refused content blocks it only if
    // no copy could be kept aside.
    read.Held = result == ReadResult::Unreadable;
    if (result == ReadResult::TooLarge || result == ReadResult::NotText || refused > 0) {
        Log("The recent media list cannot be read whole: " + fileName);
        read.Held = KeepBrokenFile(fileName).isEmpty();
    }
    read.Names.removeAll(QString());
    for (QString& name : read.Names)
        name = FileNameFromStored(name);
    return read;
}

}  // namespace

TMHList::~TMHList() {
    if (FLoad.isValid())
        FLoad.waitForFinished();
}

void TMHList::StartLoadMH() {
    // Takes over an earlier read before FLoad is replaced, so its result is not dropped.
    Adopt();
    FLoad = QtConcurrent::run(ReadNames, FFileName);
}

void TMHList::Take(const std::optional<TRead>& read) {
    // A missing file gives no read at all, so the current names and FHeld stay as they are.
    if (!read)
        return;
    FItems = read->Names;
    FHeld = read->Held;
}

void TMHList::Adopt() {
    if (!FLoad.isValid())
        return;
    FLoad.waitForFinished();
    Take(FLoad.result());
    // Makes FLoad invalid, so later calls return at once and cannot overwrite newer changes with
    // the old read.
    FLoad = {};
}

void TMHList::LoadMH() {
    Adopt();
    Take(ReadNames(FFileName));
}

void TMHList::AddToMH(const QString& FileName, const TMHSettings& settings) {
    Adopt();
    if (!settings.Enabled)
        return;
    QString name = FileName;
    name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (!LocalIsFile(name))
        return;
    // Paths are compared exactly: names differing in letter case are different files here.
    const qsizetype at = FItems.indexOf(name);
    // A known name moves to the end, the newest place; a sole entry is already there.
    if (at >= 0 && FItems.size() > 1) {
        FItems.removeAt(at);
        FItems.append(name);
    } else if (at < 0) {
        FItems.append(name);
    }
    // The oldest names go first: with Max 3 and five entries, two are removed from the front.
    while (settings.Max > 0 && FItems.size() > settings.Max)
        FItems.removeFirst();
}

bool TMHList::SaveMH() {
    Adopt();
    if (FHeld) {
        Log("The recent media list is not saved: its file could not be read whole nor kept aside");
        return false;
    }
    QByteArray data;
    for (const QString& line : std::as_const(FItems))
        data += StorableFileName(line).toUtf8() + "\r\n";
    return SaveFileWhole(FFileName, data);
}

void TMHList::Clear() {
    // Without this, a pending read would refill the list at its next use. FHeld is left as it was,
    // so clearing does not lift a block on saving.
    Adopt();
    FItems.clear();
}

QStringList TMHList::Items() {
    Adopt();
    return FItems;
}

}  // namespace qv
