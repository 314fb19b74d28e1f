// The window's look follows the kind of media with the real renderer: the audio skin for sound and the
// video skin for a film when the audio skin is switched on (the default), the cover beside a sound file
// on the idle panel, and the look put back at once when the switch is turned off in the settings.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "playlist/PlayGrid.h"
#include "skin/OptiButton.h"
#include "skin/SkinState.h"

using namespace qv;
using namespace qv::test;

namespace {

QString Make(const QTemporaryDir& dir, const QString& name, const QStringList& inputs) {
    QStringList args;
    for (const QString& input : inputs)
        args << "-f"
             << "lavfi"
             << "-i" << input;
    args << "-t"
         << "20" << dir.filePath(name);
    return RunFfmpeg(args) ? dir.filePath(name) : QString();
}

class AudioVideoLook : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    PlayerRun Run{Dir.path()};
    const QString Audio = "Zudev Audio.qvs";

    QString Worn() const { return SkinState::Get().SkinName; }
    bool Wears(const QString& skin) const { return Worn().compare(skin, Qt::CaseInsensitive) == 0; }
};

}  // namespace

TEST_F(AudioVideoLook, SoundWearsTheAudioSkinAndAFilmTheVideoSkin) {
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    const QString film = Make(Dir, "film.mkv", {"color=c=blue:s=320x240:r=25:d=20", "sine=f=440:d=20"});
    ASSERT_FALSE(tone.isEmpty());
    ASSERT_FALSE(film.isEmpty());
    Run.Start({tone, film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    EXPECT_TRUE(WaitFor([&] { return Wears(Audio); })) << Worn().toStdString();
    EXPECT_EQ(SkinState::Get().curVisualMode, 1);
    EXPECT_TRUE(WaitFor([&] {
        return !Run.Form->PlayListVisible() || Run.Form->PlayListWidth() == Run.Form->width() - 13;
    })) << "the playlist takes the window in the audio look";
    const QImage audioLook = Run.Form->grab().toImage();

    Run.Form->List().PlPlayEntry(1);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().HasVideo() && Run.Playing(); }));
    EXPECT_TRUE(WaitFor([&] { return Wears("<QVOmega>"); })) << Worn().toStdString();
    EXPECT_EQ(SkinState::Get().curVisualMode, 0);
    EXPECT_EQ(Core->Prefs()->ReadString("FrontEnd.Skin"), "<QVOmega>");
    EXPECT_NE(Run.Form->grab().toImage(), audioLook);

    // Back to sound: the audio look again, without a second reload for each further sound file.
    Run.Form->List().PlPlayEntry(0);
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->Playback().HasVideo() && Run.Playing(); }));
    EXPECT_TRUE(WaitFor([&] { return Wears(Audio); }));
}

TEST_F(AudioVideoLook, SwitchedOffTheVideoSkinStaysForSound) {
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    ASSERT_FALSE(tone.isEmpty());
    Run.Start({tone}, [](TCorePrefs& prefs) { prefs.WriteBool("Nastr.Skin.MinAudioList", false); });
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    QTest::qWait(300);
    EXPECT_TRUE(Wears("<QVOmega>")) << Worn().toStdString();
}

TEST_F(AudioVideoLook, AMissingAudioSkinLeavesTheLookAsItIs) {
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    ASSERT_FALSE(tone.isEmpty());
    Run.Start({tone}, [](TCorePrefs& prefs) { prefs.WriteString("Nastr.Skin.SkinA", "Gone Audio.qvs"); });
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    QTest::qWait(300);
    EXPECT_TRUE(Wears("<QVOmega>")) << Worn().toStdString();
    EXPECT_EQ(Core->Prefs()->ReadString("FrontEnd.Skin").trimmed(), "<QVOmega>");
}

// Turning the switch off in the settings while the audio look is worn brings the video skin back at
// once; turning it on again while sound plays puts the audio skin on.
TEST_F(AudioVideoLook, TheSettingsSwitchActsAtOnce) {
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    ASSERT_FALSE(tone.isEmpty());
    Run.Start({tone});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Wears(Audio); }));
    Core->Prefs()->WriteBool("Nastr.Skin.MinAudioList", false);
    Run.Form->UpdateSettings();
    Run.Form->Visual().SettingsApplied();
    EXPECT_TRUE(WaitFor([&] { return Wears("<QVOmega>"); })) << Worn().toStdString();
    Core->Prefs()->WriteBool("Nastr.Skin.MinAudioList", true);
    Run.Form->UpdateSettings();
    Run.Form->Visual().SettingsApplied();
    EXPECT_TRUE(WaitFor([&] { return Wears(Audio); })) << Worn().toStdString();
}

