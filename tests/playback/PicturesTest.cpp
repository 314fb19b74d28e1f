// Screenshot names and folders, screenshots, packs and thumbnail sheets through the facade, the
// picture adjustment with its texts, pitch steps and the forced aspect ratio.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "PlaybackFixture.h"
#include "platform/DesktopShell.h"
#include "playback/ScreenshotDir.h"

namespace {

// One row for DetermineScreenshotDir. The last three flags go straight into the call, and format
// is copied into the settings before it: 0 gives .bmp, 1 gives .jpg and 2 gives .png, unless bmp
// is set, which forces .bmp as in the second row.
struct NameCase {
    QString fileName;
    int format;
    bool bmp, stamp, validFN;
    QString expected;  // the file name in the folder
};

// The rows share one settings object, so a row differs from the others just by its names, flags
// and format. Without a stamp the name still ends in a dash, as in "passwd-.jpg". Dots and
// reserved characters become underscores, control characters are dropped, and a name that is
// empty, far too long or marked as not valid gives way to a fixed default.
TEST(ScreenshotDir, NamesStayInsideTheScreenshotFolder) {
    QTemporaryDir dir;
    TScreenshotSettings s;
    s.Folder = dir.filePath("shots");
    s.PicturesFolder = dir.filePath("pictures");
    // With the stamp on, hours stay unpadded while the rest is padded: 3600000 + 2 * 60000 + 3 *
    // 1000 + 456 becomes "-1-02-03-456".
    s.PositionMs = 3723456;  // 1:02:03.456
    const QString longName = QString(200, QChar('a')) + ".mkv";
    const NameCase cases[] = {
        {"/media/My.Movie.mkv", 1, false, true, true, "My_Movie-1-02-03-456.jpg"},
        {"/media/My.Movie.mkv", 2, true, true, true, "My_Movie-1-02-03-456.bmp"},
        {"/media/My.Movie.mkv", 0, false, false, true, "My_Movie-.bmp"},
        {longName, 2, false, true, true, "Qorvane Screenshot-1-02-03-456.png"},
        {"../../etc/passwd", 1, false, false, true, "passwd-.jpg"},
        {"a/b\\c:d*e?.mkv", 1, false, false, true, "b_c_d_e_-.jpg"},
        {"Title\nwith\tcontrol\x01"
         "chars",
         1, false, false, true, "Titlewithcontrolchars-.jpg"},
        {"..", 1, false, false, false, "Qorvane Screenshot-.jpg"},
        {"http://host/v/clip.mp4?x=1", 2, false, false, true, "http___host_v_clip-.png"},
        {"", 1, false, false, true, "Qorvane Screenshot-.jpg"},
    };
    // The file name and the folder are compared apart, so a row such as "../../etc/passwd" has to
    // lose its path and also land directly in the screenshot folder.
    for (const NameCase& c : cases) {
        s.Format = c.format;
        const QString path =
            DetermineScreenshotDir(c.fileName, c.fileName, true, c.bmp, c.stamp, false, c.validFN, s);
        EXPECT_EQ(QFileInfo(path).fileName(), c.expected) << c.fileName.toStdString();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(s.Folder).absoluteFilePath())
            << c.fileName.toStdString();
    }
    EXPECT_TRUE(QFileInfo(s.Folder).isDir());  // made when missing
}

// With the third argument false the result is just the folder with its closing slash; with it true
// the file name is added. An unusable or empty folder setting leads to the pictures folder.
TEST(ScreenshotDir, FolderFallsBackAndTakesTheMediaSubfolder) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    TScreenshotSettings s;
    s.Folder = dir.filePath("file/shots");  // cannot be made: a file stands in the way
    s.PicturesFolder = dir.filePath("pictures");
    EXPECT_EQ(DetermineScreenshotDir("a.mkv", "a.mkv", false, false, false, false, true, s),
              dir.filePath("pictures") + "/");
    s.Folder.clear();
    // The subfolder is named after the second argument, not the title: "/films/../Film.Name.mkv"
    // loses its path and last extension but keeps its inner dot, giving "Film.Name". The sixth
    // argument is true here as well as this setting.
    s.RelatedFolder = true;
    const QString path =
        DetermineScreenshotDir("Title", "/films/../Film.Name.mkv", true, false, false, true, true, s);
    EXPECT_EQ(path, dir.filePath("pictures/Film.Name/Title-"));
    EXPECT_TRUE(QFileInfo(dir.filePath("pictures/Film.Name")).isDir());
}

