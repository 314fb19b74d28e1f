/*
 * Names and starts the recordings of streams and makes the radio browser, the radio folder and the
 * directory panel through the window when they are first asked for. An opened stream arrives at
 * StreamOpened, which sends the window the record command at once or by way of a timer.
 * RadioRecStart builds the file name and hands it to the player's video. The recording switch is
 * separate state: starting or stopping here does not change it, SetRadioRecordDown does.
 */
#include "mainwindow/MainRadio.h"

#include <QDateTime>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "mainwindow/RadioRecording.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayList.h"
#include "radio/RadioFormats.h"
#include "skin/HoverButtons.h"

namespace qv {

TMainRadio::TMainRadio(TRadioWindow& window, TRoles roles) : Window(window), Roles(roles) {
    FSplitRecord.setInterval(1000);
    FSplitRecord.setSingleShot(true);
    QObject::connect(&FSplitRecord, &QTimer::timeout, [this] { Window.Command(QVC_FILE_RADIO_RECSTART); });
}

TMainRadio::~TMainRadio() = default;

// ---- Recording

bool TMainRadio::RadioIsShoutcast() const {
    TPlayer* player = Roles.Playback.Player();
    return player && player->Video->RadioIsShoutcast();
}

QString TMainRadio::RecordName(const QString& st, const QString& ext) const {
    const TSettingsSnapshot& s = Roles.Settings.Snapshot();
    TRecordNameInput in;
    in.SavePath = s.stRrSavePath;
    in.PrefsDir = s.stGetPrefsDir;
    in.Template = s.stRrFNTemplate;
    in.SplitStream = s.stCodecs_QVBB_RecSS;
    // Without a playlist, or with no entry at the play position, PlayPosTitle stays as it was made
    // and the name comes from the other inputs.
    if (TPlayList* list = Roles.List.PlayListModel()) {
        if (const TPlayEntry* e = list->GetEntryByIndex(list->GetPlayPos()))
            in.PlayPosTitle = e->Title;
    }
    in.Now = QDateTime::currentDateTime();
    const QString name = GetNameRecord(st, ext, in);
    Log("Rec name: " + name);
    return name;
}

void TMainRadio::RadioRecStart() {
    TPlayer* player = Roles.Playback.Player();
    if (!player)
        return;
    TPlayEntry* e = nullptr;
    TPlayList* list = Roles.List.PlayListModel();
    // The entry only supplies the stream kind. With no file loaded or no entry, CheckMimeToString
    // gets an empty string and the recording starts all the same.
    if (list && !Roles.Playback.LoadedFileName().isEmpty())
        e = list->GetEntryByIndex(list->GetPlayPos());
    player->Video->RadioRecStart(RecordName(player->Video->POssibleNewTitle(),
                                            CheckMimeToString(e ? e->Info().icyStreamKind : QString())));
}

void TMainRadio::RadioRecStop() {
    if (TPlayer* player = Roles.Playback.Player())
        player->Video->RadioRecStop();
}

void TMainRadio::SetRadioRecordDown(bool down) {
    // Set before the button is looked up: RadioRecordDown answers from this flag, so it holds even
    // when the skin has no record button.
    FRecordDown = down;
    if (THoverButton* button = HoverButtons[hiRadioRecord])
        button->SetDown(down);
}

void TMainRadio::StreamOpened() {
    const TSettingsSnapshot& s = Roles.Settings.Snapshot();
    if (!s.stRrAutoRec || !Roles.Playback.LoadedFileName().contains("://"))
        return;
    // Starting a running timer begins its second anew, so two streams opened within a second give
    // one command, a second after the later one.
    if (s.stCodecs_QVBB_RecSS)
        FSplitRecord.start();
    else
        Window.Command(QVC_FILE_RADIO_RECSTART);
}

// ---- The radio browser, the radio folder and the directory panel

TRadioBrowserHost& TMainRadio::RadioBrowser() {
    if (!FBrowser)
        FBrowser = Window.MakeBrowserHost();
    return *FBrowser;
}

void TMainRadio::OpenRadioBrowser() {
    RadioBrowser().Open();
}

void TMainRadio::CloseBrowser() {
    if (FBrowser)
        FBrowser->Close();
}

TMainRadioFolderHost& TMainRadio::FolderHost() {
    if (!FFolder)
        FFolder = Window.MakeFolderHost();
    return *FFolder;
}

TRadioFolder* TMainRadio::RadioFolder() const {
    return FFolder ? &FFolder->Radio() : nullptr;
}

void TMainRadio::RadioOnOff(bool onRadio) {
    // Makes the folder's side even when radio is being switched off; after that RadioFolder no
    // longer answers null.
    FolderHost().RadioOnOff(onRadio);
}

TMainAdvDirHost& TMainRadio::AdvDirHost() {
    if (!FAdvDir)
        FAdvDir = Window.MakeAdvDirHost();
    return *FAdvDir;
}

bool TMainRadio::AdvDirTakesPath(const QString& path) {
    TMainAdvDirHost& dir = AdvDirHost();
    if (!dir.Dir().AdvDir() || !dir.Built())
        return false;
    // The station test comes first: only a path that is no new station switches the panel, and
    // false then leaves the path to the caller.
    if (FolderHost().Radio().NewUrl(path)) {
        // The station dialog opens after the command line is done with, not inside its handling.
        if (Center)
            Center->PostCommand(QVC_FILE_OPEN_URL);
        return true;
    }
    dir.Dir().ChangePL_DIR(true);
    return false;
}

void TMainRadio::AdvDirStart() {
    AdvDirHost().StartUp();
}

void TMainRadio::Finalize() {
    if (FAdvDir)
        FAdvDir->Close();
}

}  // namespace qv
