// Network playlists ("Playlist.ProcessNetM3UPLS" on) named on the command line or handed over by a second
// start: the list is downloaded on a worker, and once its entries are in, the first of them plays as the
// first entry of a local list would have played at once. What played before is not started again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "browse/OpenURLDialog.h"
#include "browse/formOpenDialog.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "core/QVProxyWnd.h"
#include "foundation/SysHlp.h"
#include "kit/PrivateBus.h"
#include "kit/WholeWindow.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMessages.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/MainPlayList.h"
#include "mainwindow/MainPlayback.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/RadioBrowserHost.h"
#include "platform/LocalHttpServer.h"
#include "platform/MprisService.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "radio/formRadioStations.h"

using namespace qv;

namespace {

const QMap<QString, QString> kNetListPrefs{
    {"Playlist.ProcessNetM3UPLS", "1"}, {"Playlist.AskOnDropFiles", "0"}, {"Playlist.DragToPL", "1"}};

// Lists and their streams on 127.0.0.1: an M3U of two streams and a PLS of one.
struct ListServer {
    LocalHttpServer http;
    ListServer() {
        for (const char* stream :
             {"/one.mp3", "/two.mp3", "/pls-one.mp3", "/late-one.mp3", "/drop-one.mp3", "/held-one.mp3"})
            http.RouteFile(stream, std::string(4096, 'x'), false, "audio/mpeg");
        Serve("/list.m3u",
              "#EXTM3U\n#EXTINF:-1,One\n" + Line("/one.mp3") + "#EXTINF:-1,Two\n" + Line("/two.mp3"));
        Serve("/list.pls", "[playlist]\nNumberOfEntries=1\nFile1=" + Line("/pls-one.mp3") + "Title1=Only\n");
        Serve("/drop.m3u", Line("/drop-one.mp3"));
        Serve("/empty.m3u", "");
        Serve("/dead.m3u",
              "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/dead.mp3\n");
        Serve("/page.m3u",
              "<!DOCTYPE html>\n<html>\n<head><title>Welcome</title></head>\n<body>\nSign in to go on\n"
              "</body>\n</html>\n");
    }
    std::string Line(const char* path) const { return http.Url(path).toStdString() + "\n"; }
    void Serve(const std::string& path, const std::string& body) {
        http.RouteFile(path, body, false, "audio/x-mpegurl");
    }
    QString Url(const char* path) const { return http.Url(path); }
};

int Opens(WholeWindow& w, const QString& path) {
    return int(w.Renderer().calls.filter("OpenFile(\"" + path + "\"").size());
}

// Three films, the last of them (the playlist's last entry) playing.
QString PlayThreeFilms(WholeWindow& w) {
    const QString last = w.MakeFile("c.mkv");
    EXPECT_TRUE(w.Open({w.MakeFile("a.mkv"), w.MakeFile("b.mkv"), last}));
    w.Form().List().PlPlayEntry(2);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == last; }));
    return last;
}

void HandOver(WholeWindow& w, const QStringList& arguments) {
    w.Core().OnHandover({0, w.Folder(), arguments, true, {}});
}

// The roads other than the command line that open a list and play what it names.
void DropOnVideo(WholeWindow& w, const QString& list) {
    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    panel->OnDropFiles({QUrl(list)}, TDropZone::Video, panel->mapToGlobal(QPoint(10, 10)));
}

// The address typed in the Open URL dialog, confirmed with its OK.
void OpenUrlDialog(WholeWindow& w, const QString& list) {
    bool worked = false;
    w.CatchWindows([&] { w.Core().Cmd(QVC_FILE_OPEN_URL); }, nullptr,
                   [&](QWidget* opened) {
                       if (auto* dialog = qobject_cast<TfrOpenURL*>(opened); dialog && !worked) {
                           worked = true;
                           dialog->cbbURL->setEditText(list);
                           dialog->btnOkClick();
                       }
                   });
    EXPECT_TRUE(worked);
}

