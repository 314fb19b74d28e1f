// A long list kept from the last run is read on a worker: the window is shown and answers while it is
// read, what the user does meanwhile stays, and the exit waits for the read rather than cut the list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/KeptPlayList.h"
#include "core/QVCore.h"
#include "foundation/BackgroundWork.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"

using namespace qv;

namespace {

// The kept list is a pipe whose writer comes only when the test lets it: the read cannot end before.
// Before the writer closes, the pipe's name becomes an empty plain file, which the exit's save replaces.
class KeptListPipe {
public:
    KeptListPipe(const QString& path, const QByteArray& text) : FPath(QFile::encodeName(path)), FText(text) {
        FMade = mkfifo(FPath.constData(), 0600) == 0;
    }
    ~KeptListPipe() { Join(); }
    bool Made() const { return FMade; }
    // Writes the list from a thread of its own, after a wait.
    void Write(int afterMs = 0) {
        FWriter = std::thread([this, afterMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            int fd = -1;  // opening without a reader fails at once instead of waiting
            for (int tries = 0; fd < 0 && tries < kHangMs / 10; ++tries) {
                fd = open(FPath.constData(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd < 0)
                return;
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            for (qsizetype done = 0; done < FText.size();) {
                const ssize_t n = write(fd, FText.constData() + done, size_t(FText.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            unlink(FPath.constData());
            close(open(FPath.constData(), O_WRONLY | O_CREAT, 0600));
            close(fd);
        });
    }
    void Join() {
        if (FWriter.joinable())
            FWriter.join();
    }

private:
    QByteArray FPath, FText;
    bool FMade = false;
    std::thread FWriter;
};

QByteArray KeptText(const QStringList& files, int marked) {
    QByteArray text;
    for (int i = 0; i < files.size(); ++i)
        text += (files[i] + (i == marked ? "\n>L\n\n" : "\n\n")).toUtf8();
    return text;
}

// Empty media files in the folder (the kept list's entries are checked as files).
QStringList MakeFiles(const QTemporaryDir& place, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i) {
        files << place.filePath(QString("film %1.mkv").arg(i, 4, 10, QChar('0')));
        QFile file(files.last());
        file.open(QIODevice::WriteOnly);
    }
    return files;
}

// The kept list kept.qvp in the folder: 30 files, then `gone` names of films removed since, marked at its
// eighth entry, with `tail` after its last line. Returns its entries.
QStringList WriteKeptList(const QTemporaryDir& place, int gone, const QByteArray& tail = {}) {
    QStringList files = MakeFiles(place, 30);
    for (int i = 0; i < gone; ++i)
        files << place.filePath(QString("kept film gone since %1.mkv").arg(i, 6, 10, QChar('0')));
    QFile file(place.filePath("kept.qvp"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) &&
                file.write(PlayListText::kUtf8Bom + KeptText(files, 7) + tail) > 0);
    return files;
}

// Reads a saved list back as the next start would and checks that it holds `expected`, in order (the first
// entry that differs is named). Returns the index of the entry it marks.
int ExpectSavedList(const QString& qvp, const QStringList& expected) {
    FakePlayListHost host;
    TPlayList back(&host);
    back.AddFromQVP(qvp);
    QStringList saved;
    for (const auto& e : back.Entries)
        saved << e->PathFileName;
    qsizetype differ = 0;
    while (differ < std::min(saved.size(), expected.size()) && saved[differ] == expected[differ])
        ++differ;
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_EQ(differ, expected.size()) << "first differs: " << saved.value(differ).toStdString()
                                       << " against " << expected.value(differ).toStdString();
    return back.GetPlayPos();
}

// A kept list of 500 files, the 251st the one that played last, that can be read only once written.
struct HeldKeptList {
    QTemporaryDir place;
    const QString kept = place.filePath("kept.qvp");
    const QStringList files = MakeFiles(place, 500);
    KeptListPipe pipe{kept, KeptText(files, 250)};
};

// The window comes and answers while the kept list cannot be read yet; a film opened meanwhile plays on
// and stays after the kept rows when they come, the caption says the list is loading until then, and the
// exit saves both.
TEST(KeptListWindow, TheWindowAnswersWhileTheListIsReadAndWhatTheUserDidMeanwhileStays) {
    HeldKeptList held;
    ASSERT_TRUE(held.pipe.Made());
    // The pipe has no writer yet: a start that waited for the list would never come this far.
    auto w =
        std::make_unique<WholeWindow>(WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", held.kept}}));
    ASSERT_TRUE(w->Started());
    EXPECT_TRUE(w->Form().isVisible());
    EXPECT_EQ(w->Form().List().PlCount(), 0);
    EXPECT_TRUE(w->Form().Messages().GetCaption().contains("Loading the playlist"))
        << w->Form().Messages().GetCaption().toStdString();
    bool ticked = false;
    QTimer::singleShot(20, &w->Form(), [&] { ticked = true; });
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return ticked; })) << "the event loop did not run";

    const QString film = w->MakeFile("meanwhile.mkv");
    ASSERT_TRUE(w->Open({film}));
    EXPECT_EQ(w->Form().List().PlCount(), 1);

    held.pipe.Write();
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w->Form().List().PlCount() == 501; }))
        << w->Form().List().PlCount();
    held.pipe.Join();
    EXPECT_EQ(w->Form().List().PlPath(0), held.files[0]);
    EXPECT_EQ(w->Form().List().PlPath(499), held.files[499]);
    EXPECT_EQ(w->Form().List().PlPath(500), film);
    EXPECT_EQ(w->Form().Playback().LoadedFileName(), film);
    EXPECT_EQ(w->Form().List().PlPlayPos(), 500) << "the kept mark took the place of what plays";
    EXPECT_FALSE(w->Form().Messages().GetCaption().contains("Loading the playlist"));

