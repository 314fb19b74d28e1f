// The window's look for the kind of media: the audio skin for sound and the video skin for pictures
// when the audio skin is switched on, with the playlist width of each look; and the idle picture of
// the video panel (the user's background, a cover beside the media, or the skin's logo).
#pragma once

#include <QString>

namespace qv {

class TfrMain;

class TVisualSwitch {
public:
    explicit TVisualSwitch(TfrMain& form) : F(form) {}

    // After a file opened, or a stream turned out to be sound (manual: always the audio skin). The
    // skin is reloaded from the event loop, never inside the open or the click that asked for it.
    void SwitchVisualView(const QString& fileName, bool manual);
    // The settings were applied: the look follows the audio-skin switch and the audio skin chosen.
    void SettingsApplied();
    // "empty" for the logo or the background without a cover search; loadingPath the file opening.
    void LoadCover(const QString& fileName, const QString& loadingPath);
    // The idle picture for what is loaded now.
    void RefreshIdlePicture();
    // In the audio look the playlist takes the window: the video panel hides while the playlist
    // shows, and comes back when it hides, the video look returns or the window goes full screen. A
    // song with a picture (a cover beside it or its own) keeps a square of the window for it.
    void FitVideoPanel();
    // The playlist's width in the audio look.
    int AudioListWidth() const;
    bool ShowsPicture() const { return Cover || FBuiltInCover; }
    // A skin of the other look is chosen but not loaded yet: the window's size limits wait for it.
    bool ReloadPending() const { return FReloadPending; }

    // The user's background picture; the folder view sets it.
    QString FN_Background;
    // A cover file found beside the media is shown.
    bool Cover = false;

private:
    void Log(const QString& line) const;
    bool Installed(const QString& skin) const;
    void Reload(const QString& skin);
    void FitPlayList(bool audio, bool runOriginal);
    bool SetIdlePicture(const QString& file);

    TfrMain& F;
    bool FBuiltInCover = false;  // the renderer shows the sound's embedded picture
    int FReloadGeneration = 0;
    bool FReloadPending = false;
};

}  // namespace qv
