// What the window remembers of a file between plays: zoom and aspect ratio come back when it plays again,
// and a file it has nothing of starts with a plain picture.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <utility>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/MediaSettings.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "menus/FullPopupMenu.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// The film is left zoomed in and at 4:3 for the other file, whose opening stores the film's settings
// under the film (not under the entry being opened); the film's zoom.
QPair<int, int> LeaveAZoomedFilm(WholeWindow& w, const QString& film, const QString& other) {
    w.Renderer().videoWidth = 640;
    w.Renderer().videoHeight = 360;
    EXPECT_TRUE(w.Open({film, other}));
    w.Cmd(QVC_VIDEO_ZOOM_IN);
    w.Cmd(QVC_VIDEO_RATIO_4_3);
    const QPair<int, int> zoom = w.Form().PlayerView().currentZoom();
    EXPECT_NE(zoom, qMakePair(100, 100));
    EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(4, 3));
    w.Form().List().PlPlayEntry(1);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == other; }));
    return zoom;
}

void PlayAgain(WholeWindow& w, const QString& film) {
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
}

}  // namespace

TEST(PerFileMemory, ZoomAndAspectRatioComeBackWithTheirFile) {
    WholeWindow w({{}, {{"OnOpen.ApplySettings", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "first film");
    const QString other = w.MakeFile("other.mkv", "second film");
    const QPair<int, int> zoom = LeaveAZoomedFilm(w, film, other);
    // Another file plays with the defaults; the first comes back as it was left.
    EXPECT_EQ(w.Form().PlayerView().currentZoom(), qMakePair(100, 100));
    EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(0, 0));
    PlayAgain(w, film);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayerView().currentZoom() == zoom; }))
        << w.Form().PlayerView().currentZoom().first;
    EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(4, 3));
}

// The place kept steps back by the resume margin ("Nastr.DeltaPos", seconds), at most 10 s, never
// forward past where the file stopped and never before its start.
TEST(PerFileMemory, ACommandLineThatReplacesThePlaylistKeepsWhereThePlayingFileWas) {
    const struct {
        const char* Margin;
        qint64 Position;
        const char* Kept;
    } cases[] = {{"5", 30000, "25000"}, {"12", 30000, "20000"}, {"-3", 30000, "30000"}, {"5", 2000, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Margin) + " s at " + std::to_string(c.Position));
        WholeWindow w(
            {{},
             {{"PlayList.AddReplacing", "1"}, {"Nastr.DeltaPos", c.Margin}, {"OnOpen.SeekLastPos", "1"}}});
        ASSERT_TRUE(w.Started());
        const QString film = w.MakeFile("film.mkv", "first film");
        ASSERT_TRUE(w.Open({film}));
        const QString hash = w.Form().List().PlayingEntry()->Hash64k;
        ASSERT_FALSE(hash.isEmpty());
        w.Renderer().position = c.Position;

        const QString next = w.MakeFile("next.mkv", "second film");
        w.Core().ProcessCmdLine({{next}, w.Folder()});
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == next; }));
        EXPECT_EQ(w.Form().List().PlCount(), 1);
        EXPECT_EQ(w.Form().List().mediaAttr(hash, "PlayPos"), c.Kept);
    }
}

// "Clear remembered settings" in the context menu, while a file plays: the zoom and ratio left on a film
// no longer come back with it.
TEST(PerFileMemory, ClearingFromTheMenuForgetsWhatAFileHadAlsoWhilePlaying) {
    WholeWindow w({{}, {{"OnOpen.ApplySettings", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "first film");
    const QString other = w.MakeFile("other.mkv", "second film");
    LeaveAZoomedFilm(w, film, other);

    QTest::mouseClick(w.Form().ControlPanel(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Popup().FullMenu()->IsOpen(); }));
    TMenuItem* clear =
        WholeWindow::MenuItemOf(w.Form().Popup().FullMenu()->Items(), QVC_APPLICATION_CLEAR_MEDIA_SETTINGS);
    ASSERT_TRUE(clear && clear->isEnabled());
    EXPECT_EQ(clear->LeftText(), "Clear remembered settings");
    clear->trigger();
    const QString store = w.Form().List().MediaSettings()->GetStoreFileName();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !QFile::exists(store); }));

    PlayAgain(w, film);
    w.Pump(200);
    EXPECT_EQ(w.Form().PlayerView().currentZoom(), qMakePair(100, 100));
    EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(0, 0));
}