// A list file naming the network list, double-clicked in the explorer-style open dialog.
void DoubleClickInOpenDialog(WholeWindow& w, const QString& list) {
    w.Prefs().WriteInteger("Nastr.GlobalOpenWinNew", 0);
    w.Prefs().WriteString("FrontEnd.MediaDir", w.Folder());
    w.Prefs().WriteString("OpenWin.LastOpenDir", w.Folder());
    w.Form().UpdateSettings();
    const QString local = w.MakeFile("radio.m3u", ("#EXTM3U\n" + list + "\n").toUtf8());
    bool worked = false;
    w.CatchWindows([&] { w.Core().Cmd(QVC_FILE_OPEN); }, nullptr,
                   [&](QWidget* opened) {
                       auto* dialog = qobject_cast<TfrmOpenDialog*>(opened);
                       if (!dialog || worked)
                           return;
                       worked = true;
                       ASSERT_TRUE(WholeWindow::WaitFor([&] { return !dialog->Listing(); }));
                       const int row = int(dialog->ListedPaths().indexOf(local));
                       ASSERT_GE(row, 0);
                       const QPoint at = dialog->SL->visualRect(dialog->SL->model()->index(row, 0)).center();
                       QTest::mouseClick(dialog->SL->viewport(), Qt::LeftButton, {}, at);
                       QTest::mouseDClick(dialog->SL->viewport(), Qt::LeftButton, {}, at);
                       QTest::mouseRelease(dialog->SL->viewport(), Qt::LeftButton, {}, at);
                   });
    EXPECT_TRUE(worked);
}

// The desktop's media controls ask to open the address (over a session bus of the test's own).
void OpenUriFromDesktop(WholeWindow& w, const QString& list) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address.isEmpty()) << "dbus-daemon is needed (scripts/setup installs it)";
    w.Form().Desktop().Mpris()->Start(bus.Connect("mpris-player"));
    QDBusConnection desktop = bus.Connect("mpris-desktop");
    QDBusMessage call = QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                                       "org.mpris.MediaPlayer2.Player", "OpenUri");
    call << list;
    const QDBusPendingCall pending = desktop.asyncCall(call);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);
}

struct TOpenRoad {
    const char* what;
    void (*open)(WholeWindow&, const QString& list);
    bool keepsList;  // the entries that were there stay (a drop on the video area starts a new list)
};
const TOpenRoad kOpenRoads[] = {
    {"a drop on the video area", DropOnVideo, false},
    {"the Open URL dialog", OpenUrlDialog, true},
    {"a list naming it double-clicked in the open dialog", DoubleClickInOpenDialog, true},
    {"the desktop's media controls", OpenUriFromDesktop, true},
};

TEST(NetworkListWindow, ACommandLineOrHandedOverListPlaysItsFirstDownloadedEntry) {
    ListServer server;
    const struct {
        const char* what;
        const char* list;
        const char* first;
        int entries;
        bool handOver;  // else named on the command line of the start, with an empty playlist
    } cases[] = {
        {"M3U at the start", "/list.m3u", "/one.mp3", 2, false},
        {"PLS at the start", "/list.pls", "/pls-one.mp3", 1, false},
        {"M3U handed over", "/list.m3u", "/one.mp3", 2, true},
        {"PLS handed over", "/list.pls", "/pls-one.mp3", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString list = server.Url(c.list), first = server.Url(c.first);
        WholeWindow::Options options{c.handOver ? QStringList{} : QStringList{list}, kNetListPrefs};
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        QString before;
        if (c.handOver) {
            before = PlayThreeFilms(w);
            HandOver(w, {list});
        }
        const int count = c.handOver ? 3 : 0;
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == first; }))
            << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_EQ(w.Form().List().PlCount(), count + c.entries);
        EXPECT_EQ(w.Form().List().PlPlayPos(), count);
        w.Pump(100);
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), first.toStdString());
        if (c.handOver) {
            EXPECT_EQ(Opens(w, before), 1) << "the film that played is not started again";
        }
    }
}

// "/ADD" selects the list's first entry once it is in; the film playing goes on.
TEST(NetworkListWindow, AListHandedOverToAddIsSelectedWhenIn) {
    ListServer server;
    WholeWindow w({{}, kNetListPrefs});
    ASSERT_TRUE(w.Started());
    const QString playing = PlayThreeFilms(w);
    HandOver(w, {"/ADD", server.Url("/list.m3u")});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() == 5; }));
    w.Pump(100);
    EXPECT_EQ(w.Form().ListView().PlayListPanel()->PlayGrid->SelIndex, 3);
    EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), playing.toStdString());
    EXPECT_EQ(Opens(w, playing), 1);
}

