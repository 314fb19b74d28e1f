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
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/frmAutoSeek.h"
#include "playback/AudioProps.h"
#include "playback/FakeRenderer.h"
#include "playback/VideoProps.h"
#include "playback/VideoPropsModel.h"
#include "playback/formSetCustomAR.h"
#include "playback/frSaveThumbs.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

void FilmPlaying(WholeWindow& w) {
    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Renderer().calls.clear();
}

// Opens the dialog with the command and lets `act` work on it while it is shown modally; `act` closes
// it (OK or Cancel), else it is closed as the window's close box does.
template <class T>
void WithDialog(WholeWindow& w, int code, const std::function<void(T&)>& act) {
    bool found = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        T* dialog = modal ? dynamic_cast<T*>(modal) : nullptr;
        if (!dialog || found)
            return;
        found = true;
        watch.stop();
        act(*dialog);
        if (dialog->isVisible())
            dialog->close();
    });
    watch.start();
    w.Cmd(code);
    w.Pump(50);
    watch.stop();
    EXPECT_TRUE(found) << "the command opened no such dialog";
}

QStringList ColorArgs(WholeWindow& w) {
    const QString call = w.Renderer().Last("ColorControl");
    return call.mid(13).chopped(1).split(", ");
}

CommandRows playbackDialogs{
    {QVC_VIDEO_PROPERTIES,
     "Shift+V opens the video properties; the brightness and a zoom reach the picture at once and OK keeps "
     "them",
     FilmPlaying,
     [](WholeWindow& w) {
         WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
             d.SetColor(0, 30);
             d.SetZoomX(200);
             w.Notes["colour"] = w.Renderer().Last("ColorControl");
             w.Notes["zoomed"] = w.Renderer().Count("Video_SetParams");
             d.accept();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["colour"].toString(), "ColorControl(30, 100, 0, 150)");
         EXPECT_GT(w.Notes["zoomed"].toInt(), 0);
         EXPECT_EQ(w.Form().VideoModel()->Zoom, QPoint(200, 200));
         EXPECT_EQ(GlobalBri, 30);
     }},
    {QVC_VIDEO_RATIO_CUSTOM_SET,
     "the custom ratio window proposes the picture's own ratio, applies what is typed at once, and OK stores "
     "it",
     FilmPlaying,
     [](WholeWindow& w) {
         WithDialog<TfrmCustomAR>(w, QVC_VIDEO_RATIO_CUSTOM_SET, [&](TfrmCustomAR& d) {
             w.Notes["proposed"] = d.Horizontal()->text() + ":" + d.Vertical()->text();
             d.Horizontal()->setValue(21);
             d.Vertical()->setValue(9);
             w.Notes["live"] = w.Form().VideoModel()->Ratio;
             d.accept();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["proposed"].toString(), "4:3");  // 320x240
         EXPECT_EQ(w.Notes["live"].toPoint(), QPoint(21, 9));
         EXPECT_EQ(w.Form().VideoModel()->Ratio, QPoint(21, 9));
         EXPECT_EQ(w.Prefs().ReadString("Video.AspectRatioCustom"), "21:9");
         EXPECT_GT(w.Renderer().Count("Video_SetParams"), 0);
     }},
    {QVC_SOUND_PROPERTIES,
     "Shift+A opens the audio properties; a preset is heard at once, OK keeps the switcher's settings",
     [](WholeWindow& w) {
         FilmPlaying(w);
         w.Prefs().WriteBool("AudioSw.Enabled", true);
     },
     [](WholeWindow& w) {
         WithDialog<TfrAudioProps>(w, QVC_SOUND_PROPERTIES, [&](TfrAudioProps& d) {
             w.Notes["streams"] = d.Streams()->count();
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
         EXPECT_EQ(w.Prefs().ReadString("AudioSw.Eq.Preset"), "Rock");
         EXPECT_EQ(w.Prefs().ReadInteger("AudioSw.Eq.B3"), 30);
         EXPECT_EQ(w.Prefs().ReadString("AudioSw.Shift"), "300");
         EXPECT_EQ(w.Renderer().audioShift, 300);
     }},
    {QVC_SEEK_SHOW_OE_PROPS,
     "Alt+E opens the auto-seek window; Apply turns its rows into the intervals and writes the interval file",
     [](WholeWindow& w) {
         FilmPlaying(w);
         w.Prefs().WriteBool("OnOpen.AutoSaveOE", true);
     },
     [](WholeWindow& w) {
         WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
             d.SetRows({{"1", "00:00:10", "00:00:20"}, {"0", "00:01:00", "00:02:00"}});
             d.Apply();
         });
     },
     [](WholeWindow& w) {
         const QVector<TSeek>& table = SkinState::Get().mSeek;
         ASSERT_EQ(table.size(), 2);
         EXPECT_EQ(table[0].X1, 10000);
         EXPECT_FALSE(table[1].Enabled);
         EXPECT_EQ(ReadGridFile(w.Folder() + "/film.skip").size(), 2);
     }},
};

