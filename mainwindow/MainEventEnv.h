/*
 * Declares the main window's side of the renderer event router. The router sees only the
 * TRendererEventEnv interface, and the implementation forwards each call to the window's parts, so
 * the event logic needs no knowledge of the window itself.
 */
#pragma once

#include "mainwindow/RendererEvents.h"

namespace qv {

class TfrMain;

class TMainEventEnv : public TRendererEventEnv {
public:
    // The window creates this object in its constructor before some of the parts it forwards to,
    // such as the surface, so nothing may be called on it until the window is fully built.
    explicit TMainEventEnv(TfrMain& form);
    void Log(const QString& line) override;
    QString MS(const QString& key) const override;
    bool Ready() const override;
    bool FileLoaded() const override;
    int CurrentGeneration() const override;
    bool PlayingIsDVD() const override;
    bool PlayingExists() const override;
    bool IsPlaying() const override;
    void PlayerDone() override;
    void RefreshCaption() override;
    void RefreshDuration() override;
    void Play() override;
    void Stop() override;
    bool LoadedIsFile() const override;
    void Info(const QString& text) override;
    void PostInfo(const QString& text) override;
    void SetCaptionText(const QString& text) override;
    QString LinkToPlay() const override;
    bool LoadedHasPicture() const override;
    void SwitchToAudioView() override;
    void SetPlayingTitle(const QString& title) override;
    bool PlayPosTitleBlocked() const override;
    void SetPlayPosTitle(const QString& title) override;
    QString StationName() const override;
    bool ShoutcastSplitRecording() const override;
    void StartRecording(const QString& title) override;
    QString DvdTitleText(int titleIndex) const override;
    int DvdCurrentTitle() const override;
    bool SeekLastPosEnabled() const override;
    bool SeekToLastDVDPos() override;
    // No value means that there is no position to return to, which differs from a stored position
    // of 0.
    std::optional<qint64> DiscLastPos() const override;
    void SeekTo(qint64 ms) override;
    void SeekLanded() override;
    bool SubsHidden() const override;
    void ShowSubs() override;
    bool FullScreenDown() const override;
    void Cmd(int code) override;
    void SetPlayPosRadioInfo(const QStringList& fields, bool hasInfo) override;

private:
    TfrMain& F;
};

}  // namespace qv
