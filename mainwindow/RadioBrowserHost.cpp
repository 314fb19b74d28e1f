/*
 * Lets the station browser reach the program through one interface: a call goes on to the form,
 * its player, its playlist or the global Core. The object also tracks the one browser window and a
 * little state about the last added station. An add runs in order: PlAddStation notes a mark and
 * the address, PlWhenListIn waits on that mark, and its callback records which stream stands for
 * which station, so that PlayingStation can give the station back. Calls that need the playlist,
 * the event router or the grid return a neutral value without it.
 */
#include "mainwindow/RadioBrowserHost.h"

#include <QColorDialog>
#include <QMessageBox>

#include "core/CmdC.h"
#include "core/QVCore.h"
#include "core/VirtualKeys.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "radio/formRadioStations.h"
#include "skin/SkinHost.h"

namespace qv {

TRadioBrowserHost::TRadioBrowserHost(TfrMain& form) : F(form) {}

// A window that closed earlier has freed itself and left the tracked pointer null, so the delete
// does nothing then. One still open must go here, because it was given a reference to this host.
TRadioBrowserHost::~TRadioBrowserHost() {
    delete FBrowser;
}

void TRadioBrowserHost::Open() {
    if (FBrowser) {
        FBrowser->raise();
        FBrowser->activateWindow();
        return;
    }
    auto* browser = new TfrmAddRadio(*this, &F);
    // Closing destroys the window, which sets the QPointer to null, so the next Open builds a new
    // window instead of raising a dead one.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowModality(Qt::WindowModal);
    FBrowser = browser;
    browser->show();
}

void TRadioBrowserHost::Close() {
    if (FBrowser)
        FBrowser->close();
}

TfrmAddRadio* TRadioBrowserHost::Browser() const {
    return FBrowser;
}

// The browser is window modal, so boxes it asks for take it as parent while it exists, to stay in
// front of it. The casts give both branches one type.
QWidget* TRadioBrowserHost::DialogParent() const {
    return FBrowser ? static_cast<QWidget*>(FBrowser) : static_cast<QWidget*>(&F);
}

TCorePrefs& TRadioBrowserHost::Prefs() {
    return *Core->Prefs();
}

TSettingsSnapshot& TRadioBrowserHost::Snapshot() {
    return F.st;
}

void TRadioBrowserHost::SettingsEdited() {
    F.UpdateSettings();
}

// The qv:: prefix is needed: a plain MS(key) would find this member first and call itself without
// end.
QString TRadioBrowserHost::MS(const QString& key) const {
    return qv::MS(key);
}

QString TRadioBrowserHost::PrefsDir() const {
    const QString dir = Core->GetPrefsDir();
    // Callers can append a file name directly: /a/prefs and /a/prefs/ both come out as /a/prefs/.
    return dir.endsWith('/') ? dir : dir + '/';
}

QString TRadioBrowserHost::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

// A station that answers with a network list is loaded under the stream address from that list. If
// the loaded name is that stream, the station's own address is returned, otherwise the loaded name
// as it is. The empty check keeps an idle player from matching a cleared FListStream.
QString TRadioBrowserHost::PlayingStation() const {
    const QString loaded = LoadedFileName();
    return !loaded.isEmpty() && loaded == FListStream ? FListStation : loaded;
}

TPlayerState TRadioBrowserHost::PlayerState() const {
    return F.Playback().GetPlayerState();
}

void TRadioBrowserHost::Cmd(int code) {
    Core->Cmd(code);
}

void TRadioBrowserHost::Pause() {
    F.Playback().Pause();
}

void TRadioBrowserHost::Play() {
    F.Playback().Play();
}

bool TRadioBrowserHost::RecordingRadio() const {
    return ::RecordRadioStatus;
}

bool TRadioBrowserHost::Muted() const {
    return F.Playback().MuteDown();
}

int TRadioBrowserHost::Volume() const {
    return F.Bars().Volume();
}

// Never below 100: a MAX_VOLUME of 50 gives 100, one of 200 gives 200.
int TRadioBrowserHost::VolumeMax() const {
    return std::max(F.st.MAX_VOLUME, 100);
}

void TRadioBrowserHost::SetVolume(int volume) {
    F.Bars().SetVolume(volume);
}

// -1 says there is no event router to ask, which keeps that case apart from a real 0 percent.
int TRadioBrowserHost::BufferingPercent() const {
    const TRendererEventRouter* events = F.Parts().Events;
    return events ? events->bassBufPg : -1;
}

QString TRadioBrowserHost::StreamTitle() const {
    if (!F.Player() || !F.Playback().IsRadio())
        return {};
    return F.Player()->Video->StreamTitle();
}

int TRadioBrowserHost::PlAddStation(const QString& url) {
    TPlayList* list = F.List().PlayListModel();
    if (!list)
        return -1;
    // Emptied first, so that PlFirstAddedStation cannot return a name left by an earlier add.
    list->rsGlobalFileName.clear();
    // Read before AddEntry, so that a network list this add asks for comes after the mark and
    // PlWhenListIn can wait for it.
    FAddMark = list->NetworkListsAsked();
    FAddedStation = url;
    const int index = list->AddEntry(url, true, QString(), true, false, false, false, true, QString());
    F.List().PlEdited();
    return index;
}

QString TRadioBrowserHost::PlFirstAddedStation() const {
    const TPlayList* list = F.List().PlayListModel();
    return list ? list->rsGlobalFileName : QString();
}

// Wraps the caller's Play. The station is copied at this moment, so a later add cannot change
// which station this wait stands for. The callback keeps this, so the host must still exist when
// it runs.
bool TRadioBrowserHost::PlWhenListIn(TNetListWait wait) {
    // The stream the list names is the station's: its row shows what the stream sends.
    wait.Play = [this, station = FAddedStation, play = std::move(wait.Play)](int first) {
        if (play)
            play(first);
        else
            PlPlayEntry(first);
        // Done after playing, because PlPlayEntry clears FListStream and the other order would
        // lose the link.
        const TPlayList* list = F.List().PlayListModel();
        if (const TPlayEntry* e = list ? list->GetEntryByIndex(first) : nullptr) {
            FListStream = e->PathFileName;
            FListStation = station;
        }
    };
    return Core && Core->PlayWhenListIn(FAddMark, std::move(wait));
}

int TRadioBrowserHost::PlEntryIndex(const QString& url) const {
    TPlayList* list = F.List().PlayListModel();
    return list ? list->GetEntryIndex(url, false) : -1;
}

void TRadioBrowserHost::PlPlayEntry(int index) {
    FListStream.clear();  // a station played by its own address
    F.List().PlPlayEntry(index);
}

bool TRadioBrowserHost::PlOpening() const {
    return F.List().PlBusy() || FOpeningInProgress;
}

// An index without an entry, or a missing playlist, counts as broken, so callers need no separate
// check.
bool TRadioBrowserHost::PlEntryBroken(int index) const {
    const TPlayList* list = F.List().PlayListModel();
    const TPlayEntry* e = list ? list->GetEntryByIndex(index) : nullptr;
    return !e || e->IsBroken;
}

int TRadioBrowserHost::PlCount() const {
    return F.List().PlCount();
}

QStringList TRadioBrowserHost::PlSelectedPaths() const {
    QStringList paths;
    if (F.ListView().Grid()) {
        for (const TPlayEntry* e : F.ListView().Grid()->GetSelectedItems())
            paths << e->PathFileName;
    }
    return paths;
}

void TRadioBrowserHost::ClearNewRadioInfo() {
    if (TRendererEventRouter* events = F.Parts().Events)
        events->NewRadioInfo = false;
}

bool TRadioBrowserHost::NewRadioInfo() const {
    const TRendererEventRouter* events = F.Parts().Events;
    return events && events->NewRadioInfo;
}

// Describes the entry at the play position, not the selected row. The braces pass the values by
// position, so their order must match TIcyInfo.
TIcyInfo TRadioBrowserHost::PlayingIcyInfo() const {
    TPlayList* list = F.List().PlayListModel();
    TPlayEntry* e = list ? list->GetEntryByIndex(list->GetPlayPos()) : nullptr;
    if (!e)
        return {};
    return {e->icyName, e->Info().icyGenre, e->Info().icyBitrate, e->Info().icyStreamKind};
}

int TRadioBrowserHost::CommandOfKey(int key, Qt::KeyboardModifiers modifiers) const {
    return Center ? Center->GetCommandID(KeyNameOf(key, modifiers)) : -1;
}

// Texts may carry station names or file names: they are shown as plain text, never as markup.
void TRadioBrowserHost::Message(const QString& text) {
    QMessageBox box(QMessageBox::Information, MS("Command.063"), text, QMessageBox::Ok, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TRadioBrowserHost::AskYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

QStringList TRadioBrowserHost::AskOpenFiles(const QString& title, const QString& folder,
                                            const QString& filter) {
    int filterIndex = 1;
    return F.Tools().AskOpenFiles(title, folder, filter, filterIndex);
}

QString TRadioBrowserHost::AskSaveFile(const QString& title, const QString& folder, const QString& name,
                                       const QString& filter) {
    return F.Tools().AskSaveFile(title, folder, name, filter);
}

QString TRadioBrowserHost::AskFolder(const QString& title, const QString& folder) {
    return F.Tools().AskFolder(title, folder);
}

// A cancelled dialog returns an invalid color; the caller's value is then left as it was and the
// result is false.
bool TRadioBrowserHost::AskColor(quint32& color) {
    const QColor chosen = QColorDialog::getColor(fromColorRef(color), DialogParent());
    if (!chosen.isValid())
        return false;
    color = toColorRef(chosen);
    return true;
}

}  // namespace qv