TEST(AutoSeekWindow, EscapeSavesNothingAndAnEmptyGridKeepsTheFile) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Prefs().WriteBool("OnOpen.AutoSaveOE", true);
    const QString skip = w.Folder() + "/film.skip";
    ASSERT_TRUE(SaveGridFile(skip, {{"1", "00:00:05", "00:00:09"}}));
    SkinState::Get().mSeek.clear();
    WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
        d.SetRows({{"1", "00:03:00", "00:04:00"}});
        d.AutoSave()->setChecked(false);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
    });
    EXPECT_TRUE(SkinState::Get().mSeek.isEmpty());
    EXPECT_TRUE(w.Prefs().ReadBool("OnOpen.AutoSaveOE"));
    EXPECT_EQ(ReadGridFile(skip), (QVector<TAutoSeekRow>{{"1", "00:00:05", "00:00:09"}}));
    // Deleting the only row leaves an empty first cell: Apply empties the table, the file stays.
    WithDialog<TfrmAutoSeek>(w, QVC_SEEK_SHOW_OE_PROPS, [&](TfrmAutoSeek& d) {
        d.Grid()->setCurrentCell(0, 1);
        d.DeleteRow();
        EXPECT_EQ(d.Rows(), QVector<TAutoSeekRow>{TAutoSeekRow{}});
        d.Apply();
    });
    EXPECT_TRUE(SkinState::Get().mSeek.isEmpty());
    EXPECT_TRUE(QFile::exists(skip));
}

TEST(AudioPropsDialog, CancelPutsBackTheEqualiserBalanceAndShift) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Prefs().WriteBool("AudioSw.Enabled", true);
    w.Prefs().WriteString("AudioSw.Eq.Preset", "(Default)");
    WithDialog<TfrAudioProps>(w, QVC_SOUND_PROPERTIES, [&](TfrAudioProps& d) {
        d.SetBand(2, -6);  // kept, shown as 6, the list says "(User)"
        EXPECT_EQ(d.Presets()->currentText(), "(User)");
        d.SetBand(3, -4);  // snaps to the centre
        EXPECT_EQ(d.Bands()[3], 0);
        EXPECT_EQ(w.Prefs().ReadInteger("AudioSw.Eq.B3"), -6);
        d.SetBalance(300);  // snaps to the centre
        EXPECT_EQ(d.Balance()->value(), 0);
        d.SetBalance(2000);
        EXPECT_EQ(w.Renderer().Last("SetStreamBallance"), "SetStreamBallance(0, 2000)");
        d.TimeShift()->setValue(700);
        EXPECT_EQ(w.Renderer().audioShift, 700);
        d.reject();
    });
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
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    w.Form().VideoModel()->Ratio = QPoint(4, 3);
    WithDialog<TfrmCustomAR>(w, QVC_VIDEO_RATIO_CUSTOM_SET, [&](TfrmCustomAR& d) {
        EXPECT_EQ(d.Horizontal()->value(), 4);  // the fixed ratio in force, not the picture's
        // Out of range and zero parts: held in range, and the zero explained.
        d.Horizontal()->setValue(100000);
        EXPECT_EQ(d.Horizontal()->value(), 100);
        d.Vertical()->setValue(0);
        EXPECT_FALSE(d.Note()->text().isEmpty());
        EXPECT_EQ(w.Form().VideoModel()->Ratio, QPoint(100, 0));
        d.reject();
    });
    EXPECT_EQ(w.Form().VideoModel()->Ratio, QPoint(4, 3));
    EXPECT_EQ(w.Prefs().ReadString("Video.AspectRatioCustom"), "47:20");
}

