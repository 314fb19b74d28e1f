// Pictures of the media information window, the history window, its detail window and its settings
// dialog, in English, written to $QV_SCREENS_DIR as "mediainfo-<name>.png" when set.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "TestPaths.h"
#include "foundation/QVLangMgr.h"
#include "mediainfo/History.h"
#include "mediainfo/HistoryDet.h"
#include "mediainfo/HistorySettings.h"
#include "mediainfo/Info.h"
#include "mediainfo/PlaylistInform.h"
#include "render/ScreensTour.h"
#include "tests/mediainfo/FakeHistoryHost.h"

using namespace qv;

namespace {

CLanguageManager& English() {
    static CLanguageManager lang = [] {
        CLanguageManager l;
        l.ProgramFolder = QV_TEST_SOURCE_DIR "/resources/";
        l.ReLoadLngFile("English");
        return l;
    }();
    return lang;
}

// A failed ASSERT leaves only this function, not the test that called it, so the caller goes on to
// its next picture; the name in the message tells which one failed.
void ShootInfo(QWidget* widget, const QString& name) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget)) << name.toStdString();
    QTest::qWait(50);
    const QImage picture = widget->grab().toImage();
    EXPECT_TRUE(HasContent(picture)) << name.toStdString();
    KeepScreen(picture, "mediainfo-" + name);
}

// The size offered to the window is fixed and a new one is dropped, so no run depends on the size
// left by another.
class TInfoScreensHost : public TInfoHost {
public:
    QString MS(const QString& key) const override { return English().GetLngStr(key); }
    QSize KeptSize() const override { return {613, 613}; }
    void KeepSize(const QSize&) override {}
    void Log(const QString&) override {}
    QString PicturesFolder() const override { return QDir::tempPath(); }
};

class THistoryScreensHost : public TFakeHistoryHost {
public:
    THistoryScreensHost() {
        // The keys count from 1 and Names from 0: Names[0] takes the text of
        // History.DefaultRazdelName1, Names[6] that of History.DefaultRazdelName7.
        for (int k = 0; k < 7; ++k)
            Names[k] = MS("History.DefaultRazdelName" + QString::number(k + 1));
    }
    QString MS(const QString& key) const override { return English().GetLngStr(key); }
};

