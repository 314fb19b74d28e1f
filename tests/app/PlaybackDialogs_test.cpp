// The playback dialogs opened by their commands through the whole program over the recording renderer:
// what reached the renderer while they were open, what the preferences hold after OK and after Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <QMenu>
#include <QRadioButton>
#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/frmAutoSeek.h"
#include "playback/AudioProps.h"
#include "playback/FakeRenderer.h"
#include "playback/FilterBox.h"
#include "playback/LongNamedChain.h"
#include "playback/VideoProps.h"
#include "playback/VideoPropsModel.h"
#include "playback/formSetCustomAR.h"
#include "playback/frFilters.h"
#include "playback/frSaveThumbs.h"
#include "playback/frSubtitles.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// The size is set before the open, so the film is opened as a 320x240 picture, and the custom
// ratio row relies on this: 320:240 comes down to 4:3. The calls are cleared last, so a later
// Count or Last sees what the dialog sent and not what the opening sent. A failed ASSERT here
// returns from this helper alone, so a test that calls it has to look at HasFatalFailure itself.
void FilmForDialogs(WholeWindow& w) {
    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Renderer().calls.clear();
}

// Opens the dialog with the command and lets `act` work on it while it is shown modally; `act` closes
// it (OK or Cancel), else it is closed as the window's close box does.
template <class T>
void WithDialog(WholeWindow& w, int code, const std::function<void(T&)>& act) {
    // The command does not return while its dialog runs modally, so the work has to be done from
    // inside that dialog's event loop. A timer started before the command looks every 20 ms for
    // the active modal window and hands it to `act`. A modal window of another type fails the cast
    // and is passed over.
    bool found = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        T* dialog = modal ? dynamic_cast<T*>(modal) : nullptr;
        if (!dialog || found)
            return;
        // Set before `act` runs, because `act` may run an event loop of its own (a wait, a second
        // dialog) and a tick in there must not start it again.
        found = true;
        watch.stop();
        act(*dialog);
        // A dialog left open would hold the command below for good, so whatever `act` did, the
        // window is gone when it returns.
        if (dialog->isVisible())
            dialog->close();
    });
    watch.start();
    w.Cmd(code);
    w.Pump(50);
    watch.stop();
    // Without this check a command that opens nothing would pass silently, as the expectations
    // inside `act` would never have run.
    EXPECT_TRUE(found) << "the command opened no such dialog";
}

// BoxNamed and the expected texts compare these names letter by letter. The order counts too: the
// filters test inserts its extra elements at index 5, which is between the video filter and the
// audio filter.
const QStringList kChain{"Source: mkv",       "Video decoder: h264",        "Audio decoder: aac",
                         "Subtitle renderer", "Video filter: lavfi @vflip", "Audio filter: lavfi @eq",
                         "Video output: gpu", "Audio output: pulse"};

// The chain is in place before the film opens, and clearing the recorded calls afterwards does not
// touch it.
void FilmWithChain(WholeWindow& w) {
    w.Renderer().filterChain = kChain;
    FilmForDialogs(w);
}

// The caption must match exactly, and the first match wins. The result is null when no box has the
// name, so callers check it before use.
TFilterControl* BoxNamed(TfrFilters& d, const QString& name) {
    for (TFilterControl* box : d.FltBox()->FltCtls())
        if (box->Caption() == name)
            return box;
    return nullptr;
}

// Takes the arguments out of the last recorded call: "ColorControl(" is 13 characters long, so
// "ColorControl(30, 100, 0, 150)" gives "30", "100", "0" and "150". Such a call must have been
// recorded since the list was last cleared.
QStringList ColorArgs(WholeWindow& w) {
    const QString call = w.Renderer().Last("ColorControl");
    return call.mid(13).chopped(1).split(", ");
}

