#include "mainwindow/MainPlayerView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/VideoPanel.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

TMainPlayerView::TMainPlayerView(TPlayerViewWindow& window, TRoles roles) : Window(window), Roles(roles) {}

void TMainPlayerView::setCaption(const QString& text) {
    FOpenNotice = text;
    Window.ShowNotice(text);
}

void TMainPlayerView::showLogo() {
    TVideoPanel* panel = Window.VideoPanel();
    if (!panel)
        return;
    panel->SetVideoShown(false);
    panel->ShowLogo(Roles.Settings.Snapshot().stShowSkinLogo);
}

void TMainPlayerView::videoExpected() {
    TVideoPanel* panel = Window.VideoPanel();
    if (!panel || !panel->Surface() || panel->isHidden())
        return;
    // The window may have been sized since its layout last ran: the picture is drawn at the panel's
    // final size before the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    panel->HideImage();
    panel->SetVideoShown(true);
}

void TMainPlayerView::mediaLoaded(const QString& fileName, bool hasVideo) {
    Log("TfrMain.mediaLoaded: " + fileName);
    Window.MediaLoaded(hasVideo);
    // Without a surface (no OpenGL) the picture cannot be shown: the idle picture stays.
    TVideoPanel* panel = Window.VideoPanel();
    if (hasVideo && panel && panel->Surface()) {
        panel->HideImage();
        panel->SetVideoShown(true);
    } else {
        showLogo();
    }
    Window.SwitchVisualView(fileName);
}

void TMainPlayerView::enableControls(qint64 durationMs) {
    Window.EnableControls();
    Window.SetSeekBarLength(durationMs);
}

void TMainPlayerView::openCompleted(const QString& playingTitle) {
    Log("TfrMain.openCompleted: " + playingTitle);
    // A reload in place is back where it was before the open's other steps, and the window stays.
    const bool inPlace = Window.ReopenCompleted();
    Window.RecordOpened();
    if (!inPlace)
        Window.ApplyOpenWindowRules();
    Window.WakeInterfaceTick();
    // The seek bar shows the bookmarks of the entry now playing, none of the previous one.
    Window.Playback().ClearSeekBarMarks();
    if (TPlayList* list = Roles.List.PlayListModel())
        list->RefreshBookmarksData();
    Roles.ListView.PlRepaint();
    // The open's own text ends with it: the caption names what plays at once, not when the text's time
    // is up.
    if (!FOpenNotice.isEmpty())
        Window.EndNotice(FOpenNotice);
    FOpenNotice.clear();
    Roles.Window.SetCaption(QString());
    Window.RefreshTrayIcon(playingTitle);
}

void TMainPlayerView::networkOpenCompleted() {
    TPlayList* list = Roles.List.PlayListModel();
    if (list) {
        const qint64 duration = std::max<qint64>(Window.Playback().Duration(), 0);
        list->EditEntry(
            list->GetEntryByIndex(list->GetPlayPos()), [duration](TPlayEntry& e) { e.Duration = duration; },
            TPlayList::TEntryEdit::Learned);
    }
    Window.EnableControls();
    Window.PlayOpened();
    // An address opens after the entry's own steps ran: its radio checks wait for it.
    Window.RadioChecksAfterOpen();
    Roles.ListView.PlRepaint();
    if (list)
        list->OpenEnded();
    Window.DrainRendererEventsSoon();
}

void TMainPlayerView::openFinished(bool givenUp) {
    Window.FinishWaitingStart(givenUp);
    Window.ReopenEnded();  // taken by the start's play when the open completed
    if (TPlayList* list = Roles.List.PlayListModel())
        list->OpenEnded();
    Window.DrainRendererEventsSoon();
    Window.ReadAllMediaSettings();
}

void* TMainPlayerView::windowHandle(int which) const {
    switch (which) {
        case 0:
            return Window.Widget();
        case 1:
            return Window.VideoPanel();
        default:
            return nullptr;
    }
}

// A subtitle the renderer takes only at open: the file is reloaded in place with it, later, so that the
// open under way (if any) finishes first.
void TMainPlayerView::postReloadMedia(const QString& subtitle) {
    QMetaObject::invokeMethod(
        &FContext,
        [this, subtitle] {
            TReloadOptions options;
            options.Subtitle = subtitle;
            Window.Playback().ReloadInPlace(options);
        },
        Qt::QueuedConnection);
}

void TMainPlayerView::discPlaylistOpened() {
    Window.DiscPlaylistOpened();
    Window.ApplyOpenWindowRules();
}

// ---- The picture model ----

void TMainPlayerView::applyZoom(int x, int y) {
    TVideoPropsModel* model = Window.Playback().VideoModel();
    if (!model)
        return;
    model->SetZoom(QPoint(x, y));
    model->GeometryChanged();
}

void TMainPlayerView::applyAspectRatio(int x, int y) {
    TVideoPropsModel* model = Window.Playback().VideoModel();
    if (!model)
        return;
    model->Ratio = QPoint(x, y);
    model->GeometryChanged();
}

QPair<int, int> TMainPlayerView::currentZoom() const {
    const TVideoPropsModel* model = Window.Playback().VideoModel();
    return model ? QPair<int, int>(model->Zoom.x(), model->Zoom.y()) : QPair<int, int>(100, 100);
}

QPair<int, int> TMainPlayerView::currentAspectRatio() const {
    const TVideoPropsModel* model = Window.Playback().VideoModel();
    return model ? QPair<int, int>(model->Ratio.x(), model->Ratio.y()) : QPair<int, int>(0, 0);
}

}  // namespace qv
