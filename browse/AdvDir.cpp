#include "browse/AdvDir.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "browse/AdvDirLists.h"
#include "browse/FolderListing.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/FileNameBytes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/SysHlp.h"
#include "radio/RadioFolder.h"
#include "radio/StationFiles.h"

namespace qv {

namespace {

const QString kPlaylistMask =
    QStringLiteral("*.asx;*.cue;*.ifo;*.qvp;*.lst;*.m3u;*.m3u8;*.pls;*.qvu;*.qvpl;");

// Names sorted as the lists show them: letter case ignored, numbers by value.
void SortNatural(QStringList& names) {
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString& name : names)
        keyed.append({NaturalKey(name), name});
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (const auto& [key, name] : keyed)
        names.append(name);
}

QStringList Patterns(const QString& mask) {
    return mask.split(u';', Qt::SkipEmptyParts);
}

// The files of a folder that match the patterns and its subfolders (symbolic links to folders are
// not followed), both sorted by name.
void ListFolder(const QString& folder, const QStringList& patterns, QStringList* files, QStringList* subs) {
    TListingFilter filter;
    filter.Patterns = patterns;
    const QList<QRegularExpression> compiled = filter.Compiled();
    // By the names' own bytes: the toolkit's listing leaves out names that are no UTF-8 text. Hidden
    // entries are not shown.
    for (const QString& name : LocalFolderEntries(folder)) {
        const TLocalEntry info = LocalEntryInfo(folder + u'/' + name);
        if (!info.Exists || name.startsWith(u'.'))
            continue;
        if (info.IsDir) {
            if (subs && !info.IsLink)
                subs->append(name);
        } else if (files && filter.Takes(name, false, compiled)) {
            files->append(name);
        }
    }
    if (files)
        SortNatural(*files);
    if (subs)
        SortNatural(*subs);
}

bool IsPicture(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("png") || ext == QLatin1String("bmp") || ext == QLatin1String("jpg") ||
           ext == QLatin1String("jpeg");
}

}  // namespace

int AdvDirDriveOfLetter(const QStringList& roots, QChar letter) {
    for (int i = 0; i < roots.size(); ++i) {
        QString root = roots[i];
        while (root.endsWith(u'/'))
            root.chop(1);
        const QString name = root.mid(root.lastIndexOf(u'/') + 1);
        if (!name.isEmpty() && name.at(0).toUpper() == letter.toUpper())
            return i;
    }
    return -1;
}

QString AdvDirFolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString AdvDirFilterText(int ind) {
    switch (ind) {
        case 1:
            return SupportedExts[2].Mask.toLower();
        case 2:
            return SupportedExts[3].Mask.toLower();
        case 3:
            return kPlaylistMask;
        case 4:
            return SupportedExts[2].Mask.toLower() + SupportedExts[3].Mask.toLower() + kPlaylistMask;
        default:
            return QStringLiteral("*.*");
    }
}

TvirtAdvDir::TvirtAdvDir(TAdvDirHost& host) : H(host) {
    FAdvDir = H.Snapshot().stAdvDir;
    FFilter = std::clamp(H.Snapshot().stAdvDirFilter, 0, kFilterRows - 1);
}

// ---- The listing ----

QString TvirtAdvDir::Mask() const {
    const QString filter = AdvDirFilterText(FFilter);
    if (!FMaskFromEdit || FMaskEdit.isEmpty())
        return filter;
    QString mask;
    for (const QString& pattern : Patterns(filter))
        mask += FMaskEdit + u'*' + pattern + u';';
    return mask;
}

void TvirtAdvDir::List() {
    FFiles.clear();
    FSubFolders.clear();
    ListFolder(FFolder, Patterns(Mask()), &FFiles, &FSubFolders);
    if (FSel >= FFiles.size())
        FSel = FFiles.isEmpty() ? -1 : int(FFiles.size()) - 1;
}

void TvirtAdvDir::SelectRow(int row) {
    FSel = row >= 0 && row < FFiles.size() ? row : -1;
}