TEST(ScreenshotQuality, PngTakesACompressionLevel) {
    // The pairs fit a tenth of the quality, rounded with halves going to the even number, less one
    // and not below 0: 15 gives 1.5, then 2, then 1, and 25 gives 2.5, then 2, then also 1. JPEG
    // keeps its quality as it is.
    const std::pair<int, int> png[] = {{90, 8}, {5, 0}, {100, 9}, {15, 1}, {25, 1}, {0, 0}};
    for (const auto& [quality, level] : png)
        EXPECT_EQ(CQVPlayerVideo::ScreenshotQuality(ifPNG, quality), level) << quality;
    EXPECT_EQ(CQVPlayerVideo::ScreenshotQuality(ifJPEG, 85), 85);
    EXPECT_EQ(CQVPlayerVideo::ScreenshotFormat(0), ifBMP);
    EXPECT_EQ(CQVPlayerVideo::ScreenshotFormat(1), ifJPEG);
    // A number outside the known formats ends up as PNG instead of failing.
    EXPECT_EQ(CQVPlayerVideo::ScreenshotFormat(7), ifPNG);
}

// Adds a fake desktop shell and screenshot settings to the base fixture and starts each test with
// film.mkv already open.
class PicturesTest : public PlaybackFixture {
protected:
    void SetUp() override {
        PlaybackFixture::SetUp();
        // The service is given the address of a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        ShellService::Override(&shell);
        host.settings.Shots.Folder = dir.filePath("shots");
        host.settings.Shots.Format = 2;
        host.settings.Shots.Quality = 90;
        host.settings.Shots.Timestamp = true;
        // The line break is written as the characters backslash, r, backslash, n, the way a
        // settings text holds it; the renderer is expected to receive a real one.
        host.settings.Shots.TimestampInfo = "{TITLE}\\r\\nPosition: {POSITION}";
        Open("film.mkv");
        // Drops the calls made by the open, so that a test sees just what its own actions sent.
        fake.calls.clear();
    }
    void TearDown() override {
        ShellService::Override(nullptr);
        PlaybackFixture::TearDown();
    }
    FakeDesktopShell shell;
};

TEST_F(PicturesTest, AScreenshotIsWrittenInTheChosenFormatWithItsStamp) {
    const QString file = dir.filePath("shots/film-.png");
    QDir().mkpath(dir.filePath("shots"));
    EXPECT_TRUE(video().SaveScreenshot(file, false));
    // {TITLE} is filled in before the call while {POSITION} is passed on for the renderer. The 8
    // is the PNG level made from quality 90.
    EXPECT_EQ(fake.Last("SaveScreenshot"),
              "SaveScreenshot(\"" + file + "\", 2, -1, \"Film\r\nPosition: {POSITION}\", 8, 0)");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(host.infos.last(), "OSD.ScreenShot " + file);
    EXPECT_EQ(host.infoDurations.last(), 3);

    // Emptied so that the checks below prove that neither the clipboard picture nor the failed one
    // shows a message.
    host.infos.clear();
    EXPECT_TRUE(video().SaveScreenshot(dir.filePath("clip.bmp"), true));
    EXPECT_TRUE(fake.Last("SaveScreenshot").contains(", 0, -1, "));  // a bitmap for the clipboard
    EXPECT_TRUE(host.infos.isEmpty());

    fake.screenshotResult = WZR_E_FAIL;
    EXPECT_FALSE(video().SaveScreenshot(dir.filePath("shots/x.png"), false));
    EXPECT_TRUE(host.infos.isEmpty());
}

