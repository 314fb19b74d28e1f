// The picture, subtitle, sound and disc navigation commands driven through the whole program: the real
// main window and core over the recording renderer module, a film open, each command run once with the
// effect it must have on the renderer, the preference store, the window or the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/VideoPanel.h"
#include "platform/DesktopShell.h"
#include "playback/FakeRenderer.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayList.h"
#include "skin/OptiButton.h"

using namespace qv;

namespace {

// A film of 320x240 with three subtitle tracks playing; screenshots go to "shots" in the test's folder.
void FilmPlaying(WholeWindow& w) {
    // The renderer double gets its picture size and track names before the file is opened, so they
    // are already in place whenever the program asks for them during the open.
    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    w.Renderer().subsNames = {"eng", "rus", "ger"};
    QDir().mkpath(w.Folder() + "/shots");
    // The folder preference is stored hex encoded, not as a plain path. UpdateSettings then makes
    // the form take up the changed preference, and both come before the open.
    w.Prefs().WriteString("App.ScreenShotDir", TSystemHelper::StrToHexStr(w.Folder() + "/shots"));
    w.Form().UpdateSettings();
    // A failed ASSERT returns only from this function, not from the test that called it. That is
    // why the TEST bodies below follow the call with ASSERT_FALSE(HasFatalFailure()).
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    ASSERT_TRUE(w.Form().Playback().ScreenShotEnabled());
}

// The film playing, then `more` before the command.
auto FilmAnd(std::function<void(WholeWindow&)> more) {
    // The returned setup holds its own copy of `more`, so it can be kept in a global and run later
    // against whichever window it is given.
    return [more](WholeWindow& w) {
        FilmPlaying(w);
        more(w);
        // The recorded calls are cleared last, after both the open and `more`. A later Count or
        // Last therefore does not pick up what the setup itself sent to the renderer.
        w.Renderer().calls.clear();
    };
}

// The model is reached through a pointer that is not checked here, so use this once the window has
// started. The reference belongs to the window and must not outlive it.
TVideoPropsModel& Model(WholeWindow& w) {
    return *w.Form().Playback().VideoModel();
}

// Lists bare file names without their folder and leaves out subfolders. A folder that does not
// exist gives an empty list, so a test expecting no pictures has to create the folder first for
// the check to mean anything.
QStringList Shots(WholeWindow& w) {
    return QDir(w.Folder() + "/shots").entryList(QDir::Files);
}

// Checks both ends of the change: the model must hold the exact pair, and the renderer must have
// been sent new picture parameters at least once.
auto RatioIs(QPoint ratio) {
    return [ratio](WholeWindow& w) {
        EXPECT_EQ(Model(w).Ratio, ratio);
        EXPECT_GT(w.Renderer().Count("Video_SetParams"), 0);
    };
}

// 7:5 is none of the ratios the rows expect, so a command that leaves the ratio alone fails its
// row instead of passing on the value that was already there.
auto SomeOtherRatio = FilmAnd([](WholeWindow& w) { Model(w).Ratio = QPoint(7, 5); });

// The picture adjustment the renderer got: brightness, contrast, saturation.
auto ColourIs(int brightness, int contrast, int saturation) {
    // Reads the numbers back out of the recorded call text. The third argument of the call is not
    // compared, which is why saturation is taken from args[3].
    return [=](WholeWindow& w) {
        const QString call = w.Renderer().Last("ColorControl");
        // "ColorControl(" is 13 characters long, so mid(13) leaves the arguments and chopped(1)
        // drops the closing bracket. A call starting "ColorControl(2, 100, " gives args[0] = "2"
        // and args[1] = "100".
        const QStringList args = call.mid(13).chopped(1).split(", ");
        // This has to be an ASSERT: the lines below index up to args[3], which would be out of
        // range for a shorter list.
        ASSERT_EQ(args.size(), 4) << call.toStdString();
        EXPECT_EQ(args[0].toInt(), brightness) << call.toStdString();
        EXPECT_EQ(args[1].toInt(), contrast) << call.toStdString();
        EXPECT_EQ(args[3].toInt(), saturation) << call.toStdString();
    };
}

// Starts the colour rows from the known state 0, 100, 150, the one the reset row expects. The rows
// then differ from it by a single step: 2 for brightness, 2 for contrast and 3 for saturation, so
// saturation goes to 153 or 147. FilmAnd clears the reset's own renderer call afterwards.
auto ResetColours = FilmAnd([](WholeWindow& w) { w.Cmd(QVC_VIDEO_COLOR_RESET); });

// The field is passed as a pointer to member, so one check serves all the renderer switches. The
// new value must arrive in three places: the stored preference, the form's settings snapshot `st`,
// and a parameter update sent to the renderer.
auto RendererSwitchOn(const char* key, bool TSettingsSnapshot::*field) {
    return [key, field](WholeWindow& w) {
        EXPECT_TRUE(w.Prefs().ReadBool(key)) << key;
        EXPECT_TRUE(w.Form().st.*field) << key;
        EXPECT_GT(w.Renderer().Count("UpdateRendererParams"), 0);
    };
}

// The offset is compared as a whole, not as a difference, so it relies on the film starting
// unpanned at (0, 0). Left is (-1, 0) and up is (0, -1): x grows to the right and y downwards.
auto PannedBy(QPoint step) {
    return [step](WholeWindow& w) {
        EXPECT_EQ(Model(w).Ofs, step);
        EXPECT_GT(w.Renderer().Count("Video_SetParams"), 0);
    };
}

// The menu number is compared inside the full call text, so the second argument has to be 0 as
// well. The rows below use the numbers 2 to 7.
auto DiscMenu(int menu) {
    return [menu](WholeWindow& w) {
        EXPECT_EQ(w.Renderer().Last("DVD_SetMenu"), QString("DVD_SetMenu(%1, 0)").arg(menu));
    };
}

// The picture panel shows the picture at the step's share of its own size, or the window is as small as
// it may be.
auto PictureScaled(int percent) {
    // The wanted size comes from the 320x240 that FilmPlaying gives the renderer, so the two must
    // be changed together. At 50 percent it is 160x120, at 150 percent 480x360.
    return [percent](WholeWindow& w) {
        const QSize panel = w.Form().VideoPanel()->size();
        const QSize want(320 * percent / 100, 240 * percent / 100);
        // One side within two pixels is enough, since the panel need not have exactly the
        // proportions of the picture.
        const bool fits =
            std::abs(panel.width() - want.width()) <= 2 || std::abs(panel.height() - want.height()) <= 2;
        // A small step may ask for less than the window's minimum size allows. The window then has
        // to sit at that minimum, and the panel must still be at least as large as the wanted
        // picture in both directions.
        const bool smallest = w.Form().size() == w.Form().minimumSize();
        EXPECT_TRUE(fits || (smallest && panel.width() >= want.width() && panel.height() >= want.height()))
            << panel.width() << "x" << panel.height() << " for " << percent << "%";
    };
}

// Answers the next modal file dialog with the file.
void AnswerFileDialog(const QString& file) {
    // Call this before the command that opens the dialog. The command blocks in the dialog's own
    // event loop, and the zero timer queued here fires inside that loop, when the dialog is the
    // active modal widget. If something else is modal at that moment, nothing is answered.
    QTimer::singleShot(0, [file] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(file);
            // QFileDialog declares accept() as protected, so it is called by name through the
            // meta-object. The direct connection runs it at once instead of queuing it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
    });
}