// A row holds the command, a sentence on what is expected, a step that prepares the window, a step
// that works the dialog and a step that checks afterwards. What can be seen only while the dialog
// is open goes into w.Notes under a name, and the last step reads it from there.
CommandRows playbackDialogs{
    {QVC_VIDEO_PROPERTIES,
     "Shift+V opens the video properties; the brightness and a zoom reach the picture at once and OK keeps "
     "them",
     FilmForDialogs,
     [](WholeWindow& w) {
         WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
             d.SetColor(0, 30);
             d.SetZoomX(200);
             // Noted before accept(), so the value proves that the picture changed while the
             // dialog was still open and not merely on OK.
             w.Notes["colour"] = w.Renderer().Last("ColorControl");
             w.Notes["zoomed"] = w.Renderer().Count("Video_SetParams");
             d.accept();
         });
     },
     [](WholeWindow& w) {
         // Colour 0 is the brightness and goes out as the first argument; the other three were not
         // touched by the dialog.
         EXPECT_EQ(w.Notes["colour"].toString(), "ColorControl(30, 100, 0, 150)");
         EXPECT_GT(w.Notes["zoomed"].toInt(), 0);
         // Only X was set to 200. Y went along because the proportions are fixed when a film has
         // just been opened.
         EXPECT_EQ(w.Form().Playback().VideoModel()->Zoom, QPoint(200, 200));
         EXPECT_EQ(GlobalBri, 30);
     },
     {}},
    {QVC_VIDEO_RATIO_CUSTOM_SET,
     "the custom ratio window proposes the picture's own ratio, applies what is typed at once, and OK stores "
     "it",
     FilmForDialogs,
     [](WholeWindow& w) {
         WithDialog<TfrmCustomAR>(w, QVC_VIDEO_RATIO_CUSTOM_SET, [&](TfrmCustomAR& d) {
             // Read before anything is typed, as the next two lines replace the proposal.
             w.Notes["proposed"] = d.Horizontal()->text() + ":" + d.Vertical()->text();
             d.Horizontal()->setValue(21);
             d.Vertical()->setValue(9);
             // Each part reaches the model by itself, so the ratio is noted only after both are
             // in.
             w.Notes["live"] = w.Form().Playback().VideoModel()->Ratio;
             d.accept();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["proposed"].toString(), "4:3");  // 320x240
         EXPECT_EQ(w.Notes["live"].toPoint(), QPoint(21, 9));
         EXPECT_EQ(w.Form().Playback().VideoModel()->Ratio, QPoint(21, 9));
         // The preference holds the ratio as "width:height" text, the form the custom ratio button
         // of the video properties shows.
         EXPECT_EQ(w.Prefs().ReadString("Video.AspectRatioCustom"), "21:9");
         EXPECT_GT(w.Renderer().Count("Video_SetParams"), 0);
     },
     {}},
    {QVC_SOUND_PROPERTIES,
     "Shift+A opens the audio properties; a preset is heard at once, OK keeps the switcher's settings",
     [](WholeWindow& w) {
         FilmForDialogs(w);
         w.Form().PlayerEnv().setPrefText("AudioSw.Enabled", "1");
     },
     [](WholeWindow& w) {
         WithDialog<TfrAudioProps>(w, QVC_SOUND_PROPERTIES, [&](TfrAudioProps& d) {
             w.Notes["streams"] = d.Streams()->count();
             // The equaliser is switched on before the preset is chosen, so the last SetEqParams
             // call carries both.
             d.EqEnabled()->setChecked(true);
             d.ChoosePreset("rock");
             w.Notes["eq"] = w.Renderer().Last("SetEqParams");
             d.TimeShift()->setValue(300);
             d.accept();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["streams"].toInt(), 2);
         EXPECT_EQ(w.Notes["eq"].toString(), "SetEqParams(-1, 12, -40, -45)");
         // The preset was chosen as "rock" and is stored as "Rock", so a comparison with the
         // stored text must mind the case.
         EXPECT_EQ(w.Prefs().ReadString("AudioSw.Eq.Preset"), "Rock");
         EXPECT_EQ(w.Prefs().ReadInteger("AudioSw.Eq.B3"), 30);
         EXPECT_EQ(w.Prefs().ReadString("AudioSw.Shift"), "300");
         EXPECT_EQ(w.Renderer().audioShift, 300);
     },
     {}},
    {QVC_SEEK_SHOW_OE_PROPS,
     "Alt+E opens the auto-seek window; Apply turns its rows into the intervals and writes the interval file",
     [](WholeWindow& w) {
         FilmForDialogs(w);
         w.Form().PlayerEnv().setPrefText("OnOpen.AutoSaveOE", "1");  // as the settings write it
     },
     [](WholeWindow& w) {
         WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
             // A row is the enabled mark, the start and the end. The second row is switched off on
             // purpose, to show that such a row is kept and not dropped.
             d.SetRows({{"1", "00:00:10", "00:00:20"}, {"0", "00:01:00", "00:02:00"}});
             d.Apply();
         });
     },
     [](WholeWindow& w) {
         const QVector<TSeek>& table = SkinState::Get().mSeek;
         // An ASSERT, because the next lines index the table. Times are held in milliseconds:
         // "00:00:10" becomes 10000.
         ASSERT_EQ(table.size(), 2);
         EXPECT_EQ(table[0].X1, 10000);
         EXPECT_FALSE(table[1].Enabled);
         // The file lies beside the film under the film's name with the suffix "skip", and it
         // holds the disabled row as well.
         EXPECT_EQ(ReadGridFile(w.Folder() + "/film.skip").size(), 2);
     },
     {}},
    {QVC_PLAYBACK_FILTERS,
     "F9 opens the filters window with the renderer's chain as a diagram; choosing an element shows its "
     "facts",
     FilmWithChain,
     [](WholeWindow& w) {
         WithDialog<TfrFilters>(w, QVC_PLAYBACK_FILTERS, [&](TfrFilters& d) {
             w.Notes["boxes"] = int(d.FltBox()->FltCtls().size());
             TFilterControl* decoder = BoxNamed(d, "Video decoder: h264");
             // With no such box the focus step is left out, and the wait below then fails with a
             // message instead of the test crashing here.
             if (decoder)
                 decoder->setFocus();
             // The element shows its facts when it takes the focus, which waits for the dialog to be
             // the active window.
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return d.Props()->toPlainText().startsWith("Name: Video decoder: h264"); }, kHangMs));
             w.Notes["facts"] = d.Props()->toPlainText();
             d.reject();
         });
     },
     [](WholeWindow& w) {
         // One box for each element of the chain, eight here.
         EXPECT_EQ(w.Notes["boxes"].toInt(), kChain.size());
         // Only the beginning and the end of the facts are compared, so the identifier between the
         // braces may be any.
         EXPECT_TRUE(w.Notes["facts"].toString().startsWith("Name: Video decoder: h264\nCLSID: {"))
             << w.Notes["facts"].toString().toStdString();
         EXPECT_TRUE(w.Notes["facts"].toString().endsWith("Properties: No"));
     },
     {}},
    {QVC_SUBTITLES_PROPERTIES,
     "Shift+S opens the subtitle settings; a colour and a place show at once on the video and OK keeps "
     "them",
     FilmForDialogs,
     [](WholeWindow& w) {
         WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
             // Colours carry blue in the high byte, then green, then red: 0x00FFFF is no blue,
             // full green and full red, which is yellow. A colour with a name is stored by it,
             // here "clYellow"; one without is stored as a number, such as "$00123456" in the
             // subtitle test further down.
             d.SetColor(0, 0x00FFFF);
             d.Anchor(0)->click();
             w.Notes["live colour"] = w.Renderer().subsSetup.text_color;
             w.Notes["live anchor"] = w.Renderer().subsSetup.alignment;
             d.accept();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["live colour"].toInt(), 0x00FFFF);
         // The places are numbered like the keys of a numeric keypad while the buttons count from
         // the top left: button 0 is place 7, and button 4, the centre, is place 5.
         EXPECT_EQ(w.Notes["live anchor"].toInt(), 7);
         EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Colors.Primary"), "clYellow");
         EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Align.Pos"), 7);
         EXPECT_EQ(w.Renderer().subsSetup.alignment, 7);
         EXPECT_NE(w.Renderer().subsSetup.overrideStyles, 0);  // a style change is forced once
     },
     {}},
};