// The file name follows the same rules as a single screenshot, "My.Film.mkv" becoming "My_Film-",
// and is passed without an extension.
TEST_F(PicturesTest, APackGoesBackToWhereItWasAndMayOpenItsFolder) {
    fake.position = 40000;
    host.settings.Shots.PackCount = 6;
    host.settings.Shots.OpenPackFolder = true;
    video().SaveScreenshotsPack("My.Film.mkv");
    const QString target = QDir(dir.filePath("shots")).filePath("My_Film-");
    EXPECT_TRUE(
        fake.Last("SaveScreenshotsPack").startsWith("SaveScreenshotsPack(\"" + target + "\", 2, 6, -1"))
        << fake.Last("SaveScreenshotsPack").toStdString();
    EXPECT_EQ(fake.position, 40000);
    EXPECT_EQ(shell.Folders, QStringList({dir.filePath("shots") + "/"}));

    // The second run fails from another position, so 5000 must be this run's own starting point.
    // The folder count stays at 1 because a failed pack does not open the folder.
    fake.screenshotResult = WZR_E_FAIL;
    fake.position = 5000;
    video().SaveScreenshotsPack("My.Film.mkv");
    EXPECT_EQ(fake.position, 5000);  // back also after a failure
    EXPECT_EQ(shell.Folders.size(), 1);
}

// The sheet's pictures are made on a worker: the command returns at once, the number of pictures made
// shows while they come, and the sheet's name when it is written.
TEST_F(PicturesTest, AThumbnailSheetCarriesItsLayoutAndNoteAndIsMadeOnAWorker) {
    // Rows, columns and width are all different, so a swapped pair would show in the expected
    // call.
    host.settings.Shots.SheetRows = 3;
    host.settings.Shots.SheetCols = 5;
    host.settings.Shots.SheetWidth = 900;
    host.settings.Shots.OpenSheetFolder = true;
    fake.chaptersOfTitle = {};
    // Six slow pictures keep the worker busy long enough for the count to be still 1 right after
    // SaveThumbs returns.
    fake.thumbnailPictures = 6;
    fake.thumbnailPictureMs = 250;
    const QString sheet = dir.filePath("sheet.png");
    video().SaveThumbs(sheet);
    EXPECT_EQ(video().ThumbnailSheetsMaking(), 1) << "the command waited for the pictures";
    EXPECT_EQ(fake.Last("SaveThumbnails"),
              "SaveThumbnails(\"" + sheet + "\", 2, 3, 5, 900, 8, \"2 SaveThumbs.HasSubs\")");
    // The empty check comes first because last() must not be called on an empty list.
    EXPECT_TRUE(host.infos.isEmpty() || host.infos.last() != sheet);
    EXPECT_TRUE(WaitUntil([&] { return video().ThumbnailSheetsMaking() == 0; }));
    ASSERT_FALSE(host.infos.isEmpty());
    EXPECT_EQ(host.infos.last(), sheet);
    EXPECT_TRUE(host.infos.filter("Making the thumbnail sheet").size() >= 2)
        << host.infos.join(" | ").toStdString();
    EXPECT_TRUE(shell.Shown.isEmpty());  // the renderer wrote nothing: nothing to show
}

