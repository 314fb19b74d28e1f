/*
 * Connects the playlist to the rest of the program, mostly by passing calls on to the roles in
 * FRoles. Two things are kept here: the file types, cached from the preference document until
 * SettingsChanged, and the first added entry, noted between NoteFirstEntry and FirstEntryNoted.
 * Durations go to the per-file settings through a small adapter around the playlist entry.
 */
#include "core/CorePlayListHost.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "core/CoreHost.h"
#include "core/CorePrefs.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/QVXMLPrefs.h"
#include "playlist/PlayEntry.h"

namespace qv {

namespace {

// The per-file settings store knows entries only through this narrow view.
class TPlayEntryHash : public TMediaHashEntry {
public:
    // Keeps a reference, so it may live no longer than the entry; a hash set through it lands in
    // the entry itself.
    explicit TPlayEntryHash(TPlayEntry& entry) : FEntry(entry) {}
    QString FileName() const override { return FEntry.PathFileName; }
    QString Hash64k() const override { return FEntry.Hash64k; }
    void SetHash64k(const QString& hash) override { FEntry.Hash64k = hash; }
    bool IsBroken() const override { return FEntry.IsBroken; }

private:
    TPlayEntry& FEntry;
};

}  // namespace

TCorePlayListHost::TCorePlayListHost(TCorePrefs& prefs, const THostRoles& roles, TModelManager* models,
                                     QString prefsDir, TLangText lang)
    : FPrefs(prefs), FRoles(roles), FModels(models), FPrefsDir(std::move(prefsDir)), FLang(std::move(lang)) {}

QString TCorePlayListHost::MS(const QString& key) {
    return FLang ? FLang(key) : key;
}

void TCorePlayListHost::Info(const QString& text) {
    FRoles.Window.Info(text);
}

void TCorePlayListHost::ReadFileTypes() {
    // Set before looking, so that a store without a document is not examined again on every call;
    // SettingsChanged clears it.
    FFileTypesRead = true;
    FFileTypes.clear();
    // Only the XML store has a document. It is fetched at each reading, since LoadFromFile and
    // LoadDefaults replace the object that holds it.
    auto* xmlPrefs = dynamic_cast<TXMLCorePrefs*>(&FPrefs);
    FHasFileTypes = xmlPrefs && xmlPrefs->Store().Document().Root;
    if (!FHasFileTypes)
        return;
    TXMLTree& doc = xmlPrefs->Store().Document();
    TXMLNodeList nodes;
    // The path starts with the root's own tag, so a root "APP" gives "/APP/FileTypes". Without
    // "EXT" elements the list stays empty, yet FileTypes still returns it and not nullptr.
    doc.FindNodes("/" + doc.Root->Tag + "/FileTypes", "EXT", nodes);
    for (const TXMLNode* node : nodes)
        FFileTypes.append({node->Attr("id"), node->Attr("type"), node->Attr("desc")});
}

// The pointer leads to the member list, which the next reading after SettingsChanged clears and
// fills again.
const QList<TFileTypeDef>* TCorePlayListHost::FileTypes() {
    if (!FFileTypesRead)
        ReadFileTypes();
    return FHasFileTypes ? &FFileTypes : nullptr;
}

// ---- Player ----

QString TCorePlayListHost::LoadedFileName() {
    return FRoles.Playback.LoadedFileName();
}

qint64 TCorePlayListHost::PlayerPos() {
    return FRoles.Playback.Position();
}

qint64 TCorePlayListHost::GlobalPos() {
    return FRoles.Playback.SeekBarPosition();
}

void TCorePlayListHost::SubsLoadExternal(const QString& fileName) {
    FRoles.Playback.SubsLoadExternal(fileName);
}

QString TCorePlayListHost::FindRelatedVideoBySubs(const QString& subsFileName) {
    return FRoles.List.FindRelatedVideoBySubs(subsFileName);
}

// ---- Grid and main window ----

bool TCorePlayListHost::GridExists() {
    return FRoles.ListView.PlGridExists();
}

int TCorePlayListHost::GridSelIndex() {
    return FRoles.List.PlSelIndex();
}

void TCorePlayListHost::SetGridSelIndex(int index) {
    FRoles.List.PlSelect(index);
}

void TCorePlayListHost::GridClear() {
    FRoles.ListView.PlGridClear();
}

void TCorePlayListHost::GridRepaint() {
    FRoles.ListView.PlRepaint();
}

void TCorePlayListHost::GridRowsAppended() {
    FRoles.ListView.PlRowsAppended();
}

void TCorePlayListHost::RefreshPlaylistButtons() {
    FRoles.ListView.RefreshPlaylistButtons();
}

void TCorePlayListHost::SetCaption(const QString& text, bool /*progress*/) {
    FRoles.Window.SetCaption(text);
}

void TCorePlayListHost::SetOpenDialogCaption(const QString& text) {
    FRoles.Tools.SetOpenDialogCaption(text);
}

bool TCorePlayListHost::PlaylistPanelVisible() {
    return FRoles.Layout.PlayListVisible();
}

bool TCorePlayListHost::BringSchedulerUp() {
    return FRoles.Desktop.BringSchedulerUp();
}

void TCorePlayListHost::InitiateMissingFileCheck() {
    FRoles.List.StartMissingFileCheck();
}

void TCorePlayListHost::ClearModifierState() {
    FRoles.Window.ClsAltCtrlShift();
}

// The skin's shuffle button follows the model.
void TCorePlayListHost::SetShuffleState(bool on) {
    if (FModels)
        FModels->SetSInt32("PList.Shuffle", on ? 1 : 0);
}

void TCorePlayListHost::ClearSeekBarMarks() {
    FRoles.Playback.ClearSeekBarMarks();
}

void TCorePlayListHost::SetSeekBarMark(int index, qint64 pos) {
    FRoles.Playback.SetSeekBarMark(index, pos);
}

// ---- Shell ----

// File managers differ in how they select a file; opening its folder works everywhere.
void TCorePlayListHost::ShowInFileManager(const QString& path) {
    // A path that is not an existing folder gives its parent: the file "/m/a.mp3" opens "/m",
    // while the folder "/m" opens itself.
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // fromLocalFile() treats '#' and '?' as part of the name, where QUrl's parser would start a
    // fragment or a query.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TCorePlayListHost::OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

// ---- Per-file settings ----

void TCorePlayListHost::StoreDuration(TPlayEntry* entry, qint64 duration) {
    TMediaSettings* settings = FRoles.List.MediaSettings();
    if (!entry || !settings || !settings->HashWanted())
        return;
    TPlayEntryHash hashEntry(*entry);
    const TXMLNode* node = settings->GetOrCreateInfoFn(&hashEntry, QString());
    // The id of the stored record comes first; without a record the entry's hash serves, which the
    // call above may have set through the adapter.
    const QString key = node ? node->Attr("id") : entry->Hash64k;
    settings->UpdateDuration(duration, key);
}

void TCorePlayListHost::EntryAdded(int index) {
    // Only the first valid index counts: after NoteFirstEntry, calls with 12 and 13 leave 12.
    // FirstEntryNoted stops the noting but keeps the value.
    if (FNoting && FFirstEntry < 0 && index >= 0)
        FFirstEntry = index;
}

}  // namespace qv
