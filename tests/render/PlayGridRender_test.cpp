// The playlist panel drawn for real: rows in the configured colours, the playing, selected, broken and
// bookmark rows, numbers and durations.
#include <gtest/gtest.h>

#include <QTest>

#include "mainwindow/PlayListPanel.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "render/ScreensTour.h"

namespace {

// Colours as the preferences keep them (0x00BBGGRR).
constexpr quint32 kBackground = 0x201810;  // dark blue-grey
constexpr quint32 kText = 0xC8C8C8;
constexpr quint32 kPlaying = 0x00FFFF;  // yellow
constexpr quint32 kSelection = 0x804000;
constexpr quint32 kBroken = 0x0000FF;  // red
constexpr quint32 kBookmark = 0x80FF80;

QColor Bgr(quint32 v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

bool Near(QRgb a, const QColor& b, int tolerance) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// How many pixels of a row's band come close to a colour.
int CountNear(const QImage& img, int top, int height, const QColor& c, int tolerance = 40) {
    int count = 0;
    for (int y = top; y < top + height && y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            count += Near(img.pixel(x, y), c, tolerance) ? 1 : 0;
    }
    return count;
}

TEST(PlayGridRender, PanelWithEntries) {
    FakePlayListHost host;
    host.settings.UseSkinColor = false;
    host.settings.ShowNumbers = true;
    host.settings.ShowDuration = true;
    host.settings.StrikeOutDeleted = true;
    host.settings.BackgroundColor = QString::number(kBackground);
    host.settings.TextColor = QString::number(kText);
    host.settings.PlayingFileColor = QString::number(kPlaying);
    host.settings.SelectionColor = QString::number(kSelection);
    host.settings.DeletedFileColor = QString::number(kBroken);
    host.settings.BookmarkColor = QString::number(kBookmark);
    host.settings.FontName = "DejaVu Sans";
    host.settings.FontSize = 9;
    host.settings.FontBold = false;
    std::unique_ptr<TPlayList> owned = host.NewList();
    TPlayList& list = *owned;
    const QStringList titles{"Opening Credits", "The Long Road", "Night Train",  "Harbour Lights",
                             "Blue Hour",       "Coda",          "Morning Rain", "City Walk",
                             "Last Call",       "Encore"};
    for (int i = 0; i < 14; ++i) {
        auto e = std::make_unique<TPlayEntry>();
        e->PathFileName = QString("/media/music/%1 - %2.flac").arg(i + 1).arg(titles[i % titles.size()]);
        e->FileName = e->PathFileName.section('/', -1);
        e->Duration = i == 4 ? 0 : 61000 * (i + 2) + (i == 9 ? 3600000 : 0);
        if (i == 2) {
            e->AddTitledBookMark(65000, "Chorus", QString(), false);
            e->AddTitledBookMark(130000, "Bridge", QString(), false);
        }
        list.InsertEntry(list.Count(), std::move(e));
    }
    list.SetPlayPos(2);
    host.loadedFileName = list.Entries[2]->PathFileName;
    list.Entries[5]->IsBroken = true;
    list.Entries[7]->IsSkipped = true;

    TPlayListPanel panel(&list, nullptr, nullptr);
    panel.setWindowFlags(Qt::FramelessWindowHint);
    panel.resize(360, 420);
    panel.PlayGrid->NewFont();
    panel.PlayGrid->NewColors();
    panel.ShowPlayList(true, false);
    panel.resize(360, 420);
    // Showing the panel selects the playing entry; a multi-selection is made after it.
    list.Entries[8]->Selected = true;
    list.Entries[9]->Selected = true;
    panel.PlayGrid->SetManualInvalidate(true);
    panel.PlayGrid->Invalidate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::qWait(50);

    const QImage img = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    qv::KeepScreen(img, "PlayGridPanel");

    TPlayGrid* grid = panel.PlayGrid;
    const int h = grid->DefaultRowHeight();
    const QPoint origin = grid->viewport()->mapTo(&panel, QPoint(0, 0));
    auto rowTop = [&](int row) { return origin.y() + row * h; };
    const int right = origin.x() + grid->viewport()->width() - 3;
    // Rows: 0, 1, 2 (playing) with its bookmark rows 3 and 4, then entries 3.. at rows 5..
    const int selectedRow = 8 + 2, brokenRow = 5 + 2, plainRow = 1, bookmarkRow = 3;

    EXPECT_TRUE(Near(img.pixel(right, rowTop(selectedRow) + h / 2), Bgr(kSelection), 8));
    EXPECT_TRUE(Near(img.pixel(right, rowTop(plainRow) + h / 2), Bgr(kBackground), 8));
    EXPECT_GT(CountNear(img, rowTop(2), h, Bgr(kPlaying)), 20);
    EXPECT_EQ(CountNear(img, rowTop(plainRow), h, Bgr(kPlaying)), 0);
    EXPECT_GT(CountNear(img, rowTop(brokenRow), h, Bgr(kBroken)), 20);
    EXPECT_GT(CountNear(img, rowTop(bookmarkRow), h, Bgr(kBookmark)), 10);
    EXPECT_GT(CountNear(img, rowTop(plainRow), h, Bgr(kText)), 20);
}

// The pixel rows of the image holding a run of at least `minRun` pixels near the colour: lines drawn
// through or under a text, told from its letters by their length.
QList<int> RowsWithLine(const QImage& img, const QColor& c, int minRun) {
    QList<int> rows;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < img.width(); ++x) {
            run = Near(img.pixel(x, y), c, 60) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= minRun)
            rows << y;
    }
    return rows;
}