    w.reset();
    QFile saved(held.kept);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    const QString first = QFileInfo(held.files[0]).fileName(), last = QFileInfo(held.files[499]).fileName();
    EXPECT_TRUE(text.contains(first) && text.contains(last) && text.contains(film));
    EXPECT_LT(text.indexOf(last), text.indexOf(film));
}

// A disc folder named on the command line plays while the kept list is read; the list's rows come before
// it, and the grid's current row is still the disc, in view, as it would be had the list come first.
TEST(KeptListWindow, ADiscNamedAtTheStartStaysTheCurrentRowInViewWhenTheListComes) {
    HeldKeptList held;
    ASSERT_TRUE(held.pipe.Made());
    ASSERT_TRUE(QDir(held.place.path()).mkpath("Summer Trip/VIDEO_TS"));
    for (const char* name : {"VIDEO_TS.IFO", "VTS_01_0.IFO", "VTS_01_1.VOB"})
        QFile(held.place.filePath(QString("Summer Trip/VIDEO_TS/") + name)).open(QIODevice::WriteOnly);
    const QString disc = held.place.filePath("Summer Trip/VIDEO_TS/VIDEO_TS.IFO");
    WholeWindow::Options options = WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", held.kept}});
    options.Arguments = {held.place.filePath("Summer Trip")};
    WholeWindow w(options);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == disc; }))
        << w.Form().Playback().LoadedFileName().toStdString();
    w.Form().Layout().ShowPlayList(true, true);
    TPlayGrid* grid = w.Form().ListView().PlayListPanel()->PlayGrid;
    ASSERT_EQ(grid->SelIndex, 0);

    held.pipe.Write();
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() == 501; }))
        << w.Form().List().PlCount();
    held.pipe.Join();
    w.Pump(50);
    ASSERT_EQ(w.Form().List().PlPath(500), disc);
    EXPECT_EQ(w.Form().List().PlPlayPos(), 500);
    EXPECT_EQ(grid->SelIndex, 500);
    const int row = grid->EntryRow(500);
    EXPECT_LE(grid->TopRow(), row);
    EXPECT_GE(grid->LastFullyVisibleRow(), row) << "top row " << grid->TopRow();
}

