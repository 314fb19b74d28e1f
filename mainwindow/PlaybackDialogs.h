// The playback dialogs of the main window: the video, subtitle and audio properties, the custom aspect
// ratio, the thumbnail sheet's options, the filters window and the auto-seek window. One instance of
// each at a time: asking again while it is shown brings it to the front; a modal showing frees it when
// it closes, and the main window takes the open ones with it when it goes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "mediainfo/frmAutoSeek.h"
#include "playback/AudioProps.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/VideoProps.h"
#include "playback/formSetCustomAR.h"
#include "playback/frFilters.h"
#include "playback/frSaveThumbs.h"
#include "playback/frSubtitles.h"

namespace qv {

class TfrMain;

class TPlaybackDialogs : public TPlaybackDialogEnv, public TAutoSeekHost {
public:
    explicit TPlaybackDialogs(TfrMain& form);
    ~TPlaybackDialogs() override;

    void VideoProps();
    TfrVideoProps* VideoPropsWindow() const { return FVideoProps; }
    void AudioProps();
    void SubtitleProps();
    // The filters window, only with a file loaded.
    void Filters();
    // The auto-seek window, kept for the run once made; only with a file loaded.
    void AutoSeek();
    TfrmAutoSeek* AutoSeekWindow() const { return FAutoSeek; }
    void CustomAspectRatio();
    // The thumbnail sheet's options when the preferences ask for them; true to make the sheet. The
    // window is kept after Close, with what the user left in it, and freed once a sheet is made.
    bool ThumbnailOptions();
    void ThumbnailMade();

    // The environment the dialogs see.
    QString MS(const QString& key) const override;
    QHash<QString, QString> SubtitleTexts() const override;
    TAutoSeekOptions AutoSeekOptions() const override;
    void SetPref(const QString& key, const QString& value) override;
    TPlayerSettings Settings() const override;
    QString StoredOnlyHint(const QString& key) const override;
    CQVPlayerVideo* Video() const override;
    TDirectShowHelper* DSH() const override;
    TVideoPropsModel* VideoModel() const override;
    bool MediaLoaded() const override;
    bool HasVideo() const override;
    bool Paused() const override;
    qint64 Position() const override;
    qint64 Duration() const override;
    void SeekTo(qint64 ms) override;
    void Info(const QString& text) override;
    void Cmd(int code) override;
    QWidget* MainWindow() const override;
    QRect VideoPanelScreenRect() const override;
    QString ProgramFolder() const override;
    QString PrefsFolder() const override;
    int RendererType() const override;
    int AngleZ() const override;
    void SetAngleZ(int degrees) override;
    void SettingsChanged() override;
    void ReloadMedia() override;
    bool AddSubtitles() override;
    bool AddSound() override;
    QString PlayPosPath() const override;
    QVector<TSeek> AutoSeekTable() const override;
    void SetAutoSeekTable(const QVector<TSeek>& table) override;
    void AutoSeekOptionsChanged() override;

private:
    // Brings a shown window to the front; else makes one, shows it modally and frees it. True when
    // it was shown modally (and is gone now).
    template <class T, class Make, class After>
    bool ShowOnce(QPointer<T>& slot, Make make, After after);

    TfrMain& F;
    QPointer<TfrVideoProps> FVideoProps;
    QPointer<TfrmCustomAR> FCustomAR;
    QPointer<TfrAudioProps> FAudioProps;
    QPointer<TfrSubtitles> FSubtitles;
    QPointer<TfrFilters> FFilters;
    QPointer<TfrmAutoSeek> FAutoSeek;
    QPointer<TfrmSaveThumbs> FSaveThumbs;
};

}  // namespace qv