// Windows which the last sweep below closes without counting them as dialogs. The entries must
// match what WholeWindow::WindowName returns.
const QStringList kPropertyWindows = {"frVideoProps", "frSubtitles", "frAudioProps"};

// Moves the pitch away from its normal value of 1000, so the two commands that restore it have
// something to undo.
auto PitchRaised = FilmAnd([](WholeWindow& w) { w.Cmd(QVC_SOUND_PITCH_INC); });
// The volume rows add or subtract one step from this 50, so the number here and the one in their
// checks must stay the same.
auto AtHalfVolume = FilmAnd([](WholeWindow& w) { w.Form().Bars().SetVolume(50); });
auto WithAudioSwitches = FilmAnd([](WholeWindow& w) { w.Prefs().WriteBool("AudioSw.Enabled", true); });
auto FiveChapters = FilmAnd([](WholeWindow& w) { w.Renderer().chaptersOfTitle = {5}; });
// Emptied beforehand so that an image found afterwards can only have been put there by the
// command.
auto ClipboardCleared = FilmAnd([](WholeWindow&) { QGuiApplication::clipboard()->clear(); });

// Each row gives the command, what it should do, the setup, an optional way of running it, the
// check, and optionally preferences to start with. The fourth field is {} where no special run is
// needed; the two file loading rows fill it and issue the command themselves. A command may have
// several rows, as QVC_VIDEO_ZOOM_IN has.
CommandRows playbackArms{
    {QVC_VIDEO_SCREENSHOT,
     "F12 writes a picture into the screenshot folder",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // The size is asserted before first() is used, because first() on an empty list is not
         // allowed.
         const QStringList shots = Shots(w);
         ASSERT_EQ(shots.size(), 1);
         EXPECT_TRUE(shots.first().startsWith("film")) << shots.first().toStdString();
     }},
    {QVC_VIDEO_SCREENSHOT_CB,
     "a picture on the clipboard, no file left",
     ClipboardCleared,
     {},
     [](WholeWindow& w) {
         EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
         EXPECT_TRUE(Shots(w).isEmpty());
     }},
    {QVC_VIDEO_SAVE_THUMBNAILS,
     "a thumbnail sheet beside the screenshots (its options window switched off)",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // The sheet is named after the whole file name, extension included. The check stops at
         // the dot after "_thumbnail", so the format of the sheet is left open.
         EXPECT_TRUE(w.Renderer().Last("SaveThumbnails").contains(w.Folder() + "/shots/film.mkv_thumbnail."))
             << w.Renderer().Last("SaveThumbnails").toStdString();
     },
     {{"Thumbnails.ShowOptions", "0"}}},
    {QVC_VIDEO_SAVE_SCREENS_PACK,
     "a screenshot pack into the screenshot folder",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Renderer().Last("SaveScreenshotsPack").contains(w.Folder() + "/shots"));
     }},
    {QVC_VIDEO_OPEN_SCR_FOLDER,
     "the screenshot folder in the file manager",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         ASSERT_EQ(w.Shell().Folders.size(), 1);
         // Compared as QDir objects rather than strings, so a different spelling of the same
         // folder, such as a trailing slash, does not fail the row.
         EXPECT_EQ(QDir(w.Shell().Folders.first()), QDir(w.Folder() + "/shots"));
     }},
    {QVC_VIDEO_SCALE_50, "the picture at half its size", FilmPlaying, {}, PictureScaled(50)},
    {QVC_VIDEO_SCALE_100, "the picture at its own size", FilmPlaying, {}, PictureScaled(100)},
    {QVC_VIDEO_SCALE_150,
     "the picture at one and a half times its size",
     FilmPlaying,
     {},
     PictureScaled(150)},
    {QVC_VIDEO_SCALE_200, "the picture at twice its size", FilmPlaying, {}, PictureScaled(200)},
    {QVC_VIDEO_RATIO_ASIS, "the stream's own aspect", SomeOtherRatio, {}, RatioIs({0, 0})},
    {QVC_VIDEO_RATIO_16_9, "16:9", SomeOtherRatio, {}, RatioIs({16, 9})},
    {QVC_VIDEO_RATIO_4_3, "4:3", SomeOtherRatio, {}, RatioIs({4, 3})},
    {QVC_VIDEO_RATIO_WIDTH, "fit to the width", SomeOtherRatio, {}, RatioIs({1, 0})},
    {QVC_VIDEO_RATIO_HEIGHT, "fit to the height", SomeOtherRatio, {}, RatioIs({0, 1})},
    {QVC_VIDEO_RATIO_CUSTOM,
     "the custom ratio",
     FilmAnd([](WholeWindow& w) { w.Form().PlayerEnv().setPrefText("Video.AspectRatioCustom", "235:100"); }),
     {},
     RatioIs({235, 100})},
    {QVC_VIDEO_RATIO_FREE, "free stretching", SomeOtherRatio, {}, RatioIs({-1, -1})},
    {QVC_VIDEO_RATIO_PIXEL, "square pixels", SomeOtherRatio, {}, RatioIs({-10, -10})},
    {QVC_VIDEO_ZOOM_IN,
     "the picture zoomed in no further than the wheel's bound in the settings",
     FilmAnd([](WholeWindow& w) {
         // The zoom starts at 108, two below the bound of 110, and has to end at exactly 110 on
         // both axes. The bound is applied before the zoom is set.
         w.Prefs().WriteString("Mouse.WheelChange.MaxZoom", "110");
         w.Form().UpdateSettings();  // as the settings dialog's OK
         Model(w).SetZoom(QPoint(108, 108));
     }),
     {},
     [](WholeWindow& w) { EXPECT_EQ(Model(w).Zoom, QPoint(110, 110)); }},
    {QVC_VIDEO_ZOOM_IN,
     "the picture zoomed in",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // The model counts zoom in percent, with 100 as normal, while the renderer takes a factor
         // with 1.0 as normal. Both are checked, so the row also covers the passing on from one to
         // the other.
         EXPECT_GT(Model(w).Zoom.x(), 100);
         EXPECT_GT(w.Renderer().xZoom, 1.0f);
     }},
    {QVC_VIDEO_ZOOM_OUT,
     "the picture zoomed out",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         EXPECT_LT(Model(w).Zoom.x(), 100);
         EXPECT_LT(w.Renderer().xZoom, 1.0f);
     }},
    {QVC_VIDEO_BRIGHTNESS_INC, "brighter", ResetColours, {}, ColourIs(2, 100, 150)},
    {QVC_VIDEO_BRIGHTNESS_DEC, "darker", ResetColours, {}, ColourIs(-2, 100, 150)},
    {QVC_VIDEO_CONTRAST_INC, "more contrast", ResetColours, {}, ColourIs(0, 102, 150)},
    {QVC_VIDEO_CONTRAST_DEC, "less contrast", ResetColours, {}, ColourIs(0, 98, 150)},
    {QVC_VIDEO_SATURATION_INC, "more colour", ResetColours, {}, ColourIs(0, 100, 153)},
    {QVC_VIDEO_SATURATION_DEC, "less colour", ResetColours, {}, ColourIs(0, 100, 147)},
    {QVC_VIDEO_COLOR_RESET,
     "the picture adjustment reset",
     FilmAnd([](WholeWindow& w) { w.Cmd(QVC_VIDEO_BRIGHTNESS_INC); }),
     {},
     ColourIs(0, 100, 150)},
    {QVC_VIDEO_SETS_RESTORE,
     "zoom and pan back to normal",
     FilmAnd([](WholeWindow& w) {
         // Zoom and offset are both moved off their defaults first; otherwise the restore could do
         // nothing and still pass.
         w.Cmd(QVC_VIDEO_ZOOM_IN);
         w.Cmd(QVC_VIDEO_PAN_SCAN_LEFT);
     }),
     {},
     [](WholeWindow& w) {
         EXPECT_EQ(Model(w).Zoom, QPoint(100, 100));
         EXPECT_EQ(Model(w).Ofs, QPoint(0, 0));
         EXPECT_FLOAT_EQ(w.Renderer().xZoom, 1.0f);
     }},
    // The cycle starts at its first preset, the stream's own aspect.
    {QVC_VIDEO_RATIO_SWITCH, "the first aspect preset of the cycle", SomeOtherRatio, {}, RatioIs({0, 0})},
    {QVC_VIDEO_DEBUG_OSD,
     "the renderer's debug overlay",
     FilmAnd([](WholeWindow& w) { w.Prefs().WriteString("Video.Renderer.Type", "3"); }),
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("ShowDebugInfo"), "ShowDebugInfo(-1)"); }},
    // Shift+Q is bound but has no action of its own: it must not reach an overlay or a message.
    {QVC_VIDEO_SUBS_DEBUG_OSD,
     "nothing: no overlay, no message",
     FilmAnd([](WholeWindow& w) { w.Renderer().calls.clear(); }),
     {},
     [](WholeWindow& w) {
         EXPECT_EQ(w.Renderer().Count("ShowDebugInfo"), 0);
         EXPECT_EQ(w.Renderer().Count("ShowStats"), 0);
         EXPECT_EQ(w.Renderer().Count("DisplayMessage"), 0);
     }},
    {QVC_VIDEO_OSD_INFO_CB,
     "the information line shown and on the clipboard",
     FilmAnd([](WholeWindow& w) {
         w.Prefs().WriteBool("OSD.InfoStrEnabled", true);
         // The doubled backslashes put a literal \r\n, four visible characters, into the
         // preference. The command has to turn them into a real line break, which the check below
         // looks for on the clipboard.
         w.Prefs().WriteString("OSD.InfoStr", "First\\r\\nSecond");
         // The preferences were written straight to the store, so the form is told to take them up
         // before the command runs.
         w.Form().UpdateSettings();
         QGuiApplication::clipboard()->clear();
     }),
     {},
     [](WholeWindow& w) {
         EXPECT_EQ(QGuiApplication::clipboard()->text(), "First\r\nSecond");
         EXPECT_TRUE(w.Renderer().Last("DisplayMessage").contains("First"));
     }},
    {QVC_VIDEO_SHOW_STATS,
     "the statistics overlay",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("ShowStats"), "ShowStats(-1)"); }},
    {QVC_VIDEO_USE_VSYNC,
     "vertical sync",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.VSync.Enabled", &TSettingsSnapshot::stRendVidVSync)},
    {QVC_VIDEO_USE_ACCURVSYNC,
     "accurate vertical sync",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.VSync.AccurateVSync", &TSettingsSnapshot::stRendVidAccurVsync)},
    {QVC_VIDEO_USE_ALTERVSYNC,
     "alternative vertical sync",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.VSync.AlternativeVSync", &TSettingsSnapshot::stRendVidAlterVSync)},
    {QVC_VIDEO_FLUSHGPU_BEF_VS,
     "flush before sync",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.GPU.FlushGPUBeforeVSync",
                      &TSettingsSnapshot::stRendVidFlushGPUBeforeVSync)},
    {QVC_VIDEO_FLUSHGPU_AFT_PR,
     "flush after present",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.GPU.FlushGPUAfterPresent",
                      &TSettingsSnapshot::stRendVidFlushGPUAfterPresent)},
    {QVC_VIDEO_FLUSHGPU_WAIT,
     "wait for the flush",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.GPU.FlushGPUWait", &TSettingsSnapshot::stRendVidFlushGPUWait)},
    {QVC_VIDEO_USE_FRAME_TC,
     "frame time correction",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.Presentation.FrameTimeCorrection",
                      &TSettingsSnapshot::stRendVidFrameTimeCor)},
    {QVC_VIDEO_DIS_AERO,
     "no desktop composition",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.Presentation.DisableDesktopComposition",
                      &TSettingsSnapshot::stRendVidDisableAero)},
    {QVC_VIDEO_USE_16_235_OR,
     "16-235 output range",
     FilmPlaying,
     {},
     RendererSwitchOn("Video.Renderer.Presentation.Use16235OutputRange",
                      &TSettingsSnapshot::stRendVidUse16235OR)},
    {QVC_VIDEO_PAN_SCAN_LEFT, "the picture moves left", FilmPlaying, {}, PannedBy({-1, 0})},
    {QVC_VIDEO_PAN_SCAN_RIGHT, "the picture moves right", FilmPlaying, {}, PannedBy({1, 0})},
    {QVC_VIDEO_PAN_SCAN_UP, "the picture moves up", FilmPlaying, {}, PannedBy({0, -1})},
    {QVC_VIDEO_PAN_SCAN_DOWN, "the picture moves down", FilmPlaying, {}, PannedBy({0, 1})},
    {QVC_VIDEO_ROTATE_Z,
     "a quarter turn",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, -90)"); }},

    {QVC_SUBTITLES_LOAD, "a subtitle file chosen and loaded", FilmPlaying,
     [](WholeWindow& w) {
         // The answer is queued first and the command given second. In the other order the command
         // would sit in its dialog with nobody to answer it.
         AnswerFileDialog(w.MakeFile("film.srt"));
         w.Cmd(QVC_SUBTITLES_LOAD);
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Renderer().Last("Subs_LoadExternal").contains("film.srt"));
         // The folder of the chosen file must be remembered for next time. It is kept hex encoded
         // like the screenshot folder, so it is decoded before comparing.
         EXPECT_EQ(TSystemHelper::HexStrToStr(w.Prefs().ReadString("Subtitles.LastDir")), w.Folder());
     }},
    {QVC_SUBTITLES_SHOW,
     "S hides the subtitles",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         EXPECT_FALSE(w.Prefs().ReadBool("Subtitles.Show"));
         // The opening bracket belongs to the search text: it keeps a ShowHideStream2 call, which
         // concerns the second subtitles, from being taken for this one.
         EXPECT_EQ(w.Renderer().Last("ShowHideStream("), "ShowHideStream(-1)");
     }},
    {QVC_SUBTITLES_SWITCH,
     "the next subtitle track",
     // Without a preferred language the film opens with its subtitles off; the first track is chosen.
     FilmAnd([](WholeWindow& w) { w.Renderer().subsIndex = 0; }),
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().subsIndex, 1); }},
    {QVC_SUBTITLES_SHOW2,
     "the second subtitles shown or hidden",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_GT(w.Renderer().Count("ShowHideStream2"), 0); }},
    {QVC_SUBTITLES_SWITCH2,
     "the next second subtitle track",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().subs2Index, 0); }},
    {QVC_SUBTITLES_TS_INC,
     "subtitles later",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // One step is 100, and it must reach both the renderer and the stored delay. The opposite
         // command is expected to give -100 from the same start.
         EXPECT_EQ(w.Renderer().subsDelay, 100);
         EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Timing.Delay"), 100);
     }},
    {QVC_SUBTITLES_TS_DEC,
     "subtitles earlier",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().subsDelay, -100); }},
    {QVC_SUBTITLES_FONT_INC,
     "larger subtitles",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("FontIncDec"), "FontIncDec(0)"); }},
    {QVC_SUBTITLES_FONT_DEC,
     "smaller subtitles",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("FontIncDec"), "FontIncDec(1)"); }},
    {QVC_SUBTITLES_COPY_CB,
     "the subtitle lines on the clipboard",
     FilmAnd([](WholeWindow& w) {
         // A track is selected by hand here because the film opens with its subtitles off, and the
         // renderer is given the two lines it is to report as currently shown.
         w.Renderer().subsIndex = 0;
         w.Renderer().line1 = "Hello";
         w.Renderer().line2 = "there";
         QGuiApplication::clipboard()->clear();
     }),
     {},
     [](WholeWindow&) { EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Hello")); }},

    {QVC_SOUND_ADD, "an audio file chosen and loaded", FilmPlaying,
     [](WholeWindow& w) {
         AnswerFileDialog(w.MakeFile("commentary.mka"));
         w.Cmd(QVC_SOUND_ADD);
     },
     [](WholeWindow& w) { EXPECT_TRUE(w.Renderer().Last("Sound_LoadExternal").contains("commentary.mka")); }},
    {QVC_SOUND_SWITCH_STREAM,
     "the next audio track",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().audioIndex, 1); }},
    {QVC_SOUND_VOLUME_INC,
     "Up raises the volume",
     AtHalfVolume,
     {},
     [](WholeWindow& w) {
         // The step is read from the preferences instead of being written out, so the row keeps
         // holding if the default step changes.
         EXPECT_EQ(w.Prefs().ReadInteger("Sound.Volume"), 50 + w.Prefs().ReadInteger("Sound.VolumeStep"));
     }},
    {QVC_SOUND_VOLUME_DEC,
     "Down lowers the volume",
     AtHalfVolume,
     {},
     [](WholeWindow& w) {
         EXPECT_EQ(w.Prefs().ReadInteger("Sound.Volume"), 50 - w.Prefs().ReadInteger("Sound.VolumeStep"));
     }},
    {QVC_SOUND_MUTE,
     "M mutes",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // The stored preference and the playback's own mute state are separate values, and the
         // command has to change both.
         EXPECT_TRUE(w.Prefs().ReadBool("FrontEnd.Mute"));
         EXPECT_TRUE(w.Form().Playback().MuteDown());
     }},
    {QVC_SOUND_TS_MINUS,
     "sound earlier",
     WithAudioSwitches,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().audioShift, -100); }},
    {QVC_SOUND_TS_PLUS,
     "sound later",
     WithAudioSwitches,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().audioShift, 100); }},
    {QVC_SOUND_PITCH_INC,
     "a higher pitch",
     FilmPlaying,
     {},
     [](WholeWindow& w) {
         // 1000 is the normal pitch, the value both restoring commands below must return to.
         // Raising is checked only by direction, so the size of a step is free to change.
         EXPECT_GT(w.Prefs().ReadInteger("Video.PitchList"), 1000);
         EXPECT_GT(w.Renderer().Count("AdjustPitch"), 0);
     }},
    {QVC_SOUND_PITCH_DEC,
     "a lower pitch",
     FilmPlaying,
     {},
     [](WholeWindow& w) { EXPECT_LT(w.Prefs().ReadInteger("Video.PitchList"), 1000); }},
    {QVC_SOUND_PITCH_DEF_ONE,
     "the normal pitch for this file",
     PitchRaised,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Prefs().ReadInteger("Video.PitchList"), 1000); }},
    {QVC_SOUND_PITCH_DEF_ALL,
     "the normal pitch everywhere",
     PitchRaised,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Prefs().ReadInteger("Video.PitchList"), 1000); }},

    {QVC_NAVIGATION_TITLE, "the disc's title menu", FilmPlaying, {}, DiscMenu(2)},
    {QVC_NAVIGATION_ROOT, "the disc's root menu", FilmPlaying, {}, DiscMenu(3)},
    {QVC_NAVIGATION_SUBS, "the disc's subtitle menu", FilmPlaying, {}, DiscMenu(4)},
    {QVC_NAVIGATION_AUDIO, "the disc's audio menu", FilmPlaying, {}, DiscMenu(5)},
    {QVC_NAVIGATION_ANGLE, "the disc's angle menu", FilmPlaying, {}, DiscMenu(6)},
    {QVC_NAVIGATION_SCENES, "the disc's chapter menu", FilmPlaying, {}, DiscMenu(7)},
    {QVC_NAVIGATION_PREV,
     "the previous chapter",
     FiveChapters,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Count("PrevChapter"), 1); }},
    {QVC_NAVIGATION_NEXT,
     "the next chapter",
     FiveChapters,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Count("NextChapter"), 1); }},
};

