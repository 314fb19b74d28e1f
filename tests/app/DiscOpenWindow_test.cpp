// A disc opened in the window: what the renderer says of it while the open is still under way (its first
// title) reaches the caption once the open has ended, not dropped for want of a loaded file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "renderer/WZRTypes.h"

using namespace qv;

TEST(DiscOpenWindow, TheTitleAnnouncedDuringTheOpenNamesTheDiscInTheCaption) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(QDir(w.Folder()).mkpath("Summer Trip/VIDEO_TS"));
    const QString disc = w.MakeFile("Summer Trip/VIDEO_TS/VIDEO_TS.IFO");
    w.MakeFile("Summer Trip/VIDEO_TS/VTS_01_0.IFO");
    w.Renderer().chapterNames = QStringList{"Chapter 1"};
    w.Renderer().discTitle = 0;
    w.Renderer().discChapter = 0;
    // The disc's first play and title come while the open, made aside as the real module makes it, still
    // waits for the renderer.
    w.Renderer().opensAside = true;
    w.Renderer().openDelayMs = 300;
    TfrMain* form = &w.Form();
    FakeRenderer* renderer = &w.Renderer();
    renderer->onOpen = [renderer, form] {
        renderer->videoEvents << qMakePair(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_FIRSTPLAY)
                              << qMakePair(WZR_EC_DVD_TITLE_CHANGE, 1)
                              << qMakePair(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_TITLE);
        QCoreApplication::postEvent(form, new RendererWakeEvent(WZR_CHANNEL_VIDEO));
    };
    w.Core().ProcessCmdLine({{w.Folder() + "/Summer Trip"}, w.Folder()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == disc; }))
        << w.Form().Playback().LoadedFileName().toStdString();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().GetCaption().contains("Title 1: "); }))
        << w.Form().Messages().GetCaption().toStdString();
    EXPECT_TRUE(w.Renderer().videoEvents.isEmpty());
}