// Paints a board of 8 by 8 squares, each 50 pixels wide: pixel (60, 10) gives 1 + 0, odd, and
// keeps the blue ground, while (60, 60) gives 1 + 1 and turns yellow. The PNG is made in memory,
// as the entry carries its cover as base64 text and not as a file.
QString CoverBase64() {
    QImage cover(400, 400, QImage::Format_RGB32);
    cover.fill(QColor(40, 70, 120));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; x += 1)
            if ((x / 50 + y / 50) % 2 == 0)
                cover.setPixelColor(x, y, QColor(220, 170, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

TEST(MediaInfoScreens, InformationWindow) {
    TPlayEntry e;
    e.PathFileName = "/home/user/Music/The Band - Long Road.flac";
    e.FileName = "The Band - Long Road.flac";
    e.FileFormat = ".flac";
    e.FileSize = -1;
    e.Title = "Long Road";
    e.Artist = "The Band";
    e.HasAudio = e.HasAlbumInfo = e.HasCover = true;
    TPlayEntryInfo& i = e.Info();
    i.FilePlaytime = "4 min 12 s";
    i.FileOverallBtr = "912 kb/s";
    i.Album = "Roads <Deluxe>";
    i.Genre = "Rock";
    i.RecordDate = "2019";
    i.CoverMime = "image/png";
    i.CoverData = CoverBase64();
    RAudioStream a;
    a.aFormat = "FLAC";
    a.aFormatInfo = "Free Lossless Audio Codec";
    a.aSampleRate = "44.1 kHz";
    a.aChannels = "2 channels";
    a.aBitRate = "912 kb/s";
    a.aBitDepth = "16 bits";
    i.AStreams = {a};
    // Set by hand to agree with the one stream in AStreams; change both together.
    i.AudioCount = 1;
    TInfoScreensHost host;
    TfrInfo window(host);
    window.show();
    window.ProcessInfo(ProduceOverview(e, [&](const QString& key) { return host.MS(key); }));
    ShootInfo(&window, "info-window");
}

TEST(MediaInfoScreens, HistoryWindowDetailAndSettings) {
    QTemporaryDir dir;
    THistoryScreensHost host;
    host.Path = dir.path() + "/";
    QString ini, det;
    const char* names[] = {"Holiday 2024.mkv", "Lecture 3 - Optics.mp4", "Night Drive.flac",
                           "Trailer.webm",     "Documentary part 1.mkv", "Concert.mkv"};
    // Dates count back from today, so the rows keep their age on whatever day the test runs,
    // though the dates in the picture change.
    const QDate today = QDate::currentDate();
    for (int k = 0; k < 6; ++k) {
        // The key names the section in both files and so ties an entry to its plays: a000 for the
        // first, a005 for the last.
        const QString key = QString::number(0xA000 + k, 16);
        const QString date =
            QDateTime(today.addDays(-k * 9), QTime(20, 15 + k)).toString("dd.MM.yyyy hh:mm:ss");
        // For k = 1 this writes prosm 1300, Dur 4200000, a Size of 1000 * 1048576, Count 2, Razdel
        // 2 and the only remark.
        ini += QStringLiteral(
                   "[%1]\r\nfpatch=/home/user/Videos/%2\r\nEndPlay=%3\r\nprosm=%4\r\nDur=%5\r\n"
                   "Size=%6\r\nCount=%7\r\nRazdel=%8\r\nprim=%9\r\n\r\n")
                   .arg(key, names[k], date)
                   .arg(600 + k * 700)
                   .arg(3600000 + k * 600000)
                   .arg(qint64(700 + k * 300) * 1048576)
                   .arg(k % 3 + 1)
                   .arg(k % 7 + 1)
                   .arg(k == 1 ? "continue at chapter 4" : "");
        det += QStringLiteral("[%1]\r\n").arg(key);
        // Writes as many plays as the entry's Count, numbered from 1. For k = 2 there are three,
        // 19, 20 and 21 days back, at 19:05, 19:10 and 19:15.
        for (int n = 1; n <= k % 3 + 1; ++n)
            det += QStringLiteral("EndPlay%1=%2\r\nprosm%1=%3\r\nPlayPos%1=%4\r\n")
                       .arg(n)
                       .arg(QDateTime(today.addDays(-k * 9 - n), QTime(19, 5 * n))
                                .toString("dd.MM.yyyy hh:mm:ss"))
                       .arg(300 * n)
                       .arg(300000 * n);
        det += "\r\n";
    }
    for (const auto& [name, text] : {std::pair{"History.ini", ini}, std::pair{"HistoryDet.ini", det}}) {
        // The file is closed at the end of each turn, so both are complete on disk before the
        // window is activated.
        QFile f(host.Path + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    host.Values["History.HWidth"] = "1000";
    host.Values["History.HHeight"] = "360";
    host.Values["History.Columns.ColFPatch"] = "180";
    TfrmHistory window(host);
    window.Activate();
    // The rows must be there before row 1 is selected, since selecting a row the model does not
    // have does nothing.
    ASSERT_TRUE(WaitForHistoryRows(window));
    window.show();
    window.Grid()->selectRow(1);
    ShootInfo(&window, "history-window");
    // The table's own colours: a dark ground, light text, the cursor's row and one selected cell.
    host.Values["History.Color.GridColor"] = QString::number(0x2A2420);
    // The host's values are text and QString::number writes decimal: 0xE8E4E0 is stored as
    // 15262944.
    host.Values["History.Color.GridFontColor"] = QString::number(0xE8E4E0);
    host.Values["History.Color.CursorColorAll"] = QString::number(0x5A4030);
    // The colours were changed after the window was built, so it is activated again and its rows
    // are awaited afresh before a cell is made current.
    window.Activate();
    ASSERT_TRUE(WaitForHistoryRows(window));
    window.Grid()->setCurrentIndex(window.Model().index(3, hcDate));
    ShootInfo(&window, "history-colours");

    window.NDetHistory();
    // Asserted because the next lines dereference the pointer.
    ASSERT_TRUE(window.DetailWindow());
    ASSERT_TRUE(WaitForPlays(*window.DetailWindow()));
    ShootInfo(window.DetailWindow(), "history-detail");
    window.DetailWindow()->close();

    // Declared after window, so it is destroyed first and the pointer it was given stays valid for
    // its whole life.
    TfrmHistorySettings settings(host, &window);
    settings.show();
    ShootInfo(&settings, "history-settings");
}