// A list that gives nothing to play plays nothing, and the film that played goes on; the user is told.
TEST(NetworkListWindow, AListGivingNothingToPlayLeavesThePlayingFilm) {
    ListServer server;
    const QString unreachable = QString("http://127.0.0.1:%1/gone.m3u").arg(LocalHttpServer::ClosedPort());
    const struct {
        const char* what;
        QString list;
    } cases[] = {
        {"an empty list", server.Url("/empty.m3u")},
        {"an address nothing answers on", unreachable},
        {"a web page", server.Url("/page.m3u")},
        {"a missing list", server.Url("/404.pls")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WholeWindow w({{}, kNetListPrefs});
        ASSERT_TRUE(w.Started());
        const QString playing = PlayThreeFilms(w);
        const int opensBefore = w.Renderer().Count("OpenFile");
        HandOver(w, {c.list});
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo().contains(c.list); }))
            << w.Form().Messages().LastInfo().toStdString();
        w.Pump(100);
        EXPECT_EQ(w.Renderer().Count("OpenFile"), opensBefore);
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), playing.toStdString());
        EXPECT_EQ(w.Form().List().PlCount(), 3);
    }
}

// Two lists handed over one after the other: the later one plays, also when the earlier one comes in last;
// a list dropped on the playlist afterwards (nothing asked to play it) is only added.
TEST(NetworkListWindow, TheLaterHandOverWinsAndAListAddedWithoutPlayIsOnlyAdded) {
    ListServer server;
    std::atomic<bool> release{false};
    server.http.Route("/late.m3u", [&](int fd) {
        while (!release && !server.http.Stopping())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.http.SendAll(fd, LocalHttpServer::Answer(200, "OK", server.Line("/late-one.mp3")));
    });
    WholeWindow w({{}, kNetListPrefs});
    ASSERT_TRUE(w.Started());
    PlayThreeFilms(w);
    HandOver(w, {server.Url("/late.m3u")});
    HandOver(w, {server.Url("/list.pls")});
    const QString winner = server.Url("/pls-one.mp3");
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == winner; }));
    release = true;
    const QString late = server.Url("/late-one.mp3");
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlIndexOf(late) >= 0; }));
    w.Pump(100);
    EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), winner.toStdString());
    EXPECT_EQ(Opens(w, late), 0);

    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    panel->OnDropFiles({QUrl(server.Url("/drop.m3u"))}, panel->ZoneOf(panel->PlayGrid),
                       panel->mapToGlobal(QPoint(10, 10)));
    const QString dropped = server.Url("/drop-one.mp3");
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlIndexOf(dropped) >= 0; }));
    w.Pump(100);
    EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), winner.toStdString());
    EXPECT_EQ(Opens(w, dropped), 0);
}

// Every road that opens a list and plays what it names plays a network list's first entry once it is in,
// and never the entry that was last before it.
TEST(NetworkListWindow, EveryOpenRoadPlaysTheNetworkListsFirstEntryOnceIn) {
    ListServer server;
    for (const TOpenRoad& road : kOpenRoads) {
        SCOPED_TRACE(road.what);
        WholeWindow w({{}, kNetListPrefs});
        ASSERT_TRUE(w.Started());
        const QString before = PlayThreeFilms(w);
        road.open(w, server.Url("/list.m3u"));
        const QString first = server.Url("/one.mp3");
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == first; }))
            << w.Form().Playback().LoadedFileName().toStdString();
        w.Pump(100);
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), first.toStdString());
        EXPECT_EQ(w.Form().List().PlPlayPos(), w.Form().List().PlIndexOf(first));
        EXPECT_GE(w.Form().List().PlIndexOf(server.Url("/two.mp3")), 0);
        if (road.keepsList) {
            EXPECT_EQ(w.Form().List().PlCount(), 5);
        }
        EXPECT_EQ(Opens(w, before), 1) << "the film that was playing is not started again";
    }
}

