// Opens every screen of the tour in a window of its own and keeps a picture of it when asked to.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "mainwindow/MainForm.h"
#include "render/ScreensTour.h"

namespace qv {

// Gathers the rows that static ScreenRows objects add from several files and runs one test per
// row. The table is a local static built at first use, so it is ready whichever file is
// initialised first. googletest asks RowIndexes for the parameters when it registers the tests
// from main, after those objects have added their rows. A test then looks up its row, starts a
// window with the row's preferences, sets the scene, opens the screen and keeps the picture.
std::vector<ScreenRow>& ScreenTable() {
    static std::vector<ScreenRow> rows;
    return rows;
}

ScreenRows::ScreenRows(std::initializer_list<ScreenRow> rows) {
    // The rows are copied, as the initializer list does not outlive the static object's
    // construction.
    ScreenTable().insert(ScreenTable().end(), rows.begin(), rows.end());
}

void KeepScreen(const QImage& picture, const QString& name) {
    const QString dir = qEnvironmentVariable("QV_SCREENS_DIR");
    if (dir.isEmpty())
        return;
    // Saving an image does not create its folder, so the folder is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(QDir(dir).filePath(name + ".png"))) << name.toStdString();
}

bool HasContent(const QImage& picture) {
    // Compares every fifth pixel both ways with the top left corner: 640 by 360 gives 128 * 72 =
    // 9216 samples. Detail that falls between the samples goes unnoticed, and an empty picture
    // counts as having no content.
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
    return false;
}

}  // namespace qv

using namespace qv;

namespace {

// With the real renderer the picture is in a native window of its own: it is read from the screen.
void Keep(QWidget* window, const QString& name, bool fromScreen = false) {
    if (!fromScreen) {
        KeepScreen(window->grab().toImage(), name);
        return;
    }
    // Window 0 stands for the whole screen, so the rectangle is found from the widget's global
    // position. Whatever covers the window there is in the picture too.
    const QPoint at = window->mapToGlobal(QPoint(0, 0));
    KeepScreen(window->screen()->grabWindow(0, at.x(), at.y(), window->width(), window->height()).toImage(),
               name);
}

class Screen : public ::testing::TestWithParam<size_t> {};

TEST_P(Screen, OpensAsTheUserOpensIt) {
    const ScreenRow& row = ScreenTable()[GetParam()];
    WholeWindow w({{}, row.Prefs, row.RealRenderer});
    ASSERT_TRUE(w.Started());
    if (row.Arrange)
        row.Arrange(w);
    const QString expect = QString::fromLatin1(row.Expect);
    // The main window is already open, so there is nothing to catch: the screen is opened, given
    // 150 ms to settle and pictured.
    if (expect == "main") {
        row.Open(w);
        w.Pump(150);
        Keep(&w.Form(), row.Name, row.RealRenderer);
        return;
    }
    bool kept = false;
    QStringList seen;
    w.CatchWindows([&] { row.Open(w); }, &seen,
                   [&](QWidget* window) {
                       // Expect may be an object name or a class name, so either match will do.
                       // After the first match further windows are ignored, which keeps one
                       // picture per row.
                       if (kept || (WholeWindow::WindowName(window) != expect &&
                                    QString::fromLatin1(window->metaObject()->className()) != expect))
                           return;
                       kept = true;
                       Keep(window, row.Name);
                   });
    EXPECT_TRUE(kept) << row.Name << ": expected " << row.Expect
                      << ", opened: " << seen.join(", ").toStdString();
}

std::vector<size_t> RowIndexes() {
    std::vector<size_t> indexes(ScreenTable().size());
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    return indexes;
}

// Test names may hold just letters, digits and underscores, so "audio-properties" becomes
// "audio_properties".
INSTANTIATE_TEST_SUITE_P(Tour, Screen, ::testing::ValuesIn(RowIndexes()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = ScreenTable()[info.param].Name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