TEST(AutoSeekWindow, EscapeSavesNothingAndAnEmptyGridKeepsTheFile) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    // An ASSERT that fails in the helper ends only the helper. Without this line the test would go
    // on with no film loaded.
    ASSERT_FALSE(HasFatalFailure());
    w.Form().PlayerEnv().setPrefText("OnOpen.AutoSaveOE", "1");  // as the settings write it
    const QString skip = w.Folder() + "/film.skip";
    // The row in the file (5 to 9 seconds) differs from the one typed below (3 to 4 minutes), so
    // any write by the dialog would show in the file.
    ASSERT_TRUE(SaveGridFile(skip, {{"1", "00:00:05", "00:00:09"}}));
    // The table belongs to a shared object and not to this window, so it is emptied to start from
    // a known state.
    SkinState::Get().mSeek.clear();
    WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
        d.SetRows({{"1", "00:03:00", "00:04:00"}});
        // Unticked and then left by Escape: the preference set above must still be on afterwards.
        d.AutoSave()->setChecked(false);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
    });
    EXPECT_TRUE(SkinState::Get().mSeek.isEmpty());
    EXPECT_TRUE(w.Prefs().ReadBool("OnOpen.AutoSaveOE"));
    EXPECT_EQ(ReadGridFile(skip), (QVector<TAutoSeekRow>{{"1", "00:00:05", "00:00:09"}}));
    // Deleting the only row leaves an empty first cell: Apply empties the table, the file stays.
    WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
        // DeleteRow works on the current cell's row, so row 0 has to be made current first.
        d.Grid()->setCurrentCell(0, 1);
        d.DeleteRow();
        // The grid never goes down to no rows here: deleting the last one leaves a single blank
        // row, which Rows() returns as a default row.
        EXPECT_EQ(d.Rows(), QVector<TAutoSeekRow>{TAutoSeekRow{}});
        d.Apply();
    });
    EXPECT_TRUE(SkinState::Get().mSeek.isEmpty());
    EXPECT_TRUE(QFile::exists(skip));
}