// With the reading of network lists off (the default), a list opened by its address is one row that the
// player reads: every road plays what it names in turn, under the list's title for each, and the row ends
// with the list.
TEST(NetworkListWindow, EveryOpenRoadPlaysAListLeftToThePlayerInTurnUnderItsTitles) {
    ListServer server;
    const QMap<QString, QString> prefs{{"Playlist.AskOnDropFiles", "0"}, {"Playlist.DragToPL", "1"}};
    for (const TOpenRoad& road : kOpenRoads) {
        SCOPED_TRACE(road.what);
        WholeWindow w(WholeWindow::WithPrefs(prefs));
        ASSERT_TRUE(w.Started());
        const QString list = server.Url("/list.m3u");
        road.open(w, list);
        for (const char* clip : {"One", "Two"}) {
            const QString address = server.Url(clip == std::string("One") ? "/one.mp3" : "/two.mp3");
            ASSERT_TRUE(WholeWindow::WaitFor([&] {
                const TPlayEntry* e = w.Form().List().PlayingEntry();
                return Opens(w, address) == 1 && e && e->Title == clip && !w.Form().Player()->OpenPending();
            })) << clip;
            EXPECT_EQ(w.Form().Playback().LoadedFileName(), list) << clip;
            w.RendererEvent(WZR_EC_COMPLETE);
        }
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().isEmpty(); }));
        w.Pump(100);
        EXPECT_EQ(Opens(w, server.Url("/one.mp3")), 1) << "the list is not started again";
        EXPECT_EQ(w.Form().List().PlIndexOf(server.Url("/two.mp3")), -1) << "one row";
    }
}

// A list that gives nothing says so once on every road, and the film playing goes on.
TEST(NetworkListWindow, EveryOpenRoadSaysAListGivingNothingOnce) {
    ListServer server;
    for (const TOpenRoad& road : kOpenRoads) {
        SCOPED_TRACE(road.what);
        WholeWindow w({{}, kNetListPrefs});
        ASSERT_TRUE(w.Started());
        const QString playing = PlayThreeFilms(w);
        const int opensBefore = w.Renderer().Count("OpenFile");
        const QString page = server.Url("/page.m3u");
        road.open(w, page);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo().contains(page); }))
            << w.Form().Messages().LastInfo().toStdString();
        w.Form().Messages().ForgetLastInfo();
        w.Pump(200);
        EXPECT_FALSE(w.Form().Messages().LastInfo().contains(page)) << "said once";
        EXPECT_EQ(w.Renderer().Count("OpenFile"), opensBefore);
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), playing.toStdString());
        if (road.keepsList) {
            EXPECT_EQ(w.Form().List().PlCount(), 3);
        }
    }
}

// While a list downloads, what the user chooses meanwhile wins: the list arriving afterwards is only added.
// With no choice between, the same held list plays its first entry once it is in.
TEST(NetworkListWindow, TheUsersChoiceWhileAListDownloadsWins) {
    const struct {
        const char* choice;
        void (*choose)(WholeWindow&, ListServer&);
        const char* plays;  // the file loaded in the end, by its name; empty: nothing
    } cases[] = {
        {"nothing", [](WholeWindow&, ListServer&) {}, "held-one.mp3"},
        {"the previous entry", [](WholeWindow& w, ListServer&) { w.Cmd(QVC_PLAYLIST_PREV); }, "b.mkv"},
        {"a stop", [](WholeWindow& w, ListServer&) { w.Cmd(QVC_PLAYBACK_REAL_STOP); }, ""},
        {"another list", [](WholeWindow& w, ListServer& s) { HandOver(w, {s.Url("/list.pls")}); },
         "pls-one.mp3"},
        // What the playlist does by itself at a file's end is no choice of the user's.
        {"the film ending the playlist",
         [](WholeWindow& w, ListServer&) { w.RendererEvent(WZR_EC_COMPLETE); }, "held-one.mp3"},
        {"the playlist going on at the film's end",
         [](WholeWindow& w, ListServer&) {
             w.Cmd(QVC_PLAYLIST_REPEAT);
             w.RendererEvent(WZR_EC_COMPLETE);
             ASSERT_TRUE(WholeWindow::WaitFor(
                 [&] { return w.Form().Playback().LoadedFileName().endsWith("/a.mkv"); }));
         },
         "held-one.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ListServer server;
        std::atomic<bool> release{false};
        server.http.Route("/held.m3u", [&](int fd) {
            while (!release && !server.http.Stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            server.http.SendAll(fd, LocalHttpServer::Answer(200, "OK", server.Line("/held-one.mp3")));
        });
        WholeWindow w({{}, kNetListPrefs});
        ASSERT_TRUE(w.Started());
        PlayThreeFilms(w);
        OpenUrlDialog(w, server.Url("/held.m3u"));
        c.choose(w, server);
        w.Pump(100);
        release = true;
        const QString held = server.Url("/held-one.mp3");
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlIndexOf(held) >= 0; }));
        w.Pump(100);
        if (c.plays[0]) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] {
                return w.Form().Playback().LoadedFileName().endsWith(QString("/") + c.plays);
            })) << w.Form().Playback().LoadedFileName().toStdString();
        }
        w.Pump(100);
        const QString loaded = w.Form().Playback().LoadedFileName();
        EXPECT_EQ(QFileInfo(loaded).fileName().toStdString(), c.plays);
        EXPECT_EQ(Opens(w, held), c.plays == std::string("held-one.mp3") ? 1 : 0);
    }
}

