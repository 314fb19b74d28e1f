// Pictures of the radio browser (own list and directory), its station, settings and filter dialogs and
// the download progress box, in English, written to $QV_SCREENS_DIR as "radio-<name>.png" when set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "TestPaths.h"
#include "foundation/QVLangMgr.h"
#include "kit/WaitUntil.h"
#include "radio/DownloadProgress.h"
#include "radio/RadioFilterDialog.h"
#include "radio/RadioSettingsDialog.h"
#include "radio/StationDialog.h"
#include "radio/formRadioStations.h"
#include "render/ScreensTour.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/radio/FakeRadioHost.h"

using namespace qv;

namespace {

// Leads one radio browser through its screens against a local HTTP server and pictures it at the
// steps. The host supplies preferences and texts, the latter from the English language file. The
// steps share the browser and depend on their order: three stations from a file, the dialogs
// opened and rejected in turn, forty stations from a served directory, then a stalled download
// that is cancelled. The last check relies on the forty rows loaded before it.
class EnglishRadioHost : public FakeRadioHost {
public:
    EnglishRadioHost() {
        // The folder is set first because the load is given just a language name, not a path.
        Lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources/";
        Lang.ReLoadLngFile("English");
    }
    QString MS(const QString& key) const override { return Lang.GetLngStr(key); }
    CLanguageManager Lang;
};

// The file is closed, and so flushed, when it goes out of scope, which puts the bytes on disk
// before the caller goes on. An existing file is replaced.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Writes the picture of a shown widget and checks that it is more than one flat colour.
void ShootRadio(QWidget* widget, const QString& name) {
    // A failed ASSERT leaves this helper, not the calling test, and the macro needs a function
    // that returns void.
    ASSERT_NE(widget, nullptr) << name.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget)) << name.toStdString();
    // qWait runs the event loop, so paints and layout changes still queued after the exposure get
    // in before the grab.
    QTest::qWait(50);
    const QImage picture = widget->grab().toImage();
    EXPECT_TRUE(HasContent(picture)) << name.toStdString();
    KeepScreen(picture, "radio-" + name);
}

// Makes a directory with varied columns. Entry 0 is "Station 1 & Friends", ogg, 64, jazz; entry 4
// is mpeg, 64 + 32 * 4 = 192, electronic; entry 5 starts again at 64 and jazz. The ampersand is
// escaped to keep the XML well formed.
std::string Listing(int count) {
    std::string xml = "<directory>";
    const char* genres[] = {"jazz", "rock pop", "news talk", "classical", "electronic"};
    for (int i = 0; i < count; ++i)
        xml += "<entry><server_name>Station " + std::to_string(i + 1) + " &amp; Friends</server_name>" +
               "<listen_url>http://127.0.0.1:1/live" + std::to_string(i) + "</listen_url>" + "<server_type>" +
               (i % 3 ? "audio/mpeg" : "application/ogg") + "</server_type>" + "<bitrate>" +
               std::to_string(64 + 32 * (i % 5)) + "</bitrate>" + "<genre>" + genres[i % 5] +
               "</genre><current_song>Artist " + std::to_string(i) + " - Song</current_song></entry>";
    return xml + "</directory>";
}

}  // namespace

TEST(RadioScreens, BrowserDialogsAndProgressBox) {
    EnglishRadioHost host;
    LocalHttpServer server;
    // Written before the browser is made, which is expected to show these three lines as its rows
    // without further action.
    WriteFile(host.PrefsDir() + "CustomStations.qvpl",
              "http://127.0.0.1:1/jazz|Jazz FM|jazz|MP3|128|1|1|FR|fr|||\r\n"
              "http://127.0.0.1:1/rock|Rock Radio|rock|AAC|64|2|2||||\r\n"
              "http://127.0.0.1:1/talk|Talk &amp; News|news|OGG|96|0|0|GB|en|||\r\n");
    server.RouteBody("/yp.xml", Listing(40));
    host.FPrefs.WriteString("RadioStations.IceCast.URL", server.Url("/yp.xml"));
    // Follows the change of address in the preferences, here and again before the stalled
    // download.
    host.SettingsEdited();

    TfrmAddRadio browser(host);
    browser.resize(900, 560);
    browser.show();
    ASSERT_EQ(browser.RowCount(), 3);
    ShootRadio(&browser, "browser-own-list");

    // The handler returns with the dialog still open, which lets the test picture it. It is
    // rejected before the next one is opened.
    browser.btnAdd_Click();
    ShootRadio(browser.StationDialog(), "station-dialog");
    browser.StationDialog()->reject();

    browser.miSettingsClick();
    ShootRadio(browser.SettingsDialog(), "settings-dialog");
    browser.SettingsDialog()->reject();

    browser.miFilterClick();
    ShootRadio(browser.FilterDialog(), "filter-dialog");
    browser.FilterDialog()->reject();

    // No cache yet: the directory downloads, then shows.
    QSignalSpy done(&browser, &TfrmAddRadio::DirectoryDone);
    // The spy is connected before this click so that no signal is missed. The wait below ends at
    // the second DirectoryDone, not the first.
    browser.btnIceCast_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() >= 2; }, kHangMs));
    ASSERT_EQ(browser.RowCount(), 40);
    ShootRadio(&browser, "browser-directory");

    // A download that stalls half-way: the progress box shows what came.
    server.Route("/slow", [&server](int fd) {
        // Promises 400000 bytes and sends 150000, that is 37.5 percent. The handler then blocks
        // until the server stops, so the transfer neither completes nor breaks off while the box
        // is pictured.
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 400000\r\n\r\n" + std::string(150000, ' '));
        server.WaitForStop();
    });
    host.FPrefs.WriteString("RadioStations.IceCast.URL", server.Url("/slow"));
    host.SettingsEdited();
    browser.btnUpdate_Click();
    // A percent sign in the status is taken as the sign that progress has arrived; picturing the
    // box sooner could catch it without figures.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return browser.ProgressBox()->StatusText().contains(QLatin1Char('%')); }, kHangMs))
        << browser.ProgressBox()->StatusText().toStdString();
    ShootRadio(browser.ProgressBox(), "progress-box");
    browser.ProgressBox()->btnCancelClick();
    // Checked without a wait: the cancel must hide the box and free the download before the click
    // handler returns.
    EXPECT_FALSE(browser.ProgressBox()->isVisible());
    EXPECT_FALSE(browser.Download().Busy());
    EXPECT_EQ(browser.RowCount(), 40);  // a cancelled download leaves the directory as it was
}