TEST(AudioPropsDialog, CancelPutsBackTheEqualiserBalanceAndShift) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Form().PlayerEnv().setPrefText("AudioSw.Enabled", "1");
    // A named preset to start from makes both steps visible: the change to "(User)" when a band
    // moves, and the return of the name on Cancel.
    w.Form().PlayerEnv().setPrefText("AudioSw.Eq.Preset", "(Default)");
    WithDialog<TfrAudioProps>(w, QVC_SOUND_PROPERTIES, [&](TfrAudioProps& d) {
        d.SetBand(2, -6);  // kept, shown as 6, the list says "(User)"
        EXPECT_EQ(d.Presets()->currentText(), "(User)");
        d.SetBand(3, -4);  // snaps to the centre
        EXPECT_EQ(d.Bands()[3], 0);
        // Bands count from 0 and their preferences from 1, so band 2 is "B3". The value is written
        // while the dialog is open, which is why Cancel has to write the old one back.
        EXPECT_EQ(w.Prefs().ReadInteger("AudioSw.Eq.B3"), -6);
        d.SetBalance(300);  // snaps to the centre
        EXPECT_EQ(d.Balance()->value(), 0);
        // Far enough from the centre not to be pulled to 0 as 300 was, so it reaches the renderer
        // unchanged.
        d.SetBalance(2000);
        EXPECT_EQ(w.Renderer().Last("SetStreamBallance"), "SetStreamBallance(0, 2000)");
        d.TimeShift()->setValue(700);
        EXPECT_EQ(w.Renderer().audioShift, 700);
        d.reject();
    });
    // Preferences and renderer are checked side by side: Cancel must restore the stored values and
    // also send the old ones out again, or the sound would stay changed until the next setting.
    EXPECT_EQ(w.Prefs().ReadInteger("AudioSw.Eq.B3"), 0);
    EXPECT_EQ(w.Prefs().ReadString("AudioSw.Eq.Preset"), "(Default)");
    EXPECT_EQ(w.Renderer().Last("SetEqParams"), "SetEqParams(0, 12, 0, 0)");
    EXPECT_EQ(w.Renderer().Last("SetStreamBallance"), "SetStreamBallance(0, 0)");
    EXPECT_EQ(w.Renderer().audioShift, 0);
    EXPECT_EQ(w.Prefs().ReadString("AudioSw.Shift"), "0");
}

TEST(CustomAspectRatioDialog, CancelPutsBackTheRatioAndStoresNothing) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Form().Playback().VideoModel()->Ratio = QPoint(4, 3);
    WithDialog<TfrmCustomAR>(w, QVC_VIDEO_RATIO_CUSTOM_SET, [&](TfrmCustomAR& d) {
        EXPECT_EQ(d.Horizontal()->value(), 4);  // the fixed ratio in force, not the picture's
        // Out of range and zero parts: held in range, and the zero explained.
        d.Horizontal()->setValue(100000);
        EXPECT_EQ(d.Horizontal()->value(), 100);
        // A zero is not pulled up to 1. It goes on to the model as typed, here 100:0, and the note
        // tells the user about it.
        d.Vertical()->setValue(0);
        EXPECT_FALSE(d.Note()->text().isEmpty());
        EXPECT_EQ(w.Form().Playback().VideoModel()->Ratio, QPoint(100, 0));
        d.reject();
    });
    EXPECT_EQ(w.Form().Playback().VideoModel()->Ratio, QPoint(4, 3));
    // Nothing in this test writes the preference, so "47:20" is what it holds by default, and
    // neither the typed 100:0 nor the 4:3 of the model has been stored.
    EXPECT_EQ(w.Prefs().ReadString("Video.AspectRatioCustom"), "47:20");
}

TEST(ThumbnailOptionsDialog, OkStoresAndMakesTheSheetCloseKeepsTheWindowAsLeft) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    // Close: no sheet, nothing stored; the next showing shows what was left.
    WithDialog<TfrmSaveThumbs>(w, QVC_VIDEO_SAVE_THUMBNAILS, [&](TfrmSaveThumbs& d) {
        EXPECT_EQ(d.WidthEdit()->text(), "1280");
        d.Rows()->setValue(6);
        d.reject();
    });
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 0);
    // The 6 typed before closing is remembered by the window alone; the preference still has its
    // 4.
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Rows"), 4);
    WithDialog<TfrmSaveThumbs>(w, QVC_VIDEO_SAVE_THUMBNAILS, [&](TfrmSaveThumbs& d) {
        EXPECT_EQ(d.Rows()->value(), 6);
        d.Cols()->setValue(100);  // held at 10
        // An emptied width is not an error: OK stores 1024 for it (checked below), which is not
        // the 1280 the window showed at first.
        d.WidthEdit()->setText("");
        d.DontShowAgain()->setChecked(true);
        d.accept();
    });
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 1);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Rows"), 6);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Cols"), 10);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Width"), 1024);
    // The box says "don't show" and the preference says "show", so a ticked box is stored as
    // false.
    EXPECT_FALSE(w.Prefs().ReadBool("Thumbnails.ShowOptions"));
    // From now on the sheet is made without asking.
    QStringList seen;
    // The command runs while the windows it opens are collected by name, so a dialog that still
    // came up would be found in the list.
    w.CatchWindows([&] { w.Cmd(QVC_VIDEO_SAVE_THUMBNAILS); }, &seen);
    EXPECT_FALSE(seen.contains("frmSaveThumbs"));
    // The count runs on from the first sheet: one made by OK and one by the command alone.
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 2);
}

