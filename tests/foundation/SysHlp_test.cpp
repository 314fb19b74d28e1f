/*
 * Exercises the TSystemHelper toolbox: text and number conversion, file and disc lookup, power
 * state, image rotation and the clipboard. Many of its functions are static and are checked by
 * plain input and output, while the battery, timer and monitor tests need an instance because they
 * use its fields. Hardware and desktop actions go to fakes installed through the Override call of
 * each service, and files live in temporary folders. The fakes are locals of their tests, so a
 * test that installs one must take it out again before it ends.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <vector>

#include "foundation/SysHlp.h"
#include "platform/DesktopShell.h"
#include "platform/MonitorPower.h"
#include "platform/OpticalDrives.h"
#include "platform/PowerControl.h"

namespace {

// Creates missing parent folders first, so callers can name a deep path directly. A failed assert
// leaves only this function, not the calling test, and such an assert needs a function returning
// void.
void Touch(const QString& path, const QByteArray& data = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The decimal sign in BytesToStr follows the default locale, which is global to the process. The
// fixture fixes it to the C locale and puts the system locale back, even after the test has
// switched to German.
class CLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST(SysHlpBase64, EncodesUtf8AndDecodesLeniently) {
    // Despite the names, the encoded text is Base64 and not hexadecimal: the 6 bytes of "User 1"
    // become 8 characters without padding.
    EXPECT_EQ(TSystemHelper::StrToHexStr("User 1"), "VXNlciAx");
    EXPECT_EQ(TSystemHelper::HexStrToStr("IzE="), "#1");
    // Without its padding the text is not a whole group of four characters, and the result is
    // empty instead of "#1".
    EXPECT_EQ(TSystemHelper::HexStrToStr("IzE"), "");
    EXPECT_EQ(TSystemHelper::HexStrToStr("SGk="), "Hi");
    EXPECT_EQ(TSystemHelper::StrToHexStr(""), "");
    EXPECT_EQ(TSystemHelper::HexStrToStr(""), "");
    const QString path = QString::fromUtf8("/музыка/日本/Ärger.mp3");
    EXPECT_EQ(TSystemHelper::HexStrToStr(TSystemHelper::StrToHexStr(path)), path);
    // Characters outside the alphabet and broken UTF-8 never fail.
    EXPECT_NO_THROW(TSystemHelper::HexStrToStr("!!!!****"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TSystemHelper::MimeDecode("AAEC/w==", out);
    // The length 4 is needed because the data starts with a zero byte, where a QByteArray built
    // from the bare literal would end.
    EXPECT_EQ(out.data(), QByteArray("\x00\x01\x02\xFF", 4));
}

TEST(SysHlpFormatHNS, Table) {
    struct Case {
        const char* format;
        bool ms;
        qint64 value;
        const char* expected;
    };
    // 3725000 ms is 3725 s, or 1 h, 2 min and 5 s. {M} and {S} are padded to two digits and {MS}
    // to three, while {H} and {m} are not padded. {M} leaves out whole hours, so two hours give
    // "00:00" when no {H} is present, and a negative value counts as zero.
    const Case cases[] = {
        {"{H}:{M}:{S}", true, 3725000, "1:02:05"},
        {"{H}:{M}:{S}", true, 0, "0:00:00"},
        {"{H}:{M}:{S}:{m}:{MS}", true, -5, "0:00:00:0:000"},
        {"{H}:{M}:{S}", true, 2500, "0:00:02"},  // halves go to the even second
        {"{H}:{M}:{S}", true, 3500, "0:00:04"},
        {"{m} min", true, 600000, "10 min"},
        {"{M}:{S}", true, 7200000, "00:00"},
        {"{H}:{M}:{S}", true, 100 * 3600000LL, "100:00:00"},
        {"{H}:{M}:{S}", false, 37250000, "1:02:05"},  // tenths of a millisecond
        // With a millisecond field the seconds are not rounded up past the milliseconds shown.
        {"{H}-{M}-{S}-{MS}", true, 59999, "0-00-59-999"},
        {"{H}-{M}-{S}-{MS}", false, 599990, "0-00-59-999"},
        {"{S}.{MS}", true, 1005, "01.005"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSystemHelper::FormatHNS(c.format, c.ms, c.value), c.expected)
            << c.format << " " << c.value;
}

TEST_F(CLocale, SysHlpBytesToStr) {
    EXPECT_EQ(TSystemHelper::BytesToStr(500), "500 Byte(s)");
    EXPECT_EQ(TSystemHelper::BytesToStr(1536), "1.50 KB");
    EXPECT_EQ(TSystemHelper::BytesToStr(1073741824), "1.00 GB");
    // GB is the largest unit: 5 * 2^40 bytes is 5 * 1024 = 5120 GB.
    EXPECT_EQ(TSystemHelper::BytesToStr(5LL << 40), "5120.00 GB");
    EXPECT_EQ(TSystemHelper::BytesToStr(-3), "-3 Byte(s)");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(TSystemHelper::BytesToStr(1536), "1,50 KB");
}

TEST(SysHlpParsers, IntParamPointsAndChecks) {
    // The index counts from 0, and an index past the last field gives 0, as the next check shows.
    EXPECT_EQ(TSystemHelper::IntParam2("10,-20,30", 1), -20);
    EXPECT_EQ(TSystemHelper::IntParam2("10,-20,30", 5), 0);
    // Letters inside a field are dropped before it is read, so "1a2" becomes 12.
    EXPECT_EQ(TSystemHelper::IntParam2("1a2,3", 0), 12);
    EXPECT_EQ(TSystemHelper::IntParam2("1-2,3", 0), 0);  // "1-2" is not a number
    EXPECT_EQ(TSystemHelper::StrToPoint("12,34"), QPoint(12, 34));
    EXPECT_EQ(TSystemHelper::StrToPoint("12"), QPoint(12, 0));
    EXPECT_EQ(TSystemHelper::StrToPoint("12,x"), QPoint(12, 0));
    // A bad x also discards a good y, whereas a bad y above keeps the x.
    EXPECT_EQ(TSystemHelper::StrToPoint("x,5"), QPoint(0, 0));
    EXPECT_EQ(TSystemHelper::PointToStr(QPoint(-3, 7)), "-3,7");
    EXPECT_EQ(TSystemHelper::IntsToStr(';', {1, -2, 3}), "1;-2;3");
    EXPECT_EQ(TSystemHelper::IntsToStr(';', {}), "");
    EXPECT_TRUE(TSystemHelper::IsInteger("123"));
    // Only digits pass, so a negative number is no integer here even though IntParam2 reads one.
    EXPECT_FALSE(TSystemHelper::IsInteger("-1"));
    EXPECT_FALSE(TSystemHelper::IsInteger(""));
    EXPECT_FALSE(TSystemHelper::IsInteger(QString::fromUtf8("١٢")));  // Arabic-Indic digits are not ASCII
    // A single space counts as no text, yet two spaces are accepted.
    EXPECT_FALSE(TSystemHelper::GoodStr(" "));
    EXPECT_TRUE(TSystemHelper::GoodStr("  "));
    // The low byte of 0x0431 is 0x31, the code of '1', so a comparison cut down to 8 bits would
    // wrongly find it.
    EXPECT_FALSE(TSystemHelper::CharInSet(QChar(0x0431), "0123456789"));
    EXPECT_TRUE(TSystemHelper::CharInSet('-', "-,."));
}

TEST(SysHlpFileNames, NamesAndPaths) {
    EXPECT_EQ(TSystemHelper::GetValidFileName("a:b/c?.txt", false), "a_b_c_.txt");
    // With true the dot is replaced as well, so the result has no extension left.
    EXPECT_EQ(TSystemHelper::GetValidFileName("a:b/c?.txt", true), "a_b_c__txt");
    EXPECT_EQ(TSystemHelper::GetValidFileName("\\\"<>|*", false), "______");
    EXPECT_EQ(TSystemHelper::ExtractOnlyFilename("/x/movie.part1.mkv"), "movie.part1");
    EXPECT_EQ(TSystemHelper::ExtractOnlyFilename("/x/README"), "README");
    EXPECT_EQ(TSystemHelper::CheckAndFixEmptyFilename("", "s"), "s");
    // Nothing stands before the dot, so the name counts as empty and the fallback is used.
    EXPECT_EQ(TSystemHelper::CheckAndFixEmptyFilename(".hidden", "s"), "s");
    EXPECT_EQ(TSystemHelper::CheckAndFixEmptyFilename("a.b", "s"), "a.b");
    EXPECT_TRUE(TSystemHelper::IsURL("x://"));
    EXPECT_TRUE(TSystemHelper::IsURL("http://host/a"));
    EXPECT_FALSE(TSystemHelper::IsURL("/music/a.mp3"));
}

TEST(SysHlpFiles, SizesFirstAvailablePathAndLinks) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    Touch(root + "Music/a.mp3", QByteArray(1234, 'a'));
    EXPECT_EQ(TSystemHelper::GetFileSize(root + "Music/a.mp3"), 1234);
    EXPECT_EQ(TSystemHelper::GetFileSize(root + "Music/*.mp3"), 1234);
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(TSystemHelper::GetFileSize(root + "Music/none.mp3"), -1);
    // The path is shortened until something exists: Music/Old is missing, so Music is returned,
    // with a closing slash. If no part exists, the text comes back unchanged, as "nowhere/at/all"
    // does.
    EXPECT_EQ(TSystemHelper::ReturnFirstAvailablePath(root + "Music/Old/song.mp3"), root + "Music/");
    EXPECT_EQ(TSystemHelper::ReturnFirstAvailablePath(root + "Music/a.mp3"), root + "Music/a.mp3");
    EXPECT_EQ(TSystemHelper::ReturnFirstAvailablePath("nowhere/at/all"), "nowhere/at/all");
    ASSERT_TRUE(QFile::link(root + "Music", root + "Skins"));
    EXPECT_EQ(TSystemHelper::ReadLnkFile(root + "Skins"), root + "Music/");
    EXPECT_EQ(TSystemHelper::ReadLnkFile(root + "Music/a.mp3"), "");  // never an error text as a path
}

TEST(SysHlpFiles, ExternalAudioBesideAVideo) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    for (const char* name : {"Movie.mkv", "Movie.eng.ac3", "movie.rus.mp3", "Other.mp3", "Movie.srt"})
        Touch(root + name);
    TSystemHelper helper;
    helper.IsAudioFile = [](const QString& path) { return path.endsWith(".ac3") || path.endsWith(".mp3"); };
    QStringList found;
    // Only the base name of the video matters, as its folder here differs from the one searched.
    // Case is ignored, so movie.rus.mp3 matches; Other.mp3 fails by name and Movie.srt by kind.
    helper.SearchAudioExternalFile(dir.path(), "/videos/Movie.mkv", found);
    // Sorting keeps the comparison independent of the order in which the files are found.
    found.sort();
    EXPECT_EQ(found, QStringList({root + "Movie.eng.ac3", root + "movie.rus.mp3"}));

    helper.IsAudioFile = nullptr;  // by extension: .ac3 and .mp3 are audio, .srt and .mkv are not
    QStringList byExtension;
    helper.SearchAudioExternalFile(dir.path() + "/", "Movie.mkv", byExtension);
    byExtension.sort();
    EXPECT_EQ(byExtension, found);
}

TEST(SysHlpDiscs, CheckDVDPathByKind) {
    QTemporaryDir dir;
    Touch(dir.path() + "/BDMV/index.bdmv");
    QString path = "stale";
    // The folder holds only a Blu-ray structure, so asking for DVD video fails and must also empty
    // the stale path.
    EXPECT_FALSE(TSystemHelper::CheckDVDPath(dir.path(), path, DiscKindDVDVideo));
    EXPECT_TRUE(path.isEmpty());
    for (int kind : {DiscKindAny, DiscKindBluRay}) {
        EXPECT_TRUE(TSystemHelper::CheckDVDPath(dir.path(), path, kind));
        EXPECT_EQ(path, dir.path() + "/BDMV/index.bdmv");
    }
    QTemporaryDir dvd;
    Touch(dvd.path() + "/video_ts/video_ts.ifo");  // as some discs show it
    EXPECT_TRUE(TSystemHelper::CheckDVDPath(dvd.path(), path, DiscKindDVDVideo));
    // The lookup ignores case, but the returned path keeps the spelling on the disc, which matters
    // on a case-sensitive file system.
    EXPECT_EQ(path, dvd.path() + "/video_ts/video_ts.ifo");
}

TEST(SysHlpDiscs, CDROMTypeFromFakeDrives) {
    QTemporaryDir mount;
    FakeDiscDevices discs;
    discs.MountList = {{"/dev/sr0", mount.path(), "udf"}, {"/dev/sdc1", "/media/stick", "vfat"}};
    discs.Optical = {"/dev/sr0"};
    discs.Removable = {"/dev/sdc1"};
    DiscService::Override(&discs);
    QStringList files = {"old"};

    EXPECT_EQ(TSystemHelper::GetCDROMType("/media/stick/", files), CDROMTypeRemovable);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(TSystemHelper::GetCDROMType("/somewhere/", files), CDROMTypeNone);

    QList<TocTrack> toc;
    for (int track = 1; track <= 12; ++track)
        toc.append({track, track != 3});
    discs.Toc = toc;
    EXPECT_EQ(TSystemHelper::GetCDROMType("/dev/sr0", files), CDROMTypeAudioCD);
    EXPECT_EQ(files.size(), 11);
    EXPECT_EQ(files.first(), "cdda://1");
    EXPECT_FALSE(files.contains("cdda://3"));

    Touch(mount.path() + "/VIDEO_TS/VIDEO_TS.IFO");
    // The track list is still set at this point, so this also checks that a disc structure found
    // at the mount point wins over audio tracks.
    EXPECT_EQ(TSystemHelper::GetCDROMType(mount.path() + "/", files), CDROMTypeDiscStructure);
    EXPECT_EQ(files, QStringList{mount.path() + "/VIDEO_TS/VIDEO_TS.IFO"});

    discs.Toc.reset();
    QTemporaryDir empty;
    // The drive now points to an empty folder, so neither a structure nor a track list is left to
    // decide the type.
    discs.MountList[0].MountPoint = empty.path();
    EXPECT_EQ(TSystemHelper::GetCDROMType(empty.path(), files), CDROMTypeNone);  // unreadable TOC
    DiscService::Override(nullptr);
}

TEST(SysHlpDiscs, DriveMaskToLetter) {
    EXPECT_EQ(TSystemHelper::DriveMaskToLetter(4), QChar('C'));
    // The highest set bit decides: 6 has bits 1 and 2 set and gives C, not B. Bit 25 gives Z, a
    // mask of 0 falls to A, and anything above Z becomes '?'.
    EXPECT_EQ(TSystemHelper::DriveMaskToLetter(6), QChar('C'));
    EXPECT_EQ(TSystemHelper::DriveMaskToLetter(0), QChar('A'));
    EXPECT_EQ(TSystemHelper::DriveMaskToLetter(1u << 25), QChar('Z'));
    EXPECT_EQ(TSystemHelper::DriveMaskToLetter(1u << 26), QChar('?'));
    EXPECT_EQ(TSystemHelper::GetDriveVolume("/no/such/volume/at/all"), "[]");
}

TEST(SysHlpBitmaps, RotateQuarterTurnSwapsTheSize) {
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    // With true the image takes the size of the turned picture, so 100 x 50 becomes 50 x 100.
    TSystemHelper::RotateBitmap(image, true, Qt::blue, float(M_PI / 2));
    EXPECT_EQ(image.size(), QSize(50, 100));
    EXPECT_EQ(QColor(image.pixel(25, 50)), QColor(Qt::red));

    QImage same(100, 50, QImage::Format_RGB32);
    same.fill(Qt::red);
    TSystemHelper::RotateBitmap(same, false, Qt::blue, float(M_PI / 2));
    EXPECT_EQ(same.size(), QSize(100, 50));
    // With false the size stays 100 x 50, but the turned picture is only 50 wide. Column 2 lies
    // outside it and shows the blue fill.
    EXPECT_EQ(QColor(same.pixel(2, 25)), QColor(Qt::blue));  // uncovered area keeps the background
}

TEST(SysHlpWindows, TaskBarStripAndFolderPreselection) {
    QRect bar;
    // The bar is the part of the screen outside the available area: 1080 - 1040 leaves 40 rows at
    // the bottom, and in the next case 48 columns on the left. Equal rectangles leave no bar and
    // give false.
    ASSERT_TRUE(TSystemHelper::TaskBarFromScreen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), bar));
    EXPECT_EQ(bar, QRect(0, 1040, 1920, 40));
    ASSERT_TRUE(TSystemHelper::TaskBarFromScreen(QRect(0, 0, 1920, 1080), QRect(48, 0, 1872, 1080), bar));
    EXPECT_EQ(bar, QRect(0, 0, 48, 1080));
    EXPECT_FALSE(TSystemHelper::TaskBarFromScreen(QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), bar));
    EXPECT_EQ(TSystemHelper::FolderToPreselect("/music/"), "/music");
    // The closing slash is cut off except for the root, which would otherwise become empty.
    EXPECT_EQ(TSystemHelper::FolderToPreselect("/"), "/");
}

TEST(SysHlpSystem, FoldersAndBattery) {
    TSystemHelper helper;
    const QString local = helper.GetSpecialFolderPath(CSIDL_LOCAL_APPDATA, true);
    EXPECT_TRUE(local.endsWith("/Qorvane/"));
    EXPECT_EQ(helper.GetSpecialFolderPath(12345, true), "/");
    EXPECT_FALSE(helper.IsDXInstalled());

    QTemporaryDir sys;
    // Sends the battery lookup to a temporary tree with one folder per supply, laid out like the
    // Linux power_supply class. The values end in a line break, so they have to be trimmed before
    // use.
    helper.PowerSupplyRoot = sys.path();
    EXPECT_EQ(helper.GetBattaryLevel(), -1);  // no battery at all
    Touch(sys.path() + "/BAT0/type", "Battery\n");
    Touch(sys.path() + "/BAT0/capacity", "57\n");
    EXPECT_EQ(helper.GetBattaryLevel(), 57);
    Touch(sys.path() + "/AC/type", "Mains\n");
    Touch(sys.path() + "/AC/online", "1\n");
    EXPECT_EQ(helper.GetBattaryLevel(), -1);  // on mains power
}

// Which supplies make the level: the system battery's status and any online charger decide.
TEST(SysHlpSystem, BatteryLevelFromTheSupplies) {
    struct Supply {
        const char* name;
        const char* type;
        const char* scope;
        const char* status;
        const char* capacity;
        const char* online;
    };
    struct Case {
        const char* what;
        std::vector<Supply> supplies;
        int level;
    };
    // A battery of scope "Device" belongs to a peripheral and is skipped, so the mouse's 30 does
    // not affect the system's 77. A capacity of 140 is limited to 100, and one that is no number
    // gives -1, the same value as for no battery or external power.
    const std::vector<Case> cases = {
        {"discharging", {{"BAT0", "Battery", "", "Discharging", "42", ""}}, 42},
        {"status unknown", {{"BAT0", "Battery", "", "Unknown", "42", ""}}, 42},
        {"charging", {{"BAT0", "Battery", "", "Charging", "42", ""}}, -1},
        {"full", {{"BAT0", "Battery", "", "Full", "100", ""}}, -1},
        {"charger offline",
         {{"AC", "Mains", "", "", "", "0"}, {"BAT0", "Battery", "", "Discharging", "9", ""}},
         9},
        {"usb charger online",
         {{"BAT0", "Battery", "", "Discharging", "9", ""}, {"ucsi", "USB", "", "", "", "1"}},
         -1},
        {"mouse battery only", {{"hid-mouse", "Battery", "Device", "Discharging", "30", ""}}, -1},
        {"mouse and system",
         {{"BAT1", "Battery", "System", "Discharging", "77", ""},
          {"hid-mouse", "Battery", "Device", "Discharging", "30", ""}},
         77},
        {"over the top", {{"BAT0", "Battery", "", "Discharging", "140", ""}}, 100},
        {"no number", {{"BAT0", "Battery", "", "Discharging", "n/a", ""}}, -1},
    };
    for (const Case& c : cases) {
        // A new folder for each row keeps the supplies of earlier rows out of the result.
        QTemporaryDir sys;
        TSystemHelper helper;
        helper.PowerSupplyRoot = sys.path();
        for (const Supply& s : c.supplies) {
            const QString base = sys.path() + "/" + s.name + "/";
            Touch(base + "type", s.type);
            for (const auto& [file, value] :
                 {std::pair{"scope", s.scope}, std::pair{"status", s.status},
                  std::pair{"capacity", s.capacity}, std::pair{"online", s.online}}) {
                // An empty value writes no file, so a row can describe a supply that lacks that
                // entry.
                if (*value)
                    Touch(base + file, value);
            }
        }
        EXPECT_EQ(helper.GetBattaryLevel(), c.level) << c.what;
    }
}

TEST(SysHlpSystem, PowerMonitorAndRecycleGoThroughTheLayers) {
    FakePowerControl power;
    FakeMonitorPower monitor;
    FakeDesktopShell shell;
    PowerService::Override(&power);
    MonitorService::Override(&monitor);
    ShellService::Override(&shell);
    TSystemHelper helper;
    int timerStops = 0;
    helper.StopPowerOffTimer = [&] { ++timerStops; };

    helper.Hibernate();
    helper.SleepPC();
    helper.PowerOff();
    EXPECT_EQ(power.Calls, QStringList({"Hibernate", "Suspend", "PowerOff"}));
    // The hook runs twice for three calls, so not every power action stops the timer.
    EXPECT_EQ(timerStops, 2);

    // IsMonitorOff is the state the toggle flips, and the monitor layer receives its opposite: off
    // first sends false, then the second call sends true.
    helper.ToggleMonitorPower();
    EXPECT_TRUE(helper.IsMonitorOff);
    EXPECT_FALSE(monitor.LastOn);
    helper.ToggleMonitorPower();
    EXPECT_FALSE(helper.IsMonitorOff);
    EXPECT_TRUE(monitor.LastOn);

    EXPECT_TRUE(TSystemHelper::DeleteFileToRecycle("/tmp/x.mkv"));
    EXPECT_EQ(shell.Trashed, QStringList{"/tmp/x.mkv"});
    // The services were given the addresses of local fakes, so these must be withdrawn before the
    // fakes go out of scope.
    PowerService::Override(nullptr);
    MonitorService::Override(nullptr);
    ShellService::Override(nullptr);
}

TEST(SysHlpClipboard, GridRowsAsNameValuePairs) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    TSystemHelper::PutStringIntoClipBoard("");
    EXPECT_EQ(clipboard->text(), "before");  // an empty text changes nothing

    QTableWidget grid(3, 2);
    const char* cells[3][2] = {{"Format", "Matroska"}, {"Duration", "1:02:05"}, {"Size", "1.50 MB"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column)
            grid.setItem(row, column, new QTableWidgetItem(cells[row][column]));
    }
    // Out-of-range bounds fall back to the grid's edges.
    TSystemHelper::SGCopyToCB(&grid, false, 0, 1, 0, 99);
    EXPECT_EQ(clipboard->text(), "Duration: 1:02:05\t\r\nSize: 1.50 MB\t\r\n");
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    // With true the selection replaces the bounds: the zeros alone would give one pair, but the
    // two selected columns give two, both built from the same name and value cells.
    TSystemHelper::SGCopyToCB(&grid, true, 0, 0, 0, 0);
    EXPECT_EQ(clipboard->text(), "Format: Matroska\tFormat: Matroska\t\r\n");  // one pair per column
}
