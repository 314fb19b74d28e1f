/*
 * Carries the questions and orders of the key handling to the main window, the player, the
 * playlist, the directory panel and the command center. Most methods are a single hand-over, and
 * many answer with a neutral value or do nothing while the player, the directory panel or the
 * command center is absent. The one state kept here is a timer that ends a speed play a while
 * after StopSpeedPlayAfter. RecomputeSpeedRate and FitWindowF6 do more: they turn the pointer's
 * place and the video's size into a speed and a window rectangle.
 */
#include "mainwindow/KeyHost.h"

#include "skin/TrackBars.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <cmath>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/ExpertKeys.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/VideoPanel.h"
#include "menus/SkinList.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "skin/BrandBorder.h"

namespace qv {

TKeyHost::TKeyHost(TfrMain& form) : F(form) {
    tmrFastSkip.setSingleShot(true);
    QObject::connect(&tmrFastSkip, &QTimer::timeout, &F, [this] {
        // The speed play may have ended by other means while the timer ran; then playback is left
        // alone.
        if (F.Playback().GetPlayerState() != psSpeedPlay)
            return;
        F.Playback().Play();
        // The argument is a target position, not a distance: playback resumes 50 ms before the
        // place reached. At position 30 the target is -20, which JumpBackward raises to 0.
        JumpBackward(F.Playback().Position() - 50);
    });
}

void TKeyHost::Info(const QString& text) {
    F.Info(text);
}

QString TKeyHost::LangText(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

int TKeyHost::SpeedPlayRate() const {
    return F.st.stSpeedPlayRate;
}

int TKeyHost::WheelMinZoom() const {
    return F.st.stWheelMinZoom;
}

int TKeyHost::WheelMaxZoom() const {
    return F.st.stWheelMaxZoom;
}

void TKeyHost::SetPrefText(const QString& key, const QString& value) {
    F.PlayerEnv().setPrefText(key, value);
}

// Goes straight to the window's command handler, whereas ProcessCommand goes through the command
// center and is dropped while there is none.
void TKeyHost::Cmd(int code) {
    F.onQvCommand(code);
}

void TKeyHost::ProcessCommand(int code) {
    if (Center)
        Center->ProcessCommand(code);
}

bool TKeyHost::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TKeyHost::HasPicture() const {
    return F.Player() && F.Player()->Video->HasLibrary() && F.Playback().HasVideo();
}

TPlayerState TKeyHost::PlayerState() const {
    return F.Playback().GetPlayerState();
}

qint64 TKeyHost::Position() const {
    return F.Playback().Position();
}

void TKeyHost::JumpForward(qint64 ms) {
    if (F.Player())
        F.Player()->Video->JumpForward(ms);
}

void TKeyHost::JumpBackward(qint64 ms) {
    if (F.Player())
        F.Player()->Video->JumpBackward(std::max<qint64>(ms, 0));
}

void TKeyHost::SpeedPlay() {
    // A stop still pending from an earlier speed play would otherwise cut this one short.
    tmrFastSkip.stop();
    F.Playback().SpeedPlay(true);
}

void TKeyHost::Play() {
    F.Playback().Play();
}

void TKeyHost::StopSpeedPlayAfter(int ticks) {
    // A tick is 100 ms, so 3 ticks give 300 ms. A negative count becomes 0 and fires on the next
    // turn of the event loop. A new call restarts the wait.
    tmrFastSkip.start(std::max(ticks, 0) * 100);
}

int TKeyHost::VolumePos() const {
    return F.Bars().Volume();
}

int TKeyHost::VolumeMax() const {
    // The range is at least 100, even if the setting is lower.
    return std::max(F.st.MAX_VOLUME, 100);
}

void TKeyHost::SetVolumePos(int pos) {
    F.Bars().SetVolume(pos);
}

int TKeyHost::Zoom() const {
    TGraphBuilder* table = F.Player() ? F.Player()->Video->Table() : nullptr;
    // The graph's functions are pointers that can be missing, so each is tested before its call. A
    // missing table, a failed call or a zoom of 0 or less reads as 100 percent.
    TVideoSetup setup{};
    if (!table || !table->Video_GetParams || table->Video_GetParams(&setup) < 0 || setup.x_zoom <= 0)
        return 100;
    // The renderer keeps a factor and the keys work in percent: 1.25 becomes 125. The horizontal
    // factor is enough, as SetZoom gives both directions the same value.
    return int(std::nearbyint(setup.x_zoom * 100));
}

void TKeyHost::SetZoom(int percent) {
    if (F.Player())
        F.Player()->Video->SetZoom(float(percent), float(percent));
}

QPoint TKeyHost::Pan() const {
    int x = 0, y = 0;
    if (F.Player())
        F.Player()->Video->GetPan(x, y);
    return {x, y};
}

void TKeyHost::SetPan(QPoint offsets) {
    if (F.Player())
        F.Player()->Video->SetPan(offsets.x(), offsets.y());
}

QSize TKeyHost::VideoPanelSize() const {
    return F.VideoPanel() ? F.VideoPanel()->size() : QSize();
}

void TKeyHost::GetBCS(int& b, int& c, int& s) const {
    // Read from the globals, so there is an answer without a player too; SetBCS, in contrast,
    // needs one.
    b = GlobalBri;
    c = GlobalCon;
    s = GlobalSat;
}

void TKeyHost::SetBCS(int b, int c, int s) {
    if (F.Player())
        F.Player()->SetBCS(b, c, s);
}

int TKeyHost::AudioDelay() const {
    return F.Player() ? F.Player()->Video->SoundCurrentDelay() : 0;
}

void TKeyHost::SetAudioDelay(int ms) {
    if (F.Player())
        F.Player()->Video->AudioChangeShift(ms);
}

int TKeyHost::SubtitleDelay() const {
    return F.Player() ? F.Player()->Video->SubsCurrentDelay() : 0;
}

void TKeyHost::ApplySubtitleDelay() {
    if (F.Player())
        F.Player()->Video->SetSubsPrefs();
}

int TKeyHost::RendererType() const {
    return F.st.stRendererType;
}

int TKeyHost::Angle(int axis) const {
    // Axis 0 is X, 1 is Y and any other value is Z.
    return axis == 0 ? F.st.stAngleX : axis == 1 ? F.st.stAngleY : F.st.stAngleZ;
}

void TKeyHost::SetAngles(int x, int y, int z) {
    // The settings take the angles first, so they are kept even when there is no player to turn
    // the picture.
    F.st.stAngleX = x;
    F.st.stAngleY = y;
    F.st.stAngleZ = z;
    if (F.Player())
        F.Player()->Video->VideoSetAngle(x, y, z);
}

QRect TKeyHost::WindowRect() const {
    // The geometry leaves out the window frame, as setGeometry does, so a rectangle read here and
    // given back to SetWindowRect does not shift the window.
    return F.geometry();
}

QRect TKeyHost::WorkArea() const {
    // Without any screen a 1024 x 768 area stands in, so callers get a usable rectangle.
    const QScreen* screen = F.screen() ? F.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TKeyHost::SetWindowRect(const QRect& r) {
    F.setGeometry(r);
}

bool TKeyHost::CaptionVisible() const {
    // isHidden asks about the bar itself; isVisible would also be false while the main window is
    // not shown.
    return F.CaptionBar() && !F.CaptionBar()->isHidden();
}

void TKeyHost::FitWindowF6() {
    const TPlayerState state = F.Playback().GetPlayerState();
    const QRect work = WorkArea();
    // With nothing playing or paused there is no picture to fit, so the window fills the work
    // area.
    if (state != psPlaying && state != psPaused && state != psSpeedPlay) {
        F.setGeometry(work);
        return;
    }
    // Full screen is left before anything is measured, so the sizes below are those of the normal
    // window.
    if (F.Layout().FullScreen())
        Cmd(QVC_WINDOW_FULLSCREEN);
    TGraphBuilder* table = F.Player() ? F.Player()->Video->Table() : nullptr;
    TVideoFormat format{};
    QSize video;
    if (table && table->Video_GetFormat && table->Video_GetFormat(&format) == WZR_S_OK)
        video = QSize(format.width, format.height);
    // No usable video size, from a missing table, a failed call or a zero side, also ends in the
    // work area.
    if (video.isEmpty()) {
        F.setGeometry(work);
        return;
    }
    // Run before the bars are added up, because it can change whether the control panel is shown.
    // A caption of 30 and a panel of 60 pixels then give 90.
    ProcessCommand(QVC_WINDOW_CONTROL_PANEL);
    int bars = 0;
    if (CaptionVisible())
        bars += F.CaptionBar()->height();
    if (F.ControlPanel() && !F.ControlPanel()->isHidden())
        bars += F.ControlPanel()->height();
    const QRect r = F6WindowRect(video, F.geometry(), VideoPanelSize().width(), bars, F.st.stF6Width,
                                 F.st.stGoWindow, work);
    F.setGeometry(r);
}

bool TKeyHost::PlayListVisible() const {
    return F.PlayListVisible();
}

bool TKeyHost::PlGridExists() const {
    return F.ListView().PlGridExists();
}

int TKeyHost::PlayListWidth() const {
    return F.PlayListWidth();
}

void TKeyHost::SetPlayListWidth(int width) {
    F.Layout().PlayListWidths().Set(width);
}

int TKeyHost::PlCount() const {
    return F.List().PlCount();
}

int TKeyHost::PlPlayPos() const {
    return F.List().PlPlayPos();
}

int TKeyHost::PlSelIndex() const {
    return F.List().PlSelIndex();
}

void TKeyHost::PlSelect(int index) {
    F.List().PlSelect(index);
}

void TKeyHost::PlPlayEntry(int index) {
    F.List().PlPlayEntry(index);
}

void TKeyHost::PlSwapEntries(int a, int b) {
    F.PlayList().SwapEntries(a, b);
    // The swap is made in the list itself, so the grid has to be repainted to show the new order.
    F.ListView().PlRepaint();
}

bool TKeyHost::DirBuilt() const {
    return F.Radio().AdvDirHost().Built();
}

int TKeyHost::DirFileCount() const {
    // DirBuilt is asked before the panel's contents are touched, here and in the methods below.
    // While it is not built there are 0 files and the index is -1.
    return DirBuilt() ? int(F.Radio().AdvDirHost().Dir().Files().size()) : 0;
}

int TKeyHost::DirFileIndex() const {
    return DirBuilt() ? F.Radio().AdvDirHost().Dir().SelIndex() : -1;
}

void TKeyHost::DirPlayFile(int index) {
    if (DirBuilt())
        F.Radio().AdvDirHost().PlayFile(F.Radio().AdvDirHost().Dir().PathOf(index));
}

int TKeyHost::DirFolderWidth() const {
    return DirBuilt() ? F.Radio().AdvDirHost().Panel()->FolderPaneWidth() : 0;
}

void TKeyHost::SetDirFolderWidth(int width) {
    if (DirBuilt())
        F.Radio().AdvDirHost().Panel()->SetFolderPaneWidth(width);
}

bool TKeyHost::CommandsReady() const {
    return Center != nullptr;
}

int TKeyHost::GetCommandID(const QString& keyName) const {
    // -1 means no command; TKeyInput takes 0 and up as a binding.
    return Center ? Center->GetCommandID(keyName) : -1;
}

void TKeyHost::ProcessKey(const QString& keyName) {
    if (Center)
        Center->ProcessKey(keyName);
}

void TKeyHost::ReloadSkin() {
    if (Core)
        Core->ReloadSkin();
}

void TKeyHost::ReloadLang() {
    if (!Core)
        return;
    Core->ReloadLang();
    // The skin comes second, so that it is loaded with the new language in place.
    Core->ReloadSkin();
}

QStringList TKeyHost::SkinList(int& current) const {
    const TSkinList list = Skins(F.PlayerEnv().programDir() + "/Skins/", F.st.stSkin);
    current = list.SkinItemIndex;
    return list.SkinL;
}

TDirPanelKeys* TKeyHost::DirPanel() {
    return F.Radio().AdvDirHost().Keys();
}

bool TKeyHost::PlayGridKeyDown() {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    QKeyEvent* key = F.KeyRoad().CurrentEvent();
    // The panel gets the key only when the focus is on the grid itself and a key event is being
    // handled; the order of the tests keeps its handler from running otherwise.
    return panel && key && F.ListView().Grid() && QApplication::focusWidget() == F.ListView().Grid() &&
           panel->PlayGridKeyDown(key);
}

qint64 TKeyHost::BookMark(int index) const {
    return F.Bars().PositionBar()->GetBookMark(index);
}

bool TKeyHost::PositionBarEnabled() const {
    return F.Bars().PositionBar()->isEnabled();
}

void TKeyHost::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

void TKeyHost::LoadExpertSettings() {
    if (Core && Core->Prefs())
        LoadExpertHotKeyST(F.st, *Core->Prefs(),
                           [this](const QString& key) { return F.PlayerEnv().lang(key); });
}

// The speed follows the pointer across the video: from normal speed at the window's left edge to the
// top of the range at the video's right edge, a narrower range with Ctrl and a wider one with Alt.
void TKeyHost::RecomputeSpeedRate() {
    // The panel's width is the divisor below, so a width of 0 has to end here.
    if (F.Playback().GetPlayerState() != psSpeedPlay || !F.VideoPanel() || F.VideoPanel()->width() <= 0)
        return;
    // Asks for the keys held at this moment, because the call can come from the press or the
    // release of Ctrl or Alt itself.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    // Ctrl wins when both are held.
    const int k = mods & Qt::ControlModifier ? 70 : mods & Qt::AltModifier ? 990 : F.st.MaxSpeedMiddle;
    // A rate of 10 is normal speed. On a panel 1000 wide with k at 70, the pointer 500 pixels in
    // gives 35 + 10 = 45, or x4.5, and at 1000 pixels 80, or x8.
    const int dx = QCursor::pos().x() - F.x();
    const int rate = int(std::nearbyint(double(dx) * k / F.VideoPanel()->width())) + 10;
    // Left of the window the sum can fall below zero: -200 pixels with k at 310 gives -62 + 10 =
    // -52, which is raised to 1. The upper bound grows with k, so the chosen range is reached in
    // full.
    F.PlayerEnv().setPrefText("Video.SpeedPlayRate",
                              QString::number(std::clamp(rate, 1, std::max(kMaxSpeedRate, k + 10))));
    // Speed play is started again after the rate is stored, so that it runs at the new one.
    F.Playback().SpeedPlay(true);
}

QWidget& TKeyHost::Widget() {
    return F;
}

QWidget* TKeyHost::SearchBox() const {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    return panel ? panel->edtSearch : nullptr;
}

bool TKeyHost::Searching() const {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    return panel && panel->Searching();
}

void TKeyHost::SetMonitoringUrls(bool on) {
    F.Timers().Settings.MonitoringUrls = on;
}

}  // namespace qv
