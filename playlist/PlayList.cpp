/*
 * Keeps the ordered list of media entries and turns paths, folders, addresses and list files into
 * it. AddList, AddFile and the folder methods hand single files to AddEntry, which checks a name
 * and appends one entry at the end; putting it after the selection or at the start is a separate
 * move afterwards. Folders and long runs of paths may come in parts, with the rest parked in a
 * pending object. The playing entry is known by a flag on the entry itself, and FPlayPos2 is a
 * remembered index that is checked against that flag. Most edits report through MarkChanged, and
 * the host supplies the grid, the player and the messages.
 */
#include "playlist/PlayList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <chrono>

#include "foundation/FileNameBytes.h"
#include "foundation/LocalCaseFinder.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "playlist/FolderWalk.h"
#include "playlist/NameSimilarity.h"
#include "playlist/PlayListFileTypes.h"
#include "playlist/PlayListSort.h"
#include "playlist/PlayListText.h"
#include "playlist/TitleTags.h"

using FolderWalk::WithTrailingSlash;
using PlayListText::FileExtLower;
using PlayListText::FileNamePart;
using PlayListText::FoldCase;

namespace {

// The extension of the file-name part with its dot, in its own letter case.
QString ExtensionAsWritten(const QString& name) {
    // The folders are cut off first, so a dot in a folder name does not count. "disc.1/Song.Mp3"
    // gives ".Mp3", and a file name without a dot gives an empty text.
    const QString part = FileNamePart(name);
    const qsizetype dot = part.lastIndexOf(u'.');
    return dot < 0 ? QString() : part.mid(dot);
}

}  // namespace

// Without a host the list makes a neutral one and owns it, so FHost can be used everywhere else
// without a null test. A host passed in stays the caller's and must outlive its use here.
TPlayList::TPlayList(TPlayListHost* host) : FHost(host) {
    SetRandomSeed(0);
    if (FHost)
        return;
    FOwnHost = std::make_unique<TPlayListHost>();
    FHost = FOwnHost.get();
}

void TPlayList::SetHost(TPlayListHost* host) {
    if (!host) {
        if (!FOwnHost)
            FOwnHost = std::make_unique<TPlayListHost>();
        host = FOwnHost.get();
    }
    FHost = host;
}

// A save of the list with its rest still writing is stopped: its file stays as it was.
TPlayList::~TPlayList() {
    // The stop is asked for before the wait; the other way round the destructor would sit through
    // the whole remaining write.
    StopRestSave();
    WaitForRestSaves();
}