// With the four remembering settings off (as a new user has them) no file gets a record, not even one
// whose hash a saved playlist carries.
TEST(PerFileMemory, NothingIsRecordedWhileNoSettingRemembersFiles) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "first film");
    const QString other = w.MakeFile("other.mkv", "second film");
    const QString list = w.Folder() + "/saved.qvp";
    QFile qvp(list);
    ASSERT_TRUE(qvp.open(QIODevice::WriteOnly));
    qvp.write((film + "\n>H 0123456789ABCDEF0123456789ABCDEF\n>D 0\n\n" + other + "\n>D 0\n\n").toUtf8());
    qvp.close();
    w.Form().List().PlAddList({list});
    ASSERT_EQ(w.Form().List().PlCount(), 2);
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
    w.Cmd(QVC_VIDEO_ZOOM_IN);
    w.Form().List().PlPlayEntry(1);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == other; }));
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    w.Pump(100);
    const TXMLTree& tree = w.Form().List().MediaSettings()->Tree();
    ASSERT_TRUE(tree.Root);
    EXPECT_TRUE(tree.Root->Nodes.empty()) << tree.Root->Nodes.size() << " records";
    EXPECT_TRUE(w.Form().List().PlayListModel()->Entries[1]->Hash64k.isEmpty())
        << "no file is read for a hash";
}

namespace {

// ms.xml as a hand (or an older program) wrote it, with one record: a save writes another form.
QByteArray StoreWith(const QString& hash, const QString& attributes) {
    return ("<?xml version=\"1.0\"?>\n<MEDIASETTINGS>\n<MEDIA id=\"" + hash + "\" " + attributes +
            "/>\n<MEDIA id=\"0123456789ABCDEF0123456789ABCDEF\" dur=\"90000\"/>\n</MEDIASETTINGS>\n")
        .toUtf8();
}

void WriteStore(const QString& prefsFolder, const QByteArray& text) {
    QFile file(prefsFolder + "/ms.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QString FilmIn(const QTemporaryDir& dir) {
    const QString film = dir.filePath("film.mkv");
    QFile file(film);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a film with its own record");
    return film;
}

class ShowWatch : public QObject {
public:
    std::function<void()> OnShow;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && OnShow)
            std::exchange(OnShow, {})();
        return false;
    }
};

}  // namespace

// The records are read on a worker, held here until the window shows: the window does not wait for
// them, and the film on the command line still opens with its own zoom and ratio.
TEST(PerFileMemory, TheWindowShowsBeforeTheRecordsAreReadAndTheFilmStillGetsItsOwn) {
    QTemporaryDir media;
    const QString film = FilmIn(media);
    const QString hash = TMediaSettings::ComputeMediaHash(film, 32000);
    auto gate = std::make_shared<QSemaphore>();
    ShowWatch watch;
    bool pendingAtShow = false;
    WholeWindow::Options options = WholeWindow::WithPrefs({{"OnOpen.ApplySettings", "1"}});
    options.Arguments = {film};
    options.BeforeShow = [&](WholeWindow& w) {
        WriteStore(w.Folder() + "/data", StoreWith(hash, "Zoom=\"130,130\" AR=\"4,3\""));
        w.Form().List().MediaSettings()->BeforeWorkerRead = [gate] { gate->tryAcquire(1, kHangMs); };
        watch.OnShow = [&w, &pendingAtShow, gate] {
            pendingAtShow = w.Form().List().MediaSettings()->ReadPending();
            gate->release();
        };
        w.Form().installEventFilter(&watch);
    };
    WholeWindow w(options);
    ASSERT_TRUE(w.Started());
    EXPECT_TRUE(pendingAtShow) << "the records were read before the window showed";
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
    EXPECT_TRUE(WholeWindow::WaitFor([&] {
        return w.Form().PlayerView().currentZoom() == qMakePair(130, 130);
    })) << w.Form().PlayerView().currentZoom().first
        << "," << w.Form().PlayerView().currentZoom().second;
    EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(4, 3));
    w.Form().removeEventFilter(&watch);
}