void TvirtAdvDir::SetSelIndex(int row) {
    SelectRow(row);
}

QString TvirtAdvDir::FileName() const {
    return FSel >= 0 && FSel < FFiles.size() ? FFolder + FFiles[FSel] : QString();
}

int TvirtAdvDir::RowOf(const QString& path) const {
    if (AdvDirFolderOf(path) != FFolder)
        return -1;
    return int(FFiles.indexOf(path.mid(FFolder.size())));
}

int TvirtAdvDir::FindPrefix(const QString& text) const {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < FFiles.size(); ++i)
        if (FFiles[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

int TvirtAdvDir::FindNextPrefix(const QString& text, bool down) const {
    const int step = down ? 1 : -1;
    for (int i = FSel + step; i >= 0 && i < FFiles.size(); i += step)
        if (FFiles[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void TvirtAdvDir::SetFilterRow(int row) {
    FFilter = std::clamp(row, 0, kFilterRows - 1);
    FMaskFromEdit = false;
    List();
    SelectRow(FFiles.isEmpty() ? -1 : 0);
}

void TvirtAdvDir::SetMaskEdit(const QString& text) {
    FMaskEdit = text;
    FMaskFromEdit = true;
    FileUpdate();
    SelectRow(FFiles.isEmpty() ? -1 : 0);
}

void TvirtAdvDir::SetDir(const QString& path) {
    QString folder = path.isEmpty() ? QDir::homePath() : QDir::cleanPath(path);
    // A folder that is gone: its nearest parent that is still there.
    while (!LocalIsDir(folder) && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    FFolder = QVWithTrailingSlash(folder);
    FSel = -1;
    List();
    SelectRow(FFiles.isEmpty() ? -1 : 0);
    H.FolderChanged(FFolder);
}

void TvirtAdvDir::SelectFN(const QString& fn) {
    if (fn.contains(QLatin1String("://")))
        return;
    FMaskFromEdit = true;
    const QString folder = AdvDirFolderOf(fn);
    if (folder != FFolder) {
        SetDir(folder);
    } else {
        List();
    }
    const int row = RowOf(fn);
    if (row >= 0) {
        SelectRow(row);
    } else if (!FFiles.isEmpty() && (FSel < 0 || FSel >= FFiles.size())) {
        SelectRow(0);
    }
}

void TvirtAdvDir::FileUpdate() {
    if (!FFolder.isEmpty() && !LocalIsDir(FFolder)) {
        SetDir(FFolder);
        return;
    }
    const QString remembered = FileName();
    const int index = FSel;
    List();
    if (FFiles.isEmpty()) {
        FSel = -1;
        return;
    }
    // The file keeps its selection where it moved; a file that went leaves the selection in its row.
    const int row = RowOf(remembered);
    if (row >= 0) {
        SelectRow(row);
    } else if (index > 0 && index < FFiles.size()) {
        SelectRow(index);
    } else {
        SelectRow(0);
    }
}

void TvirtAdvDir::PostUpdate() {
    const QString loaded = H.LoadedFileName();
    if (AdvDirFolderOf(loaded) == FFolder && RowOf(loaded) >= 0)
        SelectRow(RowOf(loaded));
}

void TvirtAdvDir::GoMyPath(const QString& dir, bool resetFilter) {
    QString folder = dir;
    if (folder.isEmpty())
        folder = H.Snapshot().stAdvDirMyPath;
    if (folder.isEmpty())
        return;
    if (!H.PlayListVisible())
        H.TogglePlayList();
    if (!FAdvDir)
        ChangePL_DIR(false);
    if (!FAdvDir)
        return;
    if (resetFilter) {
        if (FFilter == 1 || FFilter == 2)
            FFilter = 0;
        FMaskFromEdit = false;
    }
    SetDir(folder);
}

// ---- Playing ----

// The file plays alone in the playlist; a playlist or station file plays the first entry it lists, and
// one naming a network list plays the list's first entry once it is in. A list that gives nothing to play
// is said, and the file that was loaded stays the playlist's one entry.
void TvirtAdvDir::PlayPath(const QString& path, TOpenStart start) {
    const int starts = ++FStarts;
    FPredFN = path;
    H.PlClear();
    const int entry = H.PlAddList({path});
    if (entry >= 0 && entry < H.PlCount()) {
        PlayListed(path, entry, std::move(start));
        return;
    }
    TNetListWait wait;
    wait.Play = [this, path, starts, start](int first) {
        SetBroken(path, false);
        if (starts == FStarts)  // else a later play is on its way
            PlayListed(path, first, start);
    };
    wait.Nothing = [this, path, starts] {
        SetBroken(path, true);
        NothingToPlay(path, starts == FStarts);
    };
    if (!H.PlWhenListIn(std::move(wait)))
        NothingToPlay(path, true);
}

void TvirtAdvDir::PlayListed(const QString& path, int entry, TOpenStart start) {
    // The loaded file stops as the playlist stops it for another entry (emptied, the playlist cannot
    // tell), so that a file that then fails to open leaves the player stopped, not as if playing.
    if (!H.LoadedFileName().isEmpty())
        H.Stop();
    H.PlPlayEntry(entry, std::move(start));
    FPlayFileName = path;
}

// restore: the playlist gets back the loaded file as its one entry (nothing else was played since).
void TvirtAdvDir::NothingToPlay(const QString& path, bool restore) {
    H.Log("The folder view's file gives nothing to play: " + path);
    H.Info(H.MS("PLDir.NothingToPlay").arg(QFileInfo(path).fileName()));
    if (!restore)
        return;
    H.PlClear();
    const QString loaded = H.LoadedFileName();
    if (!loaded.isEmpty()) {
        H.PlAddList({loaded});
        H.PlSetPlayPos(0);
    }
}

void TvirtAdvDir::SetBroken(const QString& file, bool broken) {
    if (FBroken.contains(file) == broken)
        return;
    if (broken)
        FBroken.insert(file);
    else
        FBroken.remove(file);
    H.RepaintFiles();
}

bool TvirtAdvDir::PlayRow(int n) {
    if (n < 0 || n >= FFiles.size())
        return false;
    SelectRow(n);
    H.FirstAdd();
    PlayPath(PathOf(n));
    return true;
}

void TvirtAdvDir::AdvDirPlay(TOpenStart start) {
    const QString file = FileName();
    if (file.isEmpty())
        return;
    // A file (or the folder shown) gone since the list was read: the list is read again instead.
    if (!LocalExists(file)) {
        FileUpdate();
        return;
    }
    if (IsPicture(file)) {
        H.SetBackground(H.Background() != file ? file : QString());
        return;
    }
    const QString station = StationStreamOf(file);
    if (station.isEmpty()) {
        PlaySelected(file, std::move(start));
        return;
    }
    // The playlist and the player stay as they are until the station answers; a later play wins.
    const int starts = ++FStarts;
    H.ProbeStation(station, [this, file, starts, start](bool answers) {
        SetBroken(file, !answers);
        if (starts != FStarts)
            return;
        if (answers) {
            PlaySelected(file, start);
            return;
        }
        H.Log("The folder view's station does not answer: " + file);
        H.Info(H.MS("Core.Alert.OpenError"));
    });
}

void TvirtAdvDir::PlaySelected(const QString& file, TOpenStart start) {
    H.FirstAdd();
    PlayPath(file, std::move(start));
    if (!FPlayFileName.isEmpty() && FPlayFileName != FileName())
        SelectFN(FPlayFileName);
    if (FFolder == RadioPlayPath(H.Snapshot()))
        StoreSetting(H.Prefs(), "Radio.Play.LastPlayRadio", H.Snapshot().stLastPlayRadio, file);
}

// A shuffled pick: a folder of the folder shuffle first, then a row other than the selected one when
// the second draw allows. False when there is nothing to pick from.
bool TvirtAdvDir::ShuffleStep(bool) {
    if (!FDirShuffle.isEmpty()) {
        for (int attempt = 0; attempt < 10 && !FMasDir.isEmpty(); ++attempt) {
            const QString folder = FMasDir[H.Random(int(FMasDir.size()))];
            if (LocalIsDir(folder))
                SetDir(folder);
            if (!FFiles.isEmpty())
                break;
        }
    }
    if (FFiles.isEmpty())
        return false;
    int n = H.Random(int(FFiles.size()));
    if (n == FSel)
        n = H.Random(int(FFiles.size()));
    PlayRow(n);
    return true;
}

void TvirtAdvDir::AdvDirDone() {
    const int before = FStarts;
    AdvDirGetFile(QStringLiteral("done"));
    if (FStarts == before && H.PlCount() > 0)
        FolderEnds(QStringLiteral("done"));
}

// The file played out, or a step found it not loaded (its open failed): the player ends; a step the user
// asked for while it plays leaves it playing.
void TvirtAdvDir::FolderEnds(const QString& typ) {
    ++FStarts;
    H.PlayListDone(typ == QLatin1String("done") || H.LoadedFileName().isEmpty());
}

void TvirtAdvDir::AdvDirGetFile(const QString& typ) {
    if (H.PlCount() < 1 && FDirShuffle.isEmpty())
        return;
    if (FFiles.isEmpty() && !H.Snapshot().stAdvDirNextFolder && FDirShuffle.isEmpty())
        return;
    if (H.RepeatOneFile()) {
        ++FStarts;
        // The renderer lets go of a file that played out: it opens again, as the playlist opens it.
        if (typ == QLatin1String("done"))
            H.PlPlayEntry(std::max(H.PlPlayPos(), 0));
        else
            H.PlayLoaded();
        return;
    }
    FileUpdate();
    if (H.Shuffle() || !FDirShuffle.isEmpty()) {
        ShuffleStep(true);
        return;
    }
    const bool forward = typ == QLatin1String("next") || typ == QLatin1String("done");
    if (FFiles.isEmpty()) {
        if (H.Snapshot().stAdvDirNextFolder && forward)
            NextFolderStep();
        else
            StepInPlaylist(typ);
        return;
    }
    const QString first = H.PlCount() > 0 ? H.PlPath(0) : QString();
    int i = RowOf(first);
    if (i < 0)
        i = RowOf(FPlayFileName);
    if (i < 0) {
        StepInPlaylist(typ);
        return;
    }
    int n = forward ? i + 1 : (typ == QLatin1String("prev") ? i - 1 : -1);
    n = std::max(n, 0);
    if (n < FFiles.size()) {
        PlayRow(n);
        return;
    }
    if (H.Repeat()) {
        PlayRow(0);
    } else if (H.Snapshot().stAdvDirNextFolder) {
        NextFolderStep();
    } else {
        FolderEnds(typ);
    }
}

// No row of the folder plays: a playlist of more than one entry steps through its own entries.
void TvirtAdvDir::StepInPlaylist(const QString& typ) {
    if (H.PlCount() <= 1)
        return;
    const int pos = H.PlPlayPos();
    const int pred = RowOf(FPredFN);
    if (typ == QLatin1String("prev")) {
        if (pos > 0) {
            ++FStarts;
            H.PlPlayEntry(pos - 1);
        } else if (pred > 0) {
            PlayRow(pred - 1);
        }
        return;
    }
    if (pos < H.PlCount() - 1) {
        ++FStarts;
        H.PlPlayEntry(pos + 1);
        return;
    }
    if (pred < 0)
        return;
    if (pred + 1 < FFiles.size()) {
        PlayRow(pred + 1);
    } else if (H.Repeat()) {
        PlayRow(0);
    }
}

// The next sibling folder, one level up and no further: its first file plays.
void TvirtAdvDir::NextFolderStep() {
    const QString left = FFolder.chopped(1);
    if (left.isEmpty())
        return;
    const QString parent = QFileInfo(left).absolutePath();
    const QString leftName = QFileInfo(left).fileName();
    SetDir(parent);
    const qsizetype here = FSubFolders.indexOf(leftName);
    if (here < 0)
        return;
    H.Log(FFolder + leftName + "___" + left);
    if (here + 1 >= FSubFolders.size()) {
        SetDir(left);
        return;
    }
    SetDir(FFolder + FSubFolders[here + 1]);
    if (!FFiles.isEmpty())
        PlayRow(0);
}

// ---- Folder shuffle ----

void TvirtAdvDir::ScanFolders(QString dir, QStringList& scan) {
    QStringList subs;
    ListFolder(dir, {}, nullptr, &subs);
    for (const QString& sub : subs)
        scan.append(dir + sub + u'/');
}

void TvirtAdvDir::ToggleDirShuffle() {
    if (!FDirShuffle.isEmpty()) {
        FDirShuffle.clear();
        FMasDir.clear();
        return;
    }
    FDirShuffle = FFolder;
    H.Log(FDirShuffle);
    QStringList scan{FDirShuffle};
    qsizetype from = 0;
    for (int level = 0; level < 3; ++level) {
        const qsizetype to = scan.size();
        for (qsizetype i = from; i < to; ++i)
            ScanFolders(scan[i], scan);
        from = to;
    }
    const QStringList patterns = Patterns(Mask());
    FMasDir.clear();
    for (const QString& folder : scan) {
        QStringList files;
        ListFolder(folder, patterns, &files, nullptr);
        if (!files.isEmpty())
            FMasDir.append(folder);
    }
    if (FMasDir.isEmpty()) {
        FDirShuffle.clear();
        return;
    }
    AdvDirGetFile(QString());
}

// ---- Modes ----

QString TvirtAdvDir::ParkFile() const {
    return H.PrefsDir() + QStringLiteral("QV.dir");
}

void TvirtAdvDir::ChangePL_DIR(bool toPlayList) {
    if (H.PlaylistExternal() || H.Opening())
        return;
    if (!H.PlayListVisible() && !toPlayList) {
        H.TogglePlayList();
        if (FAdvDir)
            return;
    }
    // Forcing the playlist while it is shown already would load a stale park file over it.
    if (toPlayList && !FAdvDir)
        return;
    if (toPlayList || FAdvDir) {
        Leave();
    } else {
        Enter();
    }
    H.RefreshCaption();
}

void TvirtAdvDir::Enter() {
    FPInd = H.GridSelIndex();
    // The playlist is emptied below: it must be safely parked first.
    if (!H.PlSaveQVP(ParkFile())) {
        H.Log("ERROR: the playlist cannot be parked in " + ParkFile());
        H.Alert(H.MS("PLDir.ParkFailed").arg(ParkFile()));
        return;
    }
    const QString loaded = H.LoadedFileName();
    if (FFolder.isEmpty()) {
        // The first showing: the playing or selected entry's folder, else the last one shown.
        QString start = H.Snapshot().stAdvDirLastOpenFile;
        QString dir = H.Snapshot().stAdvDirLastOpenDir;
        const int pos = H.PlPlayPos() >= 0 ? H.PlPlayPos() : (H.GridSelIndex() > 0 ? H.GridSelIndex() : -1);
        if (pos >= 0 && pos < H.PlCount() && LocalIsDir(AdvDirFolderOf(H.PlPath(pos)))) {
            start = H.PlPath(pos);
            dir = AdvDirFolderOf(start);
        }
        SetDir(dir);
        if (RowOf(start) >= 0)
            SelectRow(RowOf(start));
    } else {
        const int index = FSel;
        FileUpdate();
        if (!H.Snapshot().stSyncPL && index >= 0 && index < FFiles.size())
            SelectRow(index);
    }
    if (H.Snapshot().stSyncPL && !loaded.isEmpty())
        SelectFN(loaded);
    FAdvDir = true;
    StoreSetting(H.Prefs(), "PLDir.AdvDir", H.Snapshot().stAdvDir, true);
    H.PlClear();
    if (!loaded.isEmpty()) {
        H.PlAddList({loaded});
        H.PlSetPlayPos(0);
    }
    H.ModeChanged(true);
}

void TvirtAdvDir::Leave() {
    FAdvDir = false;
    StoreSetting(H.Prefs(), "PLDir.AdvDir", H.Snapshot().stAdvDir, false);
    H.PlClear();
    if (QFileInfo::exists(ParkFile())) {
        H.PlLoadQVP(ParkFile());
        if (FPInd >= 0 && FPInd < H.PlCount())
            H.GridSelect(FPInd);
        if (!FQueue.isEmpty()) {
            H.PlAddList(FQueue);
            FQueue.clear();
        }
        if (H.Snapshot().stSyncPL) {
            const QString loaded = H.LoadedFileName();
            const int entry = H.PlIndexOf(loaded.isEmpty() ? FileName() : loaded);
            if (entry >= 0) {
                H.PlSetPlayPos(entry);
                H.GridSelect(entry);
            }
        }
        FPInd = H.GridSelIndex();
    }
    H.ModeChanged(false);
}

void TvirtAdvDir::RestoreParked() {
    if (!FAdvDir || !QFileInfo::exists(ParkFile()))
        return;
    H.PlClear();
    if (H.Snapshot().stEraseOnExit) {
        QFile::remove(ParkFile());
    } else {
        H.PlLoadQVP(ParkFile());
    }
}

void TvirtAdvDir::AddFile() {
    if (!FileName().isEmpty())
        FQueue.append(FileName());
}

void TvirtAdvDir::AddDir() {
    for (int i = 0; i < FFiles.size(); ++i)
        FQueue.append(PathOf(i));
}

void TvirtAdvDir::StoreState() {
    if (FFolder.isEmpty())
        return;
    TCorePrefs& prefs = H.Prefs();
    TSettingsSnapshot& st = H.Snapshot();
    StoreSetting(prefs, "PLDir.LastOpenDir", st.stAdvDirLastOpenDir, FFolder);
    StoreSetting(prefs, "PLDir.LastOpenFile", st.stAdvDirLastOpenFile, FileName());
    StoreSetting(prefs, "PLDir.Filtr", st.stAdvDirFilter, FFilter);
    if (FFolder == RadioPlayPath(st))
        StoreSetting(prefs, "Radio.Play.LastPlayRadio", st.stLastPlayRadio, FileName());
}

// ---- Deleting ----

void TvirtAdvDir::DeleteFile() {
    if (!FAdvDir)
        return;
    const QString caption = H.MS("Popup.Warning");
    if (FFiles.isEmpty()) {
        if (!FSubFolders.isEmpty() || FFolder == QLatin1String("/"))
            return;
        const QString folder = FFolder;
        if (!H.Confirm(caption, H.MS("PLDir.DeleteReallyDir").arg(folder)))
            return;
        SetDir(QFileInfo(folder.chopped(1)).absolutePath());
        if (::rmdir(FileNameBytes(folder).constData()) != 0)
            H.Alert(H.MS("PLDir.DeleteFailed").arg(folder));
        FileUpdate();
        return;
    }
    const QString file = FileName();
    const int row = FSel;
    if (file.isEmpty() || !H.Confirm(caption, H.MS("Popup.DeleteReally").arg(file)))
        return;
    // The player keeps reading a file moved to the trash: it stops only once the move succeeded.
    if (!H.MoveToTrash(file)) {
        H.Alert(H.MS("PLDir.DeleteFailed").arg(file));
        return;
    }
    const bool playing = file == H.LoadedFileName();
    if (playing)
        H.Stop();
    const QString logPath = H.Snapshot().stHistoryDeleteFile;
    if (!logPath.isEmpty())
        WriteHistoryDeleteFile(logPath, file, H.Snapshot().stHistoryUnicode,
                               [this](const QString& line) { H.Log(line); });
    List();
    SelectRow(std::min(row, int(FFiles.size()) - 1));
    if (playing && FSel >= 0)
        AdvDirPlay();
}

}  // namespace qv
