#include "mainwindow/MainPlayList.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <functional>

#include "core/MediaSettingsPrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "foundation/MediaSettings.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/XML.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"

namespace qv {

namespace {

// The whole per-file store is read this long after the window is made when no open ended before.
constexpr int kWholeStoreReadAtLatestMs = 2000;

// The playing entry as the per-file settings store sees it.
class TPlayingHash : public TMediaHashEntry {
public:
    TPlayingHash(TPlayList& list, std::function<TPlayEntry*()> entry)
        : FList(list), FEntry(std::move(entry)) {}
    QString FileName() const override { return FEntry() ? FEntry()->PathFileName : QString(); }
    QString Hash64k() const override { return FEntry() ? FEntry()->Hash64k : QString(); }
    void SetHash64k(const QString& hash) override {
        FList.EditEntry(
            FEntry(), [&](TPlayEntry& e) { e.Hash64k = hash; }, TPlayList::TEntryEdit::Learned);
    }
    bool IsBroken() const override { return FEntry() && FEntry()->IsBroken; }

private:
    TPlayList& FList;
    std::function<TPlayEntry*()> FEntry;
};

}  // namespace

TMainPlayList::TMainPlayList(TListWindow& window, TRoles roles)
    : Window(window),
      Roles(roles),
      FPlayList(std::make_unique<TPlayList>()),
      FMediaSettings(std::make_unique<TMediaSettings>()) {
    // The list reads its settings from the snapshot each time: a menu's change of a field counts at once.
    FPlayList->SetSettingsSource([this] { return PlayListSettingsOf(St()); });
    FDeleteFilesEnv = std::make_unique<TPlayListDeleteFilesEnv>(*FPlayList, FMediaSettings.get());
    OprosDeleteFile = std::make_unique<ThreadDeleteFiles>(*FPlayList, *FDeleteFilesEnv);
}

TMainPlayList::~TMainPlayList() = default;

// ---- The window's life ----

// The whole read of a large store would share the processor with the window's build and the film's open:
// it waits, and the film's open reads its own record alone meanwhile.
void TMainPlayList::LoadMediaSettings(const QString& prefsDir) {
    FMediaSettings->PrefsFolder = prefsDir;
    FMediaSettings->DeferLoad();
    QTimer::singleShot(kWholeStoreReadAtLatestMs, &FContext, [this] { ReadAllMediaSettings(); });
    FPlayingHash = std::make_unique<TPlayingHash>(*FPlayList, [this] { return PlayingEntry(); });
    FMediaSettings->PlayingEntry = [this]() -> TMediaHashEntry* {
        return PlayingEntry() ? FPlayingHash.get() : nullptr;
    };
    FMediaSettings->DvdDiscId = [this] {
        TPlayer* player = Window.Playback().Player();
        return player ? player->Video->dvdGetDiscID() : 0;
    };
}

void TMainPlayList::ReadAllMediaSettings() {
    if (FMediaSettings->ReadDeferred())
        FMediaSettings->StartLoad();
    // The file that opened has its record saved when it stops, at the latest at the exit: the save's
    // reading is done now, so that the exit has only to write.
    if (FMediaSettings->HashWanted() && !Window.Playback().LoadedFileName().isEmpty())
        FMediaSettings->PrepareSave();
}

void TMainPlayList::Initialize() {
    FRepeat = St().stRepeat;
}

void TMainPlayList::ApplySettings() {
    FMediaSettings->Options = MediaSettingsOptionsOf(St());
    FPlayList->ApplySettings(PlayListSettingsOf(St()));  // and the file types are read again
}

void TMainPlayList::SaveMediaSettings() {
    FMediaSettings->StartSave();
}

void TMainPlayList::FinishMediaSettingsSave() {
    FMediaSettings->FinishSave();
}

void TMainPlayList::StartMissingFileCheck() {
    OprosDeleteFile->RequestPass();
}

void TMainPlayList::EndMissingFileCheck() {
    OprosDeleteFile->AskToEnd();
}

void TMainPlayList::requestMissingFilePass() {
    if (!OprosDeleteFile->PassRunning())
        OprosDeleteFile->RequestPass();
}

void TMainPlayList::StopMissingFileCheck() {
    OprosDeleteFile->Stop();
}

// ---- The entries ----

TPlayEntry* TMainPlayList::PlayingEntry() const {
    if (Window.Playback().LoadedFileName().isEmpty())
        return nullptr;
    return FPlayList->GetEntryByIndex(FPlayList->GetPlayPos());
}

int TMainPlayList::PlCount() const {
    return FPlayList->Count();
}

int TMainPlayList::PlPlayPos() const {
    return FPlayList->GetPlayPos();
}

void TMainPlayList::PlSetPlayPos(int index) {
    FPlayList->SetPlayPos(index);
}

int TMainPlayList::PlSelIndex() const {
    return PlCount() > 0 ? Window.GridSelIndex() : -1;
}

void TMainPlayList::PlSelect(int index) {
    Window.GridSelect(index);
}

QString TMainPlayList::PlPath(int index) const {
    const TPlayEntry* entry = FPlayList->GetEntryByIndex(index);
    return entry ? entry->PathFileName : QString();
}

int TMainPlayList::PlIndexOf(const QString& path) const {
    return FPlayList->GetEntryIndex(path, false);
}

int TMainPlayList::PlAddList(const QStringList& paths) {
    if (paths.isEmpty())
        return -1;
    const int before = FPlayList->Count();
    const int added = FPlayList->AddList(&paths, -1, QString(), false);
    Roles.View.PlRepaint();
    if (const int first = PlIndexOf(paths.first()); first >= 0)
        return first;
    // A playlist file is no entry itself: the add reports the entry of its first line.
    if (paths.size() == 1 && added >= 0 && added < FPlayList->Count())
        return added;
    return FPlayList->Count() > before ? before : -1;
}

void TMainPlayList::PlAddFolder(const QString& folder) {
    FPlayList->AddFolder(folder, QString());
    Roles.View.PlRepaint();
}

void TMainPlayList::PlPlayEntry(int index, TOpenStart start) {
    if (index < 0 || index >= PlCount())
        return;
    // The open runs from the event loop, never inside the caller (an open may lead to the next one); an
    // open the playlist asked for by itself stays its own there.
    FOpening = true;
    FPostedStart = std::make_shared<TOpenStart>(std::move(start));
    const bool byItself = Window.Playback().StepsByItself();
    QTimer::singleShot(0, &FContext, [this, index, byItself, posted = FPostedStart] {
        if (FPostedStart == posted)
            FPostedStart.reset();
        if (byItself)
            Window.Playback().RunByItself([this, index, &posted] { OpenEntry(index, *posted); });
        else
            OpenEntry(index, *posted);
    });
}

void TMainPlayList::OpenEntry(int index, TOpenStart start) {
    FOpening = false;
    if (!Window.Playback().Player() || index < 0 || index >= PlCount())
        return;
    Window.OpenEntryNow(index, std::move(start));
}

void TMainPlayList::PlClear() {
    FPlayList->Clear();
    PlEdited();
}

void TMainPlayList::PlDelete(int index) {
    FPlayList->DeleteEntry(index);
    PlEdited();
}

void TMainPlayList::PlEdited() {
    Roles.View.PlRepaint();
    Roles.Window.SetCaption(QString());
}

// ---- Loading and saving ----

bool TMainPlayList::PlLoad(const QString& qvpFile) {
    const bool loaded = FPlayList->AddFromQVP(qvpFile) >= 0;
    Roles.View.PlRepaint();
    return loaded;
}

bool TMainPlayList::PlAddKept(const QString& file, const TQvpRead& read, int count) {
    // The kept list goes before what the list got meanwhile (a file named on the command line, say): the
    // grid's current entry is still that entry, and it comes into view.
    const TPlayEntry* current = FPlayList->GetEntryByIndex(Window.GridSelIndex());
    const bool done = FPlayList->AddKeptQVP(file, read, count);
    Roles.View.RefreshPlaylistButtons();
    const int moved = current && done ? FPlayList->Entries.IndexOf(current) : -1;
    if (moved >= 0 && moved != Window.GridSelIndex())
        PlSelect(moved);
    Roles.View.PlRepaint();
    return done;
}

bool TMainPlayList::PlSaveQVPOnWorker(const QString& file) {
    // The folder view fills the list with a folder; the list it replaced is parked elsewhere.
    return !St().stAdvDir && FPlayList->SaveToQVPOnWorker(file);
}

bool TMainPlayList::PlSaveQVP(const QString& file, bool ignoreEraseOnExit) {
    return FPlayList->SaveToQVP(file, ignoreEraseOnExit);
}

bool TMainPlayList::PlSaveM3U(const QString& file) {
    return FPlayList->SaveToM3U(file);
}

// ---- Repeat and resume ----

// The command stored the switch; the snapshot takes it with the playlist.
void TMainPlayList::SetRepeatOneFile(bool on) {
    Roles.Settings.Snapshot().stRepeatOneFile = on;
    Roles.View.PlRepaint();
}

// From the command that stores the switch.
void TMainPlayList::SetRepeatDown(bool down) {
    FRepeat = down;
    Roles.Settings.Snapshot().stRepeat = down;
    Roles.Window.SetCaption(QString());
}

void TMainPlayList::SeekToLastPosition() {
    TPlaybackRole& playback = Window.Playback();
    TPlayEntry* entry = PlayingEntry();
    if (!entry) {
        if (!Window.PlayGridSelection())
            playback.Play();
        return;
    }
    if (entry->IsDVD) {
        if (TPlayer* player = playback.Player())
            player->SeekToLastDVDPos();
        return;
    }
    const TXMLNode* record = FMediaSettings->GetOrCreateInfoFn(FPlayingHash.get(), entry->Hash64k);
    if (!record) {
        Log("QVC_SEEK_LAST_POS: error - no entry found in mediacache nor unable to be created");
        return;
    }
    const QString stored = record->Attr("PlayPos").trimmed();
    if (stored.isEmpty()) {
        Log("QVC_SEEK_LAST_POST: error - PlayPos attribute is empty for ID " + record->Attr("id"));
        return;
    }
    bool ok = false;
    const qint64 position = stored.toLongLong(&ok);
    if (ok)
        playback.SeekTo(
            std::max<qint64>(position, 0));  // a file stopped in its first seconds stored a negative one
    Window.ShowResumedPosition();
}

void TMainPlayList::RememberPlayPosition() {
    const TPlayEntry* entry = PlayingEntry();
    TPlayer* player = Window.Playback().Player();
    if (!player || !entry || entry->Hash64k.isEmpty())
        return;
    FMediaSettings->UpdatePlayPos(player->ResumePosition(Window.Playback().Position()), entry->Hash64k);
}

void TMainPlayList::MHPlaySel(int index) {
    DisableMouseHide = false;
    const QStringList recent = Window.RecentMedia();
    if (index < 0 || index >= recent.size())
        return;
    const QString path = recent[index];
    if (Window.FolderViewPlays(path))
        return;
    for (int i = 0; i < PlCount(); ++i) {
        if (PlPath(i).compare(path, Qt::CaseInsensitive) == 0) {
            PlPlayEntry(i);
            return;
        }
    }
    if (FPlayList->AddEntry(path, true, QString(), true, false, false, false, true, QString()) < 0)
        return;
    Roles.View.PlRepaint();
    PlPlayEntry(PlCount() - 1);
}

QString TMainPlayList::FindRelatedVideoBySubs(const QString& subsFileName) {
    return RelatedVideoBySubs(subsFileName);
}

// ---- The player's playlist ----

bool TMainPlayList::selectEntryForOpen() {
    if (PlCount() == 0)
        return false;
    if (PlPlayPos() < 0)
        PlSetPlayPos(PlSelIndex() >= 0 ? PlSelIndex() : 0);
    return true;
}

std::optional<TPlayerEntryInfo> TMainPlayList::playingEntry() const {
    const TPlayEntry* e = FPlayList->GetEntryByIndex(FPlayList->GetPlayPos());
    if (!e)
        return std::nullopt;
    TPlayerEntryInfo info;
    info.fileName = e->PathFileName;
    info.hash = e->Hash64k;
    info.title = e->Title;
    info.artist = e->Artist;
    info.durationMs = e->Duration;
    info.isURL = e->IsURL;
    info.isDVD = e->IsDVD;
    info.isDVDISO = e->IsDVD_ISO;
    info.isBD = e->IsBD;
    info.isBroken = e->IsBroken;
    info.hasVideo = e->HasVideo;
    return info;
}

void TMainPlayList::setEntryBroken() {
    if (TPlayEntry* e = FPlayList->GetEntryByIndex(FPlayList->GetPlayPos()))
        e->IsBroken = true;
}

void TMainPlayList::setEntryAV(bool hasVideo, bool hasAudio) {
    if (TPlayEntry* e = FPlayList->GetEntryByIndex(FPlayList->GetPlayPos())) {
        e->HasVideo = hasVideo;
        e->HasAudio = hasAudio;
    }
}

void TMainPlayList::setEntryHash(const QString& hash) {
    FPlayList->EditEntry(
        FPlayList->GetEntryByIndex(FPlayList->GetPlayPos()), [&](TPlayEntry& e) { e.Hash64k = hash; },
        TPlayList::TEntryEdit::Learned);
}

void TMainPlayList::setEntryTitles(const QString& title, const QString& artist) {
    FPlayList->EditEntry(
        FPlayList->GetEntryByIndex(FPlayList->GetPlayPos()),
        [&](TPlayEntry& e) {
            e.Title = title;
            e.Artist = artist;
        },
        TPlayList::TEntryEdit::Learned);
}

QString TMainPlayList::playingTitle() const {
    const TPlayEntry* e = FPlayList->GetEntryByIndex(FPlayList->GetPlayPos());
    if (!e)
        return QString();
    if (!e->Title.isEmpty())
        return e->Artist.isEmpty() ? e->Title : e->Artist + " - " + e->Title;
    return e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
}

bool TMainPlayList::playlistBusy() const {
    return FPlayList->Playfile_is_Busy;
}

void TMainPlayList::clearPlaylistBusy() {
    FPlayList->Playfile_is_Busy = false;
}

void TMainPlayList::playListStep(bool forward) {
    if (forward)
        PlNext();
    else
        PlPrev();
}

void TMainPlayList::addSimilarFiles(const QString& folder, const QStringList& names,
                                    const QString& playingName) {
    const QStringList add = TPlayer::SimilarFilesToAdd(
        names, playingName, FPlayList->Settings().ProcessAudioFiles,
        [this](const QString& name) { return FPlayList->IsVideoFile(name); },
        [this](const QString& name) { return FPlayList->IsAudioFile(name, false, false); });
    if (add.isEmpty())
        return;
    for (const QString& name : add)
        FPlayList->AddEntry(QDir(folder).filePath(name), true, QString(), false, false, false, false, true,
                            QString());
    Roles.View.PlRepaint();
}

void TMainPlayList::postPlayNext() {
    QTimer::singleShot(0, &FContext, [this] { PlNext(); });
}

// ---- Bookmarks of the playing entry ----

QList<TPlayerBookmark> TMainPlayList::playingBookmarks() const {
    QList<TPlayerBookmark> marks;
    if (const TPlayEntry* e = PlayingEntry()) {
        for (const TBookMark& mark : e->Bookmarks)
            marks.append({mark.Pos, mark.Title});
    }
    return marks;
}

int TMainPlayList::playingBookmarkIndex() const {
    const TPlayEntry* e = PlayingEntry();
    return e ? e->GetBookmarkPlayingIndex(true, Window.Playback().SeekBarPosition()) : -1;
}

void TMainPlayList::addPlayingBookmark(qint64 pos, const QString& title) {
    TPlayEntry* e = PlayingEntry();
    if (!e)
        return;
    FPlayList->EditEntry(e,
                         [&](TPlayEntry& entry) { entry.AddTitledBookMark(pos, title, QString(), false); });
    FPlayList->RefreshBookmarksData();
    Roles.View.PlRepaint();
}

void TMainPlayList::clearPlayingBookmarks() {
    TPlayEntry* e = PlayingEntry();
    if (!e)
        return;
    FPlayList->EditEntry(e, [](TPlayEntry& entry) {
        for (int i = int(entry.Bookmarks.size()) - 1; i >= 0; --i)
            entry.DeleteBookMark(i);
    });
    FPlayList->RefreshBookmarksData();
    Roles.View.PlRepaint();
}

// ---- The per-file memory ----

// A file is hashed, and so gets a record, only when a setting that remembers files asks for it.
QString TMainPlayList::mediaHash(const QString& fileName) {
    if (!FMediaSettings->HashWanted())
        return QString();
    return TMediaSettings::ComputeMediaHash(fileName, St().stUseBytes);
}

bool TMainPlayList::hasMediaRecord(const QString& hash) const {
    return !hash.isEmpty() && FMediaSettings->FindInfoByHash(hash) != nullptr;
}

// A hash known from elsewhere (a saved playlist) adds no record while nothing remembers files.
bool TMainPlayList::ensureMediaRecord(const QString& hash) {
    if (hash.isEmpty())
        return false;
    if (!FMediaSettings->HashWanted())
        return hasMediaRecord(hash);
    return FMediaSettings->GetOrCreateInfoByHash(hash) != nullptr;
}

QString TMainPlayList::mediaAttr(const QString& hash, const QString& name) const {
    const TXMLNode* node = hash.isEmpty() ? nullptr : FMediaSettings->FindInfoByHash(hash);
    return node ? node->Attr(name) : QString();
}

void TMainPlayList::setMediaAttr(const QString& hash, const QString& name, const QString& value) {
    if (hash.isEmpty())
        return;
    // A hash known from elsewhere (a saved playlist) adds no record while nothing remembers files.
    FMediaSettings->SetMediaAttr(hash, name, value, FMediaSettings->HashWanted());
}

std::optional<TPrefListItem> TMainPlayList::discRecord() {
    const TPlayEntry* e = PlayingEntry();
    if (!e || !e->IsDVD)
        return std::nullopt;
    const TXMLNode* node = FMediaSettings->GetOrCreateDVDTC(FPlayingHash.get());
    if (!node)
        return std::nullopt;
    TPrefListItem record;
    for (const TXMLAttr& attr : node->Attrs)
        record.insert(attr.Name, attr.Value);
    return record;
}

void TMainPlayList::updateDiscPosition(int title, int chapter, int h, int m, int s, qint64 discId) {
    FMediaSettings->UpdateDVDTC(title, chapter, h, m, s, discId);
}

}  // namespace qv