// The sheet's header names its lines as the information window does: the sound stream's line is
// "Audio:", the video's "Video:".
TEST(ThumbnailOptionsDialog, TheSheetsHeaderNamesEachStream) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrmSaveThumbs>(w, QVC_VIDEO_SAVE_THUMBNAILS, [&](TfrmSaveThumbs& d) { d.accept(); });
    // Joining the captions checks their order and their number along with the words.
    EXPECT_EQ(w.Renderer().thumbnailCaptions.join(" | ").toStdString(),
              "File name: | File size: | Duration: | Video: | Audio: | Additional information:");
}

TEST(VideoPropsDialog, WithNothingLoadedTheRatioShowsAsIs) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
        // Button 0 is the "as it is" choice, the one a freshly opened film shows too.
        EXPECT_EQ(d.CheckedRatioButton(), 0);
        d.reject();
    });
}

TEST(VideoPropsDialog, CancelPutsBackThePictureAsItWas) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    TVideoPropsModel& model = *w.Form().Playback().VideoModel();
    // Read, not assumed: the brightness is a global, and the test holds for whatever value it has
    // at this point.
    const int brightness = GlobalBri;
    WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
        // An offset from the starting value, so the change differs from it whatever it was.
        d.SetColor(0, brightness + 40);
        d.SetRatioButton(2);  // 16:9
        d.Pan(QPoint(10, -2));
        d.Rotate(90);
        EXPECT_EQ(model.Ratio, QPoint(16, 9));
        // One step of Pan moves the picture by 5: (10, -2) becomes (50, -10).
        EXPECT_EQ(model.Ofs, QPoint(50, -10));
        EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, 90)");
        d.reject();
    });
    // The last colour call is the one Cancel sent, and its first argument must be the old
    // brightness again.
    EXPECT_EQ(ColorArgs(w).value(0).toInt(), brightness);
    EXPECT_EQ(GlobalBri, brightness);
    // A ratio of 0:0 means that none is forced and the picture keeps its own.
    EXPECT_EQ(model.Ratio, QPoint(0, 0));
    EXPECT_EQ(model.Ofs, QPoint(0, 0));
    EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, 0)");
}

TEST(VideoPropsDialog, RatioButtonsAndZoomSlidersFollowTheModel) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    TVideoPropsModel& model = *w.Form().Playback().VideoModel();
    WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
        EXPECT_EQ(d.CheckedRatioButton(), 0) << "a film opened as it is";
        // A fixed ratio moves both axes together; free proportions let them go apart.
        d.SetZoomX(200);
        // The Y slider has a scale of its own: a zoom of 200 stands at 150 there, while the X
        // slider shows 200 as 200. To learn whether the axes agree, compare the model's values and
        // not the sliders.
        EXPECT_EQ(d.ZoomYSlider()->value(), 150);
        EXPECT_EQ(model.Zoom, QPoint(200, 200));
        d.SetFixedRatio(false);
        // Free proportions are marked by -1:-1, which is not the same as the 0:0 of a film shown
        // as it is.
        EXPECT_EQ(model.Ratio, QPoint(-1, -1));
        d.SetZoomY(80);
        EXPECT_EQ(model.Zoom, QPoint(200, 80));
        EXPECT_EQ(d.ZoomXSlider()->value(), 200);
        d.SetFixedRatio(true);
        d.SetRatioButton(3);  // the custom ratio's button shows "Video.AspectRatioCustom"
        EXPECT_EQ(model.Ratio, QPoint(47, 20));
        // Turns add up and are not wrapped: four times -90 gives -360 and not 0, and OK stores
        // that sum.
        d.Rotate(-90);
        d.Rotate(-90);
        d.Rotate(-90);
        d.Rotate(-90);
        EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, -360)");
        d.ResetZoom();
        // Only the zoom is reset. The checks after OK find the custom ratio and the angle still in
        // force.
        EXPECT_EQ(model.Zoom, QPoint(100, 100));
        d.accept();
    });
    EXPECT_EQ(model.Ratio, QPoint(47, 20));
    EXPECT_EQ(w.Form().st.stAngleZ, -360);
}

