/*
 * Shows the time hint and the video preview over the skin's seek bar and carries the preview's
 * requests to the renderer. ShowPreview places the window and tells it to seek; the window reaches
 * back through the hooks set in Preview(), of which SetPosition has the renderer draw the frame.
 * The hooks fetch the renderer's table anew at each call, because it can be null, and test each
 * entry before use. Hiding or updating a window that was not made yet does nothing.
 */
#include "mainwindow/MainSeekPreview.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "core/CoreHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/Preview.h"
#include "mainwindow/TimelineHint.h"
#include "playback/GraphBuilder.h"
#include "playlist/PlayEntry.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinState.h"

namespace qv {

TMainSeekPreview::TMainSeekPreview(TSeekPreviewWindow& window, TRoles roles, TCorePrefs* (*prefs)())
    : Window(window), Roles(roles), RunningStore(prefs) {}

TMainSeekPreview::~TMainSeekPreview() = default;

bool TMainSeekPreview::CursorOnSeekBar() const {
    QWidget* panel = Window.SeekBarPanel();
    if (!panel)
        return false;
    const QPoint cursor = QCursor::pos();
    // A skin may have several seek bars, nested at any depth in the panel. Each visible one is
    // tested in its own coordinates, so its place in the panel does not matter.
    for (TOptiSeeker* seeker : panel->findChildren<TOptiSeeker*>())
        if (seeker->isVisible() && seeker->rect().contains(seeker->mapFromGlobal(cursor)))
            return true;
    return false;
}

TfrPreview& TMainSeekPreview::Preview() {
    if (FPreview)
        return *FPreview;
    // Two of the hooks keep this reference, so the snapshot has to outlive the preview.
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    TPreviewHooks hooks;
    hooks.SetPosition = [this](qint64 posMs) { return SetPosition(posMs); };
    hooks.UpdateVideo = [this] {
        if (TGraphBuilder* table = Window.RendererTable(); table && table->Video_PreviewUpdatePosition)
            table->Video_PreviewUpdatePosition();
    };
    // The skin's preview state is reset first, and also when there is no renderer to tell.
    hooks.FormHide = [this] {
        SkinState::Get().PredXPrew = 10000;
        SkinState::Get().StatusPreview = 0;
        if (TGraphBuilder* table = Window.RendererTable(); table && table->Video_PreviewFormHide)
            table->Video_PreviewFormHide();
    };
    hooks.VideoSize = [this] {
        TGraphBuilder* table = Window.RendererTable();
        TVideoFormat format{};
        // A missing table or a failed call gives an invalid size, not a size of zero by zero.
        if (!table || !table->Video_GetFormat || table->Video_GetFormat(&format) != WZR_S_OK)
            return QSize();
        return QSize(format.width, format.height);
    };
    hooks.CursorOnSeekBar = [this] { return CursorOnSeekBar(); };
    hooks.WheelResizes = [] {
        return TOptiSeeker::DownRight && (QGuiApplication::mouseButtons() & Qt::RightButton);
    };
    hooks.Monitor = [this] { return Window.NearestMonitorBounds(); };
    hooks.Form = [this] { return Window.WindowFrame(); };
    hooks.SizeChanged = [this, &st](QSize size) {
        SkinState::Get().NotTimelineWheel = false;
        if (TCorePrefs* prefs = RunningStore()) {
            StoreSetting(*prefs, "Mouse.Preview.WinW", st.stMousePreviewWinW, size.width());
            StoreSetting(*prefs, "Mouse.Preview.WinH", st.stMousePreviewWinH, size.height());
        }
    };
    hooks.ClientSize = [&st] { return QSize(st.stMousePreviewWinW, st.stMousePreviewWinH); };
    const QSize size(st.stMousePreviewWinW, st.stMousePreviewWinH);
    FPreview = std::make_unique<TfrPreview>(std::move(hooks), size);
    // Comes after the window is made, since the renderer is given the window's panel to draw into.
    // It runs once, as later calls return the existing preview at the top.
    if (TGraphBuilder* table = Window.RendererTable(); table && table->Video_CreateSurface) {
        void* created = nullptr;
        table->Video_CreateSurface(FPreview->pnPreview, WZR_TRUE, &created);
    }
    return *FPreview;
}

bool TMainSeekPreview::PreviewShown() const {
    return FPreview && FPreview->isVisible();
}

void TMainSeekPreview::HidePreview() {
    if (FPreview)
        FPreview->hide();
}

bool TMainSeekPreview::SetPosition(qint64 posMs) {
    TGraphBuilder* table = Window.RendererTable();
    if (!table || !table->Playback_PreviewSetPosition || Roles.Playback.LoadedFileName().isEmpty() ||
        !Window.HasVideo())
        return false;
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    auto b32 = [](bool on) { return on ? bool32(WZR_TRUE) : bool32(WZR_FALSE); };
    // Starts at 0, so a call that leaves it alone counts as no frame shown.
    int32_t shown = 0;
    // The background setting is turned round on its way: with stPreview_timeBgTrans on, the
    // renderer gets WZR_FALSE for it.
    table->Playback_PreviewSetPosition(posMs, b32(st.stPreview_timeEnabled), st.stPreviewFontSize,
                                       st.stPreview_timeTxtClr, b32(st.stPreview_timeTxtBold),
                                       st.stPreview_timeTxtBrdClr, st.stPreview_timeBgClr,
                                       b32(!st.stPreview_timeBgTrans), b32(st.stPreview_timeTxtBrdClrUse),
                                       &shown, WZR_TRUE, b32(st.varPreview_KeyFrame));
    return shown != 0;
}

void TMainSeekPreview::ShowTimeHint(const QPoint& globalPos, const QString& text) {
    if (!FHint)
        FHint = std::make_unique<TfrTimeline_Hint>();
    const SkinState& skin = SkinState::Get();
    // The colours are set at each showing, so a hint made under an earlier skin takes on the
    // present one's.
    FHint->SetColors(skin.stHintBg, skin.stHintFontClr);
    FHint->ShowAt(globalPos, text, Window.NearestMonitorBounds());
}

void TMainSeekPreview::HideTimeHint() {
    if (FHint)
        FHint->hide();
}

bool TMainSeekPreview::HasVideo() {
    if (!Window.HasVideo() || Roles.Playback.LoadedFileName().contains(QLatin1String("://")))
        return false;
    // The disc rule needs both the setting and a playing entry marked as a DVD; with no playing
    // entry the preview stays allowed.
    const TPlayEntry* playing = Window.PlayingEntry();
    return !(Roles.Settings.Snapshot().stOffPreviewInDVD && playing && playing->IsDVD);
}

bool TMainSeekPreview::ApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TMainSeekPreview::ShowPreview(qint64 posMs, const QPoint& globalCursor, bool nearCursor) {
    TfrPreview& preview = Preview();
    const QRect monitor = Window.NearestMonitorBounds();
    // Near the cursor the preview ends 5 pixels above it: a cursor at y 700 gives a bottom of 695.
    // Otherwise the bottom is worked out from the screen position of the control panel's top edge
    // and depends on full screen.
    const int bottom = nearCursor ? globalCursor.y() - 5
                                  : PreviewBottom(Window.SeekBarPanel()->mapToGlobal(QPoint(0, 0)).y(),
                                                  Roles.Layout.FullScreen());
    preview.ShowAt(globalCursor.x(), bottom, monitor, Window.WindowFrame());
    preview.SeekTo(false, posMs);
}

void TMainSeekPreview::UpdatePreview(qint64 posMs) {
    // Only moves the position of a preview that was made; it neither makes nor shows one.
    if (FPreview)
        FPreview->SeekTo(true, posMs);
}

void TMainSeekPreview::ReloadMediaInPlace(std::function<void()> reopened) {
    // The renderer's settings are written again for the open: the preview's surface comes or goes.
    RegAvaCached = false;
    UseIniCached = false;
    TReloadOptions options;
    options.Reopened = std::move(reopened);
    Roles.Playback.ReloadInPlace(options);
}

}  // namespace qv
