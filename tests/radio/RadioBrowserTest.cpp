/*
 * Drives the radio browser window through its handlers and key events, with FakeRadioHost as the
 * program and a local server as the network. Each test writes the station file and preferences
 * first, because the form picks them up when Open creates it, and then acts as a user would.
 * Downloads and playing finish through the event loop, so tests wait for DirectoryDone or Finished
 * before they look. Results are read from three places that must agree: the grid cells, the
 * station data and the files on disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "foundation/XML.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"
#include "radio/DownloadProgress.h"
#include "radio/StationDialog.h"
#include "radio/formRadioStations.h"
#include "tests/radio/FakeRadioHost.h"

using namespace qv;

namespace {

// One key press and release as the keyboard sends it while modifiers are already held.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    // The events can live on the stack, since sendEvent delivers them before it returns and takes
    // no ownership.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

class RadioBrowserTest : public ::testing::Test {
protected:
    FakeRadioHost host;
    LocalHttpServer server;

    void SetUp() override {
        // Fields run address, name, genre, format, bit rate, status, section, country, language.
        // The stations sit in sections 1, 2 and 0, and "Talk &amp; News" is stored encoded but
        // shown decoded. A test that needs other stations overwrites this file before Open.
        WriteAll(host.PrefsDir() + "CustomStations.qvpl",
                 "http://h/jazz|Jazz FM|jazz|MP3|128|0|1|FR|fr|||\r\n"
                 "http://h/rock|Rock Radio|rock|AAC|64|0|2||||\r\n"
                 "http://h/talk|Talk &amp; News||?|0|0|0||||\r\n");
    }

    // Call it only after the files are written and SettingsEdited has run, or the form starts from
    // the old state.
    std::unique_ptr<TfrmAddRadio> Open() {
        auto form = std::make_unique<TfrmAddRadio>(host);
        return form;
    }

    // Grid rows count from 1 here, while CustomStations counts from 0.
    QStringList Names(const TfrmAddRadio& form) const {
        QStringList names;
        for (int row = 1; row <= form.RowCount(); ++row)
            names << form.Cell(row, colName);
        return names;
    }

    // The spy is made after the action has started, so the signal must come from the event loop
    // and not from inside that action. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void WaitDirectory(TfrmAddRadio& form) {
        QSignalSpy done(&form, &TfrmAddRadio::DirectoryDone);
        ASSERT_TRUE(done.wait(kHangMs));
    }

    // Song titles carry "&amp;" so that tests can see the decoded "&" in the grid.
    std::string Listing(int count) {
        std::string xml = "<directory>";
        for (int i = 0; i < count; ++i)
            xml += "<entry><server_name>Dir " + std::to_string(i) + "</server_name><listen_url>http://d/" +
                   std::to_string(i) +
                   "</listen_url><server_type>audio/mpeg</server_type><bitrate>128</bitrate>" +
                   "<genre>pop</genre><current_song>Song &amp; Dance</current_song></entry>";
        return xml + "</directory>";
    }
};

}  // namespace

TEST_F(RadioBrowserTest, OpensOnTheCustomListAndKeepsItsLayout) {
    host.FPrefs.WriteString("RadioStations.Size.ColGenre", "5000");
    host.FPrefs.WriteString("RadioStations.Size.ColCo", "-1");
    // Copies the written preferences into the snapshot; without it the form would open with the
    // default widths.
    host.SettingsEdited();
    auto form = Open();
    EXPECT_FALSE(form->IceCast());
    EXPECT_EQ(Names(*form), QStringList({"Jazz FM", "Rock Radio", "Talk & News"}));
    EXPECT_EQ(form->Cell(1, colMt), "MP3");
    // The stored 5000 is cut to 1000, so a damaged preference can't push the other columns out of
    // reach.
    EXPECT_EQ(form->Grid()->columnWidth(colGenre), 1000);
    // A stored width of -1 means hidden. The form writes the same -1 back when it closes, as
    // checked below, so a hidden column stays hidden next time.
    EXPECT_TRUE(form->Grid()->isColumnHidden(colCo));
    EXPECT_TRUE(form->Grid()->isColumnHidden(colInd));
    EXPECT_TRUE(form->Grid()->isColumnHidden(colStatus));  // its default width is -1
    EXPECT_EQ(form->windowTitle(), "<Command.063> (<History.Record> 0 <History.In> 3)");

    form->SetSearchText("radio");
    form->show();
    form->Grid()->setColumnWidth(colName, 321);
    // Closing the form is what stores the widths, the window size and the search text.
    form->reject();
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.Size.ColName"), "321");
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.Size.ColCo"), "-1");
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.SearchTxt"), "radio");
    EXPECT_FALSE(host.FPrefs.ReadString("RadioStations.Size.FWidth").isEmpty());

    // The saved search text comes back only when the filter is kept.
    EXPECT_EQ(Open()->SearchText(), "");
    host.FPrefs.WriteString("RadioStations.SaveFilter", "1");
    host.SettingsEdited();
    auto again = Open();
    EXPECT_EQ(again->SearchText(), "radio");
    // The restored text has to filter the list on opening, not merely fill the search box.
    EXPECT_EQ(Names(*again), QStringList({"Rock Radio"}));
}

TEST_F(RadioBrowserTest, SearchSectionsAndSorting) {
    auto form = Open();
    // Upper case on purpose: the search finds "Jazz FM" whatever the letter case.
    form->SetSearchText("JAZZ");
    form->btnDoSearch_Click();
    EXPECT_EQ(Names(*form), QStringList({"Jazz FM"}));
    form->SetSearchText("");
    // Hides the section of "Jazz FM" and rebuilds the list, which also applies the search text
    // emptied just before.
    form->SetSectionShown(1, false);
    EXPECT_EQ(Names(*form), QStringList({"Rock Radio", "Talk & News"}));
    // One character per section, counted from 0, so hiding section 1 clears the second character.
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.FlagRazdel"), "10111111");
    form->ShowAllSections();
    EXPECT_EQ(form->RowCount(), 3);

    form->SelectRow(2);  // Rock Radio
    // The first sort by a column is ascending: 0, 64, 128 puts "Talk & News" on top. Sorting by
    // the same column again reverses it, and another column starts ascending once more.
    form->SortByColumn(colBr);
    EXPECT_EQ(Names(*form), QStringList({"Talk & News", "Rock Radio", "Jazz FM"}));
    // The selection belongs to the station and has to be on "Rock Radio" after the rows are
    // reordered.
    EXPECT_EQ(form->CurrentRow(), 2);
    form->SortByColumn(colBr);
    EXPECT_EQ(Names(*form), QStringList({"Jazz FM", "Rock Radio", "Talk & News"}));
    form->SortByColumn(colName);
    EXPECT_EQ(Names(*form), QStringList({"Jazz FM", "Rock Radio", "Talk & News"}));
    EXPECT_EQ(form->Grid()->horizontalHeader()->sortIndicatorSection(), colName);
}

TEST_F(RadioBrowserTest, DirectoryFromTheCacheThenFromTheNetwork) {
    // The cache gets two stations and the server five, so the row count alone tells which source
    // was read.
    TXMLTree cached;
    ASSERT_TRUE(cached.LoadFromText(QString::fromStdString(Listing(2)), true));
    ASSERT_TRUE(cached.SaveToFile(host.PrefsDir() + "QV-IceCast.xml"));
    server.RouteBody("/yp.xml", Listing(5), false);
    host.FPrefs.WriteString("RadioStations.IceCast.URL", server.Url("/yp.xml"));
    host.SettingsEdited();
    auto form = Open();
    form->show();
    form->btnIceCast_Click();
    WaitDirectory(*form);
    EXPECT_EQ(server.Requests(), 0);  // the cache needs no network
    EXPECT_EQ(Names(*form), QStringList({"Dir 0", "Dir 1"}));
    EXPECT_EQ(form->Cell(1, colCt), "Song & Dance");

    // The amounts the box shows while the listing comes, in the file helpers' words ("bytes", "kB", ...).
    QString shown;
    // The box is hidden once the download ends, so its text is copied at each progress signal and
    // the last one remains for the check below.
    QObject::connect(&form->Download(), &TDirectoryDownload::Progress, form.get(),
                     [&] { shown = form->ProgressBox()->AmountText(); });
    form->btnUpdate_Click();
    EXPECT_TRUE(form->ProgressBox()->isVisible());
    WaitDirectory(*form);
    EXPECT_EQ(form->RowCount(), 5);
    EXPECT_FALSE(form->ProgressBox()->isVisible());
    // 1,043 bytes served without a length.
    ASSERT_EQ(Listing(5).size(), 1043u);
    // 1,043 / 1,024 is about 1.0186, shown as 1.02 kB. The question mark takes the place of the
    // total, because this route sends no length.
    EXPECT_TRUE(shown.endsWith(" 1.02 kB / ?")) << shown.toStdString();
    // The new listing must also have replaced the two-station cache on disk.
    EXPECT_EQ(TDirectoryDownload::ParseCache(host.PrefsDir() + "QV-IceCast.xml", {}).parse.stations.size(),
              5);

    // Adding directory stations to the own list, once.
    form->SelectRows({1, 2});
    form->miAddCustomClick();
    // The second call finds both addresses in the list already, so 3 + 2 stations remain 5 and
    // don't become 7.
    form->miAddCustomClick();
    EXPECT_EQ(form->Data().CustomStations.size(), 5);
    form->btnShoutCast_Click();
    EXPECT_EQ(Names(*form), QStringList({"Jazz FM", "Rock Radio", "Talk & News", "Dir 0", "Dir 1"}));
}

TEST_F(RadioBrowserTest, AFailedDownloadSaysSoAndKeepsTheList) {
    // The form takes the address from the settings, so changing the server's answer goes through
    // the preference and SettingsEdited.
    host.FPrefs.WriteString("RadioStations.IceCast.URL", server.Url("/404"));
    host.SettingsEdited();
    auto form = Open();
    form->show();
    form->btnIceCast_Click();  // no cache: the download starts
    WaitDirectory(*form);      // the cache read
    WaitDirectory(*form);      // the download
    // The box stays open after a failure so that the user can read the reason; its button then
    // says OK and closes it.
    TfrmDownloadProgress* box = form->ProgressBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->StatusText(), "<Forms.URLDownloadProgress.Unavailable>");
    EXPECT_EQ(box->ButtonText(), "OK");
    EXPECT_EQ(box->AmountText(), "HTTP 404");
    EXPECT_EQ(form->RowCount(), 0);
    box->btnCancelClick();
    EXPECT_FALSE(box->isVisible());

    // A later update shows its progress again.
    server.RouteBody("/yp.xml", Listing(3));
    host.FPrefs.WriteString("RadioStations.IceCast.URL", server.Url("/yp.xml"));
    host.SettingsEdited();
    form->btnUpdate_Click();
    // Read before any waiting: the update must reset the failed state at once, in the same box
    // object as before.
    EXPECT_EQ(box->StatusText(), "<Forms.URLDownloadProgress.Processing>");
    WaitDirectory(*form);
    EXPECT_EQ(form->RowCount(), 3);
    // A directory listing fills the grid only. The user's own three stations must be neither
    // replaced nor extended by it.
    EXPECT_EQ(form->Data().CustomStations.size(), 3);
}

TEST_F(RadioBrowserTest, PlayingFillsWhatTheStationLacks) {
    server.RouteBody("/station", std::string(4000, 'a'));
    // The first station lacks genre, format and bit rate but answers; the second points at a port
    // where nothing listens.
    WriteAll(host.PrefsDir() + "CustomStations.qvpl",
             (server.Url("/station") + "|Bare||?|0|0|0||||\r\n").toUtf8() +
                 QString("http://127.0.0.1:%1/dead|Dead||?|0|0|0||||\r\n")
                     .arg(LocalHttpServer::ClosedPort())
                     .toUtf8());
    auto form = Open();
    QSignalSpy finished(&form->PlayAction(), &TRadioPlay::Finished);
    form->SelectRow(1);
    // Name, genre, bit rate and content type as the stream would send them; the checks below show
    // which of them reach the row.
    host.Info = {"Stream Name", "electronic", "192", "audio/mpeg"};
    // The station's information comes a moment after it starts to play.
    QTimer infoComes;
    // The flag is raised only after the host was asked to play, so the form has to wait for the
    // information and can't find it ready. The timer then stops itself, so the flag is set once.
    QObject::connect(&infoComes, &QTimer::timeout, [&] {
        if (!host.Played.isEmpty()) {
            host.NewInfo = true;
            infoComes.stop();
        }
    });
    infoComes.start(10);
    form->btnPlaySel_Click();
    form->btnPlaySel_Click();  // a second Play while the first waits does nothing
    ASSERT_TRUE(finished.wait(kHangMs));
    // A single entry, index 0 of a playlist that was empty, shows that the second click started
    // nothing.
    EXPECT_EQ(host.Played, QList<int>({0}));
    EXPECT_EQ(form->Cell(1, colGenre), "electronic");
    EXPECT_EQ(form->Cell(1, colBr), "192");
    EXPECT_EQ(form->Cell(1, colMt), "?");       // "audio/mpeg" names no format
    EXPECT_EQ(form->Cell(1, colName), "Bare");  // names are refreshed only when asked
    // Status "1" marks a station that played and "2" one that failed; "0" in the file is one not
    // tried yet.
    EXPECT_EQ(form->Cell(1, colStatus), "1");
    EXPECT_EQ(form->Data().CustomStations[0].genre, "electronic");
    EXPECT_EQ(form->Data().CustomStations[0].status, "1");

    form->SelectRow(2);
    form->btnPlaySel_Click();
    // The same spy serves again, because wait looks only for a signal that comes after it is
    // called.
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_EQ(form->Cell(2, colStatus), "2");
    EXPECT_EQ(host.Messages, QStringList({"<Core.Alert.OpenError>"}));
    EXPECT_EQ(host.Playlist.size(), 1);  // nothing added for a station that does not answer

    form->reject();
    // With the form closed, the file holds the found genre and bit rate and the new status, while
    // the unknown format is still "?".
    EXPECT_TRUE(ReadAll(host.PrefsDir() + "CustomStations.qvpl").contains("|Bare|electronic|?|192|1|"));
}

// An answer that is no stream counts as a dead station: the row turns broken, nothing is added to the
// playlist, and what played goes on.
TEST_F(RadioBrowserTest, AnHttpErrorOrAWebPageIsADeadStation) {
    server.Route("/500",
                 [this](int fd) { server.SendAll(fd, LocalHttpServer::Answer(500, "Oops", "down")); });
    server.Route("/page", [this](int fd) {
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", "<html>a station's web site</html>",
                                                   "Content-Type: text/html; charset=utf-8\r\n"));
    });
    // Behaves like a live station: sends headers and some data, then holds the connection open, so
    // the check can't depend on the answer ever ending.
    server.Route("/stream", [this](int fd) {
        server.SendAll(fd, "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Live\r\n\r\n" +
                               std::string(8192, '\x55'));
        server.WaitForStop();
    });
    // The order decides the rows: the first four have to fail and the last one plays.
    const char* const paths[] = {"/404", "/500", "/loop", "/page", "/stream"};
    QByteArray list;
    for (const char* path : paths)
        list += (server.Url(path) + "|Station " + path + "|pop|MP3|128|0|0||||\r\n").toUtf8();
    WriteAll(host.PrefsDir() + "CustomStations.qvpl", list);
    // Something unrelated is already playing, so the loop can show that a dead station leaves both
    // the playlist and the loaded file alone.
    host.Playlist = {"/films/playing.mkv"};
    host.Loaded = host.Playlist.first();
    auto form = Open();
    QSignalSpy finished(&form->PlayAction(), &TRadioPlay::Finished);
    for (int row = 1; row <= 4; ++row) {
        form->SelectRow(row);
        form->btnPlaySel_Click();
        ASSERT_TRUE(finished.wait(kHangMs)) << paths[row - 1];
        EXPECT_EQ(form->Cell(row, colStatus), "2") << paths[row - 1];
        // Each dead station adds exactly one message, so the count equals the row number.
        EXPECT_EQ(host.Messages.size(), row) << paths[row - 1];
        EXPECT_EQ(host.Playlist, QStringList{"/films/playing.mkv"}) << paths[row - 1];
        EXPECT_EQ(host.Loaded, "/films/playing.mkv") << paths[row - 1];
    }
    form->SelectRow(5);
    form->btnPlaySel_Click();
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_EQ(form->Cell(5, colStatus), "1");
    // After four failures a good station still plays, so no state from them remains in the way.
    EXPECT_EQ(host.Loaded, server.Url("/stream"));
}

TEST_F(RadioBrowserTest, AStationAnsweringWithTheIcyStatusLineWorks) {
    server.Route("/icy", [this](int fd) {
        // Old streaming servers begin with "ICY 200 OK" where HTTP has its version, so a strict
        // HTTP client would reject the answer. The station must still count as working.
        server.SendAll(fd, "ICY 200 OK\r\nicy-name: Old Server\r\ncontent-type: audio/mpeg\r\n\r\n" +
                               std::string(8192, '\x55'));
        server.WaitForStop();
    });
    WriteAll(host.PrefsDir() + "CustomStations.qvpl",
             (server.Url("/icy") + "|Old|pop|MP3|128|0|0||||\r\n").toUtf8());
    auto form = Open();
    QSignalSpy finished(&form->PlayAction(), &TRadioPlay::Finished);
    form->SelectRow(1);
    form->btnPlaySel_Click();
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_EQ(host.Loaded, server.Url("/icy"));
    EXPECT_EQ(form->Cell(1, colStatus), "1");
    EXPECT_TRUE(host.Messages.isEmpty());
}

TEST_F(RadioBrowserTest, PlayerFailureMarksTheStationBroken) {
    // The server answers normally, so the failure can come only from the player, after the station
    // was added to the playlist.
    server.RouteBody("/station", "data");
    WriteAll(host.PrefsDir() + "CustomStations.qvpl",
             (server.Url("/station") + "|S|pop|MP3|128|0|0||||\r\n").toUtf8());
    // Index 0 is what the station gets as the first entry of an empty playlist.
    host.BrokenEntries = {0};
    // Until PlOpening has been asked three times the fake doesn't admit that the entry is broken,
    // so a browser that looked just once, right after starting, would take the station for a good
    // one.
    host.OpeningTicks = 3;  // the open finishes a while after it was asked for
    auto form = Open();
    QSignalSpy finished(&form->PlayAction(), &TRadioPlay::Finished);
    form->SelectRow(1);
    form->btnPlaySel_Click();
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_EQ(form->Cell(1, colStatus), "2");
    EXPECT_EQ(form->Data().CustomStations[0].status, "2");
}

TEST_F(RadioBrowserTest, EditingCommandsKeepTheFileInStep) {
    auto form = Open();
    const QString file = host.PrefsDir() + "CustomStations.qvpl";

    form->btnAdd_Click();
    // Each command may bring its own dialog, so the pointer is fetched again after every opening
    // and checked before use.
    TfrmRS_NewItem* dialog = form->StationDialog();
    ASSERT_NE(dialog, nullptr);
    // The 1 is the index of MP3 in the format list, and the final 3 is the section. The
    // description has two lines to test how it is stored.
    dialog->SetFields("http://h/new", "New One", "news", 1, "96", "", "", "line 1\nline 2", 3);
    dialog->btnOKClick();
    // Lets pending events run first, as the changes made by OK may be applied only once control is
    // back in the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->RowCount(), 4);
    EXPECT_EQ(form->CurrentRow(), 4);
    // A station takes one line in the file, so the line break in its description is stored as " #
    // ".
    EXPECT_TRUE(ReadAll(file).contains("http://h/new|New One|news|MP3|96|0|3|||||line 1 # line 2"));

    form->SelectRow(1);
    form->btnEditClick();
    dialog = form->StationDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "Jazz FM");
    EXPECT_EQ(dialog->FormatIndex(), 1);
    // Format index 4 is OGG. The bit rate is left empty and has to appear as "0", not as an empty
    // cell.
    dialog->SetFields(dialog->Url(), "Jazz 2", "jazz", 4, "", "FR", "fr", "", 1);
    dialog->btnOKClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Cell(1, colName), "Jazz 2");
    EXPECT_EQ(form->Cell(1, colMt), "OGG");
    EXPECT_EQ(form->Cell(1, colBr), "0");

    // Rows 2 and 3 are "Rock Radio" and "Talk & News". Both go to section 5, so hiding it leaves
    // two of the four rows.
    form->SelectRows({2, 3});
    form->MoveToSection(5);
    EXPECT_EQ(form->Data().CustomStations[1].razdel, 5);
    EXPECT_TRUE(ReadAll(file).contains("|Rock Radio|rock|AAC|64|0|5|"));
    form->SetSectionShown(5, false);
    EXPECT_EQ(form->RowCount(), 2);
    form->ShowAllSections();

    // Showing all sections again brings back the former order, so row 3 is "Talk & News".
    form->SelectRows({3});
    form->AddToBlackList(false, true);  // move the name to the black list
    EXPECT_EQ(form->Data().BlackListName, QStringList({"Talk & News"}));
    EXPECT_EQ(ReadAll(host.PrefsDir() + "RS_BlackListName.bl"), "Talk & News\r\n");
    EXPECT_EQ(Names(*form), QStringList({"Jazz 2", "Rock Radio", "New One"}));

    // With "Talk & News" gone the list is "Jazz 2", "Rock Radio", "New One", so the Delete key
    // must remove the middle one from both the grid and the file.
    form->SelectRows({2});
    QTest::keyClick(form->Grid(), Qt::Key_Delete);
    EXPECT_EQ(Names(*form), QStringList({"Jazz 2", "New One"}));
    EXPECT_FALSE(ReadAll(file).contains("Rock Radio"));

    form->miDelAllClick();
    EXPECT_EQ(form->RowCount(), 0);
    EXPECT_EQ(ReadAll(file), "");
}

TEST_F(RadioBrowserTest, StationFilesFromTheSelection) {
    auto form = Open();
    host.FolderAnswer = host.Dir.path() + "/out";
    // The fake only returns the folder's name, so the folder itself has to be made here.
    QDir().mkpath(host.FolderAnswer);
    form->SelectRows({1, 3});
    form->miCreateQVUClick();
    // The address comes first, then a dashed line and one "key:value" line for each field; the bit
    // rate is written as "br" and the section as "razdel".
    EXPECT_EQ(ReadAll(host.FolderAnswer + "/Jazz FM.qvu"),
              "http://h/jazz\r\n\r\n----- \r\nname:Jazz FM\r\ngenre:jazz\r\nmt:MP3\r\nbr:128\r\nrazdel:1\r\n"
              "co:FR\r\nlang:fr\r\n");
    EXPECT_TRUE(QFile::exists(host.FolderAnswer + "/Talk & News.qvu"));
    // Stored with a closing slash, although the dialog's answer had none.
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.EndDir"), host.FolderAnswer + "/");

    // Loading lists: the first file replaces, the others are appended.
    WriteAll(host.Dir.path() + "/a.qvtab", "http://t/1\tTab One\r\n");
    // The fields are separated by tabs and end with two addresses, so this one line gives two
    // stations, both named "R".
    WriteAll(host.Dir.path() + "/b.rsd", "R\tc\tg\tco\tla\thttp://r/1\thttp://r/2\r\n");
    host.OpenAnswer = {host.Dir.path() + "/a.qvtab", host.Dir.path() + "/b.rsd"};
    // True replaces the list: the three custom stations give way to "Tab One", and the second file
    // adds its two. False, used below, appends even the first file.
    form->miLoadListClick(true);
    EXPECT_EQ(Names(*form), QStringList({"Tab One", "R", "R"}));
    host.OpenAnswer = {host.FolderAnswer + "/Jazz FM.qvu"};
    // Reads back a file the form wrote itself, so writing and reading of this format have to
    // agree.
    form->miLoadListClick(false);
    EXPECT_EQ(Names(*form), QStringList({"Tab One", "R", "R", "Jazz FM"}));
}

TEST_F(RadioBrowserTest, GridKeysPlayMoveAndSelect) {
    QString lines;
    // Twelve stations, so that a row number with two digits exists. Their addresses differ only
    // after the question mark, which shows that the query is part of a station's address.
    for (int i = 1; i <= 12; ++i) {
        server.RouteBody("/a?" + std::to_string(i), "x");
        lines += server.Url("/a") + QString("?%1|S%1|g|MP3|128|0|0||||\r\n").arg(i);
    }
    WriteAll(host.PrefsDir() + "CustomStations.qvpl", lines.toUtf8());
    auto form = Open();
    QSignalSpy finished(&form->PlayAction(), &TRadioPlay::Finished);
    QTableView* grid = form->Grid();

    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(form->CurrentRow(), 12);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(form->CurrentRow(), 1);
    // A keypad digit without Ctrl goes to that row and plays it at once, so the test waits for
    // Finished before sending more keys.
    Key(grid, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(form->CurrentRow(), 3);
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_EQ(host.Loaded, server.Url("/a") + "?3");

    Key(grid, Qt::Key_Control, Qt::ControlModifier);
    // With Ctrl held the digits join: 1 and then 2 lead to row 12, not to row 1 or row 2.
    Key(grid, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    Key(grid, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(form->CurrentRow(), 12);
    ASSERT_TRUE(finished.wait(kHangMs));
    // From row 12 to row 2 is ten rows back, and this move plays the station as well.
    Key(grid, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(form->CurrentRow(), 2);
    ASSERT_TRUE(finished.wait(kHangMs));

    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->SelectedRows().size(), 12);

    // Keys the grid doesn't use itself are looked up in the host's key table, and the command
    // found there is sent to the player.
    host.KeyCommands[Qt::Key_P] = 102;
    host.State = psPaused;
    QTest::keyClick(grid, Qt::Key_P);
    EXPECT_EQ(host.Commands.last(), 102);

    form->show();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// Each station playing gets the titles it sends in its own row: also one that sends the title the station
// before it sent, and a station whose network list named the stream that plays.
TEST_F(RadioBrowserTest, EachPlayingStationGetsItsStreamTitlesInItsRow) {
    auto form = Open();
    form->show();
    // Stream titles are not read at every tick; eleven in a row are enough for the form to fetch
    // one.
    const auto titleTicks = [&] {
        for (int i = 0; i < 11; ++i)
            form->Tick();
    };
    host.Title = "Tone Artist - Sine Song";
    host.Loaded = "http://h/jazz";
    titleTicks();
    EXPECT_EQ(form->Cell(1, colCt), "Tone Artist - Sine Song");
    // The title stays the same and only the station changes. A form that compared titles alone
    // would see nothing new and leave row 2 empty.
    host.Loaded = "http://h/rock";
    titleTicks();
    EXPECT_EQ(form->Cell(2, colCt), "Tone Artist - Sine Song");
    // The loaded address matches no row, as it came from the station's network list. Only the
    // Station field leads to row 3.
    host.Loaded = "http://stream.h/talk-live";
    host.Station = "http://h/talk";
    host.Title = "Morning Talk";
    titleTicks();
    EXPECT_EQ(form->Cell(3, colCt), "Morning Talk");
    // The row of the station played before keeps its last title and must not follow the new one.
    EXPECT_EQ(form->Cell(2, colCt), "Tone Artist - Sine Song");
    // The grid marks the station's row, so its look holds the address from the list and not that
    // of the stream.
    EXPECT_EQ(form->Model().Look().playingUrl, "http://h/talk");
}

TEST_F(RadioBrowserTest, CaptionFollowsPlaybackAndRecording) {
    auto form = Open();
    form->SelectRow(2);
    form->CaptionInfo(2, 3);
    // Kept as the reference: the later captions are this text with a mark in front, or must return
    // to it exactly.
    const QString base = form->windowTitle();
    form->CaptionRec(true);
    EXPECT_EQ(form->windowTitle(), "* " + base);
    // The percentage replaces the record counts but not the recording mark, and -1 brings the
    // counts back.
    form->ProgressBuf(45);
    EXPECT_EQ(form->windowTitle(), "* <Command.063> (45%)");
    form->ProgressBuf(-1);
    EXPECT_EQ(form->windowTitle(), "* " + base);
    form->CaptionRec(false);
    EXPECT_EQ(form->windowTitle(), base);

    form->ChangeTitle("<b>ignored</b>");  // nothing loaded: nothing changes
    EXPECT_EQ(form->Cell(2, colCt), "");
    host.Loaded = "http://h/rock";
    // The title is for the loaded station, here row 2, and is stored letter for letter: markup in
    // it is neither removed nor applied.
    form->ChangeTitle("<b>Song</b>");
    EXPECT_EQ(form->Cell(2, colCt), "<b>Song</b>");

    // The tick while the window shows: buffering in the caption, a new stream title in its row.
    form->show();
    host.Buffering = 37;
    form->Tick();
    EXPECT_EQ(form->windowTitle(), "<Command.063> (37%)");
    // At 100 buffering is over, so the caption must return to the counts just as it did for -1.
    host.Buffering = 100;
    host.Title = "Next Song";
    for (int i = 0; i < 11; ++i)
        form->Tick();
    EXPECT_EQ(form->windowTitle(), base);
    EXPECT_EQ(form->Cell(2, colCt), "Next Song");

    form->miStopClick();
    EXPECT_EQ(host.Commands.last(), 103);
    form->btnMuteClick();
    // The fake flips this flag only for command 405, so the check also proves that the button
    // sends that command.
    EXPECT_TRUE(host.IsMuted);
    form->SetVolumeBar(80);
    EXPECT_EQ(host.Vol, 80);
}
