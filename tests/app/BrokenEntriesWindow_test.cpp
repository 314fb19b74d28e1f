// The end of a film before a long run of entries that cannot play, in the whole window.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "playlist/PlayList.h"
#include "renderer/WZRTypes.h"

using namespace qv;

namespace {

constexpr int kBroken = 1000000;

// A list file of the film, then kBroken files that are gone.
QString FilmThenGoneFiles(WholeWindow& w) {
    const QString film = w.MakeFile("film.mkv");
    QByteArray text = film.toUtf8() + "\n";
    text.reserve(kBroken * 24);
    for (int i = 0; i < kBroken; ++i)
        text += w.Folder().toUtf8() + "/gone/" + QByteArray::number(i) + ".mkv\n";
    const QString list = w.Folder() + "/long.m3u";
    QFile file(list);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return list;
}

}  // namespace

// The missing-file check has marked the gone files broken. When the film ends the window passes over them
// without moving the play mark along them (a move that walked the list made this quadratic, in a recursion
// as deep as the list), and the list ends as its end does: stopped, at the film, the window answering.
TEST(BrokenEntriesWindow, AFilmBeforeAMillionBrokenEntriesEndsTheList) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.CheckDFStart", "0"}, {"Playlist.CheckDFOpenPL", "0"}}));
    ASSERT_TRUE(w.Started());
    const QString list = FilmThenGoneFiles(w);
    w.Form().List().PlAddList({list});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() == kBroken + 1; }, 300000))
        << w.Form().List().PlCount();
    TPlayList& entries = w.Form().PlayList();
    for (int i = 1; i <= kBroken; ++i)
        entries.Entries[i]->IsBroken = true;
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("/film.mkv"); }));

    const quint64 marksBefore = entries.Entries.Revision();
    w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
    w.RendererEvent(WZR_EC_COMPLETE);
    w.Pump(300);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
    EXPECT_EQ(w.Form().List().PlPlayPos(), 0);
    EXPECT_EQ(w.Form().List().PlSelIndex(), 0);
    EXPECT_LE(entries.Entries.Revision() - marksBefore, 2u) << "the play mark walked the list";
    EXPECT_EQ(w.Form().List().PlCount(), kBroken + 1);

    // The window answers: the play key starts the film again, and the exit asks to quit at once.
    w.Cmd(QVC_PLAYBACK_PLAY);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("/film.mkv"); }));
    QSignalSpy quit(&w.Core(), &TCore::QuitRequested);
    w.Cmd(QVC_APPLICATION_EXIT);
    EXPECT_EQ(quit.count(), 1);
}
