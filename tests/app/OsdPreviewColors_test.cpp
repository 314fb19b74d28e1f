// The colours of on-screen texts in the running window: the settings preview and the messages.
#include <gtest/gtest.h>

#include "kit/WholeWindow.h"
#include "mainwindow/ConfigHost.h"
#include "mainwindow/MainForm.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"

using namespace qv;

namespace {

// The preview with the skin's colours asked the window's message manager, which the window never
// made, and painted black text on black. It takes the skin's message colours; the own colours stay
// the chosen ones.
TEST(OsdPreviewColors, TheSkinsColoursAreTheSkinsAndTheOwnColoursTheChosenOnes) {
    const QMap<QString, QString> prefs{{"OSD.Info.Font.Color", "14539042"},
                                       {"OSD.BG.Color", "1122867"},
                                       {"OSD.Shadow.Color", "255"},
                                       {"OSD.Outline.Color", "65280"}};
    WholeWindow w({{}, prefs});
    TMainConfigHost host(w.Form());
    const TOsdColors skin = host.OsdColors(true);
    EXPECT_NE(skin.Font, 0u);
    EXPECT_NE(skin.Font, skin.Background);
    EXPECT_NE(skin.Font, 14539042u);  // the built-in skin has message colours of its own

    const TOsdColors own = host.OsdColors(false);
    EXPECT_EQ(own.Font, 14539042u);
    EXPECT_EQ(own.Background, 1122867u);
    EXPECT_EQ(own.Shadow, 255u);
    EXPECT_EQ(own.Outline, 65280u);
}

// Messages over the video wear the skin's colours while they are chosen, as the preview shows them.
TEST(OsdPreviewColors, MessagesOverTheVideoWearTheColoursThePreviewShows) {
    for (const QString useSkin : {"1", "0"}) {
        SCOPED_TRACE(useSkin.toStdString());
        WholeWindow w({{}, {{"OSD.UseSkinColor", useSkin}, {"OSD.Info.Font.Color", "14539042"}}});
        ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
        const quint32 text = TMainConfigHost(w.Form()).OsdColors(useSkin == "1").Font;
        w.Form().Player()->Video->DisplayMessage("hi");
        const QString call = w.Renderer().Last("DisplayMessage");
        EXPECT_TRUE(call.contains(QStringLiteral("\"hi\"")));
        EXPECT_TRUE(call.contains(QStringLiteral(", %1, ").arg(text))) << call.toStdString();
    }
}

}  // namespace