// One change per row: it reaches the video while the window is open, Cancel puts back the preference
// and the video's style, OK keeps both.
TEST(SubtitleSettingsDialog, EachChangeShowsAtOnceCancelRestoresOkKeeps) {
    // `key` is the preference and `kept` its text after OK; `field` reads the same setting out of
    // the renderer's style and `live` is its number there. `live` must differ from the value the
    // film starts with, or the check after Cancel could not tell a restored style from a changed
    // one.
    struct Case {
        const char* what;
        std::function<void(TfrSubtitles&)> change;
        const char* key;
        const char* kept;
        std::function<int(const TSubsSetup&)> field;
        int live;
    };
    const QList<Case> cases{
        {"outline colour", [](TfrSubtitles& d) { d.SetColor(1, 0x123456); }, "Subtitles.View.Colors.Outline",
         "$00123456", [](const TSubsSetup& s) { return s.border_color; }, 0x123456},
        {"border width", [](TfrSubtitles& d) { d.BorderWidth()->setValue(7); },
         "Subtitles.View.Border.BWidth", "7", [](const TSubsSetup& s) { return s.border_width; }, 7},
        {"opaque box", [](TfrSubtitles& d) { d.Opaque()->click(); }, "Subtitles.View.Border.Type", "1",
         [](const TSubsSetup& s) { return s.border_style; }, 1},
        {"bottom margin", [](TfrSubtitles& d) { d.Margin(3)->setValue(-55); }, "Subtitles.View.Align.Bottom",
         "-55", [](const TSubsSetup& s) { return s.margin.bottom; }, -55},
        {"centre anchor", [](TfrSubtitles& d) { d.Anchor(4)->click(); }, "Subtitles.View.Align.Pos", "5",
         [](const TSubsSetup& s) { return s.alignment; }, 5},
        {"horizontal scale", [](TfrSubtitles& d) { d.ScaleX()->setValue(150); }, "Subtitles.View.Font.ScaleX",
         "150", [](const TSubsSetup& s) { return s.font_scale_x; }, 150},
        {"delay typed with a plus",
         [](TfrSubtitles& d) {
             // The old text is selected so that the keys replace it, and the plus is not kept:
             // "250" is stored. The speed row below leaves the selection out, so its "5" is added
             // to "1000" and gives 10005.
             d.Delay()->selectAll();
             QTest::keyClicks(d.Delay(), "+250");
         },
         "Subtitles.View.Timing.Delay", "250", [](const TSubsSetup& s) { return s.delay; }, 250},
        {"speed ratio", [](TfrSubtitles& d) { QTest::keyClicks(d.SpeedSubs(), "5"); },
         "Subtitles.View.Timing.SpdSubs", "10005", [](const TSubsSetup& s) { return s.speedmul; }, 10005},
        {"font", [](TfrSubtitles& d) { d.ChooseFont(); }, "Subtitles.View.Font.Size", "31",
         [](const TSubsSetup& s) { return s.font_size; }, 31},
    };
    // The font is asked for through a function that can be exchanged. A ready answer stands in for
    // it here, as a real font dialog would wait for a user. The asker is shared, so the real
    // function is kept and put back at the end.
    auto& asker = TRowAsker::Instance();
    const auto realFont = asker.Font;
    asker.Font = [](QWidget*, const QFont&) { return std::optional<QFont>(QFont("Serif", 31)); };
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    // One window serves all rows, and what a row stored with OK stays for the rows after it. Each
    // row therefore changes a setting of its own, and the value to return to is read just before
    // the change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = w.Prefs().ReadString(c.key);
        int live = 0;
        WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
            c.change(d);
            // Read before the dialog closes, since Cancel puts the old style back on the video.
            live = c.field(w.Renderer().subsSetup);
            d.reject();
        });
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(w.Prefs().ReadString(c.key), before);
        EXPECT_NE(c.field(w.Renderer().subsSetup), c.live) << "Cancel left the changed style on the video";
        // The same change again from the same start. This works only because Cancel restored it:
        // the speed must read "1000" once more for the typed "5" to give 10005.
        WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
            c.change(d);
            d.accept();
        });
        EXPECT_EQ(w.Prefs().ReadString(c.key), c.kept);
        EXPECT_EQ(c.field(w.Renderer().subsSetup), c.live);
    }
    // A row can name only one preference, and the font's row names the size, so the family is
    // checked here.
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Font.Name"), "Serif");
    asker.Font = realFont;
}

TEST(SubtitleSettingsDialog, ShowSwitchCharsetMenuAndBadSpeed) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    // Unchecking "show" while subtitles show hides them once; applying again in step does nothing.
    ASSERT_FALSE(HideSubs);
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        d.ShowSubs()->setChecked(false);
        d.accept();
    });
    EXPECT_TRUE(HideSubs);
    EXPECT_EQ(w.Renderer().Count("ShowHideStream("), 1);
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        EXPECT_FALSE(d.ShowSubs()->isChecked());
        d.accept();
    });
    // The calls were not cleared between the two dialogs, so a count still at 1 means that the
    // second OK sent none. A second call would have shown the subtitles again.
    EXPECT_EQ(w.Renderer().Count("ShowHideStream("), 1);

    // A character set picked from the menu is written at once and outlives Cancel.
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        // The entry is looked up by its text. If no entry had it, nothing would be triggered and
        // the check after the loop would fail.
        for (QAction* a : d.CharsetMenu()->actions())
            if (a->text() == "RUSSIAN (204)")
                a->trigger();
        EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Font.Charset"), 204);
        EXPECT_TRUE(d.PlaceChanged());
        d.reject();
    });
    EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Font.Charset"), 204);
    EXPECT_EQ(w.Renderer().subsSetup.charset, 204);

    // A speed that is not a whole number keeps the window open, says why and writes nothing.
    const QString delay = w.Prefs().ReadString("Subtitles.View.Timing.Delay");
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        d.SpeedSubs()->setText("23.976");
        // This delay is valid by itself, but the refused speed beside it keeps it from being
        // stored as well.
        QTest::keyClicks(d.Delay(), "9");
        d.accept();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Message()->isHidden());
        // accept() has left the window open, so it still has to be closed from here.
        d.reject();
    });
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Timing.Delay"), delay);
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Timing.SpdSubs"), "1000");
}

