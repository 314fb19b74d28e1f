// Playback's reload in place (the loaded file opens again, a changed setting takes effect, and comes back
// as it was), and what follows every open once it has completed: the play its start asks for.
#include "mainwindow/MainPlayback.h"

#include <QTimer>

#include "foundation/MultiLogEx.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayEntry.h"

namespace qv {

namespace {

// The reopened file shows the subtitle file on its first track: loaded with it, after the files it had.
void ShowSubtitleFile(TOpenStart& start, const QString& file) {
    if (!start.Subtitles)
        start.Subtitles.emplace();
    if (!start.SubtitleFiles.contains(file))
        start.SubtitleFiles << file;
    (*start.Subtitles)[0] = {-1, file};
}

// Two reloads asked one after the other, as one.
TReloadOptions Joined(const TReloadOptions& first, const TReloadOptions& second) {
    TReloadOptions both;
    both.Subtitle = !second.Subtitle.isEmpty() ? second.Subtitle : first.Subtitle;
    both.Reopened = [a = first.Reopened, b = second.Reopened] {
        if (a)
            a();
        if (b)
            b();
    };
    return both;
}

TOpenStart::TSubtitle ShownSubtitle(CQVPlayerVideo& video, bool second) {
    TOpenStart::TSubtitle shown;
    shown.Stream = second ? video.GetSubsStreamIndex2() : video.GetSubsStreamIndex();
    if (shown.Stream >= 0)
        shown.File = second ? video.SubsGetCurrentLoadedExternal2() : video.SubsGetCurrentLoadedExternal();
    return shown;
}

}  // namespace

TOpenStart TMainPlayback::StartOfLoaded() const {
    TOpenStart start;
    if (!FPlayer || LoadedFileName().isEmpty())
        return start;
    CQVPlayerVideo& video = *FPlayer->Video;
    const TPlayEntry* entry = Window.PlayingEntry();
    // The entry's path, as its open is asked for (a subtitle entry opens its film, a page its media).
    start.File = entry ? entry->PathFileName : LoadedFileName();
    // A stream has no length to place it in; a disc's place is its title's, which its own open restores.
    const bool disc = entry && (entry->IsDVD || entry->IsBD);
    if (Duration() > 0 && !disc)
        start.Position = Position();
    switch (GetPlayerState()) {
        case psPaused:
            start.State = TOpenStart::TState::Paused;
            break;
        case psSpeedPlay:
            start.State = TOpenStart::TState::SpeedPlay;
            break;
        default:
            break;
    }
    if (video.GetAudioStreamsCount() > 1)
        start.AudioStream = video.GetAudioStreamIndex();
    start.Subtitles = {ShownSubtitle(video, false), ShownSubtitle(video, true)};
    start.SubtitleFiles = FPlayer->SubtitleFiles();
    if (FVideoModel)
        start.OfsZoom = std::make_pair(FVideoModel->Ofs, FVideoModel->Zoom);
    return start;
}

TOpenStart TMainPlayback::ReloadStart(const TReloadOptions& options) const {
    TOpenStart start = StartOfLoaded();
    start.InPlace = true;
    if (!options.Subtitle.isEmpty())
        ShowSubtitleFile(start, options.Subtitle);
    start.AfterStart = options.Reopened;
    return start;
}

void TMainPlayback::ReloadInPlace(const TReloadOptions& options) {
    if (!FPlayer)
        return;
    if (LoadedFileName().isEmpty()) {
        // An open on its way opens with the settings as they were when it began: the reload follows its
        // completion. With nothing loaded or opening there is nothing to reload.
        if (FPlayer->OpenPending()) {
            Log("Reload in place: after the open on its way");
            FReloadAgain = FReloadAgain ? Joined(*FReloadAgain, options) : options;
        }
        return;
    }
    ReloadWith(ReloadStart(options));
}

void TMainPlayback::ReloadWith(TOpenStart start) {
    Log(QStringLiteral("Reload in place at %1%2")
            .arg(start.Position ? QString::number(*start.Position) : QStringLiteral("its start"))
            .arg(start.State == TOpenStart::TState::Paused ? QStringLiteral(", paused") : QString()));
    FReloading = true;  // the place shown stays while the file is let go
    StopMedia();
    FReloading = false;
    if (Roles.List.PlCount() == 0) {
        Window.ForgetShownPosition();
        ShowStoppedButtons();
        Window.SetModel(QStringLiteral("App.SuperPlay"), 0);
        return;
    }
    // The open starts now; a local file's open goes on aside and completes from the event loop. The
    // playlist may step over the file (it has gone) to another entry, whose open is its own.
    Host.List.replayPlayingEntry(std::move(start));
}

bool TMainPlayback::ReopenCompleted() {
    if (!FPlayer)
        return false;
    std::optional<TOpenStart> start = FPlayer->TakeOpenedStart();
    const bool inPlace = start && start->InPlace;
    // The picture's zoom and offset when they differ from the open's own (a change shows on screen).
    if (inPlace && start->OfsZoom && FVideoModel &&
        (FVideoModel->Ofs != start->OfsZoom->first || FVideoModel->Zoom != start->OfsZoom->second)) {
        FVideoModel->Ofs = start->OfsZoom->first;
        FVideoModel->SetZoom(start->OfsZoom->second);
        FVideoModel->GeometryChanged();
    }
    FStartToPlay = std::move(start);
    return inPlace;
}

void TMainPlayback::PlayOpened() {
    std::optional<TOpenStart> start = std::exchange(FStartToPlay, std::nullopt);
    if (FReloadAgain) {
        ReloadAgainLater(std::move(start));
        return;
    }
    StartAsAsked(start);
}

void TMainPlayback::StartAsAsked(const std::optional<TOpenStart>& start) {
    const TOpenStart::TState state = start ? start->State : TOpenStart::TState::Playing;
    if (state == TOpenStart::TState::Paused) {
        KeepPausedAfterOpen();
    } else {
        Play();
        if (state == TOpenStart::TState::SpeedPlay)
            SpeedPlay(false);
    }
    if (start && start->AfterStart)
        start->AfterStart();
}

bool TMainPlayback::Reopening() const {
    return FReloading || (FPlayer && FPlayer->OpensInPlace()) || (FStartToPlay && FStartToPlay->InPlace);
}

void TMainPlayback::ReopenEnded() {
    FStartToPlay.reset();
    FReloadAgain.reset();
}

void TMainPlayback::ReloadAgainLater(std::optional<TOpenStart> reopened) {
    const TReloadOptions again = *std::exchange(FReloadAgain, std::nullopt);
    const int generation = FMediaGeneration;
    if (!reopened || !reopened->InPlace) {
        // A file's own open: it starts as its start says, and is reloaded where it is then.
        StartAsAsked(reopened);
        QTimer::singleShot(0, &FContext, [this, again, generation] {
            if (generation == FMediaGeneration)
                ReloadInPlace(again);
        });
        return;
    }
    // A reload's open: the file is not played; it opens again to come back where the first reload was to
    // bring it.
    TOpenStart next = std::move(*reopened);
    if (!again.Subtitle.isEmpty())
        ShowSubtitleFile(next, again.Subtitle);
    next.AfterStart = Joined({{}, next.AfterStart}, again).Reopened;
    QTimer::singleShot(0, &FContext, [this, next, generation] {
        if (generation == FMediaGeneration && !LoadedFileName().isEmpty())
            ReloadWith(next);
    });
}

void TMainPlayback::KeepPausedAfterOpen() {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    Log("The opened file stays paused");
    FPlayer->Video->PauseMedia();  // a renderer opens paused; one that does not is told
    ApplyMirrors(TPlayAction::Pause);
    Window.PlaybackChanged();
}

}  // namespace qv