// The exit writes the records only when something changed them: a film played while nothing remembers
// files leaves the file as it was (not even rewritten in the program's form); remembered, the film's
// record is written.
TEST(PerFileMemory, TheExitWritesTheRecordsOnlyWhenAPlayChangedThem) {
    const struct {
        const char* Name;
        QMap<QString, QString> Prefs;
        bool Written;
    } cases[] = {{"nothing remembers files", {}, false},
                 {"settings applied and kept", {{"OnOpen.ApplySettings", "1"}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir media;
        const QString film = FilmIn(media);
        const QString hash = TMediaSettings::ComputeMediaHash(film, 32000);
        const QByteArray stored = StoreWith("FEDCBA9876543210FEDCBA9876543210", "PlayPos=\"5000\"");
        WholeWindow::Options options = WholeWindow::WithPrefs(c.Prefs);
        options.BeforeShow = [&](WholeWindow& w) { WriteStore(w.Folder() + "/data", stored); };
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        const QString store = w.Folder() + "/data/ms.xml";
        const QDateTime written = QFileInfo(store).lastModified();
        ASSERT_TRUE(w.Open({film}));
        w.Pump(100);
        w.End();
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        EXPECT_EQ(after != stored, c.Written);
        EXPECT_EQ(after.contains(hash.toUtf8()), c.Written);
        if (!c.Written) {
            EXPECT_EQ(QFileInfo(store).lastModified(), written);
        }
    }
}

namespace {

// ms.xml as the program writes it: the film's record among many others.
QByteArray WrittenStoreWith(const QString& hash, const QString& attributes, int others) {
    QByteArray text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" rev=\"1\">\r\n";
    for (int i = 0; i < others; ++i)
        text += "  <MEDIA id=\"OTHER" + QByteArray::number(i) + "\" dur=\"" + QByteArray::number(1000 + i) +
                "\"/>\r\n";
    text += ("  <MEDIA id=\"" + hash + "\" " + attributes + "/>\r\n").toUtf8();
    return text + "</MEDIASETTINGS>\r\n";
}

}  // namespace

// The whole read of the records is held from the start to past the exit: the film on the command line opens
// with its own zoom and ratio all the same, found alone in the file, and the exit writes what the play
// changed among every other record without waiting for the read, the file read for it when the open ended.
// A film played for the first time gets its record so too.
TEST(PerFileMemory, TheFilmGetsItsRecordBeforeTheWholeReadAndTheExitKeepsEveryRecordWithoutIt) {
    constexpr int kOthers = 200;  // under the cap of records kept
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "the film's record is there" : "the film is played for the first time");
        QTemporaryDir media;
        const QString film = FilmIn(media);
        const QString hash = TMediaSettings::ComputeMediaHash(film, 32000);
        auto gate = std::make_shared<QSemaphore>();
        auto started = std::make_shared<QSemaphore>();
        auto passed = std::make_shared<QSemaphore>();
        auto heldOut = std::make_shared<std::atomic<bool>>(false);
        WholeWindow::Options options = WholeWindow::WithPrefs({{"OnOpen.ApplySettings", "1"}});
        options.Arguments = {film};
        options.BeforeShow = [&](WholeWindow& w) {
            WriteStore(w.Folder() + "/data",
                       WrittenStoreWith(known ? hash : "0123456789ABCDEF0123456789ABCDEF",
                                        "dur=\"600000\" Zoom=\"130,130\" AR=\"4,3\"", kOthers));
            w.Form().List().MediaSettings()->BeforeWorkerRead = [gate, started, passed, heldOut] {
                started->release();
                heldOut->store(!gate->tryAcquire(1, kHangMs));
                passed->release();
            };
        };
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        TMediaSettings& store = *w.Form().List().MediaSettings();
        const QPair<int, int> stored = known ? qMakePair(130, 130) : qMakePair(100, 100);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayerView().currentZoom() == stored; }))
            << w.Form().PlayerView().currentZoom().first << "," << w.Form().PlayerView().currentZoom().second;
        if (known) {
            EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(4, 3));
        }
        EXPECT_TRUE(store.ReadPending()) << "the film's open waited for the whole read";
        EXPECT_GE(store.RecordsScanned(), 1);
        // The open's end begins the whole read, which is held, and the save's reading of the file; the open
        // changed no record but made the first-played film's own; the stop stores the film's new zoom.
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return started->available() > 0; }));
        EXPECT_EQ(store.Changed(), !known);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return store.SaveReady(); }));
        w.Cmd(QVC_VIDEO_ZOOM_IN);
        const QPair<int, int> zoom = w.Form().PlayerView().currentZoom();
        EXPECT_NE(zoom, stored);
        w.Cmd(QVC_PLAYBACK_REAL_STOP);
        EXPECT_TRUE(store.ReadPending());
        w.End();
        gate->release();
        ASSERT_TRUE(passed->tryAcquire(1, kHangMs));
        EXPECT_FALSE(heldOut->load()) << "the exit waited for the whole read";

        TMediaSettings kept;
        kept.PrefsFolder = w.Folder() + "/data";
        kept.Load();
        EXPECT_EQ(kept.Tree().Root->NodeCount(), kOthers + 1 + (known ? 0 : 1));
        EXPECT_EQ(kept.Durations().value("OTHER199"), 1199);
        const TXMLNode* record = kept.FindInfoByHash(hash);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Attr("Zoom"), QString("%1,%2").arg(zoom.first).arg(zoom.second));
        EXPECT_EQ(record->Attr("AR"), known ? "4,3" : "");
    }
}