// ---- The radio's roads: a station whose address is a network list ----

// Message boxes shown while it lives are closed as OK is pressed on them; their texts are kept.
struct AnsweredBoxes {
    QStringList Texts;
    QTimer Watch;
    AnsweredBoxes() {
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    Texts << box->text();
                    box->accept();
                }
            }
        });
        Watch.start(20);
    }
};

// The radio folder's station file with the address, played by radio mode's key (Alt+R).
void PlayInRadioFolder(WholeWindow& w, const QString& address) {
    const QString radio = w.Folder() + "/radio";
    const QString station = w.MakeFile("radio/jazz.qvu", (address + "\n").toUtf8());
    w.Prefs().WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio));
    w.Prefs().WriteString("Radio.Play.LastPlayRadio", station);
    w.Form().UpdateSettings();
    w.Notes["station"] = station;
    w.Key(Qt::Key_R, Qt::AltModifier);
}

bool RadioFolderMarksBroken(WholeWindow& w) {
    return w.Form().Radio().AdvDirHost().Dir().IsBroken(w.Notes["station"].toString());
}

TfrmAddRadio* RadioBrowser(WholeWindow& w) {
    return w.Form().Radio().RadioBrowser().Browser();
}

// The station of the radio browser's own list, played by Enter on its row.
void PlayInRadioBrowser(WholeWindow& w, const QString& address) {
    QFile list(w.Core().GetPrefsDir() + "/CustomStations.qvpl");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((address + "|Jazz||?|0|0|0||||\r\n").toUtf8());
    list.close();
    w.Cmd(QVC_FILE_OPEN_RADIOVIEWER);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return RadioBrowser(w) && RadioBrowser(w)->RowCount() == 1; }));
    RadioBrowser(w)->SelectRow(1);
    QTest::keyClick(RadioBrowser(w)->Grid(), Qt::Key_Return);
}

bool RadioBrowserMarksBroken(WholeWindow& w) {
    TfrmAddRadio* browser = RadioBrowser(w);
    if (!browser)
        return false;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !browser->PlayAction().Busy(); }));
    return browser->Cell(1, colStatus) == "2" && browser->Data().CustomStations.value(0).status == "2";
}

struct TRadioRoad {
    const char* what;
    void (*play)(WholeWindow&, const QString& address);
    bool (*broken)(WholeWindow&);
    bool playerFailureBreaks;  // a stream the player cannot open marks the station broken too
};
const TRadioRoad kRadioRoads[] = {
    {"radio mode's station file", PlayInRadioFolder, RadioFolderMarksBroken, false},
    {"the radio browser's station", PlayInRadioBrowser, RadioBrowserMarksBroken, true},
};