// A missing file's row is struck through on its own text: in the middle of the list, where the next row
// would paint over a line drawn a row too low, and as the last row, where such a line would show in the
// empty area below. No other row and nothing below the rows carries a line.
TEST(PlayGridRender, ABrokenEntryIsStruckThroughOnItsOwnRow) {
    const struct {
        const char* Case;
        int Broken;
        bool StrikeOut;
    } cases[] = {{"middle", 1, true}, {"last", 2, true}, {"off", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FakePlayListHost host;
        host.settings.UseSkinColor = false;
        host.settings.ShowNumbers = false;
        host.settings.ShowDuration = false;
        host.settings.StrikeOutDeleted = c.StrikeOut;
        host.settings.BackgroundColor = QString::number(kBackground);
        host.settings.TextColor = QString::number(kText);
        host.settings.DeletedFileColor = QString::number(kBroken);
        host.settings.FontName = "DejaVu Sans";
        host.settings.FontSize = 10;
        std::unique_ptr<TPlayList> list = host.NewList();
        for (const char* name :
             {"Harbour Lights Again.mkv", "Missing Film Of Summer.mkv", "Night Train.mkv"}) {
            auto e = std::make_unique<TPlayEntry>();
            e->PathFileName = QString("/media/films/") + name;
            e->FileName = name;
            list->InsertEntry(list->Count(), std::move(e));
        }
        list->Entries[c.Broken]->IsBroken = true;

        // The panel sits below a caption in its window, as in the main window: its painter's origin is
        // not the window's.
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(360, 240);
        auto* panel = new TPlayListPanel(list.get(), nullptr, nullptr, &window);
        panel->setGeometry(0, 40, 360, 200);
        panel->PlayGrid->NewFont();
        panel->PlayGrid->NewColors();
        panel->ShowPlayList(true, false);
        panel->setGeometry(0, 40, 360, 200);
        window.show();
        list->Entries[0]->Selected = false;
        panel->PlayGrid->SetManualInvalidate(true);
        panel->PlayGrid->Invalidate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);

        TPlayGrid* grid = panel->PlayGrid;
        const QRect shown(grid->viewport()->mapTo(&window, QPoint(0, 0)), grid->viewport()->size());
        ASSERT_GT(shown.top(), 0);
        const QImage img = window.grab().toImage().copy(shown).convertToFormat(QImage::Format_RGB32);
        qv::KeepScreen(img, QString("PlayGridStrikeOut-") + c.Case);
        const int h = grid->DefaultRowHeight();
        ASSERT_GT(img.height(), 3 * h + h) << "room below the rows";
        ASSERT_GT(CountNear(img, c.Broken * h, h, Bgr(kBroken)), 20) << "the row is drawn in its colour";
        // The title is some 150 px wide; no letter has a stroke a quarter of that long.
        const QList<int> lines = RowsWithLine(img, Bgr(kBroken), 40);
        if (!c.StrikeOut) {
            EXPECT_TRUE(lines.isEmpty()) << lines.first();
            continue;
        }
        ASSERT_FALSE(lines.isEmpty()) << "no line through the broken row";
        for (int y : lines) {
            EXPECT_GE(y, c.Broken * h) << "a line above the broken row";
            EXPECT_LT(y, (c.Broken + 1) * h) << "a line below the broken row";
        }
    }
}

}  // namespace
