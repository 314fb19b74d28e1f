// A playlist entry that is a video page: the link resolver gives its media address and title, and the
// title stays the entry's in the list, the caption and the saved playlist while the film plays.
#include <gtest/gtest.h>

#include <QFile>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "platform/LocalHttpServer.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

QString SavedPlayList(WholeWindow& w) {
    w.Core().SavePlayList();
    QFile file(w.Folder() + "/data/QV.qvp");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(LinkResolverWindow, TheResolversTitleOutlivesTheStreamsFileName) {
    const struct {
        const char* name;
        const char* answeredTitle;
        QString entryTitle;  // the entry's title before it plays
        QString kept;
    } cases[] = {
        {"the resolver's title", "Resolved title", QString(), "Resolved title"},
        {"an empty title keeps the entry's", "", "My clip", "My clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        const std::string media = server.Url("/media/web.mp4").toStdString();
        server.RouteBody("/yt/getvideo.mp4?videoid=abcdefghijk&format=18",
                         std::string(c.answeredTitle) + "\n" + media);
        WholeWindow w({.Prefs = {{"Codecs.Tubes.Youtube.Resolver", server.Url("")},
                                 {"Codecs.Tubes.Youtube.PreferQuality", "18"}}});
        ASSERT_TRUE(w.Started());
        w.Renderer().streamTitle = "web.mp4";  // what the stream itself is called
        const QString page = "https://www.youtube.com/watch?v=abcdefghijk";
        w.Form().List().PlAddList({page});
        TPlayEntry* entry = w.Form().PlayList().GetEntryByIndex(0);
        ASSERT_NE(entry, nullptr);
        entry->Title = c.entryTitle;
        w.Form().List().PlPlayEntry(0);
        ASSERT_TRUE(
            WholeWindow::WaitFor([&] { return w.Renderer().openName == server.Url("/media/web.mp4"); }));
        ASSERT_TRUE(
            WholeWindow::WaitFor([&] { return w.Form().PlayList().GetEntryByIndex(0)->Title == c.kept; }));
        w.Pump(1800);  // the stream's title is looked at about once a second
        EXPECT_EQ(w.Form().PlayList().GetEntryByIndex(0)->Title, c.kept);
        EXPECT_TRUE(w.Form().Messages().GetCaption().contains(c.kept))
            << w.Form().Messages().GetCaption().toStdString();
        const QString saved = SavedPlayList(w);
        EXPECT_TRUE(saved.contains(">N " + c.kept)) << saved.toStdString();
        EXPECT_FALSE(saved.contains(">N web.mp4")) << saved.toStdString();
    }
}

}  // namespace