// The skin's buttons of the picture, subtitle and sound commands, clicked as a user clicks them.
TEST(PlaybackArmsSkinButtons, MuteScreenshotAndSubtitleButtonsAct) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    // Finds a button by the name of the command it is linked to and clicks its centre. Hidden
    // buttons are passed over, since a user could not click them. It returns false when no visible
    // button has the link, so a missing button fails the ASSERT instead of looking like a click
    // without effect.
    const auto click = [&w](const QString& link) {
        for (TOptiButton* button : w.Form().findChildren<TOptiButton*>()) {
            if (button->Link.Name() == link && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                // Runs the event loop for a moment, so that work the click has queued is done
                // before the caller checks its effect.
                QTest::qWait(50);
                return true;
            }
        }
        return false;
    };
    // The starting value is read rather than assumed, because the button toggles it: the later
    // check only asks that it has changed.
    const bool subtitlesShown = w.Prefs().ReadBool("Subtitles.Show");
    ASSERT_TRUE(click("Audio.Mute"));
    EXPECT_TRUE(w.Prefs().ReadBool("FrontEnd.Mute"));
    ASSERT_TRUE(click("Player.ScreenShot"));
    EXPECT_EQ(Shots(w).size(), 1);
    ASSERT_TRUE(click("Subtitles.Show"));
    EXPECT_NE(w.Prefs().ReadBool("Subtitles.Show"), subtitlesShown);
    // The second click on the same button must undo the first, so the sound is on again at the
    // end.
    ASSERT_TRUE(click("Audio.Mute"));
    EXPECT_FALSE(w.Prefs().ReadBool("FrontEnd.Mute"));
}

