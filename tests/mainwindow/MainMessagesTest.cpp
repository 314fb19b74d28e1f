// The caption and the messages on their own, against a small fake of the window and the roles they use: the
// caption made from the playlist, the file loaded and the switches; where a message goes (over the picture,
// into the caption as a notice, or nowhere); how long a notice holds the caption; and the renderer's
// messages drawn by the window.
#include <gtest/gtest.h>

#include <QWidget>

#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainMessages.h"
#include "mainwindow/VideoPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// The window and the roles the messages reach: the captions painted and the messages drawn, in order.
struct MessagesFake : TMessagesWindow, TSettingsRole, TListRole {
    QuietPlayback playback;
    TSettingsSnapshot st;
    mutable TPlayList list;
    QWidget widget;
    TVideoPanel* panel = new TVideoPanel(&widget);
    bool fullScreen = false;
    bool repeat = false;
    QStringList painted;  // caption | title
    QStringList drawn;

    // Three files in the list; the second one loaded.
    void LoadSecondOfThree() {
        QStringList paths{"/media/one.mkv", "/media/two.mkv", "/media/three.mkv"};
        list.AddList(&paths, -1, QString(), false);
        list.SetPlayPos(1);
        playback.loaded = "/media/two.mkv";
    }

    // TMessagesWindow
    TVideoPanel* VideoPanel() const override { return panel; }
    bool FullScreen() const override { return fullScreen; }
    void PaintCaption(const TCaptionText& caption) override {
        painted << caption.Caption + " | " + caption.AppTitle;
    }
    void DrawMessage(const QString& text, int, int, bool fromRenderer) override {
        drawn << (fromRenderer ? "renderer: " : "") + text;
    }
    QString Lang(const QString& key) const override { return "<" + key + ">"; }
    QString CPUText() const override { return {}; }
    const TPlayEntry* PlayingEntry() const override {
        return playback.loaded.isEmpty() ? nullptr : list.GetEntryByIndex(list.GetPlayPos());
    }
    qint64 ShownPosition() const override { return 0; }
    QString DiscTitle() const override { return {}; }
    bool HasVideo() const override { return true; }
    int RestartCount() const override { return 0; }
    bool PanelsVisible() const override { return true; }
    qint64 ShownDuration() const override { return 0; }
    std::optional<bool> BorderActive() const override { return std::nullopt; }
    OSDTopInfo PanelsOverPicture() const override { return {}; }
    QPair<int, int> Zoom() const override { return {100, 100}; }

    // The roles
    TSettingsSnapshot& Snapshot() override { return st; }
    int PlCount() const override { return list.Count(); }
    int PlPlayPos() const override { return list.GetPlayPos(); }
    bool RepeatDown() const override { return repeat; }
    TPlayList* PlayListModel() override { return &list; }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct MessagesRig {
    MessagesFake fake;
    TMainMessages messages{fake, {fake, fake.playback, fake}};
};

}  // namespace

// The caption names the playing entry's place and name, and the repeat mark; idle, it is the program's
// title; a given text stands for the idle title. What is painted is what the caption reads back.
TEST(MainMessages, TheCaptionIsMadeFromThePlaylistAndTheFileLoaded) {
    {
        MessagesRig rig;
        rig.fake.LoadSecondOfThree();
        rig.fake.repeat = true;
        rig.messages.SetCaption(QString());
        EXPECT_EQ(rig.messages.GetCaption(), " [2/3] two.mkv [<Caption.RepeatIsOn>] ");
        ASSERT_EQ(rig.fake.painted.size(), 1);
        EXPECT_TRUE(rig.fake.painted[0].startsWith(rig.messages.GetCaption() + " | two.mkv - "))
            << rig.fake.painted[0].toStdString();
    }
    {
        MessagesRig rig;
        rig.messages.SetCaption(QString());
        EXPECT_TRUE(rig.messages.GetCaption().contains("Qorvane v"))
            << rig.messages.GetCaption().toStdString();
        rig.messages.SetCaption("Loading...");
        EXPECT_EQ(rig.messages.GetCaption(), "Loading...");
    }
}

