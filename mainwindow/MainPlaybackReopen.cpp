// Playback's reload in place: the loaded file opens again (a changed setting takes effect) and comes back
// where it was once its open has completed.
#include "mainwindow/MainPlayback.h"

#include <QTimer>
#include <cstdlib>

#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayEntry.h"

namespace qv {

TReopenState TMainPlayback::TakeReopenState(const TReloadOptions& options) const {
    TReopenState state;
    state.File = FPlayer->Video->LoadedFileN;
    const TPlayEntry* entry = Window.PlayingEntry();
    // A stream has no length to place it in; a disc's place is its title's, which its own open restores.
    const bool disc = entry && (entry->IsDVD || entry->IsBD);
    if (Duration() > 0 && !disc)
        state.Position = Position();
    state.Paused = GetPlayerState() == psPaused;
    if (FVideoModel)
        state.OfsZoom = std::make_pair(FVideoModel->Ofs, FVideoModel->Zoom);
    if (options.KeepSubtitleStreams)
        state.Subtitles =
            std::make_pair(FPlayer->Video->GetSubsStreamIndex(), FPlayer->Video->GetSubsStreamIndex2());
    state.Reopened = options.Reopened;
    return state;
}

namespace {

constexpr qint64 kWithinAFrameMs = 40;

// Two reloads asked one after the other, as one.
TReloadOptions Joined(const TReloadOptions& first, const TReloadOptions& second) {
    TReloadOptions both;
    both.KeepSubtitleStreams = first.KeepSubtitleStreams || second.KeepSubtitleStreams;
    both.Reopened = [a = first.Reopened, b = second.Reopened] {
        if (a)
            a();
        if (b)
            b();
    };
    return both;
}

}  // namespace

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
    ReloadWith(TakeReopenState(options));
}

void TMainPlayback::ReloadWith(TReopenState state) {
    Log(QStringLiteral("Reload in place at %1%2")
            .arg(state.Position ? QString::number(*state.Position) : QStringLiteral("its start"))
            .arg(state.Paused ? QStringLiteral(", paused") : QString()));
    const QString file = state.File;
    FReopen.Arm(std::move(state));
    StopMedia();
    if (Roles.List.PlCount() == 0) {
        FReopen.Drop();
        Window.ForgetShownPosition();
        ShowStoppedButtons();
        Window.SetModel(QStringLiteral("App.SuperPlay"), 0);
        return;
    }
    // The open starts now, leaving the file paused until it is back in place; a local file's open goes on
    // aside and completes from the event loop.
    FPlayer->Video->NextOpen = {true, FReopen.Position().value_or(-1), file};
    Host.List.replayPlayingEntry();
    FPlayer->Video->NextOpen = {};  // when no open began
    // The playlist may have stepped over the file (it has gone) to another entry, whose open is its own.
    FReopen.StartReturned(FPlayer->OpenPending() && FPlayer->Video->LoadedFileN == file);
}

bool TMainPlayback::ReopenCompleted() {
    const std::optional<TReopenState> state = FReopen.Completed();
    if (!state)
        return false;
    if (FPlayer->Video->LoadedFileN != state->File) {  // another entry opened instead
        FReopen.Drop();
        return false;
    }
    // The place taken along wins over the position the file's record would resume at.
    PostponedSeekToLastPos_Enabled = false;
    PostponedSeekToLastPos_Value = -1;
    // The renderer started the file there when it could; else it is sought now, before anything plays.
    if (state->Position && std::abs(Position() - *state->Position) > kWithinAFrameMs)
        FPlayer->SeekTo(*state->Position);
    // The picture's zoom and offset when they differ from the open's own (a change shows on screen).
    if (state->OfsZoom && FVideoModel &&
        (FVideoModel->Ofs != state->OfsZoom->first || FVideoModel->Zoom != state->OfsZoom->second)) {
        FVideoModel->Ofs = state->OfsZoom->first;
        FVideoModel->SetZoom(state->OfsZoom->second);
        FVideoModel->GeometryChanged();
    }
    if (state->Subtitles) {
        CQVPlayerVideo& video = *FPlayer->Video;
        const auto [first, second] = *state->Subtitles;
        if (first >= 0 && first < video.GetSubsStreamsCount())
            video.SetSubsStream(first, video.GetSubsStreamsCount());
        if (second >= 0 && second < video.GetSubsStreamsCount2())
            video.SetSubsStream2(second, video.GetSubsStreamsCount2());
    }
    return true;
}

void TMainPlayback::PlayOpened() {
    std::optional<TReopenState> state = FReopen.TakeForPlay();
    if (FReloadAgain) {
        ReloadAgainLater(std::move(state));
        return;
    }
    if (state && state->Paused)
        KeepPausedAfterOpen();
    else
        Play();
    if (state && state->Reopened)
        state->Reopened();
}

void TMainPlayback::ReloadAgainLater(std::optional<TReopenState> reopened) {
    const TReloadOptions again = *std::exchange(FReloadAgain, std::nullopt);
    const int generation = FMediaGeneration;
    if (!reopened) {
        // A file's own open: it plays, and is reloaded where it plays then.
        Play();
        QTimer::singleShot(0, &FContext, [this, again, generation] {
            if (generation == FMediaGeneration)
                ReloadInPlace(again);
        });
        return;
    }
    // A reload's open: the file is not played; it opens again to come back where the first reload was to
    // bring it.
    TReopenState next = std::move(*reopened);
    if (again.KeepSubtitleStreams && !next.Subtitles)
        next.Subtitles = TakeReopenState(again).Subtitles;
    next.Reopened = Joined({false, next.Reopened}, again).Reopened;
    QTimer::singleShot(0, &FContext, [this, next, generation] {
        if (generation == FMediaGeneration && !LoadedFileName().isEmpty())
            ReloadWith(next);
    });
}

void TMainPlayback::KeepPausedAfterOpen() {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    Log("Reload in place: stays paused");
    FPlayer->Video->PauseMedia();  // a renderer opens paused; one that does not is told
    ApplyMirrors(TPlayAction::Pause);
    Window.PlaybackChanged();
}

}  // namespace qv