// Loading subtitles with nothing playing asks for no file that would go nowhere: it says so.
TEST(PlaybackArmsWithoutAPicture, LoadingSubtitlesWithNothingPlayingSaysSo) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    QStringList seen;
    // Runs the command while noting the windows that appear. The list must stay empty: with
    // nothing playing, not even the file dialog may open.
    w.CatchWindows([&] { w.Cmd(QVC_SUBTITLES_LOAD); }, &seen);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
    EXPECT_EQ(w.Form().Messages().LastInfo(), w.Form().PlayerEnv().lang("Nav.LoadAny"));
    // Last gives an empty text when no such call was recorded, so this says that the renderer was
    // never asked to load subtitles.
    EXPECT_TRUE(w.Renderer().Last("Subs_LoadExternal").isEmpty());
}

// The same commands while a network address is being reached: they wait for nothing and break nothing.
TEST(PlaybackArmsWithoutAPicture, EveryCommandDuringAnOpenLeavesTheOpenToFinish) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString address = QStringLiteral("http://127.0.0.1:9/stream.mp3");
    w.Form().List().PlAddList({address});
    // Closes whichever modal window a command opens. The timer keeps firing inside that window's
    // own event loop, so a blocking dialog is gone after about 20 ms and the sweep goes on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    // The open (on the player's worker) goes on only once every command was given.
    w.Renderer().holdOpens = true;
    // The entry is started through the playlist and the test then waits only until the open is
    // pending. It must not wait for the open to finish, since that is held back until the commands
    // are through.
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.Form().Player() && w.Form().Player()->OpenPending(); }, kHangMs));
    // The ranges include both ends: 48, 12, 12 and 8 codes, 80 together. A command given a code
    // outside them is not covered until it is added here and to the same list in the last sweep
    // below. The first pair is spelled out so that the compiler can deduce the type of the list.
    for (const auto& [first, last] : {std::pair{300, 347}, {350, 361}, {400, 411}, {500, 507}}) {
        for (int code = first; code <= last; ++code)
            if (code != QVC_SUBTITLES_LOAD && code != QVC_SOUND_ADD)  // their dialogs run an event loop
                w.Core().Cmd(code);
    }
    // The hold is released only by the next line, on this same thread. A command that waited for
    // the open would therefore never have returned, and one that cancelled it would fail here.
    EXPECT_TRUE(w.Form().Player()->OpenPending());  // no command waited for the open
    w.Renderer().holdOpens = false;
    // Once released, the open must still end with the address it was started for, so none of the
    // commands replaced or dropped it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Form().Playback().LoadedFileName() == address; }, kHangMs));
    closer.stop();
    EXPECT_TRUE(w.Form().isVisible());
}