TEST(ThumbnailOptionsDialog, OkStoresAndMakesTheSheetCloseKeepsTheWindowAsLeft) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    // Close: no sheet, nothing stored; the next showing shows what was left.
    WithDialog<TfrmSaveThumbs>(w, QVC_VIDEO_SAVE_THUMBNAILS, [&](TfrmSaveThumbs& d) {
        EXPECT_EQ(d.WidthEdit()->text(), "1280");
        d.Rows()->setValue(6);
        d.reject();
    });
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 0);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Rows"), 4);
    WithDialog<TfrmSaveThumbs>(w, QVC_VIDEO_SAVE_THUMBNAILS, [&](TfrmSaveThumbs& d) {
        EXPECT_EQ(d.Rows()->value(), 6);
        d.Cols()->setValue(100);  // held at 10
        d.WidthEdit()->setText("");
        d.DontShowAgain()->setChecked(true);
        d.accept();
    });
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 1);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Rows"), 6);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Cols"), 10);
    EXPECT_EQ(w.Prefs().ReadInteger("Thumbnails.Width"), 1024);
    EXPECT_FALSE(w.Prefs().ReadBool("Thumbnails.ShowOptions"));
    // From now on the sheet is made without asking.
    QStringList seen;
    w.CatchWindows([&] { w.Cmd(QVC_VIDEO_SAVE_THUMBNAILS); }, &seen);
    EXPECT_FALSE(seen.contains("frmSaveThumbs"));
    EXPECT_EQ(w.Renderer().Count("SaveThumbnails"), 2);
}

TEST(VideoPropsDialog, CancelPutsBackThePictureAsItWas) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    TVideoPropsModel& model = *w.Form().VideoModel();
    const int brightness = GlobalBri;
    WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
        d.SetColor(0, brightness + 40);
        d.SetRatioButton(2);  // 16:9
        d.Pan(QPoint(10, -2));
        d.Rotate(90);
        EXPECT_EQ(model.Ratio, QPoint(16, 9));
        EXPECT_EQ(model.Ofs, QPoint(50, -10));
        EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, 90)");
        d.reject();
    });
    EXPECT_EQ(ColorArgs(w).value(0).toInt(), brightness);
    EXPECT_EQ(GlobalBri, brightness);
    EXPECT_EQ(model.Ratio, QPoint(0, 0));
    EXPECT_EQ(model.Ofs, QPoint(0, 0));
    EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, 0)");
}

TEST(VideoPropsDialog, RatioButtonsAndZoomSlidersFollowTheModel) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FilmPlaying(w);
    ASSERT_FALSE(HasFatalFailure());
    TVideoPropsModel& model = *w.Form().VideoModel();
    WithDialog<TfrVideoProps>(w, QVC_VIDEO_PROPERTIES, [&](TfrVideoProps& d) {
        // A fixed ratio moves both axes together; free proportions let them go apart.
        d.SetZoomX(200);
        EXPECT_EQ(d.ZoomYSlider()->value(), 150);
        EXPECT_EQ(model.Zoom, QPoint(200, 200));
        d.SetFixedRatio(false);
        EXPECT_EQ(model.Ratio, QPoint(-1, -1));
        d.SetZoomY(80);
        EXPECT_EQ(model.Zoom, QPoint(200, 80));
        EXPECT_EQ(d.ZoomXSlider()->value(), 200);
        d.SetFixedRatio(true);
        d.SetRatioButton(3);  // the custom ratio's button shows "Video.AspectRatioCustom"
        EXPECT_EQ(model.Ratio, QPoint(47, 20));
        d.Rotate(-90);
        d.Rotate(-90);
        d.Rotate(-90);
        d.Rotate(-90);
        EXPECT_EQ(w.Renderer().Last("SetAngle"), "SetAngle(0, 0, -360)");
        d.ResetZoom();
        EXPECT_EQ(model.Zoom, QPoint(100, 100));
        d.accept();
    });
    EXPECT_EQ(model.Ratio, QPoint(47, 20));
    EXPECT_EQ(w.Form().st.stAngleZ, -360);
}

}  // namespace
