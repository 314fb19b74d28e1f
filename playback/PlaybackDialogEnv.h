// What the playback dialogs (video, subtitle and audio properties, custom aspect ratio, thumbnail
// sheet, filters, list editors) need of the running program. The main window implements it.
#pragma once

#include <QHash>
#include <QRect>
#include <QString>

#include "playback/PlayerSettings.h"

class CQVPlayerVideo;
class TDirectShowHelper;
class TVideoPropsModel;
class QWidget;

class TPlaybackDialogEnv {
public:
    virtual ~TPlaybackDialogEnv() = default;

    virtual QString MS(const QString& key) const = 0;
    virtual void SetPref(const QString& key, const QString& value) = 0;
    // The player's settings as they are now (SetPref keeps them up to date with the store).
    virtual TPlayerSettings Settings() const = 0;
    // The subtitle window's settings as the settings hold them, by key, as texts: colours and timing as
    // the user typed them.
    virtual QHash<QString, QString> SubtitleTexts() const = 0;
    // Why a setting cannot act in this player; empty for one that acts.
    virtual QString StoredOnlyHint(const QString& key) const = 0;
    void SetPrefInt(const QString& key, int value) { SetPref(key, QString::number(value)); }
    void SetPrefBool(const QString& key, bool value) { SetPref(key, value ? "1" : "0"); }

    // The playback facade and helper; null before the player exists.
    virtual CQVPlayerVideo* Video() const = 0;
    virtual TDirectShowHelper* DSH() const = 0;
    virtual TVideoPropsModel* VideoModel() const = 0;
    virtual bool MediaLoaded() const = 0;
    virtual bool HasVideo() const = 0;
    virtual bool Paused() const = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;
    virtual void SeekTo(qint64 ms) = 0;

    virtual void Info(const QString& text) = 0;
    virtual void Cmd(int code) = 0;
    virtual QWidget* MainWindow() const = 0;
    // The video panel's rectangle on the screen.
    virtual QRect VideoPanelScreenRect() const = 0;
    virtual QString ProgramFolder() const = 0;
    virtual QString PrefsFolder() const = 0;

    virtual int RendererType() const = 0;
    // The picture's quarter turns (degrees), kept in the settings snapshot and handed to the renderer.
    virtual int AngleZ() const = 0;
    virtual void SetAngleZ(int degrees) = 0;
    // The preferences changed under the settings snapshot: read them again.
    virtual void SettingsChanged() = 0;
    // Opens the playing file again where it is, paused or playing as it was.
    virtual void ReloadMedia() = 0;
    // Asks for a subtitle or sound file and loads it as an extra stream; true when one was loaded.
    virtual bool AddSubtitles() = 0;
    virtual bool AddSound() = 0;
};