// A message is drawn over the picture while one is there; with none (nothing loaded, or the audio look's
// playlist over a hidden video panel outside full screen) it is a notice in the caption; with the display
// switched off it is only remembered. A message the renderer hands back is drawn by the window even idle.
TEST(MainMessages, AMessageGoesWhereItCanBeSeen) {
    const struct {
        const char* name;
        bool osd, loaded, panelHidden, fullScreen, fromRenderer;
        QStringList drawn;
        bool inCaption;
    } cases[] = {
        {"over the picture", true, true, false, false, false, {"Hello"}, false},
        {"idle", true, false, false, false, false, {}, true},
        {"audio look", true, true, true, false, false, {}, true},
        {"audio look in full screen", true, true, true, true, false, {"Hello"}, false},
        {"display off", false, true, false, false, false, {}, false},
        {"display off and idle", false, false, false, false, false, {}, false},
        {"from the renderer, idle", true, false, false, false, true, {"renderer: Hello"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessagesRig rig;
        rig.fake.st.stOSDEnabled = c.osd;
        if (c.loaded)
            rig.fake.LoadSecondOfThree();
        rig.fake.panel->setVisible(!c.panelHidden);
        rig.fake.fullScreen = c.fullScreen;
        rig.messages.SetCaption(QString());
        const QString before = rig.messages.GetCaption();

        if (c.fromRenderer)
            rig.messages.FromRenderer([&] { rig.messages.ShowInfo("Hello"); });
        else
            rig.messages.ShowInfo("Hello");

        EXPECT_EQ(rig.messages.LastInfo(), "Hello");
        EXPECT_EQ(rig.fake.drawn, c.drawn);
        EXPECT_EQ(rig.messages.GetCaption(), c.inCaption ? "Hello" : before);
        EXPECT_EQ(rig.messages.HasNotice(), c.inCaption);
    }
}

// A notice holds the caption against the refreshes that would give it back: a given text shows meanwhile
// and the notice returns after it. It ends when it is ended as that text, or when a file with a picture
// refreshes the caption; another text's end leaves it. In full screen the video panel carries it too.
TEST(MainMessages, ANoticeHoldsTheCaptionUntilItEnds) {
    MessagesRig rig;
    rig.messages.ShowNotice("Adding files");
    rig.messages.SetCaption(QString());
    EXPECT_EQ(rig.messages.GetCaption(), "Adding files");
    rig.messages.SetCaption("Loading...");
    EXPECT_EQ(rig.messages.GetCaption(), "Loading...");
    rig.messages.SetCaption(QString());
    EXPECT_EQ(rig.messages.GetCaption(), "Adding files");
    EXPECT_TRUE(rig.fake.panel->Notice().isEmpty());

    rig.messages.EndNotice("Something else");
    rig.messages.SetCaption(QString());
    EXPECT_EQ(rig.messages.GetCaption(), "Adding files");
    rig.messages.EndNotice("Adding files");
    rig.messages.SetCaption(QString());
    EXPECT_TRUE(rig.messages.GetCaption().contains("Qorvane v")) << rig.messages.GetCaption().toStdString();

    rig.fake.fullScreen = true;
    rig.messages.ShowNotice("Adding files");
    EXPECT_EQ(rig.fake.panel->Notice(), "Adding files");
    rig.fake.LoadSecondOfThree();
    rig.messages.SetCaption(QString());
    EXPECT_FALSE(rig.messages.HasNotice());
    EXPECT_EQ(rig.messages.GetCaption(), " [2/3] two.mkv ");
}

// While the program ends the caption stays as it was.
TEST(MainMessages, TheCaptionStaysWhileTheProgramEnds) {
    MessagesRig rig;
    rig.messages.SetCaption("Before");
    ShuttingDown = true;
    rig.messages.SetCaption("After");
    rig.messages.ShowNotice("A notice");
    ShuttingDown = false;
    EXPECT_EQ(rig.messages.GetCaption(), "Before");
    EXPECT_EQ(rig.fake.painted.size(), 1);
}

// An inactive paint starts the count of active paints after it, which stops at four; before any inactive
// paint they are not counted.
TEST(MainMessages, ActivePaintsAreCountedAfterAnInactiveOne) {
    MessagesRig rig;
    rig.messages.NoteActivePaint();
    EXPECT_EQ(rig.messages.ActivePaintsSinceInactive(), -1);
    EXPECT_FALSE(rig.messages.WasInactive());
    rig.messages.NoteInactivePaint();
    EXPECT_TRUE(rig.messages.WasInactive());
    EXPECT_EQ(rig.messages.ActivePaintsSinceInactive(), 0);
    for (int i = 0; i < 6; ++i)
        rig.messages.NoteActivePaint();
    EXPECT_EQ(rig.messages.ActivePaintsSinceInactive(), 4);
}