// Seed 0 draws from the clock, so each run differs; another value makes VisualShuffle repeatable.
// FSeed keeps the 0, since Shuffle reads it to decide whether its own generator gets a fixed seed.
void TPlayList::SetRandomSeed(unsigned seed) {
    FSeed = seed;
    FRandom.seed(seed ? seed : unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// With a source set and nothing holding the settings, every call fetches them again into
// FSettings. The returned reference points at that one object, so a kept reference changes its
// content at the next call; while FSettingsHeld is not 0 the values stay put.
const TPlayListSettings& TPlayList::Settings() const {
    if (FSettingsSource && FSettingsHeld == 0)
        FSettings = FSettingsSource();
    return FSettings;
}

// Only a host from outside is told. With a settings source installed and not held, the next
// Settings() call replaces what is stored here.
void TPlayList::ApplySettings(const TPlayListSettings& settings) {
    FSettings = settings;
    if (FHost != FOwnHost.get())
        FHost->SettingsChanged();
}

// ---- play position and selection ----

// Asked for every row the grid paints: with nothing playing it answers without a walk of the list.
int TPlayList::GetPlayPos() {
    // During shutdown the remembered index is returned as it is, without looking at the entries or
    // checking the range.
    if (FHost->ShuttingDown())
        return FPlayPos2 >= 0 ? FPlayPos2 : -1;
    return MarkedIndex();
}

// FPlayPos2 is a hint and the entry's flag is the truth, so inserts, deletes, moves and sorts need
// not correct the index. If entry 5 plays and entry 2 is deleted, entry 5 no longer carries the
// flag, the walk finds it at 4 and remembers that.
int TPlayList::MarkedIndex() {
    if (!FPlayingMarked)
        return -1;
    if (FPlayPos2 >= 0 && FPlayPos2 < Count() && Entries[FPlayPos2]->PlayingNow)
        return FPlayPos2;
    for (int i = 0; i < Count(); ++i) {
        if (Entries[i]->PlayingNow) {
            FPlayPos2 = i;
            return i;
        }
    }
    FPlayingMarked = false;  // the playing entry left the list; only SetPlayPos marks another
    return -1;
}

// Only the marked entry loses its mark: a walk of the whole list at every move made a step over a long run
// of broken entries quadratic. An entry that came in with a mark of its own may leave two marked; the next
// move clears them all, once.
void TPlayList::SetPlayPos(int Pos) {
    // A position outside the list is ignored and the old mark stays. AddFile relies on this when
    // it passes -1 because the opened file was not added.
    if (Pos < 0 || Pos >= Count())
        return;
    if (FMarksBesideThePlaying) {
        ResetPlaying();
    } else if (const int marked = MarkedIndex(); marked >= 0) {
        Entries[marked]->PlayingNow = false;
    }
    Entries[Pos]->PlayingNow = true;
    FPlayingMarked = true;
    // Marking the same position again leaves the list unchanged for saving, so asking for the
    // playing entry repeatedly does not make it dirty. The comparison has to come before FPlayPos2
    // is overwritten.
    if (FPlayPos2 != Pos)
        MarkChanged();  // the saved mark moves
    FPlayPos2 = Pos;
}

// FPlayPos2 is left alone: with FPlayingMarked false MarkedIndex answers -1 without reading it.
// Both flags go down together because after the walk no entry carries a mark.
void TPlayList::ResetPlaying() {
    for (const auto& e : Entries)
        e->PlayingNow = false;
    FPlayingMarked = false;
    FMarksBesideThePlaying = false;
}

// This is more than a lookup: with nothing playing, -1 is clamped to 0 and the first entry becomes
// the playing one. Use GetPlayPos where the list must not be altered. Null comes back only for an
// empty list.
TPlayEntry* TPlayList::GetPlayingEntry() {
    if (Entries.IsEmpty())
        return nullptr;
    const int pos = std::clamp(GetPlayPos(), 0, Count() - 1);
    SetPlayPos(pos);
    return Entries[pos];
}

// The selection belongs to the grid and can lag behind the list, so its index is checked against
// the present count before GetSelectedEntry uses it.
bool TPlayList::IsSelectionValid() {
    if (!FHost->GridExists())
        return false;
    const int sel = FHost->GridSelIndex();
    return sel >= 0 && sel < Count();
}

TPlayEntry* TPlayList::GetSelectedEntry() {
    return IsSelectionValid() ? Entries[FHost->GridSelIndex()] : nullptr;
}

// The entry is passed to FormatTags explicitly; left out, FormatTags would call GetPlayingEntry,
// which marks the first entry when nothing plays.
QString TPlayList::GetPlayingTitle() {
    const int pos = GetPlayPos();
    if (pos < 0 || pos >= Count())
        return QString();
    TPlayEntry* e = Entries[pos];
    return Settings().Tags ? FormatTags(false, QString(), QString(), e) : e->FileName;
}

QString TPlayList::GetPlayingFileName() {
    const int pos = GetPlayPos();
    return pos >= 0 && pos < Count() ? Entries[pos]->FileName : QString();
}

// The comparison is case-sensitive and includes the dot, so callers pass the result of
// FileExtLower: ".m3u" matches, "m3u" and ".M3U" do not.
bool TPlayList::IsReadableListExt(const QString& ext) {
    static const QSet<QString> exts{".qvp", ".m3u", ".m3u8", ".pls", ".cue", ".qvu", ".qvpl", ".asx"};
    return exts.contains(ext);
}

// ---- the add primitive ----

bool TPlayList::ChecksEnabled() const {
    // Checks are off only while the last playlist is loading and TypLoad is not 0. AddEntry then
    // skips the typing, subtitle and duplicate steps and takes the name as given.
    return !FHost->LoadingLastPlaylist() || Settings().TypLoad == 0;
}

// Subtitles, addresses and unknown types are outside this set. AddEntry therefore handles
// subtitles before asking and exempts addresses from the test.
bool TPlayList::IsFileTyped(QV_FILETYPE t) {
    return t == FT_PLAYLIST || t == FT_VIDEO || t == FT_AUDIO || t == FT_DVD || t == FT_ISO || t == FT_PASS;
}

// Returns the index of the new entry, or of the existing one for a duplicate. A result of -1 does
// not always mean that nothing happened: the name may have gone to the player as a subtitle, or to
// a list reader that added many entries, so callers compare Count() to find out. The unnamed
// parameters have no effect.
int TPlayList::AddEntry(const QString& EntryFileName, bool, const QString&, bool CheckForType,
                        bool BDMV_As_Playfile, bool, bool ChunkedNetworkPL, bool ProceedNetPLEntry,
                        const QString& PossibleNetworkEntryTitle) {
    // Only the duplicate case sets another value; a refused name leaves AEE_NONE and shows itself
    // by the result -1.
    LastAddEntryError = AEE_NONE;
    QString name = EntryFileName;
    if (name.isEmpty())
        return -1;
    const bool isURL = PlayListText::IsUrl(name);
    if (isURL ? name.size() > PlayListText::kMaxLineChars : PlayListText::PathTooLong(name)) {
        LogEntryLine(
            " AddEntry - refused: a name longer than a path or address can be",
            QString(" AddEntry - refused: a name of %1 characters is longer than a path or address can be")
                .arg(name.size()));
        return -1;
    }
    if (!PlayListText::ListCanKeep(name)) {
        LogLine(" AddEntry - refused: a name the playlist's file could not keep: " + LogExcerpt(name));
        return -1;
    }
    QV_FILETYPE type = FT_UNKNOWN;
    const bool checks = ChecksEnabled();
    // The lookup key is made at most once for a name: the duplicate search fills it and Append
    // reuses it. It must belong to the final name, so it is made after a subtitle may have been
    // swapped for its video.
    size_t pathKey = 0;
    bool keyMade = false;
    if (checks) {
        type = GetFT(name, false);
        // With a film loaded the subtitle goes straight to the player and the list gains nothing.
        if (type == FT_SUBTITLE && !FHost->LoadedFileName().isEmpty()) {
            LogLine(" AddEntry - isSubtitle and Movie IS loaded, redirecting...");
            FHost->SubsLoadExternal(name);
            return -1;
        }
        if (type == FT_SUBTITLE || IsSubtitle(name)) {
            LogLine(" AddEntry - isSubtitle and Movie is NOT loaded");
            // With no film loaded, the video belonging to the subtitle is looked for. If there is
            // none, or the search gives back the same name, the subtitle itself is handed on.
            const QString video = FHost->FindRelatedVideoBySubs(name);
            if (video.isEmpty() || QVSameText(video, name)) {
                FHost->SubsLoadExternal(name);
                return -1;
            }
            // The video takes the subtitle's place and runs through the remaining steps, so it is
            // still recognised as a duplicate if it is already listed.
            name = video;
            type = FT_VIDEO;
        }
        if (CheckForType && !isURL && !IsFileTyped(type)) {
            // Said on screen once for a list of such names, as in the log.
            if (LogEntryLine(" AddEntry - Failed file type check",
                             " AddEntry - Failed file type check: " + name) == 1)
                FHost->Info(FHost->MS("FailedTypeCheck"));
            return -1;
        }
        // A duplicate is reported to the host and returned by its present index, just as a new
        // entry would be. LastAddEntryError tells the two apart, and PlaceJustAdded needs it so as
        // not to move an old entry.
        if (!Settings().AddDoublet && Count() > 0) {
            pathKey = Entries.PathKey(name);
            keyMade = true;
            const int found = Entries.FindPath(name, pathKey);
            if (found >= 0) {
                LogEntryLine(" AddEntry - Already present in filelist",
                             " AddEntry - Already present in filelist: " + name);
                LastAddEntryError = AEE_ALREADY_EXISTS;
                FHost->EntryAdded(found);
                return found;
            }
        }
    }
    // A list file is read out instead of being stored. With checks off the type is still
    // FT_UNKNOWN, so the file becomes an entry itself; BDMV_As_Playfile asks for that same
    // treatment.
    if (type == FT_PLAYLIST && !BDMV_As_Playfile && !isURL && IsReadableListExt(FileExtLower(name))) {
        LogLine(" AddEntry - We got playlist");
        DispatchPlaylistFile(name, FileExtLower(name));
        return -1;
    }
    if (ProceedNetPLEntry && isURL && Settings().ProcessNetM3UPLS && !ChunkedNetworkPL) {
        // The extension comes from the path of the address, so a query behind it does not hide it:
        // "list.m3u?id=1" still counts as ".m3u".
        const QString ext = FileExtLower(QUrl(name).path());
        if (ext == u".m3u" || ext == u".m3u8") {
            LogLine(" AddEntry - We got playlist (late check)");
            AddFromM3U(name, true, PossibleNetworkEntryTitle);
            return -1;
        }
        if (ext == u".pls") {
            LogLine(" AddEntry - We got playlist (late check)");
            AddFromPLS(name);
            return -1;
        }
    }
    // From here on nothing refuses the name. A size of -1 sets an address apart from a file, which
    // starts at 0, and a name beginning with two backslashes counts as a network path.
    auto e = std::make_unique<TPlayEntry>();
    e->PathFileName = name;
    e->FileName = isURL ? name : FileNamePart(name);
    e->FileSize = isURL ? -1 : 0;
    e->FileFormat = isURL ? QString() : SharedFileFormat(FileExtLower(name));
    e->IsDVD = e->FileFormat.contains(QLatin1String(".ifo")) || type == FT_DVD;
    e->IsBD = name.contains(QLatin1String(".bdmv")) || name.contains(QLatin1String(".mpls"));
    e->IsURL = isURL;
    e->IsNetwork = name.startsWith(QLatin1String("\\\\"));
    e->IsChunkedNetPL = ChunkedNetworkPL;
    // FormatTags shows this name for a Blu-ray entry before it looks at any tag setting.
    if (e->IsBD)
        e->BDDirName = GetDirectoryTitle(name, 2, e->FileName);
    if (!keyMade)
        pathKey = Entries.PathKey(name);
    // Ownership passes to the list, so e must not be used below this line. The host is told after
    // the append, when the index it receives already names the entry.
    Entries.Append(std::move(e), pathKey);  // marks the list changed
    const int result = Count() - 1;
    FHost->EntryAdded(result);
    return result;
}

QString TPlayList::SharedFileFormat(const QString& ext) {
    // A few texts in a usual list; names past the table's room keep texts of their own.
    constexpr qsizetype kMaxShared = 256;
    // Returning the stored text rather than the argument is the point: QString copies share one
    // buffer, so thousands of entries with ".mp3" hold a single text between them.
    if (const auto known = FFileFormats.constFind(ext); known != FFileFormats.cend())
        return *known;
    if (FFileFormats.size() < kMaxShared)
        FFileFormats.insert(ext);
    return ext;
}

// Kept in step with AddEntry: the exit writes what a list's lines would add through this.
TPlayList::TLocalAdd TPlayList::LocalAddOf(const QString& path, bool checks, bool extPrecise,
                                           const QList<TFileTypeDef>* types) {
    // The tests stand in the order AddEntry uses, subtitles ahead of the general type test.
    // Refused is a name AddEntry would drop, Entry one that becomes a single entry, and Other one
    // whose outcome needs more than the name. Duplicates are not looked for here.
    if (path.isEmpty() || PlayListText::PathTooLong(path) || !PlayListText::ListCanKeep(path))
        return TLocalAdd::Refused;
    if (PlayListText::IsUrl(path))
        return TLocalAdd::Other;
    if (!checks)
        return TLocalAdd::Entry;
    const QV_FILETYPE type = PlayListFileTypes::GetFT(path, extPrecise, types);
    if (type == FT_SUBTITLE || PlayListFileTypes::IsSubtitle(path))
        return TLocalAdd::Other;
    if (!IsFileTyped(type))
        return TLocalAdd::Refused;
    if (type == FT_PLAYLIST && IsReadableListExt(FileExtLower(path)))
        return TLocalAdd::Other;
    return TLocalAdd::Entry;
}

// The result is whatever the reader of that format returns; an extension without a reader gives
// -1. AddEntry drops this result, while AddListItem uses it to choose the entry to play.
int TPlayList::DispatchPlaylistFile(const QString& name, const QString& ext) {
    FListFileOpened = true;
    if (ext == u".qvp")
        return AddFromQVP(name);
    if (ext == u".m3u" || ext == u".m3u8")
        return AddFromM3U(name, false, QString());
    if (ext == u".pls")
        return AddFromPLS(name);
    if (ext == u".cue")
        return AddFromCUE(name);
    if (ext == u".qvu")
        return AddFromQVU(name);
    if (ext == u".qvpl")
        return AddFromQVPL(name);
    if (ext == u".asx")
        return AddFromASX(name);
    return -1;
}

// ---- batches and single edits ----

void TPlayList::UpdateBegin() {
    // Batches do not nest. A begin inside a running batch is ignored, and the first UpdateEnd
    // closes the batch for everyone.
    if (FUpdateBeginStarted)
        return;
    FUpdateBeginStarted = true;
    ++Updating;
    // MoveLastTo counts the entries placed in this batch from here, so a new batch starts again
    // directly behind the anchor.
    FPlaceCount = 0;
}

void TPlayList::UpdateEnd() {
    if (!FUpdateBeginStarted)
        return;
    // The flag must drop before EndEntryLines runs, since that does nothing while a batch is
    // marked as running.
    FUpdateBeginStarted = false;
    --Updating;
    EndEntryLines();
}

// Lines are counted by kind, not by their full text. AddEntry takes a result of 1 as the first of
// its kind and shows its message on screen just then.
qint64 TPlayList::LogEntryLine(const QString& kind, const QString& line) {
    return FEntryLines.Log([this](const QString& text) { LogLine(text); }, kind, line);
}

// A run of entries ends with its batch, or with the last part of a list coming in parts.
void TPlayList::EndEntryLines() {
    if (!FUpdateBeginStarted && !ListPartsPending() && !FKeptAdding)
        FEntryLines.End([this](const QString& text) { LogLine(text); });
}

// Does nothing while a file is being opened or when BringSchedulerUp answers true, so a caller
// must not assume an empty list afterwards.
void TPlayList::Clear() {
    if (FHost->OpeningInProgress())
        return;
    if (FHost->BringSchedulerUp())
        return;
    LogLine("TPlaylist.Clear");
    FM3UAdding.reset();  // the rest of a list or folder coming in goes too
    FQvpAdding.reset();
    FFolderAdding.reset();
    FPathsAdding.reset();
    Entries.Clear();
    // FPlayingMarked may still be set here; the next MarkedIndex finds no marked entry and clears
    // it.
    FPlayPos2 = -1;
    FHost->GridClear();
    MarkChanged();
    FHost->SetCaption(QString(), false);
}

// Takes ownership. Index may equal Count(), which inserts at the end; with an index outside the
// range the entry is destroyed on return.
void TPlayList::InsertEntry(int Index, std::unique_ptr<TPlayEntry> AEntry) {
    if (Index < 0 || Index > Count() || !AEntry)
        return;
    if (AEntry->PlayingNow) {
        // The old FPlayingMarked has to be read before it is set. Only when a mark existed already
        // can there now be two, and only then must the next SetPlayPos walk the whole list.
        FMarksBesideThePlaying = FMarksBesideThePlaying || FPlayingMarked;
        FPlayingMarked = true;
    }
    Entries.Insert(Index, std::move(AEntry));
    MarkChanged();
    FHost->RefreshPlaylistButtons();
}

void TPlayList::DeleteEntry(int Index) {
    if (FHost->OpeningInProgress())
        return;
    if (Index < 0 || Index >= Count()) {
        LogLine("TPlaylist.DeleteEntry: Incorrect index = " + QString::number(Index));
        return;
    }
    // Nothing is done here about the playing mark: if the playing entry goes, MarkedIndex notices
    // that no entry carries the flag.
    Entries.Delete(Index);
    MarkChanged();
    FHost->RefreshPlaylistButtons();
}

// Despite its name this moves one entry and shifts those in between: moving 1 to 4 brings the
// entries at 2, 3 and 4 to 1, 2 and 3.
void TPlayList::SwapEntries(int curIndex, int newIndex) {
    if (curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count() || curIndex == newIndex)
        return;
    Entries.Move(curIndex, newIndex);
    MarkChanged();
}

// ---- lookups ----

int TPlayList::EntryExists(const QString& PathFileName) const {
    return Entries.FindPath(PathFileName);
}

int TPlayList::GetEntryIndex(const QString& PathFileName, bool ConsiderShouldBePlaying) {
    // A folder stands for its first media file, and the index of that file is returned without
    // regard to ShouldBePlayed. The disk is asked last, after the cheap tests on the text have
    // ruled out addresses and names with a backslash in first or second place.
    if (!PathFileName.isEmpty() && !PathFileName.startsWith(u'\\') &&
        !(PathFileName.size() > 1 && PathFileName[1] == u'\\') && !PlayListText::IsUrl(PathFileName) &&
        qv::LocalIsDir(PathFileName)) {
        const auto isMedia = [this](const QString& path) {
            const QV_FILETYPE t = GetFT(path, false);
            return t == FT_VIDEO || t == FT_AUDIO;
        };
        // A folder already walked by a worker is answered from its kept file list, which spares a
        // second walk of the disk.
        const TWalkedAhead* walked = WalkedAhead(PathFileName);
        const QString first = walked ? FolderWalk::FirstMediaFileAmong(
                                           walked->Walked.Files, WithTrailingSlash(walked->Folder), isMedia)
                                     : FolderWalk::FirstMediaFileIn(WithTrailingSlash(PathFileName), isMedia);
        return first.isEmpty() ? -1 : EntryExists(first);
    }
    const int byPath = EntryExists(PathFileName);
    if (!ConsiderShouldBePlaying)
        return byPath;
    // An entry flagged ShouldBePlayed wins only if it stands before the path's own match. With a
    // match at 4 the entries 0 to 3 are tried; with no match the whole list is.
    const int limit = byPath < 0 ? Count() : byPath;
    for (int i = 0; i < limit; ++i) {
        if (Entries[i]->ShouldBePlayed)
            return i;
    }
    return byPath;
}

TPlayEntry* TPlayList::GetEntryByIndex(int Idx) const {
    return Idx >= 0 && Idx < Count() ? Entries[Idx] : nullptr;
}

// Duplicates can share a hash; the first in list order is returned, and null if none has it.
TPlayEntry* TPlayList::GetEntryByHash(const QString& hash) const {
    for (const auto& e : Entries) {
        if (e->Hash64k == hash)
            return e.get();
    }
    return nullptr;
}

// ---- durations ----

qint64 TPlayList::GetTotalDuration() const {
    // The sum starts at 1 so that its sign can carry a message even when nothing is known.
    // Durations 1000 and 2000 give 3001; with a third entry of unknown length the result is -3001,
    // and a list of unknown lengths alone gives -1.
    qint64 total = 1;
    bool partial = false;
    for (const auto& e : Entries) {
        if (e->Duration < 0) {
            partial = true;
        } else {
            total += e->Duration;
        }
    }
    return partial ? -total : total;
}

// The new length goes to every entry with the same path, not just the one passed in, so duplicates
// agree. It is also stored through the host.
void TPlayList::UpdateDuration(TPlayEntry* Entry, qint64 NewDur) {
    LogLine("+TPlayList.UpdateDuration");
    if (!Entry) {
        LogLine("-TPlayList.UpdateDuration (fail)");
        return;
    }
    FHost->StoreDuration(Entry, NewDur);
    const QString path = Entry->PathFileName;
    for (const auto& e : Entries) {
        if (QVSameText(e->PathFileName, path))
            e->Duration = NewDur;
    }
    MarkChanged();
    LogLine("-TPlayList.UpdateDuration");
}

// The entry's hash is compared before and after the edit, so an edit that leaves the hash as it
// was does not mark the list. Learned changes go to FactLearned instead of MarkChanged, which
// keeps them apart from changes the user made.
void TPlayList::EditEntry(TPlayEntry* e, const std::function<void(TPlayEntry&)>& edit, TEntryEdit kind) {
    if (!e)
        return;
    const size_t before = QvpEntryHash(*e);
    edit(*e);
    if (QvpEntryHash(*e) == before)
        return;
    if (kind == TEntryEdit::Learned) {
        FactLearned();
    } else {
        MarkChanged();
    }
}

// ---- file types ----

QV_FILETYPE TPlayList::GetFT(const QString& FileName, bool IgnorePrecise) const {
    // Passing IgnorePrecise as true gives the answer that ExtPrecise switched on would give,
    // whatever the setting says.
    return PlayListFileTypes::GetFT(FileName, IgnorePrecise || Settings().ExtPrecise, FHost->FileTypes());
}

bool TPlayList::IsAudioFile(const QString& FileName, bool IgnorePrecise, bool SpecialStream) const {
    return PlayListFileTypes::IsAudioFile(FileName, IgnorePrecise || Settings().ExtPrecise, SpecialStream,
                                          FHost->FileTypes());
}

bool TPlayList::IsVideoFile(const QString& FileName) const {
    return PlayListFileTypes::IsVideoFile(FileName, Settings().ExtPrecise, FHost->FileTypes());
}

bool TPlayList::IsSubtitle(const QString& FileName) const {
    return PlayListFileTypes::IsSubtitle(FileName);
}

bool TPlayList::IsPlaylistFile(const QString& FileName) const {
    return PlayListFileTypes::IsPlaylistFile(FileName, FHost->FileTypes());
}

QStringList TPlayList::GetMaskList(const QString& maskType) const {
    return PlayListFileTypes::GetMaskList(maskType, FHost->FileTypes());
}

// ---- adding media ----

int TPlayList::PlaceAppended(int countBefore, int target) {
    // Moves the entries appended since countBefore to target, keeping their order. With 5 entries
    // before, 2 added and target 2, the moves are 5 to 2 and 6 to 3. The second source is still
    // right because the first move shifted only positions 2 to 5.
    const int added = Count() - countBefore;
    if (added <= 0 || target < 0)
        return 0;
    // Entries placed at the end are in place already, yet they count: the next ones go after them.
    for (int k = 0; target < countBefore && k < added; ++k)
        Entries.Move(countBefore + k, target + k);
    return added;
}

// An empty optional means the item was filtered out and AddList passes over it. A value of -1
// means it was handled but names no entry, though entries may have come in.
std::optional<int> TPlayList::AddListItem(const QString& item, const TListItemAdd& how) {
    if (!PlayListText::IsUrl(item) && qv::LocalIsDir(item)) {
        LogLine(" It is an directory!");
        // The disc test comes before the folder walk, so a DVD or Blu-ray folder becomes one entry
        // instead of one for each file in it.
        const FolderWalk::TDiscFile disc = DiscFileOf(item);
        if (!disc.Path.isEmpty() && !disc.BluRay) {
            LogLine(" VIDEO_TS/AUDIO_TS.IFO is exists!");
            return AddEntry(disc.Path, true, QString(), true, false, false, false, true, QString());
        }
        if (!disc.Path.isEmpty()) {
            LogLine(" index.bdmv is exists!");
            return AddEntry(disc.Path, true, QString(), true, true, false, false, true, QString());
        }
        return AddFolder(item, how.Filter);
    }
    if (Settings().ExtPrecise) {
        const QV_FILETYPE t = GetFT(item, false);
        if (t != FT_VIDEO && t != FT_AUDIO && t != FT_PLAYLIST && t != FT_DVD && t != FT_ISO && t != FT_URL) {
            LogLine(
                " Item ignored (not VideoFile, not AudioFile, nor PlaylistFile nor FileExists nor "
                "DVD/BluRay)");
            return std::nullopt;
        }
    }
    const QString ext = FileExtLower(item);
    if (!PlayListText::IsUrl(item) && IsReadableListExt(ext)) {
        const int countBefore = Count();
        const int listed = DispatchPlaylistFile(item, ext);
        // A list that names no entry to play plays its first entry, not the playlist's last.
        return listed < 0 && Count() > countBefore ? countBefore : listed;
    }
    // A single file added at the end goes through AddFile, which may bring similar files from its
    // folder. The flag tells AddList to leave out its sort afterwards.
    if (how.Alone) {
        FAddListUsedAddFile = true;
        return AddFile(item, QString(), false, how.SkipDVDISO_Check);
    }
    // The filter is one text searched for the extension. Every text contains the empty one, so a
    // file without an extension is looked up as a control character that no usual filter holds and
    // is left out.
    if (!how.FoldedFilter.isEmpty() &&
        !how.FoldedFilter.contains(ext.isEmpty() ? QStringLiteral("\x01") : ext))
        return std::nullopt;
    return AddEntry(item, true, QString(), true, false, how.SkipDVDISO_Check, false, true, QString());
}

// DPL 0 places the items after the grid's selection, 2 at the start; other values leave them at
// the end. Returns the index of the entry the last handled item named, or of the last entry when
// it named none. FFirstAddNamed and FLastAddNamed hold just the really named ones, or -1.
int TPlayList::AddList(const QStringList* Files, int DPL, const QString& SLFilter, bool SkipDVDISO_Check) {
    FLastAddNamed = -1;
    FFirstAddNamed = -1;
    if (!Files)
        return -1;
    FinishListParts();  // what is added now goes after the whole of a list still coming in
    DPLOnAdd = DPL;
    LogLine("+TPlayList.AddList(" + QString::number(Files->size()) + ", DPL: " + QString::number(DPL) + ")");
    UpdateBegin();
    const bool placing = DPL == 0 || DPL == 2;
    // While this is set PlaceJustAdded leaves entries alone; otherwise a folder's files would be
    // moved once there and again below.
    FAddListPlacing = placing;
    // A list added alone at the end, in the order it gives, may come in parts; so may a long run of paths
    // the caller lets come so.
    const bool unsorted = !placing && Settings().SortFilesOnAdd == 0;
    // Placing and sorting both need everything that was added, so either one rules out coming in
    // parts.
    FListInParts = Files->size() == 1 && unsorted;
    const bool pathsInParts = FPathsInParts && unsorted && Files->size() > kLinesPerPart;
    // With no selection the grid's index is -1 and the anchor becomes 0, the start of the list.
    const int anchor = DPL == 0 ? FHost->GridSelIndex() + 1 : 0;
    int Delta = 0;
    int result = -1;
    int named = -1;  // the entry the last path named, before the stand-in for nothing below
    const TPlayEntry* firstNamed = nullptr;
    FAddListUsedAddFile = false;
    TListItemAdd how;
    how.Alone = Files->size() == 1 && DPL == -1;
    how.SkipDVDISO_Check = SkipDVDISO_Check;
    how.Filter = SLFilter;
    if (!SLFilter.isEmpty() && SLFilter != u"*.*" && SLFilter != u"*")
        how.FoldedFilter = FoldCase(SLFilter);
    const qsizetype end = pathsInParts ? kLinesPerPart : Files->size();
    for (qsizetype i = 0; i < end; ++i) {
        const int before = Count();
        const std::optional<int> added = AddListItem(Files->at(i), how);
        if (!added)
            continue;
        int itemResult = *added;
        if (placing) {
            LogLine("Place files regarding DPL");
            // With 5 entries and an anchor of 2, a first item that adds 3 has them moved from 5 to
            // 2 and Delta grows to 3, so the next item lands at 5, right behind them.
            const int target = std::min(anchor + Delta, before);
            const int moved = PlaceAppended(before, target);
            // An index among the new entries is carried over to the new place: with before 5 and
            // target 2, index 6 becomes 3. If the item named nothing but brought entries, the
            // first of them stands for it.
            if (itemResult >= before)
                itemResult = target + (itemResult - before);
            if (itemResult < 0 && Count() > before)
                itemResult = target;
            Delta += moved;
            // KeepListOrder may reorder the list, so the chosen entry is followed by its pointer
            // and its index is looked up again.
            if (!FListOrder.isEmpty()) {
                const TPlayEntry* chosen = itemResult >= 0 ? Entries[itemResult] : nullptr;
                KeepListOrder();
                itemResult = chosen ? Entries.IndexOf(chosen) : itemResult;
            }
        }
        named = itemResult;
        if (i == 0 && itemResult >= 0 && itemResult < Count())
            firstNamed = Entries[itemResult];
        // The last entry stands in for an item that named nothing. It goes into result alone;
        // named keeps the -1, so FLastAddNamed does not claim an entry that was never named.
        if (itemResult < 0 && !placing)
            itemResult = Count() - 1;
        result = itemResult;
    }
    if (end < Files->size()) {
        LogLine("The rest of the paths is added in parts");
        FPathsAdding = std::make_unique<TPathsAdding>(TPathsAdding{*Files, end, how});
    }
    FAddListPlacing = false;
    FListInParts = false;
    UpdateEnd();
    // The sort below moves entries: the entry the add names is followed to its new place.
    const TPlayEntry* namedEntry = named >= 0 && named < Count() ? Entries[named] : nullptr;
    if (!FAddListUsedAddFile) {
        const int sortMode = Settings().SortFilesOnAdd;
        LogLine("Sort added files: " + QString::number(sortMode));
        if (sortMode == 1)
            SortByTitle();
        if (sortMode == 2)
            SortByFileName();
        if (sortMode == 3)
            SortByFullPath();
    }
    FLastAddNamed = namedEntry ? Entries.IndexOf(namedEntry) : -1;
    FFirstAddNamed = firstNamed ? Entries.IndexOf(firstNamed) : -1;
    if (named >= 0 && result == named)
        result = FLastAddNamed;
    if (FHost->GridSelIndex() < 0)
        FHost->SetGridSelIndex(0);
    LogLine(" Refresh playlist buttons");
    FHost->RefreshPlaylistButtons();
    FHost->SetCaption(QString(), false);
    FHost->InitiateMissingFileCheck();
    FHost->GridRepaint();
    LogLine("-TPlayList.AddList");
    return result;
}

// The rest of a long run of paths, as AddList adds them.
void TPlayList::AddPathsPart(TPathsAdding& a, qsizetype count) {
    // A count below 1 is raised to 1, so each call makes progress while paths remain. Next is
    // advanced before the item is added.
    const qsizetype end = std::min(a.Paths.size(), a.Next + std::max<qsizetype>(count, 1));
    while (a.Next < end)
        AddListItem(a.Paths[a.Next++], a.How);
}

// A disc's own file, a sound file while sound files are not processed and an address stand alone; other
// files bring their folder's similar files when the search is forced or on at open.
bool TPlayList::SearchesFolderOf(const QString& FileName, bool isForcedSearchForSimilarFiles) const {
    const QString lowerName = FoldCase(FileNamePart(FileName));
    const bool discFile =
        lowerName == u"video_ts.ifo" || lowerName == u"audio_ts.ifo" || lowerName == u"vts_01_0.ifo";
    // Forcing the search overrides the disc names and the setting, but not the last test: an
    // address, or a sound file while sound files are not processed, still stands alone.
    if (!isForcedSearchForSimilarFiles && (discFile || Settings().SearchForSimilarFiles != 1))
        return false;
    return !(IsAudioFile(FileName, true, false) && !Settings().ProcessAudioFiles) &&
           !PlayListText::IsUrl(FileName);
}

// Mode 2 takes every name; modes 0 and 1 a name like the reference, and mode 1 only one that begins as
// it does: both with a digit, or with the same three letters.
bool TPlayList::TakesSimilarName(const QString& name, const QString& reference) const {
    const int mode = Settings().TypSearch;
    if (mode == 2)
        return true;
    if (!NameSimilarity::AreSimilarNames(name, reference, Settings().NumberSearch, true))
        return false;
    if (mode != 1)
        return true;
    const bool digit = NameSimilarity::IsKeySymbol(name.isEmpty() ? QChar() : name[0]);
    if (digit != NameSimilarity::IsKeySymbol(reference.isEmpty() ? QChar() : reference[0]))
        return false;
    // A name shorter than three letters is compared over its own length: "ab" needs only the
    // reference's first two letters to match. Two names that both begin with a digit pass without
    // this comparison.
    const int n = int(std::min<qsizetype>(3, name.size()));
    return digit || QVSameText(name.left(n), reference.left(n));
}

// Returns paths in the order the folder is listed. The opened file skips the similarity and sound
// tests but not the type tests. An empty result can also mean that no search applies to this file.
QStringList TPlayList::SimilarFolderFiles(const QString& FileName, bool isForcedSearchForSimilarFiles) const {
    if (!SearchesFolderOf(FileName, isForcedSearchForSimilarFiles))
        return {};
    const QString folder = PlayListText::FolderPart(FileName);
    const QString reference = FileNamePart(FileName);
    QStringList files;
    for (const QString& name : FolderWalk::ListFolder(folder)) {
        const QString path = folder + name;
        if (qv::LocalIsDir(path))
            continue;
        // Without ExtPrecise only subtitles are dropped here; other unsuitable files are left to
        // the type check in AddEntry.
        if (Settings().ExtPrecise) {
            const QV_FILETYPE t = GetFT(path, false);
            if (t != FT_VIDEO && t != FT_AUDIO) {
                LogLine("Skip: " + path);
                continue;
            }
        } else if (IsSubtitle(path)) {
            LogLine("Subtitle: " + path + ", skip...");
            continue;
        }
        if (name != reference && !TakesSimilarName(name, reference))
            continue;
        // Typed by name whether or not types are told precisely: the setting says sound files stay out.
        if (name != reference && !Settings().ProcessAudioFiles && IsAudioFile(path, true, false))
            continue;
        files << path;
    }
    return files;
}

// Returns the result of the last AddEntry call, which after a folder search need not be the file
// that was asked for. That one is followed in openedIndex.
int TPlayList::AddFile(const QString& FileName, const QString& hash64k, bool isForcedSearchForSimilarFiles,
                       bool SkipDVDISO_Check) {
    LogLine("+TPlayList.AddFile");
    if (!SearchesFolderOf(FileName, isForcedSearchForSimilarFiles)) {
        const int r =
            AddEntry(FileName, true, hash64k, true, false, SkipDVDISO_Check, false, true, QString());
        LogLine("-TPlayList.AddFile(Exit: " + QString::number(r) + ")");
        return r;
    }
    const QString reference = FileNamePart(FileName);
    int result = -1;
    int openedIndex = -1;
    UpdateBegin();
    for (const QString& path : SimilarFolderFiles(FileName, isForcedSearchForSimilarFiles)) {
        result = AddEntry(path, true, hash64k, true, false, SkipDVDISO_Check, false, true, QString());
        if (FileNamePart(path) == reference)
            openedIndex = result;
    }
    UpdateEnd();
    // The opened file gets the mark only if nothing plays, so adding files does not disturb the
    // playing entry. If the file was not added, SetPlayPos ignores the -1.
    if (GetPlayPos() < 0)
        SetPlayPos(openedIndex);
    LogLine("-TPlayList.AddFile");
    return result;
}

// A folder walked ahead on a worker is taken as it is; else it is walked here, each subfolder named in
// the caption as it is looked in. A filter holds for the folder's own files only.
int TPlayList::AddFolder(const QString& Path, const QString& SLFilter) {
    TFolderAdding a;
    if (!SLFilter.isEmpty() && SLFilter != u"*.*" && SLFilter != u"*") {
        a.Filter = FoldCase(SLFilter);
        a.TopFolder = WithTrailingSlash(Path);
    }
    // A worker's walk is used up by one add: the second time the folder is walked afresh. It is
    // also passed over when a filter is given.
    if (TWalkedAhead* walked = WalkedAhead(Path); walked && !walked->Taken && a.Filter.isEmpty()) {
        walked->Taken = true;
        a.Files = walked->Walked.Files;
        return AddWalkedFolder(std::move(a), true);
    }
    a.Files = FolderWalk::Files(Path, [this](const QString& subfolder) {
        FHost->SetCaption(PlayListText::FormatText(FHost->MS("Caption.LookingIn"), FileNamePart(subfolder)),
                          true);
        FHost->SetOpenDialogCaption(PlayListText::FormatText(FHost->MS("Caption.LookingIn"), subfolder));
    });
    int first = -1;
    if (!a.Files.isEmpty()) {
        FHost->SetCaption(FHost->MS("Caption.AddingToPL"), true);
        FHost->SetOpenDialogCaption(FHost->MS("Caption.AddingToPL"));
        first = AddWalkedFolder(std::move(a), false);
    }
    FHost->SetCaption(QString(), false);
    return first;
}

void TPlayList::KeepWalkedFolder(const QString& folder, FolderWalk::TWalked walked) {
    // The key is the absolute path, so a relative and an absolute spelling of one folder meet in
    // WalkedAhead. The spelling given here is kept beside it.
    FWalkedAhead.insert(QFileInfo(folder).absoluteFilePath(), {folder, std::move(walked)});
}

// With a queue installed the add is handed over and may run later; without one it has run by the
// time this returns. Callers must not count on either.
void TPlayList::AddWhenListIn(std::function<void()> add, const QStringList& paths) {
    if (FAddQueue)
        FAddQueue(std::move(add), paths);
    else
        add();
}

int TPlayList::AddWalkedFolderInParts(const QString& folder) {
    // A pending list is finished first, because AddWalkedFolder does not start parts while others
    // are waiting. The flag is up for this one call, so later adds are not split by it.
    FinishListParts();
    FListInParts = true;
    const int first = AddFolder(folder, QString());
    FListInParts = false;
    return first;
}

// The pointer leads into FWalkedAhead, so do not keep it across a change to that table. Null means
// the folder was not walked ahead.
TPlayList::TWalkedAhead* TPlayList::WalkedAhead(const QString& folder) {
    const auto walked = FWalkedAhead.find(QFileInfo(folder).absoluteFilePath());
    return walked == FWalkedAhead.end() ? nullptr : &*walked;
}

// A folder walked ahead was checked for a disc on the worker; any other is checked here.
FolderWalk::TDiscFile TPlayList::DiscFileOf(const QString& folder) {
    if (const TWalkedAhead* walked = WalkedAhead(folder))
        return walked->Walked.Disc;
    qv::TLocalCaseFinder finder(folder);
    return FolderWalk::DiscFileIn(finder);
}

// A long folder added alone comes in parts, as a long list does (AddListPart).
int TPlayList::AddWalkedFolder(TFolderAdding a, bool mayComeInParts) {
    UpdateBegin();
    // Parts need a walk made ahead, a folder added alone, no other parts waiting and more files
    // than one part holds. Otherwise the whole folder goes in now.
    const bool inParts =
        mayComeInParts && FListInParts && !ListPartsPending() && a.Files.size() > kLinesPerPart;
    if (inParts)
        Entries.Reserve(Count() + a.Files.size());  // as a long list does
    AddFolderFiles(a, inParts ? kLinesPerPart : a.Files.size());
    UpdateEnd();
    FHost->GridRepaint();
    // Read before a is moved into the pending object. When parts follow, this covers the first
    // part alone and is -1 if that part gave no entry.
    const int first = a.First;
    if (a.Next < a.Files.size()) {
        LogLine("The rest of the folder is added in parts");
        FFolderAdding = std::make_unique<TFolderAdding>(std::move(a));
    }
    return first;
}

void TPlayList::AddFolderFiles(TFolderAdding& a, qsizetype count) {
    const qsizetype end = std::min(a.Files.size(), a.Next + std::max<qsizetype>(count, 1));
    for (; a.Next < end; ++a.Next) {
        const QString& path = a.Files[a.Next];
        // A file lies directly in the top folder if no slash follows the prefix. With the top
        // folder "/m/", "/m/a.avi" is held to the filter and "/m/x/b.avi" is not.
        const bool filtered =
            !a.Filter.isEmpty() && path.startsWith(a.TopFolder) && path.indexOf(u'/', a.TopFolder.size()) < 0;
        if (TakesFolderFile(path, filtered, a.Filter))
            AddFolderFile(path, a.First);
    }
}

bool TPlayList::TakesFolderFile(const QString& path, bool filtered, const QString& filter) const {
    // Under a filter the extension alone decides. The empty one is refused first, since any filter
    // text would contain it.
    if (filtered) {
        const QString ext = FileExtLower(path);
        return !ext.isEmpty() && filter.contains(ext);
    }
    const QV_FILETYPE t = GetFT(path, false);
    return t == FT_PLAYLIST || t == FT_VIDEO || t == FT_AUDIO || t == FT_PASS;
}

void TPlayList::AddFolderFile(const QString& path, int& first) {
    const int idx = AddEntry(path, true, QString(), true, false, false, false, true, QString());
    // Placing may move the new entry away from idx, so the first one is looked up again by its
    // path below.
    MoveFilesRegardingDPL(idx);
    if (idx >= 0 && first < 0) {
        first = GetEntryIndex(path, false);
        if (AddFolder_FirstIndex < 0)
            AddFolder_FirstIndex = first;
    }
}

// Answers for the first pending kind that has items, and 100 when nothing waits. Multiplying
// before dividing keeps whole numbers useful: 300 of 1200 gives 25, where 300 / 1200 would be 0.
int TPlayList::ListPartsPercent() const {
    if (FM3UAdding && !FM3UAdding->Lines.isEmpty())
        return int(FM3UAdding->Next * 100 / FM3UAdding->Lines.size());
    if (FQvpAdding && !FQvpAdding->Read.Items.isEmpty())
        return int(FQvpAdding->A.Next * 100 / FQvpAdding->Read.Items.size());
    if (FFolderAdding && !FFolderAdding->Files.isEmpty())
        return int(FFolderAdding->Next * 100 / FFolderAdding->Files.size());
    if (FPathsAdding && !FPathsAdding->Paths.isEmpty())
        return int(FPathsAdding->Next * 100 / FPathsAdding->Paths.size());
    return 100;
}

// The index is not used: the entry moved is the last one in the list.
void TPlayList::MoveTo(int, E_PlaylistMoveDirection moveDirection) {
    MoveLastTo(moveDirection);
}

int TPlayList::MoveLastTo(E_PlaylistMoveDirection moveDirection) {
    if (Entries.IsEmpty())
        return -1;
    const int last = Count() - 1;
    int target = last;
    // Within a batch FPlaceCount pushes each target one further. With entry 3 playing, the first
    // added entry goes to 4 and the next to 5; at the start of the list they go to 0 and 1. The
    // playing entry stands before a current-position target, so its index holds.
    if (moveDirection == MD_BEGIN)
        target = FPlaceCount;
    if (moveDirection == MD_CURRENT) {
        const int pos = GetPlayPos();
        target = (pos >= 0 ? pos : FHost->GridSelIndex()) + 1 + FPlaceCount;
    }
    target = std::clamp(target, 0, last);
    Entries.Move(last, target);
    // Inside a batch the next placed entry goes after this one, so an added list keeps its order.
    if (FUpdateBeginStarted)
        ++FPlaceCount;
    MarkChanged();
    FHost->GridRepaint();
    return target;
}

void TPlayList::MoveFilesRegardingDPL(int idx) {
    PlaceJustAdded(idx);
}

int TPlayList::PlaceJustAdded(int idx) {
    // Only an entry that was really appended is placed; AddList places the entries of its items itself.
    if (idx <= 0 || idx != Count() - 1 || LastAddEntryError == AEE_ALREADY_EXISTS || FAddListPlacing)
        return idx;
    if (DPLOnAdd == 2)
        return MoveLastTo(MD_BEGIN);
    if (DPLOnAdd == 0)
        return MoveLastTo(MD_CURRENT);
    return idx;
}

// ---- shuffle ----

void TPlayList::Shuffle() {
    // Switches the playing order only; the entries stay where they are. The generator is built for
    // the present count, with a drawn seed if a fixed one was set and 0 otherwise.
    isShuffleActivated = !isShuffleActivated;
    FHost->SetShuffleState(isShuffleActivated);
    if (isShuffleActivated) {
        FHost->Info(FHost->MS("OSD.Shuffle.On"));
        qvShuffle = std::make_unique<sfShuffle>(Count(), FSeed ? unsigned(FRandom()) : 0u);
    } else {
        FHost->Info(FHost->MS("OSD.Shuffle.Off"));
        qvShuffle.reset();
    }
}

// Unlike Shuffle this reorders the entries themselves. Their flags travel with them, so
// MarkedIndex finds the playing one again.
void TPlayList::VisualShuffle() {
    UpdateBegin();
    Entries.Shuffle(FRandom);
    UpdateEnd();
}

int TPlayList::GetRandomPlayPos(int EntriesCount, bool NextOrPrev, bool ClearHistory) {
    // The answer 0 also stands for shuffle being off or a list too short to shuffle, so callers
    // cannot tell it from a drawn position 0. A cleared history is applied before the draw.
    if (!isShuffleActivated || EntriesCount <= 1 || !qvShuffle)
        return 0;
    if (ClearHistory)
        qvShuffle->Change(EntriesCount);
    return NextOrPrev ? qvShuffle->Next(EntriesCount) : qvShuffle->Prev(EntriesCount);
}

// ---- sorting, reversing, selection ----

void TPlayList::SortBy(int (*compare)(const TPlayEntry*, const TPlayEntry*)) {
    // The comparers return a negative, zero or positive number. Only a negative one counts as
    // "before", so equal entries are not each placed before the other, as a sort requires.
    Entries.Sort([compare](const TPlayEntry* a, const TPlayEntry* b) { return compare(a, b) < 0; });
    MarkChanged();
}

void TPlayList::SortByTitle() {
    // A single entry without a title switches the whole list to file-name order, so titles and
    // file names are never mixed in one comparison.
    const bool untitled =
        std::any_of(Entries.begin(), Entries.end(), [](const auto& e) { return e->Title.isEmpty(); });
    if (untitled) {
        SortByFileName();
        return;
    }
    SortBy(CompareTitle);
}

void TPlayList::SortByFileName() {
    // The name of each entry is found once, not in every comparison.
    Entries.SortByKey([](const TPlayEntry* e) { return FileNameView(e->FileName); },
                      [](QStringView a, QStringView b) { return CompareDel0(a, b) < 0; });
    MarkChanged();
}

void TPlayList::SortByFullPath() {
    SortBy(CompareFullPath);
}

void TPlayList::Reverse() {
    if (Entries.IsEmpty())
        return;
    Entries.Reverse();
    MarkChanged();
}

// Each selected entry is flipped on its own, so a mixed selection stays mixed: skipped ones become
// playable and the others skipped.
void TPlayList::SetSkippedSelected() {
    for (const auto& e : Entries) {
        if (e->Selected)
            e->IsSkipped = !e->IsSkipped;
    }
    MarkChanged();
}

// Works on the selected entries while the panel is visible and on the playing one otherwise, so a
// selection that cannot be seen is not acted on.
void TPlayList::SearchFilesSelected() {
    FHost->ClearModifierState();
    QList<TPlayEntry*> targets;
    if (FHost->PlaylistPanelVisible()) {
        for (const auto& e : Entries) {
            if (e->Selected)
                targets.append(e.get());
        }
    } else {
        const int pos = GetPlayPos();
        if (pos >= 0)
            targets.append(Entries[pos]);
    }
    for (TPlayEntry* e : targets) {
        if (PlayListText::IsUrl(e->PathFileName)) {
            const QString scheme = FoldCase(QUrl(e->PathFileName).scheme());
            // Only web addresses go to the default handler.
            if (scheme == u"http" || scheme == u"https")
                FHost->OpenUrl(e->PathFileName);
            continue;
        }
        const QString path = TSystemHelper::ReturnFirstAvailablePath(e->PathFileName);
        // A file whose whole tree is gone (an unplugged disc) has nothing to show.
        if (path != u"/" && qv::LocalExists(path))
            FHost->ShowInFileManager(path);
    }
}

// ---- bookmarks ----

void TPlayList::DeleteBookMark(int EIndex, int BIndex) {
    TPlayEntry* e = GetEntryByIndex(EIndex);
    if (!e)
        return;
    e->DeleteBookMark(BIndex);
    MarkChanged();
    // The seek bar shows the marks of the playing entry, so an edit to another one does not
    // concern it.
    if (EIndex == GetPlayPos())
        RefreshBookmarksData();
}

void TPlayList::RefreshBookmarksData() {
    const int pos = GetPlayPos();
    if (pos < 0 || pos >= Count())
        return;
    // The old marks are cleared first, or those beyond a now shorter list would stay. At most the
    // first 100 bookmarks are shown.
    FHost->ClearSeekBarMarks();
    const TPlayEntry* e = Entries[pos];
    const int n = std::min<int>(int(e->Bookmarks.size()), 100);
    for (int i = 0; i < n; ++i)
        FHost->SetSeekBarMark(i, e->Bookmarks[i].Pos);
}

void TPlayList::SetCurrentBookmark() {
    const int pos = GetPlayPos();
    if (pos < 0 || pos >= Count() || FHost->LoadedFileName().isEmpty())
        return;
    const qint64 at = FHost->PlayerPos();
    const QString time = PosToStr(at);
    // FormatTags recognises this form, a time between "[ " and " ]", and does not take it for a
    // track title. The first eight characters keep hours, minutes and seconds; change the two
    // places together.
    Entries[pos]->AddTitledBookMark(at, "[ " + time.left(8) + " ]", QString(), false);
    FHost->Info(PlayListText::FormatText(FHost->MS("BookmarkMade"), time));
    MarkChanged();
    RefreshBookmarksData();
    FHost->GridRepaint();
}

int TPlayList::GetBookmarkIndexByPos(qint64 Pos) {
    if (Pos <= 0 || FHost->LoadedFileName().isEmpty() || Entries.IsEmpty())
        return -1;
    const TPlayEntry* e = GetPlayingEntry();
    if (!e)
        return -1;
    for (int i = 0; i < e->Bookmarks.size(); ++i) {
        const qint64 b = e->Bookmarks[i].Pos;
        // The window opens at Pos and runs forward: for Pos 60000 a bookmark at 60449 matches,
        // while 59999 and 60450 do not. The first match in list order is returned.
        if (b >= Pos && b < Pos + 450)
            return i;
    }
    return -1;
}

// ---- display titles ----

QString TPlayList::FormatTags(bool ForCaption, const QString& SuggestedArtist, const QString& SuggestedTitle,
                              TPlayEntry* CustomEnt) {
    // Without an entry passed in this goes through GetPlayingEntry and may thereby mark the first
    // entry as playing. The loaded file's name is used only if the list is empty.
    TPlayEntry* e = CustomEnt ? CustomEnt : GetPlayingEntry();
    if (!e)
        return FileNamePart(FHost->LoadedFileName());
    if (e->IsBD)
        return e->BDDirName;
    // Two settings decide apart from each other: Tags for texts in the list, CaptionFromTags for
    // the window caption. Each has its own format text below.
    if (!Settings().Tags && !ForCaption)
        return e->IsURL && !e->Title.isEmpty() ? e->Title : e->FileName;
    if (ForCaption && !Settings().CaptionFromTags)
        return e->FileName;
    QString text = ForCaption ? Settings().CaptionTagFmt : Settings().PlaylistTagFmt;
    // A radio entry shows its station name in place of the artist; a suggested artist overrides
    // both.
    QString artist = e->HasRadioInfo ? e->icyName : e->Artist;
    if (!SuggestedArtist.isEmpty())
        artist = SuggestedArtist;
    const QString title = SuggestedTitle.isEmpty() ? e->Title : SuggestedTitle;
    const QList<TTagsPossibleValues> values{{"A", artist},
                                            {"T", title},
                                            {"F", TSystemHelper::ExtractOnlyFilename(e->FileName)},
                                            {"P", PlayListText::FolderPart(e->PathFileName)},
                                            {"E", ExtensionAsWritten(e->FileName)}};
    const int mark = e->GetBookmarkPlayingIndex(!FHost->LoadedFileName().isEmpty(), FHost->GlobalPos());
    text = ParseIf(text, values);
    // A bookmark that is only its time ("[ 00:01:30 ]", as the user makes them) names no track: the song
    // keeps its own title.
    static const QRegularExpression onlyTime(QStringLiteral("^\\[ [0-9:]+ \\]$"));
    const QString track =
        mark >= 0 && mark < e->BookmarksCount ? e->Bookmarks[mark].TitleWithoutTime.trimmed() : QString();
    const bool namesTrack = !track.isEmpty() && !onlyTime.match(track).hasMatch();
    // In a file with sound alone, a bookmark can stand for a track: its title then replaces the
    // entry's own title, while the artist stays the entry's.
    if (!e->HasVideo && e->HasAudio && !e->HasRadioInfo && namesTrack) {
        text = ReplaceTag(text, "%A", artist.isEmpty() ? QStringLiteral("Unknown Artist") : artist);
        text = ReplaceTag(text, "%T", e->Bookmarks[mark].TitleWithoutTime);
    } else {
        if (artist.isEmpty() && title.isEmpty())
            return e->FileName;
        text = ReplaceTag(text, "%A", artist.isEmpty() ? QStringLiteral("Unknown Artist") : artist);
        text = ReplaceTag(text, "%T", title.isEmpty() ? QStringLiteral("Untitled") : title);
    }
    for (const TTagsPossibleValues& v : values.mid(2))
        text = ReplaceTag(text, "%" + v.Tag, v.Value);
    return text;
}