// A cover beside the sound file fills the idle panel, before the picture embedded in the file.
TEST_F(AudioVideoLook, TheCoverBesideASoundFileIsShown) {
    const QString tone = MakeSongWithCover(Dir.path(), "song.mp3");
    ASSERT_FALSE(tone.isEmpty());
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(QColor(200, 30, 40));
    ASSERT_TRUE(cover.save(Dir.filePath("Folder.jpg")));
    Run.Start({tone});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Wears(Audio); }));
    // The playlist covers the panel in the audio look until it is hidden.
    Core->Cmd(QVC_WINDOW_PLAYLIST);
    TVideoPanel* panel = Run.Form->VideoPanel();
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible(); }));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Visual().Cover && panel->DisplayLogo(); }));
    EXPECT_FALSE(panel->VideoShown());
    const QRect shown = panel->IdlePictureRect();
    ASSERT_FALSE(shown.isEmpty());
    const QColor middle = panel->grab().toImage().pixelColor(shown.center());
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 80);
}

// In the audio look the playlist takes the window and the video panel hides behind it; hiding the
// playlist shows the sound's embedded cover in the panel. The next film shows the film, and a sound
// without a picture the idle logo again.
TEST_F(AudioVideoLook, TheEmbeddedCoverShowsAndGivesWayToTheNextFile) {
    const QString song = MakeSongWithCover(Dir.path(), "song.mp3");
    const QString film = Make(Dir, "film.mkv", {"color=c=red:s=320x240:r=25:d=20", "sine=f=440:d=20"});
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    ASSERT_FALSE(song.isEmpty());
    ASSERT_FALSE(film.isEmpty());
    ASSERT_FALSE(tone.isEmpty());
    Run.Start({song, film, tone});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Wears(Audio); })) << Worn().toStdString();
    TVideoPanel* panel = Run.Form->VideoPanel();
    ASSERT_TRUE(WaitFor([&] { return Run.Form->PlayListVisible() && panel->isVisible(); }))
        << "the audio look keeps a place for the cover beside the playlist";

    const int square = panel->width();
    Core->Cmd(QVC_WINDOW_PLAYLIST);
    // The panel was shown already (the square beside the list): it has the playlist's place once it is wider.
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->PlayListVisible() && panel->width() > square; }));
    EXPECT_FALSE(Run.Form->Playback().HasVideo());
    EXPECT_TRUE(WaitFor([&] { return panel->VideoShown(); })) << "the renderer's cover is shown";
    // The cover is drawn again at the panel's new size: its middle is the panel's (inside the square it
    // filled before, where the cover drawn at the old size shows another part of the picture).
    const QPoint middle = panel->mapToGlobal(panel->rect().center());
    EXPECT_TRUE(WaitFor([&] { return IsCoverYellow(ScreenPixel(middle)); }))
        << ScreenPixel(middle).name().toStdString();
    // Nothing of the list is left on screen beside the cover (a still picture drawn before the display
    // server had the panel's new size left the list's rows there): the band right of the square cover,
    // where the list was, is dark once the panel is drawn at its new size.
    const int side = std::min(panel->width(), panel->height());
    const int bandLeft = (panel->width() + side) / 2 + 2;
    const auto litInBand = [&] {
        int lit = 0;
        for (int x = bandLeft; x < panel->width() - 2; ++x) {
            for (int y : {8, panel->height() / 2}) {
                const QColor c = ScreenPixel(panel->mapToGlobal(QPoint(x, y)));
                lit += std::max({c.red(), c.green(), c.blue()}) > 60 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(panel->width() - 2 - bandLeft, 40) << "a band beside the cover to look at";
    int lit = -1;
    EXPECT_TRUE(WaitFor([&] { return (lit = litInBand()) == 0; }))
        << lit << " pixels of the playlist left beside the cover";

    Run.Form->List().PlPlayEntry(1);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().HasVideo() && Run.Playing(); }));
    const QPoint filmMiddle = [&] { return panel->mapToGlobal(panel->rect().center()); }();
    EXPECT_TRUE(WaitFor([&] {
        const QColor c = ScreenPixel(panel->mapToGlobal(panel->rect().center()));
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    })) << ScreenPixel(filmMiddle).name().toStdString();

    Run.Form->List().PlPlayEntry(2);
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->Playback().HasVideo() && Run.Playing() && Wears(Audio); }));
    EXPECT_TRUE(WaitFor([&] { return panel->isVisible() && !panel->VideoShown(); }))
        << "a sound without a picture shows the idle panel";
    QTest::qWait(300);
    EXPECT_FALSE(panel->VideoShown());
    // With the playlist shown again, a sound without a picture leaves the window to the list.
    Core->Cmd(QVC_WINDOW_PLAYLIST);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->PlayListVisible() && panel->isHidden(); }));
}

