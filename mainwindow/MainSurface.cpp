#include "mainwindow/MainSurface.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QFile>
#include <utility>

#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/RendererEvents.h"
#include "mainwindow/VideoPanel.h"
#include "playback/Player.h"
#include "playback/PlayerEnv.h"
#include "playback/QVPlayerVideo.h"

namespace qv {

namespace {

// Called on the renderer's event thread: only wakes the window.
void NotifyMainWindow(void* context, int32_t channel) {
    QCoreApplication::postEvent(static_cast<QObject*>(context), new RendererWakeEvent(channel));
}

}  // namespace

TMainSurface::TMainSurface(TSurfaceWindow& window, TRoles roles, TRendererEventRouter& events,
                           TSymbolResolver resolver)
    : Window(window), Roles(roles), Events(events), FResolver(std::move(resolver)) {}

void TMainSurface::BindRenderer() {
    TPlayer& player = Window.CreatePlayer(FResolver);
    if (!player.Init()) {
        FStartupError = player.Video->StartupError();
        Log("TfrMain.FormCreate: " + FStartupError);
        return;
    }
    player.Video->SetNotify(&NotifyMainWindow, &Window.WakeTarget());
    KeepRendererLoaded();
    CreateSurface(player);
}

void TMainSurface::StopWaking() {
    TPlayer* player = Roles.Playback.Player();
    if (player && player->Video->HasLibrary())
        player->Video->SetNotify(nullptr, nullptr);
}

// Qt keeps objects made by the renderer module (the surface's drawing context among them) until the
// application object ends, after the player has let the module go: its code must stay mapped.
void TMainSurface::KeepRendererLoaded() {
    if (FResolver)
        return;
    const QByteArray path = QFile::encodeName(CQVPlayerVideo::ModulePath(Roles.PlayerEnv.programDir()));
    if (!dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        Log("TfrMain: the renderer module could not be pinned: " + QString::fromLocal8Bit(dlerror()));
}

void TMainSurface::CreateSurface(TPlayer& player) {
    TGraphBuilder* table = player.Video->Table();
    TVideoPanel* panel = Window.VideoPanel();
    if (!table || !table->Video_CreateSurface)
        return;
    void* created = nullptr;
    if (table->Video_CreateSurface(panel, WZR_FALSE, &created) == WZR_S_OK && created)
        panel->SetSurface(static_cast<QWidget*>(created));
}

void TMainSurface::DeleteSurface() {
    TVideoPanel* panel = Window.VideoPanel();
    if (!panel || !panel->Surface())
        return;
    // An open on the player's worker makes the surface's video window and waits for it.
    if (TPlayer* player = Roles.Playback.Player())
        player->AbandonOpen();
    delete panel->Surface();
}

void TMainSurface::Drain(int channel) {
    if (channel == WZR_CHANNEL_RADIO)
        DrainRadioEvents();
    else
        DrainRendererEvents();
}

void TMainSurface::DrainRendererEvents() {
    TPlayer* player = Roles.Playback.Player();
    TGraphBuilder* table = player ? player->Video->Table() : nullptr;
    if (!table || !table->System_GetNotifyEx)
        return;
    // The events of a file still opening wait for the open's end, which drains them: a file that ends
    // or breaks off as soon as it loaded would otherwise find nothing loaded and be left "playing", and a
    // disc's first title would not name it.
    if (player->OpenPending())
        return;
    int32_t value = 0, param = 0, generation = 0;
    // What the renderer's events lead to (the next entry at a file's end, a stop) is no choice of the user's.
    while (table->System_GetNotifyEx(&value, &param, &generation) == WZR_S_OK)
        Roles.Playback.RunByItself([&] { Events.OnVideoEvent(value, param, generation); });
}

void TMainSurface::DrainRadioEvents() {
    TPlayer* player = Roles.Playback.Player();
    TGraphBuilder* table = player ? player->Video->Table() : nullptr;
    if (!table || !table->System_GetRadioNotify)
        return;
    char16_t text[2048];
    int32_t kind = 0, value = 0, generation = 0;
    while (table->System_GetRadioNotify(&kind, &value, text, int32_t(sizeof(text)), &generation) == WZR_S_OK)
        Events.OnRadioEvent(kind, value, QString::fromUtf16(text), generation);
}

void TMainSurface::OnPlayerDone() {
    if (TPlayer* player = Roles.Playback.Player())
        player->OnDSHComplete();
    const TEndOfMediaSettings before = Window.EndOfMediaSettings();
    TEndOfMediaSettings settings = before;
    Window.EndOfMedia(settings);
    KeepSpentOneShots(before, settings, Roles.Settings.Snapshot().stPlaylistOnPlayListEnd);
}

}  // namespace qv
