#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlaybackDialogs.h"

#include <QApplication>
#include <QStorageInfo>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdExec.h"
#include "core/DiscDrives.h"
#include "core/ExpertKeys.h"
#include "core/QVCore.h"
#include "foundation/FileNameBytes.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/formZakladki.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "skin/HoverButtons.h"
#include "skin/OptiBuilder.h"
#include "skin/SkinSetter.h"

namespace qv {

TPopupTarget PopupTargetOf(QWidget* underCursor, const TPopupAreas& areas) {
    TPopupTarget target;
    for (QWidget* w = underCursor; w && w != areas.Window; w = w->parentWidget()) {
        if (w == areas.PlayListBottom) {
            target.Kind = TPopupTarget::PlayListBottom;
            return target;
        }
        if (w == areas.PlayListPanel) {
            target.Kind = TPopupTarget::PlayListArea;
            return target;
        }
        if (auto* button = qobject_cast<THoverButton*>(w)) {
            target.Kind = TPopupTarget::Control;
            target.IsHoverButton = true;
            target.ButtonCommand = button->Command;
            return target;
        }
        if (auto* control = qobject_cast<TOptiControl*>(w)) {
            target.Kind = TPopupTarget::Control;
            target.Hint = control->Hint();
            return target;
        }
    }
    // A plain part of the window (the video, a panel's background): a control without a hint.
    if (underCursor)
        target.Kind = TPopupTarget::Control;
    return target;
}

// ---------------------------------------------------------------------------------------------
// The playback facade

int TMainMenuPlayer::GetAudioStreamsCount() {
    return V.GetAudioStreamsCount();
}
int TMainMenuPlayer::GetAudioStreamIndex() {
    return V.GetAudioStreamIndex();
}
QString TMainMenuPlayer::GetAudioStreamName(int idx) {
    return V.GetAudioStreamName(idx);
}
int TMainMenuPlayer::GetSubsStreamsCount() {
    return V.GetSubsStreamsCount();
}
int TMainMenuPlayer::GetSubsStreamIndex() {
    return V.GetSubsStreamIndex();
}
TSubsStreamName TMainMenuPlayer::GetSubsStreamName(int idx) {
    TSubsStreamName s;
    bool ass = false;
    s.Name = V.GetSubsStreamName(idx, false, s.Type, ass);
    return s;
}
int TMainMenuPlayer::GetSubsStreamsCount2() {
    return V.GetSubsStreamsCount2();
}
int TMainMenuPlayer::GetSubsStreamIndex2() {
    return V.GetSubsStreamIndex2();
}
TSubsStreamName TMainMenuPlayer::GetSubsStreamName2(int idx) {
    TSubsStreamName s;
    bool ass = false;
    s.Name = V.GetSubsStreamName2(idx, false, s.Type, ass);
    return s;
}
bool TMainMenuPlayer::SubsHasExternalVobSub() {
    return V.SubsHasExternalVobSub();
}
void TMainMenuPlayer::SetSubsStream(int idx) {
    V.SetSubsStream(idx, V.GetSubsStreamsCount());
}
void TMainMenuPlayer::SetSubsStream2(int idx) {
    V.SetSubsStream2(idx, V.GetSubsStreamsCount2());
}
// The filter list counts the filters the renderer skips elsewhere, as the property call does.
int TMainMenuPlayer::GetFiltersCount() {
    return V.GetFiltersCount(true);
}
QString TMainMenuPlayer::GetFilterName(int idx) {
    return V.GetFilterName(idx, true);
}
bool TMainMenuPlayer::FilterHasPropertyPage(int idx) {
    return V.FilterHasPropertyPage(idx, true);
}
int TMainMenuPlayer::FiltersSubProps_GetCount(int filter) {
    return V.FiltersSubProps_GetCount(filter);
}
TFilterStream TMainMenuPlayer::FiltersSubProps_GetName(int filter, int stream) {
    TFilterStream s;
    V.FiltersSubProps_GetName(filter, stream, s.Name, s.Group, s.State);
    return s;
}
int TMainMenuPlayer::DvdGetTitlesCount() {
    return V.DvdGetTitlesCount();
}
int TMainMenuPlayer::DvdGetChaptersCount(int title) {
    return V.DvdGetChaptersCount(title);
}
int TMainMenuPlayer::DvdSelectedChapter(TNavType kind) {
    return V.DvdSelectedChapter(kind);
}
QString TMainMenuPlayer::DvdGetChapterName(int chapter, int title) {
    return V.DvdGetChapterName(chapter, title);
}
QString TMainMenuPlayer::BDGetPlaylistName(int idx) {
    return V.BDGetPlaylistName(idx);
}
void TMainMenuPlayer::DvdGetAngles(int& count, int& current) {
    V.DvdGetAngles(count, current);
}
QString TMainMenuPlayer::DvdGetAngleName(int idx) {
    return V.DvdGetAngleName(idx);
}
double TMainMenuPlayer::GetPlaybackRate() {
    return V.GetPlaybackRate();
}
void TMainMenuPlayer::SwitchAudioStream(int idx) {
    V.SwitchAudioStream(idx);
}
void TMainMenuPlayer::SwitchSubsStream(int idx) {
    V.SwitchSubsStream(idx);
}
void TMainMenuPlayer::SwitchSubs2Stream(int idx) {
    V.SwitchSubs2Stream(idx);
}
void TMainMenuPlayer::FiltersShowProps(int filter) {
    V.FiltersShowProps(filter);
}
void TMainMenuPlayer::SwitchSubProps(int stream, int filter) {
    V.SwitchSubProps(stream, filter);
}
void TMainMenuPlayer::SwitchPlaybackSpeed(int tenths) {
    V.SwitchPlaybackSpeed(tenths);
}
void TMainMenuPlayer::SwitchBDPL(int value) {
    V.SwitchBDPL(value);
}
void TMainMenuPlayer::SwitchToBDPL(int playlist) {
    V.SwitchToBDPL(playlist);
}
void TMainMenuPlayer::SwitchToChapter(int chapter, int title) {
    V.SwitchToChapter(chapter, title);
}
void TMainMenuPlayer::SwitchToAngle(int angle) {
    V.SwitchToAngle(angle);
}
void TMainMenuPlayer::SetNormalizeMethod(int method) {
    TAudioSetupVelko prms = V.SoundGetParams();
    prms.normalize_method = method;
    V.SoundSetPrms(prms);
}

// ---------------------------------------------------------------------------------------------
// The window

TMainMenuHost::TMainMenuHost(TfrMain& form) : F(form), FQuick(form) {}

TMainMenuHost::~TMainMenuHost() = default;

TCorePrefs& TMainMenuHost::Prefs() {
    return *Core->Prefs();
}
TSettingsSnapshot& TMainMenuHost::Snapshot() {
    return F.st;
}
QString TMainMenuHost::Lang(const QString& key) {
    return F.PlayerEnv().lang(key);
}
QString TMainMenuHost::CommandKey(int code) {
    return Center ? Center->GetCommandKey(code) : QString();
}
bool TMainMenuHost::IsCMDActive(int code) {
    return qv::IsCMDActive(code);
}
void TMainMenuHost::Log(const QString& line) {
    F.PlayerEnv().log(line);
}
void TMainMenuHost::PostCommand(int code) {
    F.PostCommand(code);
}
void TMainMenuHost::Cmd(int code) {
    F.onQvCommand(code);
}
void TMainMenuHost::Info(const QString& text) {
    F.Info(text);
}
QString TMainMenuHost::PrefsDir() {
    return F.PlayerEnv().prefsDir();
}
QString TMainMenuHost::ProgramDir() {
    return F.PlayerEnv().programDir();
}

bool TMainMenuHost::TrayMode() {
    return !F.isVisible() || F.isMinimized();
}
bool TMainMenuHost::PlayListVisible() {
    return F.PlayListVisible();
}
TPopupTarget TMainMenuHost::Target(QWidget* underCursor) {
    TPopupAreas areas;
    areas.PlayListPanel = F.pnPlayList;
    areas.PlayListBottom = F.pnPlayListBottom;
    areas.Window = &F;
    return PopupTargetOf(underCursor, areas);
}
QString TMainMenuHost::LoadedFileName() {
    return F.Playback().LoadedFileName();
}
bool TMainMenuHost::HasVideo() {
    return F.Playback().HasVideo();
}
TPlayerState TMainMenuHost::PlayerState() {
    return F.Playback().GetPlayerState();
}
int TMainMenuHost::MediaGeneration() {
    return F.Playback().MediaGeneration();
}
TMenuPlayer* TMainMenuHost::Player() {
    TPlayer* player = F.Player();
    if (!player || !player->Video || !player->Video->HasLibrary())
        return nullptr;
    if (!FPlayer || !FPlayer->Wraps(*player->Video))
        FPlayer = std::make_unique<TMainMenuPlayer>(*player->Video);
    return FPlayer.get();
}
QList<TMenuDrive> TMainMenuHost::Drives() {
    QList<TMenuDrive> drives;
    for (const QString& path : OpticalDrives()) {
        const QStorageInfo volume(path);
        drives << TMenuDrive{path, volume.isValid() ? volume.displayName() : QString()};
    }
    return drives;
}
QList<TMenuDevice> TMainMenuHost::SoundDevices() {
    QList<TMenuDevice> devices;
    if (TPlayer* player = F.Player(); player && player->Video) {
        for (const TSoundDevice& d : player->Video->SoundDevices())
            devices << TMenuDevice{d.Name, d.Description};
    }
    if (devices.isEmpty())
        devices << TMenuDevice{QStringLiteral("auto"), QString()};
    return devices;
}
QImage TMainMenuHost::SkinImage(const QString& id) {
    return F.FSkinSetter ? F.FSkinSetter->GetImage(id) : QImage();
}

int TMainMenuHost::PlCount() {
    return F.List().PlCount();
}
int TMainMenuHost::PlSelIndex() {
    return F.List().PlSelIndex();
}
int TMainMenuHost::PlPlayPos() {
    return F.List().PlPlayPos();
}
std::optional<TMenuEntry> TMainMenuHost::PlayingEntry() {
    const TPlayEntry* e = F.Playback().LoadedFileName().isEmpty() ? nullptr : F.List().PlayingEntry();
    if (!e)
        return std::nullopt;
    TMenuEntry entry;
    entry.IsDVD = e->IsDVD;
    entry.IsBD = e->IsBD;
    entry.IsDVD_ISO = e->IsDVD_ISO;
    const qint64 pos = F.Playback().Position();
    for (int i = 0; i < e->Bookmarks.size(); ++i) {
        entry.BookmarkTitles << e->Bookmarks[i].Title;
        if (e->Bookmarks[i].Pos <= pos)
            entry.BookmarkPlayingIndex = i;
    }
    return entry;
}
bool TMainMenuHost::PlEntryBroken(int index) {
    return index >= 0 && index < F.List().PlCount() && F.PlayList().Entries[index]->IsBroken;
}
bool TMainMenuHost::PlDeleteEntry(int index) {
    if (F.List().PlBusy() || index < 0 || index >= F.List().PlCount())
        return false;
    F.PlayList().DeleteEntry(index);
    return true;
}
void TMainMenuHost::PlRepaint() {
    F.ListView().PlRepaint();
}
void TMainMenuHost::SavePlayList() {
    if (Core)
        Core->SavePlayList();
}
bool TMainMenuHost::PlLoadFile(const QString& qvpFile) {
    // A file being opened keeps its playlist: loading another now would merge the two.
    if (F.List().PlBusy())
        return false;
    if (!qv::LocalIsFile(qvpFile))
        return false;
    F.List().PlClear();
    // As a list opened: a long one is read on a worker first and comes in parts.
    TfrMain& main = F;
    main.PlayList().AddWhenListIn([&main, qvpFile] { main.List().PlAddList({qvpFile}); }, {qvpFile});
    return true;
}
void TMainMenuHost::PlSetCurrentBookmark() {
    F.ListView().PlSetCurrentBookmark();
}
qint64 TMainMenuHost::BookmarkPosition(int index) {
    const TPlayEntry* e = F.List().PlayingEntry();
    return e && index >= 0 && index < e->Bookmarks.size() ? e->Bookmarks[index].Pos : 0;
}

qint64 TMainMenuHost::Position() {
    return F.Playback().Position();
}
void TMainMenuHost::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}
void TMainMenuHost::Pause() {
    F.Playback().Pause();
}
void TMainMenuHost::ReloadMedia() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->ReloadMedia();
}
TVideoGeometry TMainMenuHost::Geometry() {
    TVideoGeometry g;
    if (const TVideoPropsModel* model = F.Playback().VideoModel()) {
        g.Ofs = QPointF(model->Ofs);
        g.Zoom = QPointF(model->Zoom);
    }
    return g;
}
void TMainMenuHost::SetGeometry(const TVideoGeometry& geometry) {
    TVideoPropsModel* model = F.Playback().VideoModel();
    if (!model)
        return;
    model->Ofs = geometry.Ofs.toPoint();
    model->SetZoom(geometry.Zoom.toPoint());
    model->GeometryChanged();
}
void TMainMenuHost::OSDTick() {
    if (TPlayer* player = F.Player(); player && player->Video)
        player->Video->UpdateMessage();
}
QStringList TMainMenuHost::MediaHistory() {
    return F.MH().Items();
}
QStringList TMainMenuHost::ReloadMediaHistory() {
    F.MH().LoadMH();
    return F.MH().Items();
}
void TMainMenuHost::MHPlaySel(int index) {
    F.List().MHPlaySel(index);
}

