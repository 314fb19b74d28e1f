// The playback role for a collaborator's tests: a file name that reads as loaded, a player that may be
// handed out, a position and a length, whether speed play is held, and the plays and seeks asked of it, in
// order, and how often the seek bar's marks were cleared. Everything else is quiet.
#pragma once

#include <QStringList>

#include "core/PlaybackRole.h"

struct QuietPlayback : qv::TPlaybackRole {
    QString loaded;
    TPlayer* player = nullptr;
    qint64 position = 0;
    qint64 seekBar = 0;
    qint64 duration = 0;
    bool speedPlay = false;
    int marksCleared = 0;
    QStringList asked;

    QString LoadedFileName() const override { return loaded; }
    qint64 Position() const override { return position; }
    qint64 Duration() const override { return duration; }
    bool SpeedPlayHeld() const override { return speedPlay; }
    qint64 SeekBarPosition() const override { return seekBar; }
    void ClearSeekBarMarks() override { ++marksCleared; }
    void Play() override { asked << "play"; }
    void PlayStarting(TOpenStart start) override {
        asked << (start.Plain() ? QStringLiteral("play") : QStringLiteral("play from a start"));
    }
    void SeekTo(qint64 ms) override { asked << "seek " + QString::number(ms); }
    void ReloadInPlace(const qv::TReloadOptions& options) override {
        asked << (options.Subtitle.isEmpty() ? QStringLiteral("reload") : "reload with " + options.Subtitle);
    }
    TPlayer* Player() const override { return player; }
    TVideoPropsModel* VideoModel() const override { return nullptr; }
    bool ScreenShotEnabled() const override { return false; }
    void ScreenShot(bool) override {}
    void SaveThumbnails() override {}
    void SoundMute() override {}
    void MoveVolumeBar(int) override {}
};