// A program closed before its kept list could be read gives the read up and ends: the list's file is left
// as it is (here a pipe no one writes, whose read could never end), never replaced by the empty list shown.
TEST(KeptListWindow, AnExitDuringTheReadLeavesTheListAsItIs) {
    QTemporaryDir place;
    const QString kept = place.filePath("kept.qvp");
    KeptListPipe pipe(kept, {});
    ASSERT_TRUE(pipe.Made());
    {
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}}));
        ASSERT_TRUE(w.Started());
        EXPECT_EQ(w.Form().List().PlCount(), 0);
        w.Pump(100);
        EXPECT_TRUE(w.Form().Messages().GetCaption().contains("Loading the playlist"));
    }
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the list being read was written over";
}

// An M3U of the given names, its size past the read-at-once limit.
QString WriteLongM3U(const QTemporaryDir& place, const QStringList& files) {
    QByteArray text = "#EXTM3U\n";
    for (const QString& f : files)
        text += ("#EXTINF:61,A title long enough to make the list longer than a quarter megabyte " +
                 QFileInfo(f).fileName() + "\n" + f + "\n")
                    .toUtf8();
    const QString list = place.filePath("long list.m3u");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return list;
}

// What turns of the event loop saw while a list filled up to `total` entries: how many saw it part
// filled, and whether the busy pointer was up. `start` (when given) starts the fill, watched already.
struct FillSeen {
    bool Filled = false;
    int TurnsBetween = 0;
    bool Busy = false;
};

FillSeen WatchTheListFill(WholeWindow& w, int total, const std::function<void()>& start = {}) {
    FillSeen seen;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int count = w.Form().List().PlCount();
        seen.TurnsBetween += count > 0 && count < total ? 1 : 0;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.Busy = seen.Busy || (cursor && cursor->shape() == Qt::BusyCursor);
    });
    tick.start(0);
    if (start)
        start();
    seen.Filled = WholeWindow::WaitFor([&] { return w.Form().List().PlCount() >= total; });
    w.Pump(50);
    return seen;
}

// A long M3U on a command line (here one handed to the running window, which takes the start's road) is
// read on a worker: the line returns at once, the window answers meanwhile with the list it had, then
// the list fills and its first entry plays; the names the kept list holds too stay one entry each.
TEST(KeptListWindow, AListOnACommandLineIsReadWhileTheWindowAnswers) {
    QTemporaryDir place;
    const QStringList files = MakeFiles(place, 3000);
    const QString list = WriteLongM3U(place, files);
    ASSERT_GT(QFileInfo(list).size(), 256 * 1024);
    const QString kept = place.filePath("kept.qvp");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KeptText(files.mid(0, 20), 3));  // short: read at once
    }

    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}}));
    ASSERT_TRUE(w.Started());
    ASSERT_EQ(w.Form().List().PlCount(), 20);
    w.Core().ProcessCmdLine({QStringList{list}, place.path()});
    EXPECT_EQ(w.Form().List().PlCount(), 20) << "the list was read and added before the line returned";
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("Loading the playlist"))
        << w.Form().Messages().GetCaption().toStdString();
    bool ticked = false;
    QTimer::singleShot(0, &w.Form(), [&] { ticked = true; });
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return ticked; })) << "the event loop did not run";
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() >= 3000; }))
        << w.Form().List().PlCount();
    w.Pump(50);
    EXPECT_EQ(w.Form().List().PlCount(), 3000) << "a name both lists hold is one entry";
    EXPECT_EQ(w.Form().List().PlPath(0), files[0]);
    EXPECT_EQ(w.Form().List().PlPath(2999), files[2999]);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), files[0]);
    EXPECT_FALSE(w.Form().Messages().GetCaption().contains("Loading the playlist"));
}