// A title from the media's tags names the screenshot, and stays a name inside the screenshot folder.
TEST(PlaybackArmsScreenshotNames, ATitleFullOfSeparatorsStaysInsideTheFolder) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Prefs().WriteBool("App.ScreenShotUseTags", true);
    w.Form().UpdateSettings();
    // The title is set on the entry already playing, as if it had been read from tags. It mixes
    // parent folder steps, both kinds of slash and a control character. The \x01 escape ends at
    // the n, which is no hex digit; a word starting with a to f would be swallowed into it.
    w.Form().PlayList().GetPlayingEntry()->Title = "../../up/..\\side/\x01name";
    w.Cmd(QVC_VIDEO_SCREENSHOT);
    const QStringList shots = Shots(w);
    ASSERT_EQ(shots.size(), 1);
    EXPECT_FALSE(shots.first().contains('/'));
    EXPECT_FALSE(shots.first().contains(QChar(1)));
    // The readable part of the title must survive, so replacing the whole title with something
    // neutral would not pass.
    EXPECT_TRUE(shots.first().contains("name")) << shots.first().toStdString();
    // Looks at the test's whole folder, so a file or folder created beside "shots" shows up as an
    // extra entry. FilmPlaying accounts for film.mkv and shots; the test does not create data and
    // rt itself.
    QStringList everything = QDir(w.Folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by code point, whatever order the directory listing uses, to match the fixed list
    // below.
    everything.sort();
    EXPECT_EQ(everything, QStringList({"data", "film.mkv", "rt", "shots"}));
}

