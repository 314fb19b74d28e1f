// The idle cover beside a media file and the skin the window wears for audio and for video.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "skin/VisualView.h"

using namespace qv;

namespace {

// ASSERT_TRUE needs a void function and leaves only this helper, so the calling test goes on after
// a failed save. QImage picks the file format from the suffix, so a ".jpg" name gives a real JPEG.
void Picture(const QString& path, QSize size = {8, 8}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path));
}

// No picture is removed between the steps, so each new one has to win over those already there.
// The ranking is thus built from the bottom: song.png, then Folder.jpg, then cover.PNG.
TEST(VisualView, CoverSearchOrder) {
    QTemporaryDir dir;
    // The media file itself is never created; the search works from its path alone.
    const QString media = dir.filePath("song.mp3");
    EXPECT_EQ(FindCoverFile(media), "") << "nothing beside it";
    Picture(dir.filePath("song.png"));
    EXPECT_EQ(FindCoverFile(media), dir.filePath("song.png")) << "a picture with the media's own name";
    Picture(dir.filePath("Folder.jpg"));
    EXPECT_EQ(FindCoverFile(media), dir.filePath("Folder.jpg"));
    Picture(dir.filePath("cover.PNG"));
    // The name is expected exactly as it is spelled on disk, with its capital suffix.
    EXPECT_EQ(FindCoverFile(media), dir.filePath("cover.PNG")) << "list order and any letter case";
    EXPECT_EQ(FindCoverFile(""), "");
}