// The entries of a long list read ahead come in parts: its first entry plays while the rest still comes,
// the event loop runs between the parts with the busy pointer, and the list ends whole and in its order.
TEST(KeptListWindow, ALongListOnACommandLineFillsInPartsWhileTheWindowAnswers) {
    QTemporaryDir place;
    QStringList files = MakeFiles(place, 1);
    for (int i = 1; i < 40000; ++i)  // names only: a list may name files that are not there
        files << place.filePath(QString("gone %1.mkv").arg(i, 5, 10, QChar('0')));
    const QString list = WriteLongM3U(place, files);
    ASSERT_FALSE(list.isEmpty());
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Core().ProcessCmdLine({QStringList{list}, place.path()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() > 0; }));

    const FillSeen seen = WatchTheListFill(w, 40000);
    ASSERT_TRUE(seen.Filled) << w.Form().List().PlCount();
    EXPECT_GE(seen.TurnsBetween, 2) << "the list was added in one go";
    EXPECT_TRUE(seen.Busy);
    EXPECT_EQ(w.Form().List().PlCount(), 40000);
    EXPECT_EQ(w.Form().List().PlPath(1), files[1]);
    EXPECT_EQ(w.Form().List().PlPath(39999), files[39999]);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), files[0]) << "the first entry plays while the rest comes";
    EXPECT_FALSE(w.Form().Messages().GetCaption().contains("Adding to the playlist"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A long list handed over to the running program, and the exit while it is still read or while its
// entries are still added: the list saved is the one held, then the whole handed list in its order, also
// where it names an entry held already (one entry, where it stands), and the exit adds none of it.
TEST(KeptListWindow, AnExitWhileAHandedListComesInSavesItWholeWithoutAddingIt) {
    for (const bool whileAdded : {false, true}) {
        SCOPED_TRACE(whileAdded ? "while added" : "while read");
        QTemporaryDir place;
        const QStringList held = MakeFiles(place, 2);
        QStringList files{held[1]};
        for (int i = 0; i < 40000; ++i)
            files << place.filePath(QString("gone %1.mkv").arg(i, 5, 10, QChar('0')));
        const QString list = WriteLongM3U(place, files);
        ASSERT_FALSE(list.isEmpty());
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Form().List().PlAddList(held);
        ASSERT_EQ(w.Form().List().PlCount(), 2);
        w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
        if (whileAdded) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() > 2; }));
        }
        w.Core().OnAppExit();  // as the quit key or SIGTERM: no part comes any more
        TPlayList& playList = w.Form().PlayList();
        const int before = playList.Count();
        ASSERT_TRUE(playList.ListPartsPending() || playList.Count() == 2)
            << "the list was in before the exit";
        w.End();
        EXPECT_EQ(playList.Count(), before) << "the exit added entries";
        const QStringList expected = held + files.mid(1);
        ExpectSavedList(w.Core().GetPrefsDir() + "QV.qvp", expected);
    }
}

// A handed list edited once its first read has read it, before the window takes the read's end (the same
// size with its times put back, or cut short): the exit saves the list as it was read, as it does once its
// entries are being added, not the file as the edit left it.
TEST(KeptListWindow, AnEditOfAHandedListDuringItsFirstReadIsNotSavedAtTheExit) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "the same size, times put back");
        QTemporaryDir place;
        QStringList files;
        for (int i = 0; i < 40000; ++i)
            files << place.filePath(QString("gone %1.mkv").arg(i, 5, 10, QChar('0')));
        const QString list = WriteLongM3U(place, files);
        ASSERT_FALSE(list.isEmpty());
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(list).constData(), &before), 0);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
        BackgroundPool()->waitForDone();  // the read has ended on its worker; no turn of the loop took it
        ASSERT_EQ(w.Form().List().PlCount(), 0);
        if (cut) {
            ASSERT_EQ(truncate(QFile::encodeName(list).constData(), before.st_size / 2), 0);
        } else {
            QFile file(list);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const QByteArray renamed = file.readAll().replace("gone ", "GONE ");
            ASSERT_TRUE(file.seek(0) && file.write(renamed) == renamed.size());
            file.close();
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(list).constData(), times, 0), 0);
        }
        w.Core().OnAppExit();
        w.End();
        ExpectSavedList(w.Core().GetPrefsDir() + "QV.qvp", files);
    }
}

