#include "browse/PickerHandover.h"

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>

#include "browse/BrowseHost.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"

namespace qv {

TPickerState& ThePickerState() {
    static TPickerState state;
    return state;
}

TPickerHandover::TPickerHandover(TBrowseHost& host, TPickerState& state) : Host(host), State(state) {}

void TPickerHandover::FirstAdd() {
    if (!State.OneAdd)
        return;
    const int replacing = Host.Snapshot().stPlaylistAddReplacing;
    if (replacing > 1 || (replacing == 1 && State.flagVP))
        Host.PlClear();
    State.OneAdd = false;
}

void TPickerHandover::StartWhenWasEmpty(bool wasEmpty) {
    if (wasEmpty && Host.PlCount() > 0) {
        State.CountPlay = 1;
        Host.PlPlayEntry(0);
    }
}

void TPickerHandover::AddSelected(const QStringList& picked, const QString& filter, bool closeAfterAdd) {
    Host.AddWhenListIn([handover = *this, picked, filter,
                        closeAfterAdd]() mutable { handover.AddSelectedNow(picked, filter, closeAfterAdd); },
                       picked);
}

void TPickerHandover::AddSelectedNow(const QStringList& picked, const QString& filter, bool closeAfterAdd) {
    FirstAdd();
    QStringList paths;
    QString subtitle;
    for (const QString& path : picked) {
        if (Host.PlIsSubtitle(path)) {
            subtitle = path;
        } else {
            paths << path;
        }
    }
    const bool wasEmpty = Host.PlCount() < 1;
    const int added = paths.isEmpty() ? -1 : Host.PlAddList(paths, filter);
    const bool playsOne = paths.size() == 1 && closeAfterAdd && Host.LoadedFileName().isEmpty();
    if (!paths.isEmpty() && Host.PlAddNamed() < 0 && (wasEmpty || playsOne) && Host.PlWhenListIn(true)) {
        State.CountPlay = 1;  // a network list plays its first entry once it is in
    } else if (wasEmpty) {
        State.CountPlay = 1;
        Host.PlPlayEntry(0);
    } else if (added > 0 && !paths.isEmpty()) {
        State.CountPlay = 1;
        if (playsOne)
            Host.PlPlayEntry(added);
    }
    // A subtitle the user picked goes to the loaded file, also when nothing else was picked.
    if (!subtitle.isEmpty() && !Host.LoadedFileName().isEmpty())
        Host.SubsLoadExternal(subtitle);
}

void TPickerHandover::AddAll(const QStringList& files, const QString& filter) {
    Host.AddWhenListIn([handover = *this, files, filter]() mutable { handover.AddAllNow(files, filter); },
                       files);
}

void TPickerHandover::AddAllNow(const QStringList& files, const QString& filter) {
    FirstAdd();
    const bool wasEmpty = Host.PlCount() < 1;
    const TFileMask mask(filter);
    for (const QString& file : files) {
        if (mask.Takes(QFileInfo(file).fileName()))
            Host.PlAddEntry(file);
    }
    Host.PlRepaint();
    StartWhenWasEmpty(wasEmpty);
}

void TPickerHandover::AddFolderTree(const QString& folder, const QString& filter) {
    Host.AddWhenListIn(
        [handover = *this, folder, filter]() mutable { handover.AddFolderTreeNow(folder, filter); }, {});
}

void TPickerHandover::AddFolderTreeNow(const QString& folder, const QString& filter) {
    FirstAdd();
    const bool wasEmpty = Host.PlCount() < 1;
    Host.PlAddFolder(folder, filter);
    StartWhenWasEmpty(wasEmpty);
}

bool TPickerHandover::DoubleClickFile(const QString& path, const QString& filter, bool dblClickPlays) {
    if (Host.PlIsSubtitle(path) && !Host.LoadedFileName().isEmpty()) {
        Host.SubsLoadExternal(path);
        return true;
    }
    Host.AddWhenListIn([handover = *this, path, filter,
                        dblClickPlays]() mutable { handover.AddDoubleClicked(path, filter, dblClickPlays); },
                       {path});
    return false;
}

// The entry an add of one path named is the file's own or a list file's first, where the add placed it or
// found it: a list whose files the playlist held in part gathers them around the first it held, so the
// first new entry need not stand at the playlist's old end. -1 when it named none.
int TPickerHandover::EntryNamed(const QString& path, bool existed, int before, int named) const {
    const int after = Host.PlCount();
    if (after == before && existed)
        return Host.PlEntryIndex(path, false);
    return named < 0 && after > before ? before : named;
}

// With the option on, the entry the double click names plays, or nothing does (a list with nothing
// readable): the Open command does not start anything else afterwards.
void TPickerHandover::AddDoubleClicked(const QString& path, const QString& filter, bool dblClickPlays) {
    FirstAdd();
    const bool existed = Host.PlEntryExists(path);
    const int before = Host.PlCount();
    Host.PlAddList({path}, filter);
    const int after = Host.PlCount();
    State.CountPlay = 1;
    // A network list's first entry is played or selected once it is in.
    if (Host.PlAddNamed() < 0 && !existed && Host.PlWhenListIn(dblClickPlays))
        return;
    const int entry = EntryNamed(path, existed, before, Host.PlAddNamed());
    if (dblClickPlays && entry >= 0)
        Host.PlPlayEntry(entry);
    else
        Host.PlSelect(after > before ? entry : after - 1);
}

void TPickerHandover::PlayPicked(const QString& path) {
    Host.AddWhenListIn([handover = *this, path]() mutable { handover.PlayPickedNow({path}, {}, {}); },
                       {path});
}

void TPickerHandover::PlayPickedInPlace(const QStringList& paths, std::function<void()> started) {
    if (paths.isEmpty())
        return;
    Host.AddWhenListIn(
        [handover = *this, paths, started = std::move(started)]() mutable {
            handover.PlayPickedNow(paths, {true, false}, started);
        },
        paths);
}

// A list file plays its own first entry, as a double click on it does; a path that named nothing plays
// the playlist's last entry, or nothing.
void TPickerHandover::PlayPickedNow(const QStringList& paths, TPickPlay how,
                                    const std::function<void()>& started) {
    FirstAdd();
    const QString& first = paths.first();
    const bool existed = Host.PlEntryExists(first);
    const int before = Host.PlCount();
    if (how.HeldRowsStay) {
        Host.PlAddListRowsStay(paths);
    } else {
        Host.PlAddList(paths, QString());
    }
    const int named = Host.PlFirstAddNamed();
    if (named < 0 && Host.PlWhenListIn(true)) {
        if (started)
            started();
        return;
    }
    int entry = EntryNamed(first, existed, before, named);
    if (entry < 0 && how.NothingNamedPlaysLast)
        entry = Host.PlCount() - 1;
    if (entry < 0)
        return;
    Host.PlPlayEntry(entry);
    if (started)
        started();
}

void TPickerHandover::AddPicked(const QString& path, bool isFolder) {
    Host.AddWhenListIn(
        [handover = *this, path, isFolder]() mutable { handover.AddPickedNow(path, isFolder); },
        isFolder ? QStringList() : QStringList{path});
}

void TPickerHandover::AddPickedNow(const QString& path, bool isFolder) {
    FirstAdd();
    if (isFolder) {
        Host.PlAddFolder(path, QString());
    } else {
        Host.PlAddList({path}, QString());
    }
    Host.PlRepaint();
}

TFileMask::TFileMask(const QString& filter) {
    const QString mask = filter.trimmed();
    static const QRegularExpression separators("[;,\\s]+");
    const QStringList patterns = mask.split(separators, Qt::SkipEmptyParts);
    FAll = patterns.isEmpty();
    for (const QString& pattern : patterns) {
        FAll = FAll || pattern == "*" || pattern == "*.*";
        FPatterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    }
}

bool TFileMask::Takes(const QString& fileName) const {
    return FAll || std::any_of(FPatterns.begin(), FPatterns.end(),
                               [&](const QRegularExpression& re) { return re.match(fileName).hasMatch(); });
}

bool TPickerHandover::FilterTakes(const QString& fileName, const QString& filter) {
    return TFileMask(filter).Takes(fileName);
}

}  // namespace qv