// A film made brighter (Shift+NumPad+ five times) leaves the next film alone: one without a record of its
// own starts with brightness, contrast and saturation at 0, 100, 150, whether nothing remembers files (it
// gets no hash), or it is remembered and has no record yet (its record is made at this open); unless the
// settings keep the picture from file to file.
TEST(PerFileMemory, AFilmWithoutARecordStartsWithAPlainPicture) {
    const struct {
        const char* Name;
        QMap<QString, QString> Prefs;
        int Brightness;  // of the second film
        bool Recorded;   // the second film has a record after its open
    } cases[] = {
        {"nothing remembers files", {}, 0, false},
        {"settings applied, no record yet", {{"OnOpen.ApplySettings", "1"}}, 0, true},
        {"only the position remembered, no record yet", {{"OnOpen.SeekLastPos", "1"}}, 0, true},
        {"the picture kept from file to file", {{"Video.BCS.SaveBCS", "1"}}, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WholeWindow w(WholeWindow::WithPrefs(c.Prefs));
        ASSERT_TRUE(w.Started());
        const QString first = w.MakeFile("first.mkv", "first film");
        const QString second = w.MakeFile("second.mkv", "second film");
        ASSERT_TRUE(w.Open({first, second}));
        for (int i = 0; i < 5; ++i)
            w.Key(Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier);
        ASSERT_EQ(GlobalBri, 10);

        w.Form().List().PlPlayEntry(1);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == second; }));
        w.Pump(100);
        EXPECT_EQ(GlobalBri, c.Brightness);
        EXPECT_EQ(GlobalCon, 100);
        EXPECT_EQ(GlobalSat, 150);
        if (c.Brightness == 0) {
            EXPECT_EQ(w.Renderer().Last("ColorControl"), "ColorControl(0, 100, 0, 150)");
        }
        const QString hash = w.Form().List().PlayingEntry()->Hash64k;
        EXPECT_EQ(!hash.isEmpty() && w.Form().List().hasMediaRecord(hash), c.Recorded);
    }
}