// The kept list is still read when lists and files are handed over and come in: the exit saves the kept
// file's own lines (the read is not waited for), then what came in, in its order, also the rest of a long
// list still added or still read; a name both hold is one entry; a cut last line of the kept file is not.
TEST(KeptListWindow, AnExitWhileTheKeptListIsReadSavesItThenWhatCameIn) {
    enum class Handed { Files, LongListAdded, LongListRead };
    for (const Handed handed : {Handed::Files, Handed::LongListAdded, Handed::LongListRead}) {
        SCOPED_TRACE(int(handed));
        QTemporaryDir place;
        const QStringList keptFiles = WriteKeptList(place, 5000, "/cut/inside.mkv");
        const QString kept = place.filePath("kept.qvp");
        // Past the size read at once: it is read on a worker.
        ASSERT_GT(QFileInfo(kept).size(), TKeptPlayList::kReadAtOnceBytes);
        QStringList handedFiles;
        const int count = handed == Handed::Files ? 3 : 40000;
        for (int i = 0; i < count; ++i)
            handedFiles << place.filePath(QString("gone %1.mkv").arg(i, 5, 10, QChar('0')));
        handedFiles.insert(1, keptFiles[3]);
        if (handed == Handed::Files) {
            for (const QString& f : handedFiles)
                QFile(f).open(QIODevice::Append);
        }
        const QString list = WriteLongM3U(place, handedFiles);
        ASSERT_FALSE(list.isEmpty());
        // The kept list's read is held until the exit gives it up.
        const auto release = std::make_shared<std::atomic_bool>(false);
        WholeWindow::Options options = WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}});
        options.BeforeShow = [release](WholeWindow& w) {
            w.Core().SetKeptListReader([release](const QString& file, const PlayListText::TReadControl& c) {
                while (!*release && !(c.Stop && *c.Stop))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return ReadQvpFile(file, c);
            });
        };
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        if (handed == Handed::Files) {
            w.Core().ProcessCmdLine({QStringList{"/ADD"} + handedFiles, place.path()});
            ASSERT_EQ(w.Form().List().PlCount(), handedFiles.size());
        } else {
            w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
            if (handed == Handed::LongListAdded) {
                ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() > 0; }));
            }
        }
        TPlayList& playList = w.Form().PlayList();
        ASSERT_LT(playList.Count(), handedFiles.size() + 1) << "the kept list was read";
        w.Core().OnAppExit();
        w.End();
        QStringList expected = keptFiles + handedFiles;
        expected.removeAt(keptFiles.size() + 1);
        const int marked = ExpectSavedList(kept, expected);
        // The list that came in has its own mark where it holds entries: it counts, as it would have had
        // the kept list come in after it; else the kept list's own does.
        EXPECT_EQ(marked, handed == Handed::LongListRead ? 7 : keptFiles.size());
    }
}

// The kept list's entries are still added when files or a long list are handed over and the program
// ends: the exit adds none of the kept list's rest; the file holds the kept list whole in its order, then
// what came in, in its order; a name both hold is one entry, where the kept list has it.
TEST(KeptListWindow, AnExitWhileTheKeptListIsAddedSavesItsRestWithoutAddingIt) {
    for (const bool longList : {false, true}) {
        SCOPED_TRACE(longList ? "a long list handed" : "files handed");
        QTemporaryDir place;
        const QStringList keptFiles = WriteKeptList(place, 200000);
        const QString kept = place.filePath("kept.qvp");
        QStringList handedFiles;
        for (int i = 0; i < (longList ? 40000 : 3); ++i)
            handedFiles << place.filePath(QString("handed %1.mkv").arg(i, 5, 10, QChar('0')));
        const qsizetype both = longList ? 160000 : 150000;  // far past what is added before the exit
        handedFiles.insert(1, keptFiles[both]);
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}}));
        ASSERT_TRUE(w.Started());
        TPlayList& playList = w.Form().PlayList();
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return playList.KeptAddBegun(); }));
        if (longList) {
            const QString list = WriteLongM3U(place, handedFiles);
            ASSERT_FALSE(list.isEmpty());
            w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
        } else {
            for (const QString& f : handedFiles)
                QFile(f).open(QIODevice::Append);
            const int count = playList.Count();
            w.Core().ProcessCmdLine({QStringList{"/ADD"} + handedFiles, place.path()});
            ASSERT_EQ(playList.Count(), count + handedFiles.size());
        }
        ASSERT_TRUE(playList.KeptAddBegun()) << "the kept list was in before the exit";
        const int before = playList.Count();
        ASSERT_LT(before, both);
        w.Core().OnAppExit();
        w.End();
        EXPECT_EQ(playList.Count(), before) << "the exit added entries";
        QStringList expected = keptFiles + handedFiles;
        expected.removeAt(keptFiles.size() + 1);
        const int marked = ExpectSavedList(kept, expected);
        // The kept list's mark, unless a file handed over plays: what was chosen meanwhile stays chosen.
        EXPECT_EQ(marked, longList ? 7 : keptFiles.size());
    }
}