TEST(VisualView, CoverPicturesThatCannotBeShown) {
    QTemporaryDir dir;
    QFile broken(dir.filePath("Cover.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first two bytes are those of a JPEG, but no image follows. The file exists and opens, so
    // the null result has to come from the failed decoding.
    broken.write("\xFF\xD8 not really a picture");
    // Closing flushes the bytes to disk before the reader opens the file by name.
    broken.close();
    EXPECT_TRUE(ReadCoverPicture(dir.filePath("Cover.jpg")).isNull());
    // 9000 by 2 is only 18,000 pixels, so it is the length of a side that gets this picture
    // refused, not its area.
    Picture(dir.filePath("huge.png"), {9000, 2});
    EXPECT_TRUE(ReadCoverPicture(dir.filePath("huge.png")).isNull()) << "too large to decode";
    Picture(dir.filePath("fine.png"));
    // A readable picture of normal size must still come through, or a reader that refuses
    // everything would pass the checks above.
    EXPECT_EQ(ReadCoverPicture(dir.filePath("fine.png")).size(), QSize(8, 8));
}

TEST(VisualView, SkinForTheKindOfFile) {
    struct Case {
        const char* Name;
        TVisualInput In;
        bool Switch;
        int Mode;
        const char* Skin;
        bool Reload;
    };
    // Both configured skins are the same for every case. What varies is whether the option is on,
    // the kind of file, and the skin that is loaded and stored.
    auto in = [](bool on, bool video, const char* loaded, const char* stored) {
        TVisualInput i;
        i.MinAudioList = on;
        i.HasVideo = video;
        i.LoadedSkin = loaded;
        i.StoredSkin = stored;
        i.SkinA = "Dub Audio.qvs";
        i.SkinV = "Blue.qvs";
        return i;
    };
    // HasVideo is true here, yet the expected mode is 1, the audio one: the manual switch
    // outweighs the file's own kind.
    TVisualInput manual = in(true, true, "Blue.qvs", "Blue.qvs");
    manual.ManualSwitch = true;
    TVisualInput noOutput = in(true, true, "Blue.qvs", "Blue.qvs");
    noOutput.NoVideoOutput = true;
    // The two twin inputs differ only in NumActiveSkin. With 2 the double skin is chosen, with 1
    // the choice falls back to SkinV.
    TVisualInput twin = in(true, true, "Dub Audio.qvs", "Dub Audio.qvs");
    twin.SkinDouble = "Twin.qvs";
    twin.NumActiveSkin = 2;
    TVisualInput twinOne = twin;
    twinOne.NumActiveSkin = 1;
    TVisualInput noVideoSkin = in(true, true, "Dub Audio.qvs", "Dub Audio.qvs");
    noVideoSkin.SkinV = "";
    // Mode 1 goes with the audio skin and 0 with the video one. For video, Reload is expected only
    // when the audio skin is worn: from "Dub Audio.qvs" it is true, while from "Green" it is false
    // although Skin still names "Blue.qvs". For audio, names that differ only in letter case count
    // as the same skin.
    const Case cases[] = {
        {"off: nothing changes", in(false, false, "Blue.qvs", "Blue.qvs"), false, 0, "", false},
        {"audio file", in(true, false, "Blue.qvs", "Blue.qvs"), true, 1, "Dub Audio.qvs", true},
        {"audio file, audio skin already worn", in(true, false, "dub audio.QVS", "DUB AUDIO.qvs"), true, 1,
         "Dub Audio.qvs", false},
        {"video file back from audio", in(true, true, "Dub Audio.qvs", "Dub Audio.qvs"), true, 0, "Blue.qvs",
         true},
        {"video file, video skin worn", in(true, true, "Blue.qvs", " Blue.qvs "), true, 0, "Blue.qvs", false},
        {"video file while another skin is worn: it stays", in(true, true, "Green", "Green"), true, 0,
         "Blue.qvs", false},
        {"manual switch while video plays", manual, true, 1, "Dub Audio.qvs", true},
        {"no video output counts as audio", noOutput, true, 1, "Dub Audio.qvs", true},
        {"the double skin", twin, true, 0, "Twin.qvs", true},
        {"the double skin not active", twinOne, true, 0, "Blue.qvs", true},
        {"no video skin stored: the built-in one", noVideoSkin, true, 0, "<QVOmega>", true},
    };
    for (const Case& c : cases) {
        const TVisualDecision d = DecideVisualView(c.In);
        EXPECT_EQ(d.Switch, c.Switch) << c.Name;
        // When nothing is to be switched, the other fields carry no promise and are not compared.
        if (!c.Switch)
            continue;
        EXPECT_EQ(d.Mode, c.Mode) << c.Name;
        EXPECT_EQ(d.Skin, c.Skin) << c.Name;
        EXPECT_EQ(d.Reload, c.Reload) << c.Name;
    }
    // The video width is restored only on the way back from the audio skin to video, not on the
    // way to audio.
    const TVisualDecision toAudio = DecideVisualView(in(true, false, "Blue.qvs", "Blue.qvs"));
    EXPECT_FALSE(toAudio.RestoreVideoWidth);
    const TVisualDecision toVideo = DecideVisualView(in(true, true, "Dub Audio.qvs", "Dub Audio.qvs"));
    EXPECT_TRUE(toVideo.RestoreVideoWidth);
}

// The idle picture for each state of the options, the media and the pictures beside it.
TEST(VisualView, IdlePictureChoice) {
    QTemporaryDir dir;
    // The two songs lie in different folders so that the result shows which path was searched.
    // Front.png is beside song.mp3, while "sub" holds no picture at all.
    const QString song = dir.filePath("song.mp3"), bare = dir.filePath("sub/bare.mp3");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    Picture(dir.filePath("Front.png"));
    // This picture does not match the name of either song, so it can be shown only when a row
    // passes it as the background.
    Picture(dir.filePath("own.png"));
    struct Case {
        const char* Name;
        bool Logo, CoverOn, Loaded, Video;
        QString FileName, Loading, Playing, Background;
        TIdleShow Show;
        QString Picture;
        int BuiltIn;
    };
    const QString own = dir.filePath("own.png");
    // Rows with two different paths or a special entry show what takes precedence. With `bare`
    // loading and `song` playing the result is the logo, so Front.png beside the playing file was
    // not used. With the entry "empty" it is passed over as well, although the playing path points
    // right next to it.
    const Case cases[] = {
        {"video plays: the picture and the renderer's cover go", true, true, true, true, "", song, song, "",
         TIdleShow::Hide, "", 0},
        {"neither option", false, false, true, false, "", song, song, "", TIdleShow::Hide, "", -1},
        {"logo only, nothing loaded", true, false, false, false, "empty", "", "", "", TIdleShow::Logo, "",
         -1},
        {"logo only, a file loaded", true, false, true, false, "", song, song, "", TIdleShow::Logo, "", 0},
        {"cover only, nothing loaded", false, true, false, false, "empty", "", "", "", TIdleShow::Logo, "",
         0},
        {"'empty' with the logo: no search", true, true, true, false, "empty", "", song, "", TIdleShow::Logo,
         "", 1},
        {"the cover beside the file", true, true, true, false, "", song, song, "", TIdleShow::CoverFile,
         dir.filePath("Front.png"), 0},
        {"the folder of the file opening wins", true, true, true, false, "", bare, song, "", TIdleShow::Logo,
         "", 1},
        {"no cover and no logo: nothing", false, true, true, false, "", bare, bare, "", TIdleShow::Hide, "",
         1},
        {"no entry and no path", true, true, false, false, "", "", "", "", TIdleShow::Logo, "", -1},
        {"the user's background first", true, true, true, false, "", song, song, own, TIdleShow::Background,
         own, 1},
        {"a background that is gone", true, true, true, false, "", song, song, dir.filePath("gone.png"),
         TIdleShow::CoverFile, dir.filePath("Front.png"), 0},
    };
    for (const Case& c : cases) {
        // A fresh input for each row keeps values from the previous one out of the decision.
        TCoverInput in;
        in.ShowLogo = c.Logo;
        in.ShowCover = c.CoverOn;
        in.FileLoaded = c.Loaded;
        in.HasVideo = c.Video;
        in.FileName = c.FileName;
        in.LoadingPath = c.Loading;
        in.PlayingFile = c.Playing;
        in.Background = c.Background;
        // Whether the background exists is looked up here and handed over as a plain flag. An
        // empty path and the missing gone.png both give false, and the choice moves on to the
        // cover.
        in.BackgroundExists = QFileInfo(c.Background).isFile();
        const TCoverDecision d = DecideCover(in);
        // Compared as integers so that a mismatch prints readable numbers.
        EXPECT_EQ(int(d.Show), int(c.Show)) << c.Name;
        EXPECT_EQ(d.Picture, c.Picture) << c.Name;
        EXPECT_EQ(d.BuiltInCover, c.BuiltIn) << c.Name;
    }
}

}  // namespace