TEST(NetworkListWindow, AStationWhoseAddressIsANetworkListPlaysItsFirstEntryOnEveryRadioRoad) {
    ListServer server;
    for (const char* list : {"/list.m3u", "/list.pls"}) {
        for (const TRadioRoad& road : kRadioRoads) {
            SCOPED_TRACE(std::string(road.what) + " " + list);
            WholeWindow w(WholeWindow::WithPrefs(kNetListPrefs));
            ASSERT_TRUE(w.Started());
            PlayThreeFilms(w);
            AnsweredBoxes boxes;  // none is awaited: one shown fails the case, not the run
            road.play(w, server.Url(list));
            const QString first = server.Url(list == std::string("/list.m3u") ? "/one.mp3" : "/pls-one.mp3");
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == first; }))
                << w.Form().Playback().LoadedFileName().toStdString() << " / "
                << w.Form().Messages().LastInfo().toStdString();
            EXPECT_EQ(w.Form().List().PlPlayPos(), w.Form().List().PlIndexOf(first));
            EXPECT_FALSE(road.broken(w));
            EXPECT_EQ(Opens(w, first), 1);
            EXPECT_EQ(boxes.Texts, QStringList());
        }
    }
}

// A station is marked broken when its list gives nothing to play; what played goes on.
TEST(NetworkListWindow, AStationWhoseListGivesNothingIsBrokenOnEveryRadioRoad) {
    ListServer server;
    for (const char* list : {"/empty.m3u", "/page.m3u"}) {
        for (const TRadioRoad& road : kRadioRoads) {
            SCOPED_TRACE(std::string(road.what) + " " + list);
            WholeWindow w(WholeWindow::WithPrefs(kNetListPrefs));
            ASSERT_TRUE(w.Started());
            const QString playing = PlayThreeFilms(w);
            const int opensBefore = w.Renderer().Count("OpenFile");
            AnsweredBoxes boxes;
            road.play(w, server.Url(list));
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return road.broken(w); }));
            w.Pump(100);
            EXPECT_EQ(w.Renderer().Count("OpenFile"), opensBefore);
            EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), playing.toStdString());
        }
    }
}

// A list of addresses nobody answers: its first entry is tried and fails, and nothing plays.
TEST(NetworkListWindow, AStationListOfDeadAddressesPlaysNothingOnEveryRadioRoad) {
    ListServer server;
    for (const TRadioRoad& road : kRadioRoads) {
        SCOPED_TRACE(road.what);
        WholeWindow w(WholeWindow::WithPrefs(kNetListPrefs));
        ASSERT_TRUE(w.Started());
        PlayThreeFilms(w);
        w.Renderer().onOpen = [] {
            if (g_fake->openName.contains("/dead.mp3"))
                g_fake->openResult = WZR_E_FAIL;
        };
        AnsweredBoxes boxes;
        road.play(w, server.Url("/dead.m3u"));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile(\"http") > 0; }));
        w.Pump(200);
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), QString());
        EXPECT_NE(w.Form().Playback().GetPlayerState(), psPlaying);
        EXPECT_EQ(road.broken(w), road.playerFailureBreaks);
    }
}

// The stream a station's list named is that station's: its row shows what the stream sends.
TEST(NetworkListWindow, TheRadioBrowsersRowShowsTheTitlesOfTheStreamItsListNamed) {
    ListServer server;
    WholeWindow w(WholeWindow::WithPrefs(kNetListPrefs));
    ASSERT_TRUE(w.Started());
    w.Renderer().videoConnected = false;  // a stream of sound alone: a station
    AnsweredBoxes boxes;
    PlayInRadioBrowser(w, server.Url("/list.pls"));
    ASSERT_TRUE(WholeWindow::WaitFor(
        [&] { return w.Form().Playback().LoadedFileName() == server.Url("/pls-one.mp3"); }));
    w.Renderer().streamTitle = "Tone Artist - Sine Song";
    w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
    EXPECT_TRUE(WholeWindow::WaitFor([&] {
        return RadioBrowser(w)->Cell(1, colCt) == "Tone Artist - Sine Song";
    })) << RadioBrowser(w)->Cell(1, colCt).toStdString();
    EXPECT_EQ(RadioBrowser(w)->Model().Look().playingUrl, server.Url("/list.pls"));
}

}  // namespace
