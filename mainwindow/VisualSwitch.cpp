/*
 * Chooses between the audio and the video look, then brings the skin, the playlist width, the
 * splitter and the video panel into line with it. SwitchVisualView gathers the state for
 * DecideVisualView, records the mode in SkinState::curVisualMode, fits the window at once and
 * queues a skin reload if one is needed; the reload fits the playlist again. LoadCover does the
 * same kind of work for the idle picture and ends in FitVideoPanel, because whether a picture
 * shows decides if the panel hides in the audio look. The mode and the two cover flags must
 * therefore be set before any fitting.
 */
#include "mainwindow/VisualSwitch.h"
#include "mainwindow/MainLayout.h"

#include <QFileInfo>
#include <QPointer>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/HistoryCount.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/VideoPanel.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayList.h"
#include "skin/SkinState.h"
#include "skin/VisualView.h"

namespace qv {

namespace {

constexpr int kAudioDelta = 13;  // the width the window keeps beside the playlist in the audio look
// In the video look FitPlayList narrows the playlist to leave the picture at least this much.
constexpr int kLeastVideoWidth = 100;

}  // namespace

void TVisualSwitch::Log(const QString& line) const {
    ::Log(line);
}

bool TVisualSwitch::Installed(const QString& skin) const {
    return Core && !skin.isEmpty() && Core->SkinInstalled(skin);
}

// The file name is only logged here; the decision rests on the playback state, the settings and
// the loaded skin. With stMinAudioList off nothing changes.
void TVisualSwitch::SwitchVisualView(const QString& fileName, bool manual) {
    Log("+SwitchVisualView(" + fileName + ", " + (manual ? "1" : "0") + ")");
    TCorePrefs* prefs = Core ? Core->Prefs() : nullptr;
    if (F.st.stMinAudioList && prefs) {
        SkinState& skin = SkinState::Get();
        TVisualInput in;
        in.MinAudioList = true;
        in.ManualSwitch = manual;
        in.NoVideoOutput = F.st.stRendererType == 8;
        in.HasVideo = F.Playback().HasVideo();
        in.LoadedSkin = skin.SkinName;
        in.SkinA = F.st.stSkinA;
        in.SkinV = F.st.stSkinV;
        in.SkinDouble = F.st.stSkinDouble;
        in.NumActiveSkin = F.st.stNumActiveSkin;
        in.StoredSkin = F.st.stSkin;
        const TVisualDecision d = DecideVisualView(in);
        if (d.Mode == 1 && !Installed(d.Skin)) {
            // A missing audio skin would fall back to the built-in one at every file: the look stays.
            Log(" Audio skin not installed: " + d.Skin);
            Log("-SwitchVisualView");
            return;
        }
        // Worked out before the reload is queued, while skin.SkinName still names the skin being
        // left.
        const bool runOriginal = d.Mode == 1 && (skin.SkinName != d.Skin || !F.History().HistCountPlay);
        // Must precede FitVideoPanel, which reads the mode from SkinState.
        skin.curVisualMode = d.Mode;
        if (d.RestoreVideoWidth)
            F.Layout().PlayListWidths().Restore();
        FitVideoPanel();
        Log("Detected Mode: " + QString::number(d.Mode));
        if (d.Reload) {
            // Stored before the reload is queued, because the queued call goes ahead only if
            // F.st.stSkin still equals the skin it was given.
            StoreSetting(*prefs, "FrontEnd.Skin", F.st.stSkin, d.Skin);
            Reload(d.Skin);
        }
        // Fits the current skin now; a queued reload repeats this with runOriginal false, so the
        // window command is not sent a second time.
        FitPlayList(d.Mode == 1, runOriginal);
    }
    Log("-SwitchVisualView");
}

// The skin's controls may be the ones whose click opened the file: they go after the click ends. A
// later switch supersedes a reload still waiting.
void TVisualSwitch::Reload(const QString& skin) {
    // Two switches in a row queue generations 1 and 2. The first call finds 2 and returns with the
    // reload still pending; the second does the work and clears the flag.
    const int generation = ++FReloadGeneration;
    FReloadPending = true;
    QPointer<TfrMain> form(&F);
    QMetaObject::invokeMethod(
        &F,
        [this, form, skin, generation] {
            if (!form || generation != FReloadGeneration)
                return;
            // Cleared before ApplySizeLimits below, since the size limits wait while a reload is
            // pending.
            FReloadPending = false;
            // If the skin setting has changed meanwhile, the reload is skipped, but the size
            // limits and the layout are still brought up to date.
            if (Core && F.st.stSkin == skin) {
                Core->ReloadSkin();
                FitPlayList(SkinState::Get().curVisualMode == 1, false);
            }
            F.Sizing().ApplySizeLimits();
            F.Layout().LookLoaded();
        },
        Qt::QueuedConnection);
}

// Does nothing while the playlist is hidden. Audio pins the list to AudioListWidth; video widens
// the window if needed and then corrects the list in two steps.
void TVisualSwitch::FitPlayList(bool audio, bool runOriginal) {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    if (!panel || !F.PlayListVisible())
        return;
    Log("Playlist visible");
    if (audio) {
        if (!F.Layout().FullScreen() && F.PlayListWidth() != AudioListWidth()) {
            Log("Fix pnPlaylist width to Main.Width - DeltaWidthPnVideo");
            F.Layout().PlayListWidths().Set(AudioListWidth());
        }
        // Outside the full screen test above, so the command is sent in full screen too.
        if (runOriginal && Core && F.st.stAudioOriginal) {
            Log("Fire QVC_WINDOW_ORIGINAL");
            Core->Cmd(QVC_WINDOW_ORIGINAL);
        }
        return;
    }
    Log("curVisualMode = svmVideo");
    if (F.Layout().FullScreen())
        return;
    Log("not Fullscreen");
    int init = F.st.FInitWidth;
    if (init < 220) {
        Log("InitWidth < 220");
        init = 220;
    }
    if (F.width() < init) {
        Log("Main Width < Main InitWidth");
        F.resize(init, F.height());
    }
    // With a 600 wide window, a 500 wide list and a minimum of 200, only 100 is left beside the
    // list, so the list becomes 200 and leaves 400.
    if (F.width() - F.PlayListWidth() < F.st.stMinWidthPL) {
        Log("Fix pnPlaylist width to stMinWidthPL");
        F.Layout().PlayListWidths().Set(F.st.stMinWidthPL);
    }
    // Comes last so that room for the picture wins over the list's minimum: in a 220 wide window a
    // 200 wide list is cut to 120.
    if (F.width() - F.PlayListWidth() < kLeastVideoWidth) {
        Log("Fix pnPlaylist width to Main Width - 100");
        F.Layout().PlayListWidths().Set(F.width() - kLeastVideoWidth);
    }
}

void TVisualSwitch::FitVideoPanel() {
    TVideoPanel* panel = F.VideoPanel();
    if (!panel)
        return;
    // In full screen the playlist keeps its own width beside the picture: the panel stays.
    const bool audio = SkinState::Get().curVisualMode == 1 && F.PlayListVisible() && !F.Layout().FullScreen();
    const bool hide = audio && !ShowsPicture();
    TPlayListPanel* list = F.ListView().PlayListPanel();
    // isHidden() reports the panel's own flag, whereas isVisible() would also be false whenever a
    // parent is hidden. The panel is touched only when that flag has to change.
    if (panel->isHidden() != hide) {
        Log(hide ? " Audio look: video panel hidden" : " Video panel shown");
        panel->setVisible(!hide);
    }
    // The picture's square is not the user's to size; out of the audio look the splitter is back with
    // the playlist.
    const bool splitter = !audio && F.PlayListVisible();
    // Equality means the splitter's state is the opposite of the wanted one.
    if (list && list->spPlayList && list->spPlayList->isHidden() == splitter)
        list->spPlayList->setVisible(splitter);
    if (audio && list && F.PlayListWidth() != AudioListWidth()) {
        Log("Correct playlist width");
        F.Layout().PlayListWidths().Set(AudioListWidth());
    }
}

int TVisualSwitch::AudioListWidth() const {
    const TPlayListPanel* list = F.ListView().PlayListPanel();
    // The picture gets a square as high as the list, but at most half the window. At width 800 and
    // list height 300 the list is 800 - 13 - 300 = 487 wide, or 787 without a picture.
    const int picture = ShowsPicture() && list ? std::min(F.width() / 2, list->height()) : 0;
    return std::max(F.width() - kAudioDelta - picture, 0);
}

void TVisualSwitch::SettingsApplied() {
    SkinState& skin = SkinState::Get();
    const QString loaded = F.Playback().LoadedFileName();
    if (!F.st.stMinAudioList) {
        // Switched off while the audio look is worn: the video skin comes back.
        if (skin.curVisualMode != 1 || !skin.IsAudioSkin || !Core || !Core->Prefs())
            return;
        Log("SettingsApplied: audio skin off");
        // The mode changes first so that FitVideoPanel already lays out the video look.
        skin.curVisualMode = 0;
        F.Layout().PlayListWidths().Restore();
        FitVideoPanel();
        StoreSetting(*Core->Prefs(), "FrontEnd.Skin", F.st.stSkin, F.st.stSkinV);
        Reload(F.st.stSkinV);
        return;
    }
    if (!loaded.isEmpty()) {
        SwitchVisualView(loaded, false);
        return;
    }
    // Nothing loaded: only another audio skin, chosen while the audio look is worn, is put on.
    if (skin.curVisualMode == 1 && skin.IsAudioSkin &&
        skin.SkinName.compare(F.st.stSkinA, Qt::CaseInsensitive) != 0)
        SwitchVisualView(QString(), true);
}

// Returns false with the panel untouched when the file cannot be read, leaving the caller to
// choose a replacement. The panel must exist; LoadCover checks that first.
bool TVisualSwitch::SetIdlePicture(const QString& file) {
    const QImage picture = ReadCoverPicture(file);
    if (picture.isNull())
        return false;
    Log(" Set logo!");
    TVideoPanel* panel = F.VideoPanel();
    panel->SetCover(picture);
    // The idle picture has an empty rectangle while a video counts as shown, so that state must
    // end first.
    panel->SetVideoShown(false);
    panel->ShowCover(true);
    return true;
}

void TVisualSwitch::LoadCover(const QString& fileName, const QString& loadingPath) {
    TVideoPanel* panel = F.VideoPanel();
    if (!panel || !Core || !Core->Prefs())
        return;
    const TPlayEntry* playing = F.List().PlayingEntry();
    TCoverInput in;
    in.HasVideo = F.Playback().HasVideo() && !F.Playback().LoadedFileName().isEmpty();
    in.ShowLogo = F.st.stShowSkinLogo;
    in.ShowCover = F.st.stShowCover;
    in.FileLoaded = !F.Playback().LoadedFileName().isEmpty();
    in.FileName = fileName;
    in.LoadingPath = loadingPath;
    in.PlayingFile = playing ? playing->PathFileName : QString();
    in.Background = FN_Background;
    in.BackgroundExists = !FN_Background.isEmpty() && QFileInfo(FN_Background).isFile();
    const TCoverDecision d = DecideCover(in);
    for (const QString& line : d.Log)
        Log(line);
    CQVPlayerVideo* video = F.Player() ? F.Player()->Video.get() : nullptr;
    // Both flags start afresh on each load, otherwise ShowsPicture would keep room for the
    // previous file's cover.
    Cover = FBuiltInCover = false;
    // A negative BuiltInCover leaves the renderer's setting alone; 1 turns its cover on and 0
    // turns it off.
    if (d.BuiltInCover >= 0 && video && in.FileLoaded)
        video->VideoShowBuiltInCover(d.BuiltInCover == 1);
    switch (d.Show) {
        case TIdleShow::Hide:
            panel->HideImage();
            break;
        case TIdleShow::Logo:
            F.PlayerView().showLogo();
            break;
        case TIdleShow::Background:
        case TIdleShow::CoverFile:
            Cover = d.Show == TIdleShow::CoverFile;
            if (!SetIdlePicture(d.Picture)) {
                // An unreadable picture ends the search: the logo when it is wanted.
                Cover = false;
                if (F.st.stShowSkinLogo)
                    F.PlayerView().showLogo();
                else
                    panel->HideImage();
            } else if (Cover && video) {
                // A cover file now fills the panel, so the renderer's embedded one is switched
                // off.
                video->VideoShowBuiltInCover(false);
            }
            break;
    }
    // Sound with an embedded picture: the renderer shows it as its cover, in place of the logo.
    const bool idle = d.Show == TIdleShow::Logo || d.Show == TIdleShow::Hide;
    if (!in.HasVideo && d.BuiltInCover == 1 && idle && video && panel->Surface() &&
        video->HasBuiltInCover()) {
        Log(" Built-in cover shown");
        // Marking video as shown makes the renderer's surface visible, which is where the embedded
        // picture is drawn.
        panel->SetVideoShown(true);
        FBuiltInCover = true;
    }
    // Runs after both cover flags are final, since they decide the panel's visibility and the
    // list's width.
    FitVideoPanel();
}

void TVisualSwitch::RefreshIdlePicture() {
    if (F.Playback().LoadedFileName().isEmpty())
        LoadCover(QStringLiteral("empty"), QString());
    else
        LoadCover(QString(), QString());
}

}  // namespace qv