// The timing shows as it was typed, and Cancel puts that text back, not a number made of it.
TEST(SubtitleSettingsDialog, TimingShowsAsTypedAndCancelPutsTheTextBack) {
    WholeWindow w(WholeWindow::WithPrefs(
        {{"Subtitles.View.Timing.Delay", "+40"}, {"Subtitles.View.Timing.SpdSubs", "0001000"}}));
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        EXPECT_EQ(d.Delay()->text(), "+40");
        EXPECT_EQ(d.SpeedSubs()->text(), "0001000");
        d.Delay()->selectAll();
        // A plain number typed over "+40": Cancel must bring the plus back, and the zeros of the
        // speed likewise, which a trip through a number would lose ("0001000" would come back as
        // "1000").
        QTest::keyClicks(d.Delay(), "250");
        d.reject();
    });
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Timing.Delay"), "+40");
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Timing.SpdSubs"), "0001000");
    // The text keeps its plus in the preference while the player's state holds the number.
    EXPECT_EQ(w.Form().st.stSubsDelay, 40);
}

TEST(SubtitleSettingsDialog, StyledStreamLocksTheAnchorsUntilAStyleChange) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    // Set before the film opens, so the stream counts as styled from its opening on.
    w.Renderer().subsStyled = true;
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        EXPECT_FALSE(d.AnchorsEnabled());
        EXPECT_FALSE(d.StyleChanged());
        // A colour, not a place: any change of style will do to free the anchors. The dialog is
        // then cancelled, so the next one does not start from this change.
        d.SetColor(2, 0x808080);
        EXPECT_TRUE(d.AnchorsEnabled());
        d.reject();
    });
    // Forcing our style over every file leaves them free from the start.
    w.Prefs().WriteBool("Subtitles.ApplyStyles", true);
    w.Form().UpdateSettings();  // as the settings dialog's OK does
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        EXPECT_TRUE(d.AnchorsEnabled());
        d.reject();
    });
}

TEST(SubtitleSettingsDialog, DefaultsApplyAndClose) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    // Four settings are moved off their defaults first, as a reset of values already at their
    // defaults would prove nothing.
    w.Prefs().WriteString("Subtitles.View.Colors.Primary", "clRed");
    w.Prefs().WriteString("Subtitles.View.Align.Pos", "9");
    w.Prefs().WriteString("Subtitles.View.Font.Charset", "204");
    w.Prefs().WriteBool("Subtitles.View.Font.Italic", true);
    w.Form().UpdateSettings();  // as the settings dialog's OK does
    WithDialog<TfrSubtitles>(w, QVC_SUBTITLES_PROPERTIES, [&](TfrSubtitles& d) {
        // This button stores and closes in one step, with no accept() needed.
        d.ApplyDefaults();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(w.Prefs().ReadString("Subtitles.View.Colors.Primary"), "clWhite");
    EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Align.Pos"), 2);
    EXPECT_EQ(w.Prefs().ReadInteger("Subtitles.View.Font.Charset"), 1);
    // The defaults leave the italic as the user set it; colour, place and character set go back.
    EXPECT_TRUE(w.Prefs().ReadBool("Subtitles.View.Font.Italic"));
    EXPECT_EQ(w.Renderer().subsSetup.text_color, 0xFFFFFF);
    EXPECT_EQ(w.Renderer().subsSetup.alignment, 2);
}

TEST(FiltersWindow, ElementsOpenTheirSettingsOrSaySoAndTheDiagramFollowsTheMouse) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Renderer().filterChain = kChain;
    // Twelve more elements make the diagram larger than the window, so there is something to
    // scroll. Each goes in at index 5 and pushes the earlier ones back, so f11 stands first among
    // them and f0 last.
    for (int i = 0; i < 12; ++i)
        w.Renderer().filterChain.insert(5, QStringLiteral("Video filter: f%1").arg(i));
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrFilters>(w, QVC_PLAYBACK_FILTERS, [&](TfrFilters& d) {
        // An element of the renderer's own: it asks the renderer, which has nothing to show.
        TFilterControl* vflip = BoxNamed(d, "Video filter: lavfi @vflip");
        ASSERT_NE(vflip, nullptr);
        // An element without settings of its own has no button, so the request is made by a direct
        // call below. isVisibleTo asks about the button's own state.
        EXPECT_FALSE(vflip->PropertyButton()->isVisibleTo(vflip));
        vflip->setFocus();
        d.FilterDialog(vflip);
        // The renderer is given the element's name and its place in the list of boxes, which is
        // why the expected text is built from indexOf.
        EXPECT_EQ(w.Renderer().Last("ShowFilterProperty"),
                  QString("ShowFilterProperty(\"Video filter: lavfi @vflip\", %1, 0)")
                      .arg(d.FltBox()->FltCtls().indexOf(vflip)));
        EXPECT_TRUE(d.Props()->toPlainText().endsWith(w.Form().PlayerEnv().lang("Filters.NotSupported")));

        // Dragging right by 30 and up by 20 moves the diagram with the mouse.
        d.resize(500, 300);
        w.Pump(20);
        QScrollBar* h = d.ScrollBox()->horizontalScrollBar();
        QScrollBar* v = d.ScrollBox()->verticalScrollBar();
        // Both bars need room first: at the end of a bar the values would be held and the sums
        // below would not come out.
        ASSERT_GT(h->maximum(), 60);
        ASSERT_GT(v->maximum(), 200);
        h->setValue(50);
        v->setValue(50);
        const auto mouse = [&](QEvent::Type type, QPoint at) {
            QMouseEvent e(type, at, d.FltBox()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(d.FltBox(), &e);
        };
        // The diagram goes with the mouse, so the bars go against it: from (2, 200) to (32, 180)
        // is 30 right and 20 up, which takes the horizontal bar from 50 to 20 and the vertical one
        // from 50 to 70.
        mouse(QEvent::MouseButtonPress, {2, 200});
        mouse(QEvent::MouseMove, {32, 180});
        EXPECT_EQ(h->value(), 20);
        EXPECT_EQ(v->value(), 70);
        mouse(QEvent::MouseButtonRelease, {32, 180});
        EXPECT_EQ(h->value(), 0);  // the release scrolls once more, within the range
        // The wheel scrolls down, and sideways with Ctrl.
        const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
            QWheelEvent e(QPointF(5, 5), d.ScrollBox()->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(d.ScrollBox()->viewport(), &e);
        };
        wheel(-120, Qt::NoModifier);
        // The release has scrolled by the same way again, to 90, and the wheel adds its full 120:
        // 210 in all.
        EXPECT_EQ(v->value(), 70 + 120 + 20);
        wheel(-60, Qt::ControlModifier);
        // The horizontal bar stood at 0 after the release, so the 60 comes from the wheel alone.
        EXPECT_EQ(h->value(), 60);

        // The audio output opens the sound properties; the filters window goes.
        TFilterControl* audio = BoxNamed(d, "Audio output: pulse");
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->PropertyButton()->isVisibleTo(audio));
        bool soundShown = false;
        // WithDialog's own timer has stopped by now, and the click below does not return while the
        // sound properties are open. A second timer, started before the click, finds that window
        // and closes it.
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, [&] {
            if (auto* sound = dynamic_cast<TfrAudioProps*>(QApplication::activeModalWidget())) {
                // Noted while the sound window is up, since the filters window has to be hidden
                // already at that moment and not only afterwards.
                soundShown = !d.isVisible();
                sound->reject();
            }
        });
        close.start(20);
        audio->PropertyButton()->click();
        close.stop();
        EXPECT_TRUE(soundShown) << "the sound properties did not open over a hidden filters window";
        EXPECT_FALSE(d.isVisible());
    });
}