// The name carries the time of the picture it holds, not the seek bar's, which shows the position of its
// last tick.
TEST(PlaybackArmsScreenshotNames, TheNameCarriesThePicturesOwnTime) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Renderer().position = 10343;
    // Waits until the seek bar has really shown 10343, so that the bar and the renderer hold
    // different times when the position is moved on by the next line.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Bars().SeekBarPosition() == 10343; }));
    w.Renderer().position = 10640;  // the film played on since
    w.Cmd(QVC_VIDEO_SCREENSHOT);
    // 10640 ms is 0 hours, 00 minutes, 10 seconds and 640 ms. A name built from the seek bar's
    // earlier position would end in 10-343 instead.
    EXPECT_EQ(Shots(w), QStringList({"film-0-00-10-640.jpg"}));
    EXPECT_EQ(w.Renderer().Count("TakeScreenshot"), 1);
}

// Every picture, subtitle, sound and navigation command with nothing loaded, then with a sound file
// playing: nothing is written, no window stays open, the sound plays on.
TEST(PlaybackArmsWithoutAPicture, EveryCommandLeavesTheWindowAsItWas) {
    enum { Nothing, Sound, Radio };
    for (const int state : {Nothing, Sound, Radio}) {
        SCOPED_TRACE(state == Nothing ? "nothing loaded" : state == Sound ? "sound only" : "a radio stream");
        // Each state gets a program of its own, so nothing a sweep has switched or opened is
        // carried into the next one.
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        // Set up by hand, because FilmPlaying insists that screenshots are possible, and here they
        // must not be.
        QDir().mkpath(w.Folder() + "/shots");
        w.Prefs().WriteString("App.ScreenShotDir", TSystemHelper::StrToHexStr(w.Folder() + "/shots"));
        w.Form().UpdateSettings();
        // Stays empty when nothing is opened, which is also what the loaded file name is expected
        // to be at the end of that pass.
        QString playing;
        if (state != Nothing) {
            // These are set before the open, so that the media comes up without a picture. The
            // asserts after the open confirm the state really was reached: no screenshots
            // possible, and the radio recognised only in the third pass.
            w.Renderer().videoConnected = false;
            w.Renderer().shoutcast = state == Radio;
            w.Renderer().stationName = "Station";
            playing = state == Sound ? w.MakeFile("tone.wav") : QStringLiteral("http://127.0.0.1:9/radio");
            ASSERT_TRUE(w.Open({playing}));
            ASSERT_FALSE(w.Form().Playback().ScreenShotEnabled());
            ASSERT_EQ(w.Form().Radio().RadioIsShoutcast(), state == Radio);
        }
        // Collects the class names of the windows that were closed, leaving out the property
        // windows. At most one is allowed with nothing loaded, since the subtitle loader then only
        // shows a message; with media both loaders may ask, which makes two.
        QStringList dialogs;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The property windows open with or without media; only file dialogs are counted.
                if (!kPropertyWindows.contains(WholeWindow::WindowName(modal)))
                    dialogs << modal->metaObject()->className();
                modal->close();
            }
        });
        closer.start(20);
        // The same ranges as in the sweep during an open, but here the two loaders are included:
        // their dialogs block the command until the timer above closes them.
        const QList<QPair<int, int>> ranges = {{300, 347}, {350, 361}, {400, 411}, {500, 507}};
        for (const auto& [first, last] : ranges) {
            for (int code = first; code <= last; ++code)
                w.Cmd(code);
        }
        closer.stop();
        ASSERT_TRUE(w.Form().isVisible());
        EXPECT_TRUE(Shots(w).isEmpty()) << Shots(w).join(", ").toStdString();
        EXPECT_EQ(w.Renderer().Count("SaveScreenshot"), 0);
        EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 0);
        EXPECT_EQ(w.Renderer().Count("SaveScreenshotsPack"), 0);
        EXPECT_TRUE(w.Form().isVisible());
        // Only the open dialogs of the subtitle and sound loaders ask anything.
        EXPECT_LE(dialogs.size(), state == Nothing ? 1 : 2) << dialogs.join(", ").toStdString();
        // Whatever the commands did, the same file or address must still be loaded, or nothing if
        // nothing was opened.
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), playing);
    }
}