// "/ADD <folder>" handed over: the folder is walked on a worker (the line returns before any entry is
// in) and its files come in parts while the window answers, in the folder's order, subfolders included.
TEST(KeptListWindow, ALongFolderIsWalkedOnAWorkerAndFillsInParts) {
    QTemporaryDir place;
    const QString folder = place.filePath("many");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    QStringList files;
    for (int i = 0; i < 20000; ++i) {
        files << folder + QString("/film %1.mkv").arg(i, 5, 10, QChar('0'));
        QFile(files.last()).open(QIODevice::WriteOnly);
    }
    QFile(folder + "/notes.txt").open(QIODevice::WriteOnly);  // not media: left out
    files << folder + "/sub/last.mkv";
    QFile(files.last()).open(QIODevice::WriteOnly);
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Core().ProcessCmdLine({QStringList{"/ADD", folder}, place.path()});
    EXPECT_EQ(w.Form().List().PlCount(), 0) << "the folder was walked before the line returned";

    const FillSeen seen = WatchTheListFill(w, 20001);
    ASSERT_TRUE(seen.Filled) << w.Form().List().PlCount();
    EXPECT_GE(seen.TurnsBetween, 1) << "the folder was added in one go";
    EXPECT_TRUE(seen.Busy);
    EXPECT_EQ(w.Form().List().PlCount(), 20001);
    EXPECT_EQ(w.Form().List().PlPath(0), files[0]);
    EXPECT_EQ(w.Form().List().PlPath(19999), files[19999]);
    EXPECT_EQ(w.Form().List().PlPath(20000), files[20000]);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A long list of any format that is handed over, dropped on the playlist or opened from the program is
// read on a worker and added while the window answers: a handed-over or dropped list's road returns
// before any entry is in, and a long qvp comes in parts as a long M3U does, whole and in its order at the
// end, with its titles.
TEST(KeptListWindow, EveryRoadReadsALongListOfAnyFormatOnAWorker) {
    constexpr int kEntries = 20000;
    const auto qvp = [](const QStringList& files) {
        QByteArray text = "\xEF\xBB\xBF";
        for (const QString& f : files)
            text += (f + "\r\n>N Title of " + QFileInfo(f).fileName() + "\r\n>D 61000\r\n\r\n").toUtf8();
        return text;
    };
    const auto pls = [](const QStringList& files) {
        QByteArray text = "[playlist]\r\n";
        for (int i = 0; i < files.size(); ++i)
            text += QString("File%1=%2\r\nTitle%1=Title of %3\r\n")
                        .arg(i + 1)
                        .arg(files[i], QFileInfo(files[i]).fileName())
                        .toUtf8();
        return text;
    };
    const auto asx = [](const QStringList& files) {
        QByteArray text = "<asx version=\"3.0\">\r\n";
        for (const QString& f : files)
            text += ("<entry><title>Title of " + QFileInfo(f).fileName() + "</title><ref href=\"" + f +
                     "\"/></entry>\r\n")
                        .toUtf8();
        return text + "</asx>\r\n";
    };
    const auto handOver = [](WholeWindow& w, const QString& list) {
        w.Core().ProcessCmdLine({QStringList{list}, w.Folder()});
    };
    const auto drop = [](WholeWindow& w, const QString& list) {
        w.Form().ListView().PlayListPanel()->AddDropped({list}, 1, false);
    };
    const auto open = [](WholeWindow& w, const QString& list) {
        Answer(QVC_FILE_OPEN, QFileInfo(list).fileName())(w);
    };
    const struct {
        const char* what;
        const char* name;
        std::function<QByteArray(const QStringList&)> text;
        std::function<void(WholeWindow&, const QString&)> road;
        bool returnsFirst;  // the road's call returns before the list is read
        bool inParts;
    } cases[] = {
        {"a qvp handed over", "long.qvp", qvp, handOver, true, true},
        {"a qvp dropped", "long.qvp", qvp, drop, true, true},
        {"a qvp opened", "long.qvp", qvp, open, false, true},
        {"a PLS handed over", "long.pls", pls, handOver, true, false},
        {"an ASX dropped", "long.asx", asx, drop, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        QStringList files{w.MakeFile("first.mkv")};
        for (int i = 1; i < kEntries; ++i)  // names only: a list may name files that are not there
            files << w.Folder() + QString("/gone %1.mkv").arg(i, 5, 10, QChar('0'));
        const QString list = w.Folder() + "/" + c.name;
        {
            QFile file(list);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text(files));
        }
        ASSERT_GT(QFileInfo(list).size(), 256 * 1024);
        const FillSeen seen = WatchTheListFill(w, kEntries, [&] {
            c.road(w, list);
            if (c.returnsFirst) {
                EXPECT_EQ(w.Form().List().PlCount(), 0) << "the list was read before the call returned";
            }
        });
        ASSERT_TRUE(seen.Filled) << w.Form().List().PlCount();
        if (c.inParts) {
            EXPECT_GE(seen.TurnsBetween, 2) << "the list was added in one go";
        }
        EXPECT_EQ(w.Form().List().PlCount(), kEntries);
        EXPECT_EQ(w.Form().List().PlPath(0), files[0]);
        EXPECT_EQ(w.Form().List().PlPath(kEntries - 1), files[kEntries - 1]);
        const TPlayEntry* last = w.Form().PlayList().GetEntryByIndex(kEntries - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Title, "Title of " + QFileInfo(files.last()).fileName());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A list added while nothing plays shows its progress in the caption. A clear meanwhile drops the rest
// of it; an exit while the list still comes in adds the rest first: the kept list is whole.
TEST(KeptListWindow, ProgressAndAnExitOrAClearWhileAListComesInParts) {
    QTemporaryDir place;
    QStringList files;
    for (int i = 0; i < 40000; ++i)
        files << place.filePath(QString("gone %1.mkv").arg(i, 5, 10, QChar('0')));
    const QString list = WriteLongM3U(place, files);
    const QString kept = place.filePath("kept.qvp");
    QFile(kept).open(QIODevice::WriteOnly);  // an empty kept list
    const auto startWithList = [&](WholeWindow& w) {
        w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
        return WholeWindow::WaitFor([&] { return w.Form().List().PlCount() > 0; }) &&
               w.Form().List().PlCount() < 40000;
    };
    {
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}}));
        ASSERT_TRUE(w.Started());
        ASSERT_TRUE(startWithList(w)) << w.Form().List().PlCount();
        EXPECT_TRUE(w.Form().Messages().GetCaption().contains("Adding to the playlist: "))
            << w.Form().Messages().GetCaption().toStdString();
        w.Form().List().PlClear();
        w.Pump(100);
        EXPECT_EQ(w.Form().List().PlCount(), 0) << "the rest came after the clear";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ASSERT_TRUE(startWithList(w)) << w.Form().List().PlCount();
    }
    QFile saved(kept);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains("gone 39999.mkv"));
    EXPECT_EQ(text.count("\n>D "), 40000) << "one duration line an entry";
}

}  // namespace
