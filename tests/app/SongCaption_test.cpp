// A song that opens in the audio look is named in the caption by its tags as soon as it plays: the
// open's own "Please wait..." ends with the open, while a message shown in the caption keeps its time.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "skin/SkinState.h"

using namespace qv;

TEST(SongCaption, ASongIsNamedByItsTagsAsSoonAsItPlays) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Renderer().videoConnected = false;
    w.Renderer().streamArtist = "The Test Band";
    w.Renderer().streamTitle = "Morning Song";
    ASSERT_TRUE(w.Open({w.MakeFile("song.mp3")}));
    ASSERT_TRUE(
        w.WaitFor([] { return SkinState::Get().curVisualMode == 1 && SkinState::Get().IsAudioSkin; }));
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().PlayListVisible(); }));
    w.Pump(100);
    EXPECT_EQ(w.Form().Messages().GetCaption().trimmed().toStdString(), "The Test Band - Morning Song");

    // A message while the song plays is a notice in the caption, and stays for its while.
    w.Form().Info("Volume: 50%");
    w.Form().SetCaption(QString());
    EXPECT_EQ(w.Form().Messages().GetCaption().trimmed().toStdString(), "Volume: 50%");
}
