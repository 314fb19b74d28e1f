#include "mediainfo/RecentMedia.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/QVSysStringsHelper.h"

namespace qv {

namespace {

std::optional<QStringList> ReadLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList names = QVSplitLines(QVDecodeText(file.readAll()));
    for (QString& name : names)
        name = FileNameFromStored(name);
    return names;
}

}  // namespace

TMHList::~TMHList() {
    if (FLoad.isValid())
        FLoad.waitForFinished();
}

void TMHList::StartLoadMH() {
    Adopt();
    FLoad = QtConcurrent::run(ReadLines, FFileName);
}

void TMHList::Adopt() {
    if (!FLoad.isValid())
        return;
    FLoad.waitForFinished();
    if (const std::optional<QStringList> lines = FLoad.result())
        FItems = *lines;
    FLoad = {};
}

void TMHList::LoadMH() {
    Adopt();
    if (const std::optional<QStringList> lines = ReadLines(FFileName))
        FItems = *lines;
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
    if (at >= 0 && FItems.size() > 1) {
        FItems.removeAt(at);
        FItems.append(name);
    } else if (at < 0) {
        FItems.append(name);
    }
    while (settings.Max > 0 && FItems.size() > settings.Max)
        FItems.removeFirst();
}

bool TMHList::SaveMH() {
    Adopt();
    QByteArray data;
    for (const QString& line : std::as_const(FItems))
        data += StorableFileName(line).toUtf8() + "\r\n";
    return SaveFileWhole(FFileName, data);
}

void TMHList::Clear() {
    Adopt();
    FItems.clear();
}

QStringList TMHList::Items() {
    Adopt();
    return FItems;
}

}  // namespace qv