TEST_F(PicturesTest, PictureAdjustmentIsClampedAndShownOnlyWhenItChanges) {
    TDirectShowHelper& dsh = *player->DSH;
    // The start values are those of ResetPlaybackGlobals: 0, 100 and 150. Contrast 0 is raised to
    // 2 and shown as 1%; the other two stay the same and give no message.
    dsh.SetBCS(0, 0, 150);
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(0, 2, 0, 150)");
    EXPECT_EQ(host.infos, QStringList({"OSD.Contrast 1%"}));
    host.infos.clear();
    // Asks for the values already in force, with contrast at its clamped 2, so nothing is shown.
    dsh.SetBCS(0, 2, 150);
    EXPECT_TRUE(host.infos.isEmpty());
    // The arguments are steps, not values: 0 + 500 is cut to 100, contrast stays at 2, and 150 - 3
    // gives 147, shown as 147 / 3 = 49%.
    dsh.AdjustBCS(500, 0, -3);
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(100, 2, 0, 147)");
    EXPECT_EQ(host.infos, QStringList({"OSD.Brightness 100%", "OSD.Saturation 49%"}));

    // Brightness is shown as (value + 100) / 2, contrast as value / 2 and saturation as value / 3
    // without its fraction, so -100 gives 0, -50 and -33. The texts themselves are not clamped:
    // brightness 150 reads 125.
    const std::tuple<int, QString, QString, QString> texts[] = {
        {-100, "0", "-50", "-33"}, {0, "50", "0", "0"}, {100, "100", "50", "33"}, {150, "125", "75", "50"}};
    for (const auto& [value, bri, con, sat] : texts) {
        EXPECT_EQ(TDirectShowHelper::TranslateBri(value), bri) << value;
        EXPECT_EQ(TDirectShowHelper::TranslateCon(value), con) << value;
        EXPECT_EQ(TDirectShowHelper::TranslateSat(value), sat) << value;
    }
}

TEST_F(PicturesTest, FailedResultsHaveTheirTexts) {
    const TDirectShowHelper& dsh = *player->DSH;
    EXPECT_EQ(dsh.GetErrorText(0x80040265), "DS.Error: 0x80040265 ( DS.Err80040265 )");
    EXPECT_EQ(dsh.GetErrorText(0x80004005), "DS.Error: 0x80004005 ( Unspecified error )");
}

TEST_F(PicturesTest, PitchStepsNeverGoBelowTheFloorAndKeepTheRate) {
    fake.rate = 1.0f;
    // 150 - 100 would be 50, so the result is raised to the floor of 100, and that value is
    // stored, sent and shown.
    host.settings.Pitch = 150;
    player->ChangePitch(-100);
    EXPECT_EQ(host.prefs.value("Video.PitchList"), "100");
    EXPECT_EQ(fake.Last("AdjustPitch"), "AdjustPitch(100)");
    EXPECT_FLOAT_EQ(fake.rate, 1.0f);  // the pitch never speeds playback up
    EXPECT_EQ(host.infos.last(), "Sound.Pitch 100");
    player->DefPitchAll();
    EXPECT_EQ(host.prefs.value("Video.PitchList"), "1000");
    EXPECT_EQ(fake.Last("AdjustPitch"), "AdjustPitch(1000)");
}

TEST_F(PicturesTest, TheForcedAspectRatioRunsItsCommand) {
    // Without forcing the command is 310 whatever the choice. The forced codes do not run in step
    // with the choices, 4 giving 318 and 5 giving 315, and a choice past the list gives 0, no
    // command.
    const std::tuple<bool, int, int> cases[] = {{false, 3, 310}, {true, 0, 311}, {true, 1, 312},
                                                {true, 2, 313},  {true, 3, 314}, {true, 4, 318},
                                                {true, 5, 315},  {true, 6, 317}, {true, 7, 0}};
    for (const auto& [forced, choice, code] : cases)
        EXPECT_EQ(TPlayer::ForcedAspectCommand(forced, choice), code) << forced << choice;
    player->DSH->HasVideo = true;
    host.settings.AspectRatioForced = true;
    host.settings.AspectRatio = 1;
    host.commands.clear();
    player->RefreshAspectRatioForced();
    EXPECT_EQ(host.commands, QList<int>({312}));
    // The list is not cleared before the second refresh, so a command sent without video would
    // appear as a second entry.
    player->DSH->HasVideo = false;
    player->RefreshAspectRatioForced();
    EXPECT_EQ(host.commands, QList<int>({312}));  // nothing for media without video
}

}  // namespace
