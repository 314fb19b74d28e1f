// The main window's start: the log file switch and the hints of the window.
#include <gtest/gtest.h>

#include <QFile>
#include <QHelpEvent>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MapPrefs.h"
#include "skin/TrackBars.h"

using namespace qv;

namespace {}  // namespace

// Each case sets up a log file (or none) and a stored switch, runs CheckLogFile once, then
// compares the step returned, the file, the store, the snapshot and the number of callback calls.
TEST(LifeCycle, LogFileAndLoggingSwitchFollowEachOther) {
    // The switch on without a file creates the file and calls back once; a file found with the
    // switch off turns the switch on without a callback. When both already agree, nothing changes.
    struct Case {
        bool fileThere;
        const char* enabled;
        TLogFileStep step;
        bool fileAfter;
        const char* enabledAfter;
        int inits;
    } cases[] = {
        {false, "1", TLogFileStep::Created, true, "1", 1},
        {true, "0", TLogFileStep::SwitchedOn, true, "1", 0},
        {true, "1", TLogFileStep::Nothing, true, "1", 0},
        {false, "0", TLogFileStep::Nothing, false, "0", 0},
    };
    for (const Case& c : cases) {
        // A new folder per case, removed at the end of the loop body, so a log created by one case
        // is not found by the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + "/";
        if (c.fileThere) {
            // Opening for writing is enough to create an empty file; it is closed at the end of
            // this block, before the check runs.
            QFile f(folder + "QV.log");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        MapPrefs prefs;
        prefs.WriteString("Core.EnableLogs", c.enabled);
        TSettingsSnapshot st;
        // Store and snapshot must start out equal, as the check is given both.
        st.stEnableLogs = QString(c.enabled) == "1";
        int inits = 0;
        EXPECT_EQ(CheckLogFile(prefs, st, folder, [&] { ++inits; }), c.step);
        EXPECT_EQ(QFile::exists(folder + "QV.log"), c.fileAfter);
        EXPECT_EQ(prefs.ReadString("Core.EnableLogs"), c.enabledAfter);
        EXPECT_EQ(st.stEnableLogs, QString(c.enabledAfter) == "1") << "the settings follow the store";
        EXPECT_EQ(inits, c.inits);
    }
    // With logging on and a folder that does not exist, the log cannot be created, and the step
    // has to report that.
    MapPrefs prefs;
    TSettingsSnapshot st;
    st.stEnableLogs = true;
    EXPECT_EQ(CheckLogFile(prefs, st, "/nonexistent-folder/", {}), TLogFileStep::CreateFailed);
}

TEST(LifeCycle, HintsTakeTheSkinColoursOverThePanelsAndNameTheVolume) {
    THintSources lang{[](const QString& key) { return "<" + key + ">"; },
                      [](int code) { return code == 452 ? QString("Ctrl+F1") : QString(); },
                      [] { return QString("Song"); }, [] { return 70; }};
    // The window owns the widgets created with new below and deletes them when it goes out of
    // scope.
    QWidget window;
    auto* control = new QWidget(&window);
    control->setObjectName("pnControl");
    auto* button = new QWidget(control);
    auto* volume = new TVolumeTrackBar(control, 200);
    auto* bottom = new QWidget(&window);
    bottom->setObjectName("pnPlayListBottom");
    auto* video = new QWidget(&window);

    // The button has no object name of its own; it gets the skin's colours from lying on
    // pnControl. The video widget, outside both named panels, does not.
    EXPECT_TRUE(HintFor(button, "Play", lang).SkinColors);
    EXPECT_EQ(HintFor(button, "Play", lang).Text, "Play");
    EXPECT_TRUE(HintFor(bottom, "Add", lang).SkinColors);
    EXPECT_FALSE(HintFor(video, "Video", lang).SkinColors);
    // The volume bar's hint is built from the looked-up text and the current volume even though
    // the hint passed in is empty.
    EXPECT_EQ(HintFor(volume, "", lang).Text, "<FrontEnd.Volume.Hint>: 70%");
    EXPECT_EQ(HintFor(button, "!SYS_PLAYING_TITLE!", lang).Text, "Song");
    // A command's hint names its key when it has one, and takes the skin's colours anywhere.
    EXPECT_EQ(HintFor(video, "Hint.Command.452", lang).Text, "<Hint.Command.452> (Ctrl+F1)");
    EXPECT_TRUE(HintFor(video, "Hint.Command.452", lang).SkinColors);
    // Command 451 has no key in the sources above, so no brackets are added after the text.
    EXPECT_EQ(HintFor(video, "Hint.Command.451", lang).Text, "<Hint.Command.451>");

    // Switched off, a hint event of the window is taken away before the widget shows anything.
    TMainHints hints(&window, lang);
    button->setToolTip("Play");
    THintSettings off;
    off.Show = false;
    hints.Apply(off);
    // Built by hand and passed straight to the filter, so the test needs neither a shown window
    // nor a running event loop.
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(hints.eventFilter(button, &event));
    QWidget other;
    EXPECT_FALSE(hints.eventFilter(&other, &event));  // another window's hints are left alone
}
