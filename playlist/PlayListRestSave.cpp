// The list with the rest of a long M3U still coming in, written on a worker while the rest is added: an
// exit with nothing changed meanwhile finds the file written and writes nothing.
#include <QFileInfo>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "playlist/PlayList.h"

namespace {

constexpr qsizetype kPartBytes = 1 << 20;
constexpr int kCopiesPerClockRead = 256;  // copies between two looks at the part's time

}  // namespace

bool TPlayList::RestSaveStep(const QString& name, const QString& base) {
    if (!FRestSave) {
        // A list that met names it held, or a downloaded one, is ordered or checked by the add itself.
        if (FM3UAdding->HeldAlready || FM3UAdding->FromUrl || Settings().EraseOnExit || ReadOnlyFile(name))
            return false;
        FRestSave = std::make_unique<TRestSave>();
        FRestSave->File = QFileInfo(name).absoluteFilePath();
        FRestSave->Revision = SaveRevision();
        FRestSave->Marked = Count() > 0 ? QvpMark() : -1;
        FRestSave->Entries = Count();
        FRestSave->RestFrom = RestNext();
        FRestSave->Copies.reserve(Count());
    }
    TRestSave& save = *FRestSave;
    if (save.Written.isValid())
        return false;
    const qv::TPartBudget budget(qv::TPartBudget::kPartNs, FPartClock);
    for (qsizetype i = save.Copies.size(); i < save.Entries; ++i) {
        save.Copies.append(QvpSavedOf(*Entries[int(i)]));
        if (i % kCopiesPerClockRead == kCopiesPerClockRead - 1 && budget.Spent())
            return true;
    }
    TM3URest rest = M3URestStart(base);
    rest.Queued = save.RestFrom;
    auto lines = std::make_shared<const TM3UAdding>(*FM3UAdding);  // the lines are shared, not copied
    rest.M3U = lines.get();
    rest.Owner = nullptr;
    rest.Items = nullptr;
    LogLine("TPlayList: the list is written with the rest coming in (" + name + "), entries: " +
            QString::number(save.Entries) + ", left to add: " + QString::number(RestSize() - save.RestFrom));
    save.Stop = std::make_shared<std::atomic_bool>(false);
    save.Written = QtConcurrent::run([copies = std::exchange(save.Copies, {}), rest = std::move(rest), lines,
                                      stop = save.Stop, marked = save.Marked, name]() mutable {
        // The entries the list held when the save began; the rest's own doublets are counted as it goes.
        QSet<size_t> held;
        held.reserve(copies.size());
        for (const TQvpSaved& copy : copies)
            held.insert(rest.Key(copy.PathFileName));
        rest.Held = [&held](QStringView, size_t key) { return held.contains(key); };
        qsizetype next = -1;
        const bool ok = SaveFileWholeInParts(name, [&](QByteArray& part) {
            if (*stop)
                return TSavePart::Cancel;
            if (next < 0) {
                part += QvpFileStart();
                next = 0;
            }
            for (; next < copies.size() && part.size() < kPartBytes; ++next)
                AppendQvpEntry(part, copies[next], next == marked, rest.Base);
            if (next < copies.size())
                return TSavePart::More;
            const TRestStep made = AppendRestPart(part, rest);
            // An empty list is written in the usual save's way.
            if (made == TRestStep::NeedsAdd ||
                (made == TRestStep::Last && copies.isEmpty() && rest.Written == 0))
                return TSavePart::Cancel;
            return made == TRestStep::More ? TSavePart::More : TSavePart::Last;
        });
        rest.Wave.cancel();
        rest.Wave.waitForFinished();
        return ok && !*stop;
    });
    return false;
}

bool TPlayList::RestSaveCurrent(const QString& file) {
    return FRestSave && FRestSave->File == QFileInfo(QvpSaveName(file)).absoluteFilePath() &&
           FRestSave->Revision == SaveRevision() && FRestSave->Marked == (Count() > 0 ? QvpMark() : -1);
}

bool TPlayList::RestSaveHolds(const QString& file) {
    if (!FRestSave || FRestSave->File != QFileInfo(QvpSaveName(file)).absoluteFilePath())
        return false;
    const bool current = RestSaveCurrent(file);
    if (!current)
        StopRestSave();
    FRestSave->Written.waitForFinished();
    const bool holds = current && FRestSave->Written.isValid() && FRestSave->Written.result();
    if (!holds)
        FRestSave.reset();
    return holds;
}

// Its file stays as it was; the next whole save writes the list as it is.
void TPlayList::StopRestSave() {
    if (FRestSave && FRestSave->Stop)
        *FRestSave->Stop = true;
}
