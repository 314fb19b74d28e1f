/*
 * Builds the window caption from what plays and decides whether a message is drawn over the
 * picture or stands in the caption as a notice. Caption changes pass through SetCaption, which may
 * keep a standing notice, and then ShowCaption, which gathers the input, composes, caps the length
 * and paints through the window interface. ShowInfo picks the road for a message and ShowNotice
 * starts a notice together with the timer that ends it. The notice text, its age and the last
 * caption are the state these methods share. The rest answers the skin: its text templates, and
 * the settings and routing of the on-screen display.
 */
#include "mainwindow/MainMessages.h"

#include <QFileInfo>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/SettingsSnapshot.h"
#include "core/SysText.h"
#include "core/TickPace.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/VideoPanel.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "skin/SkinState.h"

namespace qv {

TMainMessages::TMainMessages(TMessagesWindow& window, TRoles roles) : Window(window), Roles(roles) {}

// Full screen is left out because there the panel itself carries the notice. A null panel gives
// false, so a message then takes the drawing road.
bool TMainMessages::NoPictureArea() const {
    const TVideoPanel* panel = Window.VideoPanel();
    return panel && panel->isHidden() && !Window.FullScreen();
}

bool TMainMessages::OpenPending() const {
    const TPlayer* player = Roles.Playback.Player();
    return player && player->OpenPending();
}

std::optional<TCaptionEntry> TMainMessages::PlayingCaptionEntry() const {
    const TPlayEntry* e = Window.PlayingEntry();
    TPlayList* list = Roles.List.PlayListModel();
    if (!e || !list)
        return std::nullopt;
    TCaptionEntry ce;
    ce.PathFileName = e->PathFileName;
    // An entry without a name of its own gets the last part of its path: "/music/a.mp3" becomes
    // "a.mp3".
    ce.FileName = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    ce.IsDVD = e->IsDVD;
    ce.IsURL = e->IsURL;
    ce.IsBluRay = e->IsBD;
    ce.BDDirName = e->BDDirName;
    ce.Title = e->Title;
    ce.TagsCaption = TagsCaption(Roles.Settings.Snapshot().stCaptionFromTags, *list, *e);
    ce.BookmarksCount = int(e->Bookmarks.size());
    ce.BookmarkIndex = e->GetBookmarkPlayingIndex(true, Window.ShownPosition());
    return ce;
}

// S2 is the text handed to SetCaption, empty when the caption should name what plays.
TCaptionInput TMainMessages::CaptionInput(const QString& S2) const {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    TCaptionInput in;
    in.CPUText = Window.CPUText();
    in.Count = Roles.List.PlCount();
    in.Position = Roles.List.PlPlayPos();
    in.LoadedFileName = Roles.Playback.LoadedFileName();
    in.Entry = PlayingCaptionEntry();
    in.DvdCurrentTitle = Window.DiscTitle();
    // An idle window has no video either, so a loaded file is required before the caption may
    // count as sound only.
    in.SoundOnly = !in.LoadedFileName.isEmpty() && !Window.HasVideo();
    in.DxvaDesc = dxva_desc;
    in.Repeat = Roles.List.RepeatDown();
    in.CountRestart = Window.RestartCount();
    in.RecordRadio = ::RecordRadioStatus;
    in.S2 = S2;
    in.PathTicker = st.stPathTicker;
    in.CaptionFromTags = st.stCaptionFromTags;
    in.ShowPLEnd = st.stShowPLEnd;
    in.SchedulerPowerOffOnFileEnd = st.stSchedulerPowerOffOnFileEnd;
    in.SchedulerPowerOffEnabled = st.stSchedulerPowerOffEnabled;
    in.SchedulerPowerOffAction = st.stSchedulerPowerOffAction;
    in.PlaylistOnPlayListEnd = st.stPlaylistOnPlayListEnd;
    in.SchedulerAlarmaEnabled = st.stSchedulerAlarmaEnabled;
    in.TimeAlarma = st.stTimeAlarma;
    in.PowerOffOnPlayListDone = SPlowerOffOnPlayListDone;
    in.HibernateOnPlayListDone = SHibernateOnPlayListDone;
    const CVersionInfo version;
    in.IdleVersionText = version.FormatInfo("{P} v{MAJ}.{MIN}{RI} {beta} {logging}");
    in.ShortVersion = version.FormatInfo("v{MAJ}.{MIN}{RI}");
    return in;
}

// A non-empty text is shown at once and leaves the stored notice alone. An empty text puts the
// notice back while it may stand, and otherwise drops it and shows what plays.
void TMainMessages::SetCaption(const QString& text) {
    if (::ShuttingDown)
        return;
    const bool idle = Roles.Playback.LoadedFileName().isEmpty();
    // The notice survives an empty text while an open is pending, whatever its age, or while it is
    // younger than kCaptionNoticeMs. A meter refresh 2000 ms after the notice therefore keeps it,
    // and one at 6000 ms ends it. With a file loaded and a picture area present, the notice gives
    // way at once.
    if (text.isEmpty() && !FCaptionNotice.isEmpty() && (idle || NoPictureArea()) &&
        (OpenPending() || FCaptionNoticeAge.elapsed() < kCaptionNoticeMs)) {
        ShowCaption(FCaptionNotice);
        return;
    }
    // Forgetting the notice here also turns HasNotice() false.
    if (text.isEmpty())
        FCaptionNotice.clear();
    ShowCaption(text);
}

void TMainMessages::ShowCaption(const QString& text) {
    TCaptionInput in = CaptionInput(text);
    // The text counts as a notice here by comparison with FCaptionNotice, so that field must be
    // set before the caption is shown.
    if (!text.isEmpty() && text == FCaptionNotice && NoPictureArea())
        in.Notice = text;
    TCaptionText caption = ComposeCaption(in, [this](const QString& key) { return Window.Lang(key); });
    // Titles come from tags, playlists and streams: never a caption longer than a few lines.
    caption.Caption = QVCapOutsideText(caption.Caption, 2 * kOutsideTextMax);
    caption.AppTitle = QVCapOutsideText(caption.AppTitle, 2 * kOutsideTextMax);
    // The skin's title text reads the caption at its tick: a sleeping tick wakes for a new one (a notice
    // that ends on its own timer, a meter's line).
    if (caption.Caption != FLastCaption)
        TTickPace::Instance().Wake();
    // Stored after the comparison above, which needs the old caption, and before painting, so
    // GetCaption() already gives the new one while the window paints. Painting follows even when
    // the caption is unchanged, since the desktop title may differ.
    FLastCaption = caption.Caption;
    Window.PaintCaption(caption);
}

// The text is recorded before the settings are read, so LastInfo() returns it even with the
// display switched off. A message the renderer handed back is drawn by the window even with no
// file loaded, unless the picture area is missing.
void TMainMessages::ShowInfo(const QString& text, int additionalDur, int addToFontSize) {
    FLastInfo = text;
    if (!Roles.Settings.Snapshot().stOSDEnabled)
        return;
    // With no picture to draw it over (nothing loaded, or the audio look's playlist covering the video
    // panel), a message is a notice in the caption.
    if ((!FInfoToPlayer && Roles.Playback.LoadedFileName().isEmpty() && !OpenPending()) || NoPictureArea()) {
        ShowNotice(text);
        return;
    }
    Window.DrawMessage(text, additionalDur, addToFontSize, FInfoToPlayer);
}

// Text and age are set before SetCaption because ShowCaption recognises a notice by its stored
// text. A new notice replaces the old one, whose timer then finds a different text and leaves it
// alone.
void TMainMessages::ShowNotice(const QString& text) {
    FCaptionNotice = text;
    FCaptionNoticeAge.start();
    SetCaption(text);
    TVideoPanel* panel = Window.VideoPanel();
    if (Window.FullScreen() && panel)
        panel->SetNotice(text);
    // The notice goes after a while; an idle window then shows its own title again.
    QTimer::singleShot(kCaptionNoticeMs + 100, &FContext, [this, text] {
        // An open still pending is not idle: unless the picture area is missing, the notice then
        // outlives this timer and waits for a later empty SetCaption.
        const bool idle = Roles.Playback.LoadedFileName().isEmpty() && !OpenPending();
        if (FCaptionNotice == text && (idle || NoPictureArea())) {
            // Clearing must come before SetCaption: Qt's coarse timers may be 5% off, so 6100 ms
            // can fire at about 5795 ms, when the age test would still restore the notice.
            FCaptionNotice.clear();  // a coarse timer may come a little early
            SetCaption(QString());
            TVideoPanel* panel = Window.VideoPanel();
            // The panel may carry a newer notice or none, so its text is removed only if it is
            // still this one.
            if (panel && panel->Notice() == text)
                panel->SetNotice(QString());
        }
    });
}

// Nothing is repainted here: the caption keeps the text until the next SetCaption.
void TMainMessages::EndNotice(const QString& text) {
    if (FCaptionNotice == text)
        FCaptionNotice.clear();
}

// The previous flag is restored rather than set to false, so a nested call does not end the outer
// one's state. `send` must show its messages before it returns; one shown later is treated as an
// ordinary message.
void TMainMessages::FromRenderer(const std::function<void()>& send) {
    const bool was = std::exchange(FInfoToPlayer, true);
    send();
    FInfoToPlayer = was;
}

// The count stays at -1 until a first inactive paint sets it to 0; active paints then take it
// through 1, 2 and 3 to 4, where it stops.
void TMainMessages::NoteActivePaint() {
    if (FInactiveTime >= 0 && FInactiveTime <= 3)
        ++FInactiveTime;
}

void TMainMessages::NoteInactivePaint() {
    FAppWasInactive = 2;
    FInactiveTime = 0;
}

// ---- The skin's texts

QString TMainMessages::SysText(const QString& tmpl) {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    const qint64 position = Window.ShownPosition();
    const qint64 duration = Window.ShownDuration();
    TSysTextState state;
    state.PanelsVisible = Window.PanelsVisible();
    state.PlayerExists = Roles.Playback.Player() != nullptr;
    state.FileLoaded = !Roles.Playback.LoadedFileName().isEmpty();
    // A stream without a length shows its running time as a station does.
    const TPlayEntry* playing = Window.PlayingEntry();
    state.Radio = Roles.Playback.IsRadio() || (duration <= 0 && playing && playing->IsURL);
    // Capped so that the time shown never passes the end. With no length this gives 0 or less,
    // which is why RadioElapsed takes the position uncapped: at 125000 ms of a stream with
    // duration 0, Position is 0 and RadioElapsed 125000.
    state.Position = std::min(position, duration);
    state.Duration = duration;
    state.RadioElapsed = position;
    state.ReversePlayTime = st.stReversePlayTime;
    state.RemoveZerosOfTime = st.stRemoveZeroesOfTime;
    state.SkinName = SkinState::Get().SkinName;
    state.AudioSkinName = st.stSkinA;
    state.Caption = GetCaption().trimmed();
    // The qualified name reaches the free function, which this method's own name would otherwise
    // hide. A template without a result becomes an empty string.
    return qv::SysText(tmpl, state, QTime::currentTime()).value_or(QString());
}

bool TMainMessages::MinAudioListWithAudioSkin() {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    return st.stMinAudioList && !Window.HasVideo() &&
           SkinState::Get().SkinName.compare(st.stSkinA, Qt::CaseInsensitive) == 0;
}

// ---- The on-screen display

bool TMainMessages::PlayerInitialized() {
    // The global needs the leading :: because inside the class the plain name means this method.
    return ::PlayerInitialized;
}

bool TMainMessages::PlayfileBusy() {
    return Roles.List.PlBusy() || FOpeningInProgress;
}

bool TMainMessages::ShuttingDown() {
    return ::ShuttingDown;
}

QWidget* TMainMessages::VideoPanel() {
    return Window.VideoPanel();
}

OSDRouteInput TMainMessages::OSDRouteState() {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    TPlayer* player = Roles.Playback.Player();
    OSDRouteInput in;
    in.PlayerExists = player != nullptr;
    in.HasVideo = Window.HasVideo();
    in.RendererType = st.stRendererType;
    in.VmrMixer = st.stRendVmrMix;
    in.VmrYUV = st.stRendVidVMRYUV;
    in.FileLoaded = !Roles.Playback.LoadedFileName().isEmpty();
    // No player, or a negative answer from it, counts as 0 percent.
    in.BufferPercent = std::max(player ? player->Video->RequestBufferingData() : 0, 0);
    const QPair<int, int> zoom = Window.Zoom();
    in.ZoomX = zoom.first;
    in.ZoomY = zoom.second;
    return in;
}

// The top margin is set just before the message, so it matches the regulator strip as it stands
// now. Both numbers are clamped before narrowing to 8 bits: unclamped, 300 would become 44 and -1
// would become 255.
void TMainMessages::RendererDisplayMessage(const QString& text, int addDur, int addFontSize) {
    TPlayer* player = Roles.Playback.Player();
    if (!player)
        return;
    // A regulator strip along the top of the picture keeps messages below it.
    player->Video->SetMessageTopMargin(Window.PanelsOverPicture().RegulatorHeight);
    // A message the renderer hands back (it does not draw them) goes to the window, not round again.
    FromRenderer([&] {
        player->Video->DisplayMessage(text, quint8(std::clamp(addDur, 0, 255)),
                                      quint8(std::clamp(addFontSize, 0, 255)));
    });
}

// Row 4 exists only in a picture at least 5 pixels high, so a smaller or null image gives black.
void TMainMessages::SetVideoPanelColorImage(const QImage& colors) {
    TVideoPanel* panel = Window.VideoPanel();
    if (!panel)
        return;
    // Pixel (0, 4) of the skin's colour picture is the idle background of the video panel.
    panel->SetBgColor(colors.height() >= 5 ? colors.pixelColor(0, 4) : QColor(Qt::black));
    panel->update();
}

TOSDSettings TMainMessages::OSDSettings() {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    TOSDSettings s;
    s.Enabled = st.stOSDEnabled;
    s.WithVideo = st.stOSDWithVideo;
    s.Shadow = st.stShad;
    s.Antialiasing = st.stAA;
    s.Outline = st.stOL;
    // The setting says whether the background is transparent and the field says the opposite,
    // hence the negation.
    s.BackgroundIsColor = !st.stOSDBGIsTrans;
    s.UseSkinColor = st.stOSDUseSkinColor;
    s.FontFamily = st.stFntFam;
    s.FontSize = st.stFntSz;
    s.FontBold = st.stFntBld;
    s.Duration = st.stOSDDur;
    s.Position = st.stOSDPos;
    s.FontColor = quint32(st.stFntClr);
    s.BackgroundColor = quint32(st.stClr);
    s.ShadowColor = quint32(st.stShadClr);
    s.OutlineColor = quint32(st.stOLClr);
    return s;
}

}  // namespace qv