// A song as a new user plays it, with the playlist shown: its embedded picture in a square of the window
// beside the list, and its tags in the caption and the list. Each row: the song's file, its tags and
// picture, and what the caption and the list say.
TEST_F(AudioVideoLook, ASongShowsItsPictureAndTagsBesideThePlaylist) {
    struct Case {
        const char* name;
        QStringList tags;
        QString caption, row;
    };
    const QString longTitle = QString(10000, QChar(u'\u00e9'));
    const Case cases[] = {
        {"plain.mp3",
         {"artist=Nimbus Quartet", "title=Evening Tide"},
         "Nimbus Quartet - Evening Tide",
         "Evening Tide"},
        {"accents.mp3",
         {"artist=Ærø Kör", "title=Stille Nacht — Живая"},
         "Ærø Kör - Stille Nacht — Живая",
         "Stille Nacht — Живая"},
        {"long.mp3",
         {"artist=Long", "title=" + longTitle},
         "Long - " + longTitle.left(40),
         longTitle.left(40)},
        {"untagged.mp3", {}, "untagged", "untagged"},  // the renderer names it by the file
    };
    QStringList songs;
    for (const Case& c : cases) {
        songs << MakeSongWithCover(Dir.path(), c.name, c.tags);
        ASSERT_FALSE(songs.last().isEmpty()) << c.name;
    }
    Run.Start(songs);
    TVideoPanel* panel = Run.Form->VideoPanel();
    TPlayGrid* grid = Run.Form->ListView().PlayListPanel()->PlayGrid;
    for (int i = 0; i < songs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (i > 0)
            Run.Form->List().PlPlayEntry(i);
        ASSERT_TRUE(
            WaitFor([&] { return Run.Playing() && Wears(Audio) && Run.Form->List().PlPlayPos() == i; }));
        ASSERT_TRUE(WaitFor([&] { return Run.Form->PlayListVisible() && panel->isVisible(); }));
        EXPECT_GT(panel->width(), 60);
        EXPECT_LE(panel->geometry().right(), Run.Form->ListView().PlayListPanel()->geometry().left());
        const auto middle = [&] { return ScreenPixel(panel->mapToGlobal(panel->rect().center())); };
        EXPECT_TRUE(WaitFor([&] {
            return IsCoverYellow(middle()) && Run.Form->Messages().GetCaption().contains(cases[i].caption);
        })) << middle().name().toStdString()
            << " " << Run.Form->Messages().GetCaption().left(80).toStdString();
        EXPECT_TRUE(grid->TitleText(i).contains(cases[i].row)) << grid->TitleText(i).left(80).toStdString();
    }
}

// With the cover switched off the embedded picture stays away: the panel shows the logo.
TEST_F(AudioVideoLook, TheEmbeddedCoverNeedsTheCoverOption) {
    const QString song = MakeSongWithCover(Dir.path(), "song.mp3");
    ASSERT_FALSE(song.isEmpty());
    Run.Start({song}, [](TCorePrefs& prefs) { prefs.WriteBool("FrontEnd.ShowCover", false); });
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Wears(Audio); }));
    Core->Cmd(QVC_WINDOW_PLAYLIST);
    TVideoPanel* panel = Run.Form->VideoPanel();
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible() && panel->DisplayLogo(); }));
    QTest::qWait(300);
    EXPECT_FALSE(panel->VideoShown());
    EXPECT_FALSE(IsCoverYellow(ScreenPixel(panel->mapToGlobal(panel->rect().center()))));
}

// A skin put on while the window is shown shows its caption and control panel, not empty panels.
TEST_F(AudioVideoLook, ASkinChangedWhileShownShowsItsControls) {
    Run.Start({});
    Core->Prefs()->WriteString("FrontEnd.Skin", Audio);
    Core->ReloadSkin();
    ASSERT_TRUE(Wears(Audio));
    QStringList shown;
    for (TOptiButton* button : Run.Form->findChildren<TOptiButton*>())
        if (button->isVisible())
            shown << button->Link.Name();
    EXPECT_TRUE(shown.contains("App.SuperPlay")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("App.Exit")) << shown.join(", ").toStdString();
}

// Going back and forth between sound and film leaves the window as wide as it was: neither look adds its
// width to the other's.
TEST_F(AudioVideoLook, SwitchingBackAndForthKeepsTheWindowsWidth) {
    const QString tone = Make(Dir, "tone.wav", {"sine=f=440:d=20"});
    const QString film = Make(Dir, "film.mkv", {"color=c=blue:s=320x240:r=25:d=20", "sine=f=440:d=20"});
    ASSERT_FALSE(tone.isEmpty());
    ASSERT_FALSE(film.isEmpty());
    Run.Start({tone, film});
    QList<int> soundWidths, filmWidths;
    for (int round = 0; round < 3; ++round) {
        Run.Form->List().PlPlayEntry(0);
        ASSERT_TRUE(
            WaitFor([&] { return !Run.Form->Playback().HasVideo() && Run.Playing() && Wears(Audio); }));
        QTest::qWait(300);
        soundWidths << Run.Form->width();
        Run.Form->List().PlPlayEntry(1);
        ASSERT_TRUE(
            WaitFor([&] { return Run.Form->Playback().HasVideo() && Run.Playing() && Wears("<QVOmega>"); }));
        QTest::qWait(300);
        filmWidths << Run.Form->width();
    }
    // The first round may still take the audio skin's least width; after it nothing grows.
    EXPECT_EQ(soundWidths[2], soundWidths[1]) << soundWidths[0] << " " << soundWidths[1];
    EXPECT_EQ(filmWidths[2], filmWidths[1]) << filmWidths[0] << " " << filmWidths[1];
    EXPECT_LT(soundWidths[2] - soundWidths[0], 50);
    EXPECT_LT(filmWidths[2] - filmWidths[0], 50);
}
