// The arms of the video, subtitle, sound and disc navigation commands.
#include <QFileInfo>
#include <QRect>
#include <algorithm>

#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CmdExecArms.h"
#include "core/CoreAccess.h"
#include "core/MediaTools.h"
#include "core/QVCore.h"
#include "core/ZoomAspect.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "platform/DesktopShell.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayList.h"

namespace qv {

// Carries out the video, subtitle, sound and disc navigation commands by turning each code into
// calls on the player, its video facade and the window, layout, playback and tools roles. The code
// arms switch on the number and hand longer work to the helpers above them, which look up the
// player or facade afresh and do little or nothing when none exists. A true result means only that
// the code was recognised, not that it had an effect. Two values outlive a command here: the
// window rectangle that scaling remembers and restoring uses up, and dvdVolume, which decides what
// a volume step does in a disc menu.
bool dvdVolume = false;

namespace {

// The window rectangle before the first scale step; empty when none is remembered.
QRect lastRectBeforeZoom;

// The pointer is borrowed from the player's smart pointer and is null without a player, so every
// caller tests it and none keeps it between commands.
CQVPlayerVideo* Facade() {
    TPlayer* player = Roles().Playback.Player();
    return player ? player->Video.get() : nullptr;
}

// Does not ask whether a file is loaded; the thumbnail and screenshot pack commands test
// FileLoaded() as well.
bool HasVideo() {
    TPlayer* player = Roles().Playback.Player();
    return player && player->DSH->HasVideo;
}

// Either sign of sound is enough: the DSH flag or at least one listed stream. True therefore does
// not promise a stream count above zero.
bool HasAudio() {
    TPlayer* player = Roles().Playback.Player();
    return player && FileLoaded() && (player->DSH->HasAudio || player->Video->GetAudioStreamsCount() > 0);
}

// The next stream after `index` among `count`, back to the first after the last.
int NextStream(int index, int count) {
    // With 3 streams, index 1 gives 2 and index 2 gives 0. An index of -1 gives 0, and so does a
    // count of 0.
    return index + 1 >= count ? 0 : index + 1;
}

// ---- Video ----

void ScaleStep(int percent) {
    // Only the first step stores a rectangle. Scaling to 50 and then to 200 still restores the
    // window as it was before the 50, because the rectangle is already valid at the second step.
    // Without video nothing is remembered, yet the resize below still runs.
    if (!lastRectBeforeZoom.isValid() && HasVideo()) {
        // ResizeUser has to come before the bounds are read, otherwise the full screen rectangle
        // would be the one remembered.
        if (Roles().Layout.FullScreen())
            Roles().Layout.ResizeUser();
        lastRectBeforeZoom = Roles().Layout.WindowBounds();
    }
    Roles().Layout.ResizeScaled(percent, true);
}

void RestoreWindowAndPicture() {
    // Clearing the rectangle after use lets the next scale step remember a new one. Kept, it would
    // bring back an outdated position on a later restore.
    if (lastRectBeforeZoom.isValid()) {
        Roles().Layout.SetWindowBounds(lastRectBeforeZoom);
        lastRectBeforeZoom = QRect();
    }
    // The picture is reset even when no rectangle was remembered. Zoom and offset are both set
    // before the single GeometryChanged call, so the two take effect together. The message appears
    // only when there is a model to reset.
    if (TVideoPropsModel* model = Roles().Playback.VideoModel()) {
        model->SetZoom(QPoint(100, 100));
        model->Ofs = QPoint(0, 0);
        model->GeometryChanged();
        Core->Info(MS("OSD.VideoSetsRestored"));
    }
}

// The renderer's own debug overlay is not offered with these presentation settings.
bool DebugOverlayOffered() {
    const TSettingsSnapshot& st = Snapshot();
    const int type = st.stRendererType;
    const bool mixer = st.stRendVmrMix;
    const bool yuv = st.stRendVidVMRYUV;
    // Type 0 needs the mixer on and YUV off, type 2 needs YUV off, and types 1 and 7 are refused
    // whatever the other settings. Every other type is accepted: type 0 with mixer and YUV both on
    // is refused, type 3 passes.
    return !((type == 0 && (!mixer || yuv)) || type == 1 || (type == 2 && yuv) || type == 7);
}

// One on/off renderer setting: its command code, preference key, snapshot field and message key.
// Field is a pointer to member, which lets one function serve all rows. Text is only the stem of
// the key, so a ".On" and a ".Off" text are both needed.
struct TRendererSwitch {
    int Code;
    const char* Pref;
    bool TSettingsSnapshot::*Field;
    const char* Text;
};

using S = TSettingsSnapshot;
// Rows are found by code, so their order is free. A further switch needs just a row here, as long
// as VideoArm has no case for its code, since a case would win.
const TRendererSwitch kRendererSwitches[] = {
    {QVC_VIDEO_USE_VSYNC, "Video.Renderer.VSync.Enabled", &S::stRendVidVSync, "OSD.UseVSync"},
    {QVC_VIDEO_USE_ACCURVSYNC, "Video.Renderer.VSync.AccurateVSync", &S::stRendVidAccurVsync,
     "OSD.UseVSyncAccur"},
    {QVC_VIDEO_USE_ALTERVSYNC, "Video.Renderer.VSync.AlternativeVSync", &S::stRendVidAlterVSync,
     "OSD.UseVSyncAlter"},
    {QVC_VIDEO_FLUSHGPU_BEF_VS, "Video.Renderer.GPU.FlushGPUBeforeVSync", &S::stRendVidFlushGPUBeforeVSync,
     "OSD.FlushGPUBeforeVSync"},
    {QVC_VIDEO_FLUSHGPU_AFT_PR, "Video.Renderer.GPU.FlushGPUAfterPresent", &S::stRendVidFlushGPUAfterPresent,
     "OSD.FlushGPUAfterPresent"},
    {QVC_VIDEO_FLUSHGPU_WAIT, "Video.Renderer.GPU.FlushGPUWait", &S::stRendVidFlushGPUWait,
     "OSD.FlushGPUWait"},
    {QVC_VIDEO_USE_FRAME_TC, "Video.Renderer.Presentation.FrameTimeCorrection", &S::stRendVidFrameTimeCor,
     "OSD.FrameTimeCor"},
    {QVC_VIDEO_DIS_AERO, "Video.Renderer.Presentation.DisableDesktopComposition", &S::stRendVidDisableAero,
     "OSD.DisableAero"},
    {QVC_VIDEO_USE_16_235_OR, "Video.Renderer.Presentation.Use16235OutputRange", &S::stRendVidUse16235OR,
     "OSD.Use16235OutputRange"},
};

void RendererSwitch(const TRendererSwitch& entry) {
    // The flip comes first because UpdateRendererParams takes no value and can only pick up what
    // is already stored. The returned state chooses the message, which is shown even without a
    // player.
    const bool on = FlipSetting(Prefs(), QString::fromLatin1(entry.Pref), Snapshot().*entry.Field);
    if (CQVPlayerVideo* facade = Facade())
        facade->UpdateRendererParams();
    Core->Info(MS(QString::fromLatin1(entry.Text) + (on ? ".On" : ".Off")));
}

// Moves add up in the model's offset with no limit applied here; right and down are positive.
// RestoreWindowAndPicture sets the offset back to zero.
void Pan(int dx, int dy) {
    TVideoPropsModel* model = Roles().Playback.VideoModel();
    if (!FileLoaded() || !model)
        return;
    model->Ofs += QPoint(dx, dy);
    model->GeometryChanged();
}

void RotateZ() {
    TPlayer* player = Roles().Playback.Player();
    if (!FileLoaded() || !Roles().Playback.VideoModel() || !player)
        return;
    // Each command takes off 90 and wraps at -270, so four of them go 0, -90, -180, -270 and back
    // to 0. The X and Y angles are passed on unchanged.
    player->AngleZ = player->AngleZ != 0 && player->AngleZ <= -270 ? 0 : player->AngleZ - 90;
    player->Video->VideoSetAngle(player->AngleX, player->AngleY, player->AngleZ);
}

// The playing entry's title, or its file name when it has none.
QString PlayingTitle() {
    // Without a playing entry the name comes from the loaded path with its folders cut off, so a
    // file played outside the list still gets a title.
    TPlayList* list = Roles().List.PlayListModel();
    const TPlayEntry* entry = list ? list->GetPlayingEntry() : nullptr;
    if (!entry)
        return QFileInfo(Roles().Playback.LoadedFileName()).fileName();
    return entry->Title.isEmpty() ? entry->FileName : entry->Title;
}

void OpenScreenshotFolder() {
    Roles().Window.ClsAltCtrlShift();
    CQVPlayerVideo* facade = Facade();
    if (!facade)
        return;
    const QString loaded = Roles().Playback.LoadedFileName();
    const QString folder = DetermineScreenshotDir(loaded, loaded, false, false, false, false, false,
                                                  facade->ScreenshotSettings());
    // A folder that does not exist is neither created nor opened; the user gets a message instead.
    if (QFileInfo(folder).isDir())
        ShellService::Get().ShowFolder(folder);
    else
        Core->Info(MS("Screenshot.Err.Dir"));
}

// The information line of the playing file, shown with "copied" below it, onto the clipboard; a typed
// "\r\n" in its template becomes a line break there.
void CopyInfoLine() {
    if (!FileLoaded())
        return;
    QString text = Roles().Tools.FileOSDInfo(MS("OSD.Copied"));
    // The pattern is the four typed characters, backslash r backslash n, in either case, not a
    // real line break. An empty result leaves the clipboard as it was.
    text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    if (!text.isEmpty())
        TSystemHelper::PutStringIntoClipBoard(text);
}

// ---- Subtitles ----

void ShowSubtitles(bool second) {
    // A reference, so the flip below changes the global flag of the chosen track.
    bool& hidden = second ? HideSubs2 : HideSubs;
    // The preference says "show" while the flag says "hidden", so the old flag equals the new
    // preference: hidden subtitles (true) store Show as true and then become visible. Moving the
    // flip above this would store the opposite.
    if (second)
        Prefs().WriteBool("Subtitles.Show2", hidden);
    else
        StoreSetting(Prefs(), "Subtitles.Show", Snapshot().stSubsShow, hidden);
    hidden = !hidden;
    if (CQVPlayerVideo* facade = Facade()) {
        if (second)
            facade->ShowSubs2(hidden);
        else
            facade->ShowSubs(hidden);
        if (HasVideo())
            Core->Info(MS(hidden ? "Subs.Hidden" : "Subs.Visible").arg(second ? "#2" : "#1"));
    }
    // Only the first track has a value in the model manager, so the second is finished here.
    if (second)
        return;
    // The flag must be up just while the model value is written; a return added between the two
    // assignments would leave it set.
    JustUnpress = true;
    if (Core->MdlMgr())
        Core->MdlMgr()->SetSInt32("Subtitles.Show", hidden ? 1 : 0);
    JustUnpress = false;
}

void SwitchSubtitles(bool second) {
    CQVPlayerVideo* facade = Facade();
    if (!FileLoaded() || !facade)
        return;
    // Count and index are narrowed to 16 bits, and a count of zero or less is reported as no
    // streams. With one stream, the same one is selected again.
    const qint16 count = qint16(second ? facade->GetSubsStreamsCount2() : facade->GetSubsStreamsCount());
    if (count <= 0) {
        Core->Info(MS("OSD.SubsStreamNo"));
        return;
    }
    const qint16 index = qint16(second ? facade->GetSubsStreamIndex2() : facade->GetSubsStreamIndex());
    const int next = NextStream(index, count);
    if (second)
        facade->SetSubsStream2(next, count);
    else
        facade->SetSubsStream(next, count);
}

void StepSubtitleDelay(int delta) {
    CQVPlayerVideo* facade = Facade();
    if (!FileLoaded() || !facade)
        return;
    // The step starts from the delay the facade reports, not from the stored setting: 200 with a
    // step of -100 stores 100.
    const int delay = facade->SubsCurrentDelay() + delta;
    StoreSetting(Prefs(), "Subtitles.View.Timing.Delay", Snapshot().stSubsDelay, delay);
    // Has to follow the store, since it is given no value of its own. The delay is then read back,
    // so the message shows what the facade now uses rather than what was asked for. A delay of
    // zero takes the ".S" text.
    facade->SetSubsPrefs();
    const int now = facade->SubsCurrentDelay();
    Core->Info(MS("OSD.SubtitleShift")
                   .arg(now)
                   .arg(MS(now < 0 ? "OSD.SubtitleShiftKind.F" : "OSD.SubtitleShiftKind.S")));
}

// ---- Sound ----

void SwitchAudio() {
    CQVPlayerVideo* facade = Facade();
    if (!HasAudio() || !facade) {
        Core->Info(MS("OSD.NoAudioStream"));
        return;
    }
    // The count may be 0 when only the DSH flag reported sound; NextStream then gives 0.
    const int count = facade->GetAudioStreamsCount();
    facade->SetAudioStream(NextStream(facade->GetAudioStreamIndex(), count), count);
}

void StepVolume(int sign) {
    // The picker has first claim on the step. When it takes it, neither the volume nor dvdVolume
    // changes.
    if (Roles().Tools.PickerStepDrive(sign))
        return;
    CQVPlayerVideo* facade = Facade();
    // In an active disc menu the first step moves the selection and leaves dvdVolume set, so
    // following steps reach the volume until the flag is cleared.
    if (facade && facade->dvdIsMenuActive() && !dvdVolume) {
        facade->dvdMenuSelectButton(sign > 0 ? DMD_Up : DMD_Down);
    } else {
        // A configured step of 0 or less counts as 1, so the command always asks for a change.
        // From 50 with a step of 5, down asks for 45. No range is applied here.
        Roles().Playback.MoveVolumeBar(Roles().Playback.Volume() +
                                       sign * std::max(Snapshot().stVolumeStep, 1));
    }
    // Set on both paths, so a step that changed the volume before a menu opened also counts as the
    // first one.
    dvdVolume = true;
}

void StepAudioDelay(int delta) {
    CQVPlayerVideo* facade = Facade();
    if (!HasAudio() || !facade) {
        Core->Info(MS("OSD.NoAudioStream"));
        return;
    }
    // Works from the current shift, as the subtitle delay does, but writes no preference here.
    facade->AudioChangeShift(facade->SoundCurrentDelay() + delta);
}

int PitchDelta() {
    return Snapshot().stPitchDelta;
}

}  // namespace

// Codes with a case are handled first and the renderer table is searched last; false means neither
// knows the code. The player may be null, so arms that use it test for it or rely on HasVideo().
bool VideoArm(int code) {
    TPlayer* player = Roles().Playback.Player();
    switch (code) {
        case QVC_VIDEO_PROPERTIES:
            Roles().Tools.VideoProps();
            return true;
        case QVC_VIDEO_RATIO_CUSTOM_SET:
            Roles().Tools.CustomAspectRatioDialog();
            return true;
        case QVC_VIDEO_OSD_INFO_CB:
            CopyInfoLine();
            return true;
        case QVC_VIDEO_SCREENSHOT:
        case QVC_VIDEO_SCREENSHOT_CB:
            if (Roles().Playback.ScreenShotEnabled())
                Roles().Playback.ScreenShot(code == QVC_VIDEO_SCREENSHOT_CB);
            return true;
        case QVC_VIDEO_SAVE_THUMBNAILS:
            Roles().Window.ClsAltCtrlShift();
            // Sheets and packs are pictures: a file without one gets none.
            if (FileLoaded() && HasVideo())
                Roles().Playback.SaveThumbnails();
            return true;
        case QVC_VIDEO_SAVE_SCREENS_PACK:
            Roles().Window.ClsAltCtrlShift();
            // HasVideo() is true only with a player, which is why the pointer is used without a
            // test of its own.
            if (FileLoaded() && HasVideo())
                player->Video->SaveScreenshotsPack(PlayingTitle());
            return true;
        case QVC_VIDEO_OPEN_SCR_FOLDER:
            OpenScreenshotFolder();
            return true;
        case QVC_VIDEO_SCALE_50:
        case QVC_VIDEO_SCALE_100:
        case QVC_VIDEO_SCALE_150:
        case QVC_VIDEO_SCALE_200:
            // Relies on the four scale codes being consecutive and in this order: the third gives
            // 50 * (2 + 1) = 150.
            ScaleStep(50 * (code - QVC_VIDEO_SCALE_50 + 1));
            return true;
        case QVC_VIDEO_RATIO_ASIS:
            // Pairs holding zero or negative numbers are not ratios but marks for special modes,
            // which SetAspectRatio has to tell apart.
            SetAspectRatio(0, 0);
            return true;
        case QVC_VIDEO_RATIO_16_9:
            SetAspectRatio(16, 9);
            return true;
        case QVC_VIDEO_RATIO_4_3:
            SetAspectRatio(4, 3);
            return true;
        case QVC_VIDEO_RATIO_WIDTH:
            SetAspectRatio(1, 0);
            return true;
        case QVC_VIDEO_RATIO_HEIGHT:
            SetAspectRatio(0, 1);
            return true;
        case QVC_VIDEO_RATIO_CUSTOM:
            SetCustomRatio();
            return true;
        case QVC_VIDEO_RATIO_FREE:
            SetAspectRatio(-1, -1);
            return true;
        case QVC_VIDEO_RATIO_PIXEL:
            SetAspectRatio(-10, -10);
            return true;
        case QVC_VIDEO_ZOOM_IN:
        case QVC_VIDEO_ZOOM_OUT: {
            // The step size is the mouse wheel's zoom setting, applied equally to both axes.
            const int d = Snapshot().stWheelDeltaZoom * (code == QVC_VIDEO_ZOOM_IN ? 1 : -1);
            DeltaZoom(d, d);
            return true;
        }
        case QVC_VIDEO_BRIGHTNESS_INC:
        case QVC_VIDEO_BRIGHTNESS_DEC:
            if (player)
                player->DSH->AdjustBCS(code == QVC_VIDEO_BRIGHTNESS_INC ? 2 : -2, 0, 0);
            return true;
        case QVC_VIDEO_CONTRAST_INC:
        case QVC_VIDEO_CONTRAST_DEC:
            if (player)
                player->DSH->AdjustBCS(0, code == QVC_VIDEO_CONTRAST_INC ? 2 : -2, 0);
            return true;
        case QVC_VIDEO_SATURATION_INC:
        case QVC_VIDEO_SATURATION_DEC:
            // Saturation moves by 3 for each command, brightness and contrast by 2.
            if (player)
                player->DSH->AdjustBCS(0, 0, code == QVC_VIDEO_SATURATION_INC ? 3 : -3);
            return true;
        case QVC_VIDEO_COLOR_RESET:
            if (player)
                player->DSH->SetBCS(0, 100, 150);
            Core->Info(MS("Color.Reset"));
            return true;
        case QVC_VIDEO_SETS_RESTORE:
            RestoreWindowAndPicture();
            return true;
        case QVC_VIDEO_RATIO_SWITCH:
            SwitchAspectRatio();
            return true;
        case QVC_VIDEO_DEBUG_OSD:
            // Still answers true, because the code is known; DebugOSD stays unchanged so that it
            // cannot claim an overlay that is not offered.
            if (!DebugOverlayOffered())
                return true;
            DebugOSD = !DebugOSD;
            if (player)
                player->Video->ShowDebugOSD(DebugOSD);
            return true;
        case QVC_VIDEO_SHOW_STATS:
            StatsOSD = !StatsOSD;
            if (player)
                player->Video->ShowStats(StatsOSD);
            return true;
        case QVC_VIDEO_PAN_SCAN_LEFT:
            Pan(-1, 0);
            return true;
        case QVC_VIDEO_PAN_SCAN_RIGHT:
            Pan(1, 0);
            return true;
        case QVC_VIDEO_PAN_SCAN_UP:
            Pan(0, -1);
            return true;
        case QVC_VIDEO_PAN_SCAN_DOWN:
            Pan(0, 1);
            return true;
        case QVC_VIDEO_ROTATE_Z:
            RotateZ();
            return true;
        default:
            break;
    }
    // Reached only by codes without a case above.
    for (const TRendererSwitch& entry : kRendererSwitches) {
        if (entry.Code == code) {
            RendererSwitch(entry);
            return true;
        }
    }
    return false;
}

bool SubtitleArm(int code) {
    CQVPlayerVideo* facade = Facade();
    switch (code) {
        case QVC_SUBTITLES_LOAD:
            Roles().Window.ClsAltCtrlShift();
            AddSubtitles();
            return true;
        case QVC_SUBTITLES_LOAD_TV:
            Roles().Window.ClsAltCtrlShift();
            // The picker needs a loaded file, whereas the plain load command above calls
            // AddSubtitles without that test.
            if (FileLoaded())
                Roles().Tools.ShowSubsPicker();
            return true;
        case QVC_SUBTITLES_PROPERTIES:
            Roles().Window.ClsAltCtrlShift();
            Roles().Tools.SubtitleProps();
            return true;
        case QVC_SUBTITLES_SHOW:
        case QVC_SUBTITLES_SHOW2:
            ShowSubtitles(code == QVC_SUBTITLES_SHOW2);
            return true;
        case QVC_SUBTITLES_SWITCH:
        case QVC_SUBTITLES_SWITCH2:
            SwitchSubtitles(code == QVC_SUBTITLES_SWITCH2);
            return true;
        case QVC_SUBTITLES_TS_INC:
        case QVC_SUBTITLES_TS_DEC:
            StepSubtitleDelay(code == QVC_SUBTITLES_TS_INC ? 100 : -100);
            return true;
        case QVC_SUBTITLES_FONT_INC:
        case QVC_SUBTITLES_FONT_DEC:
            if (FileLoaded() && facade) {
                if (code == QVC_SUBTITLES_FONT_INC)
                    facade->SubsFontInc();
                else
                    facade->SubsFontDec();
            }
            return true;
        case QVC_SUBTITLES_COPY_CB:
            if (FileLoaded() && facade)
                facade->SubsCopyCurrentLinesCB();
            return true;
        default:
            return false;
    }
}

bool SoundArm(int code) {
    TPlayer* player = Roles().Playback.Player();
    switch (code) {
        case QVC_SOUND_ADD:
            // AddSound must stay first in the condition: with the setting tested before it,
            // switching the setting off would also stop sound from being added.
            if (AddSound() && Snapshot().stApplyEndSound && player)
                player->Video->ApplyEndSound();
            return true;
        case QVC_SOUND_SWITCH_STREAM:
            SwitchAudio();
            return true;
        case QVC_SOUND_PROPERTIES:
            Roles().Window.ClsAltCtrlShift();
            Roles().Tools.AudioProps();
            return true;
        case QVC_SOUND_VOLUME_INC:
        case QVC_SOUND_VOLUME_DEC:
            StepVolume(code == QVC_SOUND_VOLUME_INC ? 1 : -1);
            return true;
        case QVC_SOUND_MUTE:
            Roles().Playback.SoundMute();
            return true;
        case QVC_SOUND_TS_MINUS:
        case QVC_SOUND_TS_PLUS:
            StepAudioDelay(code == QVC_SOUND_TS_PLUS ? 100 : -100);
            return true;
        case QVC_SOUND_PITCH_INC:
        case QVC_SOUND_PITCH_DEC:
            if (player)
                player->ChangePitch(code == QVC_SOUND_PITCH_INC ? PitchDelta() : -PitchDelta());
            return true;
        case QVC_SOUND_PITCH_DEF_ONE:
            if (player)
                player->DefPitchOne();
            return true;
        case QVC_SOUND_PITCH_DEF_ALL:
            if (player)
                player->DefPitchAll();
            return true;
        default:
            return false;
    }
}

// Answers true for any code, even with nothing loaded, so the caller must pass only navigation
// codes.
bool NavigationArm(int code) {
    CQVPlayerVideo* facade = Facade();
    if (!FileLoaded() || !facade)
        return true;
    switch (code) {
        case QVC_NAVIGATION_PREV:
            facade->DvdNavPrev();
            return true;
        case QVC_NAVIGATION_NEXT:
            facade->DvdNavNext();
            return true;
        // There is no range check before the cast: a code 10 above QVC_NAVIGATION_TITLE would be
        // sent as menu 12.
        default:
            // 500..505 send the menus dmTitle (2) .. dmChapter (7).
            facade->DvdMenu(TDVDMenu(code - QVC_NAVIGATION_TITLE + 2));
            return true;
    }
}

void SubtitleLineArm(bool next) {
    if (!FileLoaded())
        return;
    if (TPlayer* player = Roles().Playback.Player()) {
        if (next)
            player->Video->SubSeekToNextLine();
        else
            player->Video->SubSeekToPrevLine();
    }
}

void UpdateVideoArm() {
    if (!FileLoaded())
        return;
    // The picture is laid out before the display is mapped, so the display is placed over the new
    // layout. Mapping needs a loaded file but not a player.
    if (TPlayer* player = Roles().Playback.Player())
        player->UpdateVideo();
    Roles().Layout.MapOSD();
}

}  // namespace qv