TEST(FiltersWindow, OnlyWithAFileAndEmptyWithoutAChain) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    // No film is open yet, so the command must do nothing; the wait gives a window time to appear
    // if one were coming.
    w.Cmd(QVC_PLAYBACK_FILTERS);
    w.Pump(30);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrFilters>(w, QVC_PLAYBACK_FILTERS, [&](TfrFilters& d) {
        // No chain was given to the renderer here, so the diagram has no boxes and the window
        // shrinks to its smallest size.
        EXPECT_TRUE(d.FltBox()->FltCtls().isEmpty());
        EXPECT_EQ(d.size(), d.minimumSize());
        // The key is sent in two halves, as the window must still be there after the first and
        // gone after the second.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &down);
        EXPECT_TRUE(d.isVisible()) << "Escape closes when it is let go";
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &up);
        EXPECT_FALSE(d.isVisible());
    });
}

// The renderer's long element names (outputs with their devices, filters with their options): every box
// shows its whole name and no box lies over another.
TEST(FiltersWindow, LongNamesGetWholeBoxesThatNeverOverlap) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Renderer().filterChain = LongNamedChain();
    FilmForDialogs(w);
    ASSERT_FALSE(HasFatalFailure());
    WithDialog<TfrFilters>(w, QVC_PLAYBACK_FILTERS, [&](TfrFilters& d) {
        const QList<TFilterControl*> boxes = d.FltBox()->FltCtls();
        // An ASSERT, because the loops below would pass over an empty list without checking
        // anything.
        ASSERT_EQ(boxes.size(), 9);
        for (TFilterControl* box : boxes) {
            // The box must leave at least 20 pixels beside the measured text, so that no name is
            // cut off.
            EXPECT_GE(box->width(), box->CaptionWidth() + 20) << box->Caption().toStdString();
            EXPECT_TRUE(d.FltBox()->rect().contains(box->geometry())) << box->Caption().toStdString();
            for (TFilterControl* other : boxes) {
                // A box always intersects itself, so it is left out; every other pair is compared
                // from both sides.
                if (other != box) {
                    EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                        << box->Caption().toStdString() << " over " << other->Caption().toStdString();
                }
            }
        }
    });
}

}  // namespace