// A thumbnail sheet the renderer wrote is announced by its file name; one it could not write is not
// announced as written: the user reads why.
TEST(ThumbnailSheetCommand, SaysWhetherTheSheetWasWrittenAndWhyNot) {
    // Pairs each result the renderer can be made to return with a piece of the message the user
    // must then see. Only a fragment is compared, so the rest of the wording can change.
    const struct {
        WZRResult result;
        const char* said;
    } cases[] = {
        {WZR_S_OK, "film.mkv_thumbnail."},
        {WZR_E_NOTIMPL, "the media has no picture"},
        {WZR_E_ABORT, "cannot be sought in"},
        {WZR_E_FAIL, "could not be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        WholeWindow w({.Prefs = {{"Thumbnails.ShowOptions", "0"}}});
        ASSERT_TRUE(w.Started());
        FilmPlaying(w);
        // Has to be set before the command, since it decides how the sheet the command starts will
        // end. Clearing the calls next removes messages left from opening the film.
        w.Renderer().screenshotResult = c.result;
        w.Renderer().calls.clear();
        w.Cmd(QVC_VIDEO_SAVE_THUMBNAILS);
        // The request must have reached the renderer by the time the command returns; only its
        // outcome comes later.
        ASSERT_EQ(w.Renderer().Count("SaveThumbnails"), 1);
        // The sheet is made on a worker: what became of it is said when it is done.
        WholeWindow::WaitFor([&] { return w.Renderer().Last("DisplayMessage").contains(c.said); });
        // The message is read again after the wait, whose result is not used. If the wait ran out,
        // the failure below shows what was said instead.
        const QString message = w.Renderer().Last("DisplayMessage");
        EXPECT_TRUE(message.contains(c.said)) << message.toStdString();
        // Success is told by the file name alone, so the words "thumbnail sheet" must not appear
        // in the message.
        if (c.result == WZR_S_OK) {
            EXPECT_FALSE(message.contains("thumbnail sheet")) << message.toStdString();
        }
    }
}

// Keeps a variable that is not set apart from one set to an empty value, so that each can be put
// back exactly as it was.
std::optional<QByteArray> EnvironmentValue(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
}

// An empty optional removes the variable again instead of leaving it behind with an empty value.
void RestoreEnvironment(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// A new user's screenshot folder does not exist yet: the sheet goes there all the same, the folder made
// as a screenshot makes it; a screenshot folder that cannot be made gives way to the documents folder,
// which is made too.
TEST(ThumbnailSheetCommand, GoesIntoItsFolderMadeForIt) {
    WholeWindow w({.Prefs = {{"Thumbnails.ShowOptions", "0"}}});
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    // The documents folder of a home of the test's own.
    const std::optional<QByteArray> home = EnvironmentValue("HOME");
    const std::optional<QByteArray> config = EnvironmentValue("XDG_CONFIG_HOME");
    qputenv("HOME", (w.Folder() + "/home").toUtf8());
    // On Linux the documents folder can be redirected by a file in the configuration folder.
    // Pointing that at the new home as well keeps the user's own setting out, so Documents under
    // HOME is the answer.
    qputenv("XDG_CONFIG_HOME", (w.Folder() + "/home/.config").toUtf8());
    // An ordinary file with this name makes the second case fail as intended: no folder can be
    // created below a file.
    QFile(w.Folder() + "/a file").open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString screenshots, expected;
    } cases[] = {
        {"a screenshot folder not made yet", w.Folder() + "/new/Pictures/Qorvane",
         w.Folder() + "/new/Pictures/Qorvane"},
        {"one that cannot be made", w.Folder() + "/a file/Qorvane", w.Folder() + "/home/Documents"},
    };
    // Both cases run in the same window with the film still loaded. Only the folder preference
    // changes, followed by UpdateSettings, and the calls are cleared so that the second case
    // cannot pass on the first one's request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.Prefs().WriteString("App.ScreenShotDir", TSystemHelper::StrToHexStr(c.screenshots));
        w.Form().UpdateSettings();
        w.Renderer().calls.clear();
        w.Cmd(QVC_VIDEO_SAVE_THUMBNAILS);
        // These are EXPECTs on purpose: an ASSERT would leave the test before the environment is
        // restored below.
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
        EXPECT_TRUE(w.Renderer().Last("SaveThumbnails").contains(c.expected + "/film.mkv_thumbnail."))
            << w.Renderer().Last("SaveThumbnails").toStdString();
    }
    RestoreEnvironment("HOME", home);
    RestoreEnvironment("XDG_CONFIG_HOME", config);
}

}  // namespace