void TMainMenuHost::UpdateSettings() {
    F.UpdateSettings();
}
void TMainMenuHost::SetVolume(bool showInfo) {
    F.Bars().ApplyVolume(showInfo);
}
void TMainMenuHost::ShowPlayingState() {
    F.Buttons().ApplyMirrors(TPlayAction::PlayLoaded);
}
void TMainMenuHost::SetSchedulerModel(int value) {
    F.Buttons().SetModel(QStringLiteral("Application.Scheduler"), value);
}
void TMainMenuHost::StartPowerOffTimer() {
    F.Desktop().StartPowerOffTimer();
}
// The favourites window open now (it is modal: at most one) reads the file just chosen.
void TMainMenuHost::LoadFavorite() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* favorites = qobject_cast<TfrmZakladki*>(window); favorites && favorites->isVisible())
            favorites->LoadFavorite();
    }
}

void TMainMenuHost::RefreshCaption() {
    F.SetCaption(QString());
}
void TMainMenuHost::LoadCover() {
    F.Visual().RefreshIdlePicture();
}
void TMainMenuHost::LoadExpertHotKeys() {
    if (Core && Core->Prefs())
        LoadExpertHotKeyST(F.st, *Core->Prefs(),
                           [this](const QString& key) { return F.PlayerEnv().lang(key); });
}
void TMainMenuHost::PlayListAddFiles() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListAddFiles();
}
void TMainMenuHost::UpdateOnTopState(int mode) {
    F.st.stOnTopIdx = mode;
    Prefs().WriteInteger(QStringLiteral("Video.OnTop.Index"), mode);
    F.Timers().Settings.OnTopIdx = mode;
    // The interface tick keeps the state of modes 1 to 3 from now on.
    F.Layout().RefreshStayOnTopUsingCurrentState();
}
void TMainMenuHost::ReloadSkin() {
    if (Core)
        Core->ReloadSkin();
}
void TMainMenuHost::SkinChosen(bool newVideoSkin) {
    if (newVideoSkin && F.ListView().Grid())
        F.ListView().Grid()->NewFont();
}
void TMainMenuHost::ApplyMinTimeLine(bool on) {
    F.Timers().Settings.MinTL = on;
    F.UpdateSettings();
}

TvirtAdvDir* TMainMenuHost::AdvDir() {
    return &F.Radio().AdvDirHost().Dir();
}

void TMainMenuHost::ShowAdvDirSettings() {
    F.Radio().AdvDirHost().ShowSettings();
}

void TMainMenuHost::RefreshAdvDir() {
    F.Radio().AdvDirHost().Refresh();
}

void TMainMenuHost::ShowAutoSeek() {
    F.Tools().Dialogs().AutoSeek();
}

QWidget& TMainMenuHost::Widget() {
    return F;
}

QWidget* TMainMenuHost::VideoArea() const {
    return F.pnVideo;
}

QWidget* TMainMenuHost::PlayListArea() const {
    return F.pnPlayList;
}

QWidget* TMainMenuHost::PlayListBottom() const {
    return F.pnPlayListBottom;
}

QWidget* TMainMenuHost::FolderViewArea() const {
    TMainAdvDirHost* dir = F.Radio().AdvDirIfMade();
    return dir && dir->Dir().AdvDir() ? dir->Panel() : nullptr;
}

bool TMainMenuHost::BookmarksShown() const {
    return F.ListView().Grid() && F.ListView().Grid()->FShowBookmarks;
}

}  // namespace qv
