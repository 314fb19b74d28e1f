// The media information window: its grid loaded from an overview text (cover row, start row, copies),
// and the window opened by the main window for a playlist entry whose information a worker reads through
// the renderer module.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TestPaths.h"
#include "core/CmdCodes.h"
#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "kit/WaitUntil.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "mediainfo/History.h"
#include "mediainfo/Info.h"
#include "platform/ScreenSaver.h"
#include "playback/FakeRenderer.h"
#include "playlist/PlayList.h"
#include "tests/mediainfo/FakeHistoryHost.h"
#include "tests/mediainfo/HeldHistoryFiles.h"
#include "tests/mediainfo/TaggedWav.h"

using namespace qv;

namespace {

// Stands in for the window's host so that a test can see both sides: MS hands the key back, so
// expected texts are language keys and need no translation, and Log collects the lines that a
// failed cover leaves behind.
class TFakeInfoHost : public TInfoHost {
public:
    QString MS(const QString& key) const override { return key; }
    QSize KeptSize() const override { return Kept; }
    void KeepSize(const QSize& size) override { Kept = size; }
    void Log(const QString& line) override { Lines << line; }
    QString PicturesFolder() const override { return "/tmp"; }
    // A start size for the window; KeepSize overwrites it, which is how a test sees that closing
    // stored the real one.
    QSize Kept{613, 613};
    QStringList Lines;
};

// Makes a solid red picture of the given size and returns it as the window expects cover data: the
// PNG file's bytes, in base64.
QString PngBase64(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Numbers the rows from 0, so Rows(20) ends with "row 19". The text ends in a line break, which
// lets a caller append one more row and know its index is n.
QString Rows(int n) {
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Info.Location: row %1\r\n").arg(i);
    return text;
}

// A cell without an item reads as an empty string, so a missing row fails a comparison instead of
// dereferencing null.
QString Cell(const TQVFileInfoGrid* g, int r, int c) {
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

}  // namespace

TEST(InfoWindow, CoverRowsAndTheirFailures) {
    TFakeInfoHost host;
    TfrInfo window(host);
    // The value column is made wider than the expected preview, so the 300 pixels checked below
    // are a limit of the preview and not of the column.
    window.Grid()->setColumnWidth(1, 500);
    window.ProcessInfo("Info.Location: /m/a.mp3\r\nInfo.Cover.Mime: image/PNG\r\nInfo.Cover.Data: " +
                       PngBase64(600, 300) + "\r\nInfo.Stream: Info.TypeAudio #1\r\n");
    const TQVFileInfoGrid* g = window.Grid();
    // One row for each of the four lines; the final line break adds none.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(Cell(g, 1, 1), "image/PNG");
    EXPECT_EQ(Cell(g, 2, 0), "Info.Cover.Data");
    ASSERT_TRUE(g->Style(2)->bImage);
    // The 600 x 300 cover is halved to fit a width of 300, which keeps its proportions, and the
    // row takes the height of that preview.
    EXPECT_EQ(g->Style(2)->bmpImage.size(), QSize(300, 150));
    EXPECT_EQ(g->rowHeight(2), 150);
    // The preview is a separate, smaller picture; the full one stays available for saving.
    EXPECT_EQ(window.Cover().size(), QSize(600, 300));
    EXPECT_TRUE(g->Style(3)->Bold);
    EXPECT_FALSE(g->Style(0)->Bold);

    // The full cover is saved, as a bitmap, only from its own row; a name without extension gets ".bmp".
    QTemporaryDir dir;
    // Row 1 holds the picture's type, not the picture. The save must be refused there and must
    // leave no file, which is checked after the good save.
    window.Grid()->setCurrentCell(1, 0);
    EXPECT_FALSE(window.SaveCover(dir.filePath("wrong")));
    window.Grid()->setCurrentCell(2, 1);
    ASSERT_TRUE(window.SaveCover(dir.filePath("cover")));
    EXPECT_EQ(QImage(dir.filePath("cover.bmp")).size(), QSize(600, 300));
    EXPECT_FALSE(QFile::exists(dir.filePath("wrong.bmp")));

    // Three lines give two rows: a cover of an unsupported type loses its data row and leaves a
    // log line, while the title after it is still shown.
    window.ProcessInfo(
        "Info.Cover.Mime: image/gif\r\nInfo.Cover.Data: R0lGODlhAQABAAAAACw=\r\nInfo.Title: x\r\n");
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(host.Lines.contains("ProcessInfo: UNSUPPORTED cover: image/gif"));
    // Data that cannot be read as a picture, here without a type line before it, is dropped the
    // same way, leaving the title as the single row.
    window.ProcessInfo("Info.Cover.Data: bm90IGEgcGljdHVyZQ==\r\nInfo.Title: x\r\n");
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(host.Lines.contains("ProcessInfo: failed with cover!"));

    // A value that only looks like a cover or a section head is an ordinary row.
    window.ProcessInfo("Info.Title: Info.Cover.Data: abc\r\nInfo.Artist: Info.Stream\r\n");
    // The line is split at its first separator, so everything after "Info.Title: " is the value,
    // further colons included.
    EXPECT_EQ(Cell(g, 0, 1), "Info.Cover.Data: abc");
    EXPECT_FALSE(g->Style(1)->Bold);
}

namespace {

// The CRC-32 that PNG puts at the end of a chunk, worked out bit by bit: it starts from all ones,
// takes the lowest bit first and is inverted at the end. A wrong sum would get the picture
// rejected for damage, not for its size.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // Without the cast a signed char above 0x7F would be extended with ones and disturb the
        // upper 24 bits.
        crc ^= quint8(ch);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out was set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: length, four-letter type, data, checksum. The type must have at least four
// characters, as exactly four are read.
QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray b;
    // PNG numbers go high byte first: a length of 13 is written as 00 00 00 0D.
    for (int k = 3; k >= 0; --k)
        b.append(char((data.size() >> (8 * k)) & 0xFF));
    // The checksum covers the type and the data but not the length, so the two are joined before
    // it is taken.
    const QByteArray body = QByteArray(type, 4) + data;
    const quint32 crc = Crc32(body);
    b += body;
    for (int k = 3; k >= 0; --k)
        b.append(char((crc >> (8 * k)) & 0xFF));
    return b;
}

// A PNG that says it is 20,000 x 20,000 pixels: decoding it whole would take 1.6 GB.
QString HugePngBase64() {
    QByteArray ihdr;
    // Width, then height, four bytes each with the high byte first: 20000 is 0x4E20 and becomes 00
    // 00 4E 20.
    for (quint32 v : {20000u, 20000u})
        for (int k = 3; k >= 0; --k)
            ihdr.append(char((v >> (8 * k)) & 0xFF));
    // The length is given because the literal contains zero bytes; without it the array would end
    // at the first of them. With the eight bytes above, this makes the 13 that the header chunk
    // must have.
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);
    // Only four of the 20,000 rows are present, each one filter byte and 20000 * 3 = 60000 bytes
    // of pixels, so the test data stays small. qCompress puts four bytes of its own ahead of the
    // zlib stream, and PNG wants the bare stream, hence mid(4).
    const QByteArray rows = qCompress(QByteArray(4 * (1 + 60000), '\0')).mid(4);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
                           PngChunk("IDAT", rows) + PngChunk("IEND", {});
    return QString::fromLatin1(png.toBase64());
}

}  // namespace

// Two outcomes are accepted: the cover is refused with a log line, or it is decoded at a reduced
// size. Either way the row after it must be there.
TEST(InfoWindow, AHugeCoverNeverTakesTheMemoryOfItsSize) {
    TFakeInfoHost host;
    TfrInfo window(host);
    window.ProcessInfo("Info.Cover.Mime: image/png\r\nInfo.Cover.Data: " + HugePngBase64() +
                       "\r\nInfo.Title: still shown\r\n");
    const TQVFileInfoGrid* g = window.Grid();
    // Looks at the last row, not at a fixed index, since the cover's own row may or may not exist.
    EXPECT_EQ(Cell(g, g->rowCount() - 1, 1), "still shown");
    EXPECT_TRUE(host.Lines.contains("ProcessInfo: failed with cover!") || !window.Cover().isNull())
        << host.Lines.join("|").toStdString();
    // A refused cover is a null picture with a width and height of 0, so these limits hold for
    // both outcomes.
    EXPECT_LE(window.Cover().width(), 4096);
    EXPECT_LE(window.Cover().height(), 4096);
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->Style(r) && g->Style(r)->bImage) {
            EXPECT_LE(g->Style(r)->bmpImage.width(), 300);
        }
    }
}

TEST(InfoWindow, StartRowCopiesAndMarks) {
    TFakeInfoHost host;
    TfrInfo window(host);
    const TQVFileInfoGrid* g = window.Grid();
    window.ProcessInfo(Rows(20));
    // Twenty ordinary rows start at row 15, while the ten loaded next start at 0, so the start row
    // is chosen anew for each text.
    EXPECT_EQ(g->currentRow(), 15);
    window.ProcessInfo(Rows(10));
    EXPECT_EQ(g->currentRow(), 0);
    // Rows(20) fills indexes 0 to 19, so the codec line is row 20, and it is preferred to the 15
    // that the same twenty rows gave alone.
    window.ProcessInfo(Rows(20) + "Info.Codec: AVC\r\n");
    EXPECT_EQ(g->currentRow(), 20);

    window.ProcessInfo("Info.Location: /m/a.mkv\r\n\r\nInfo.Title: T\r\n");
    // The empty line is kept as a row of its own and is copied as a single space.
    EXPECT_EQ(window.AllText(), "Info.Location: /m/a.mkv\r\n \r\nInfo.Title: T\r\n");

    window.ProcessInfo(Rows(6));
    // The clicks below need a laid out grid, as their positions come from the rectangles of its
    // cells; the short wait lets the pending events run.
    window.show();
    QTest::qWait(10);
    TQVFileInfoGrid* grid = window.Grid();
    // Clicks the middle of the value cell. visualRect answers in the viewport's coordinates, so
    // the viewport must get the event and not the grid.
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods,
                          grid->visualRect(grid->model()->index(row, 1)).center());
    };
    click(2, Qt::NoModifier);
    click(5, Qt::ControlModifier);
    // ClearAndSelect leaves row 4 as Qt's whole selection. Rows 2 and 5 are still expected in the
    // copy, so the rows marked by clicks have to outlive a change of the current cell.
    grid->setCurrentCell(4, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The copy follows the order of the rows, not of the clicks, and holds values without their
    // labels.
    EXPECT_EQ(grid->SelectedText(), "row 2\r\nrow 4\r\nrow 5\r\n");
    grid->clearSelection();
    // The range is top, left, bottom, right: rows 3 and 4 over both columns. With the label column
    // selected the copy contains labels too, and the rows marked before clearSelection no longer
    // take part.
    grid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 4, 1), true);
    EXPECT_EQ(grid->SelectedText(), "Info.Location: row 3\r\nInfo.Location: row 4\r\n");
    window.close();
    EXPECT_EQ(host.Kept.width(), window.width());
}

namespace {

// The fake renderer, except for media information, which the real module reads.
class RealMediaInfoRenderer {
public:
    // RTLD_NOW resolves the module's symbols at once, so an unmet dependency shows here as a null
    // Module, which the tests assert against before going on.
    RealMediaInfoRenderer() { Module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL); }
    // Names containing "ExtMediaInfo" are looked up in the real module, all others in the fake.
    // The returned function captures this object, so it must outlive the main window that uses it.
    TSymbolResolver Resolver() {
        TSymbolResolver fake = Fake.Resolver();
        return [this, fake](const char* name) -> void* {
            if (Module && QByteArray(name).contains("ExtMediaInfo"))
                return dlsym(Module, name);
            return fake(name);
        };
    }
    FakeRenderer Fake;
    void* Module = nullptr;
};

}  // namespace

// Follows one request from the command to the result: FileInfo opens the window at once with the
// path, the worker reads the tags, and the answer lands both in the window and in the playlist
// entry.
TEST(InfoWindow, MainWindowOpensItAndFillsItFromAWorker) {
    FakeScreenSaver saver;
    ScreenSaverService::Override(&saver);
    QTemporaryDir dir;
    RealMediaInfoRenderer renderer;
    ASSERT_TRUE(renderer.Module);
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    // Held by pointer so that it can be destroyed before the host, which is declared later and
    // would otherwise go first.
    auto form = std::make_unique<TfrMain>(renderer.Resolver());
    form->CreateMainWindow();
    TCorePlayListHost host(prefs, form->Roles(), nullptr, dir.path() + "/",
                           [](const QString& key) { return key; });
    form->PlayList().SetHost(&host);
    qv::UpdateSettings(form->st, prefs, qv::TSnapshotContext());
    form->PlayList().ApplySettings(qv::PlayListSettingsOf(form->st));
    const QString path = dir.filePath("tagged.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The tag contains markup to show that it reaches the grid and the entry as plain text,
    // unchanged.
    f.write(TaggedWav({{"IART", "<b>Band</b>"}}));
    // QFile buffers its writes; closing puts the whole file on disk before the list and the worker
    // open it.
    f.close();
    form->List().PlAddList({path});

    form->Roles().Tools.FileInfo(5);  // clamped into the list
    TfrInfo* window = form->Tools().MediaInfo().Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // Checked without waiting: the path must be there before the worker has answered.
    EXPECT_EQ(Cell(window->Grid(), 0, 1), path);
    ASSERT_TRUE(WaitUntil([&] { return window->AllText().contains("Info.Artist: <b>Band</b>"); }, kHangMs));
    EXPECT_TRUE(window->AllText().contains("Info.Stream: Info.TypeAudio #1"));
    const TPlayEntry* e = form->PlayList().GetEntryByIndex(0);
    EXPECT_TRUE(e->InfoAlreadyFilled);
    EXPECT_EQ(e->Artist, "<b>Band</b>");
    EXPECT_EQ(e->Duration, 500);

    // The playlist lets go of the host first, then the window goes, and the screen saver override
    // is lifted when nothing uses it any more.
    form->PlayList().SetHost(nullptr);
    form.reset();
    ScreenSaverService::Override(nullptr);
}

namespace {

// Runs `inside` once the modal window the command opens is up, then lets the command return.
void WhenModal(const std::function<void(QWidget*)>& inside) {
    // The timer fires inside the event loop that the modal window runs, so it must be set before
    // the command is called. The callback is copied, because this function returns long before
    // that.
    QTimer::singleShot(0, [inside] {
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() != nullptr; }, kHangMs));
        // The callback has to close the window, or the command under test never returns.
        inside(QApplication::activeModalWidget());
    });
}

}  // namespace

TEST(HistoryAndReportCommands, RunThroughTheMainWindow) {
    FakeScreenSaver saver;
    ScreenSaverService::Override(&saver);
    QTemporaryDir dir;
    FakeRenderer fake;
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    auto form = std::make_unique<TfrMain>(fake.Resolver());
    form->CreateMainWindow();
    TCorePlayListHost host(prefs, form->Roles(), nullptr, dir.path() + "/",
                           [](const QString& key) { return key; });
    form->PlayList().SetHost(&host);
    qv::UpdateSettings(form->st, prefs, qv::TSnapshotContext());
    form->PlayList().ApplySettings(qv::PlayListSettingsOf(form->st));
    // The angle brackets in the name are there for the report, which must escape them.
    const QString media = dir.filePath("film <1>.mkv");
    QFile f(media);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QFile ini(dir.filePath("History.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The section is named H1, the same as PredHash below, so the 40 seconds go to this record and
    // the window still shows one row.
    ini.write(
        ("[H1]\r\nfpatch=" + media + "\r\nEndPlay=01.06.2026 10:00:00\r\nCount=1\r\nRazdel=1\r\n").toUtf8());
    ini.close();
    // 40 seconds of the file have played since the last save: the open records them first, while the
    // history files are held elsewhere, and the window's rows show them.
    THistoryCount& count = form->History();
    count.Settings.HistoryPath = dir.path() + "/";
    count.Settings.EnableHistory = true;
    count.HistCountPlay = true;
    count.PredFN = media;
    count.PredHash = "H1";
    count.kolvosek = 40;

    // Values that no good run produces, so a callback that stops early fails the checks after the
    // command.
    int rows = -1;
    qint64 watched = -1;
    bool heldWhenOpened = false;
    THeldHistoryFiles held;
    WhenModal([&](QWidget* w) {
        // Read before the release, or it would be false however the window behaved.
        heldWhenOpened = held.Held();
        held.Release();
        auto* history = qobject_cast<TfrmHistory*>(w);
        ASSERT_TRUE(history);
        ASSERT_TRUE(WaitForHistoryRows(*history));
        rows = history->Model().rowCount();
        watched = rows == 1 ? history->Model().Rows()[0].ProsmSeconds : -1;
        // Ends the modal loop, and with it the command.
        history->reject();
    });
    EXPECT_TRUE(form->ExecuteOther(QVC_APPLICATION_HISTORY));
    // Frees the files also when the callback did not get as far as its own release.
    held.Release();
    EXPECT_TRUE(heldWhenOpened) << "the window waited for the files to record the play";
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(watched, 40);

    form->List().PlAddList({media});
    const QString report = dir.filePath("report.html");
    QString opened;
    // Replaced so that the test learns the report's path instead of opening a document on the
    // desktop.
    form->Tools().MediaInfo().OpenDocument = [&](const QString& file) { opened = file; };
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->selectFile(report);
        // QFileDialog makes accept protected while QDialog has it public; through the base pointer
        // the virtual call still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(form->ExecuteOther(QVC_PLAYLIST_REPORT));
    EXPECT_EQ(opened, report);
    QFile written(report);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<TD>film &lt;1&gt;.mkv</TD>"));

    form->PlayList().SetHost(nullptr);
    form.reset();
    ScreenSaverService::Override(nullptr);
}

TEST(InfoWindow, AnOpenReadsTheTagsWhenCaptionsComeFromThemAndTheWindowFollows) {
    FakeScreenSaver saver;
    ScreenSaverService::Override(&saver);
    QTemporaryDir dir;
    RealMediaInfoRenderer renderer;
    ASSERT_TRUE(renderer.Module);
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    auto form = std::make_unique<TfrMain>(renderer.Resolver());
    form->CreateMainWindow();
    TCorePlayListHost host(prefs, form->Roles(), nullptr, dir.path() + "/",
                           [](const QString& key) { return key; });
    form->PlayList().SetHost(&host);
    // The window goes before the host it uses, also when a check returns early.
    const auto teardown = qScopeGuard([&] {
        form->PlayList().SetHost(nullptr);
        form.reset();
        ScreenSaverService::Override(nullptr);
    });
    qv::UpdateSettings(form->st, prefs, qv::TSnapshotContext());
    form->PlayList().ApplySettings(qv::PlayListSettingsOf(form->st));
    // Set after UpdateSettings, which fills the same snapshot from the preferences.
    form->st.stCaptionFromTags = true;
    form->st.stTagsUseMediaInfo = true;
    QStringList paths;
    for (const char* artist : {"First", "Second"}) {
        const QString path = dir.filePath(QString(artist) + ".wav");
        // Declared inside the loop, so each file is closed and written out at the end of its turn,
        // before the list is filled.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TaggedWav({{"IART", artist}}));
        paths << path;
    }
    form->List().PlAddList(paths);
    form->List().PlPlayEntry(0);
    ASSERT_EQ(WaitForValue([&] { return form->Playback().LoadedFileName(); }, paths[0], kHangMs), paths[0]);
    // No information window has been asked for yet, so the artist can only come from opening the
    // file.
    ASSERT_EQ(
        WaitForValue([&] { return form->PlayList().GetEntryByIndex(0)->Artist; }, QString("First"), kHangMs),
        QString("First"));

    form->Roles().Tools.FileInfo(0);
    TfrInfo* window = form->Tools().MediaInfo().Window();
    ASSERT_TRUE(WaitUntil([&] { return window->AllText().contains("Info.Artist: First"); }, kHangMs));
    // FileInfo is not called again: the open window has to move to the second file by itself.
    form->List().PlPlayEntry(1);
    ASSERT_EQ(WaitForValue([&] { return form->Playback().LoadedFileName(); }, paths[1], kHangMs), paths[1]);
    ASSERT_TRUE(WaitUntil([&] { return window->AllText().contains("Info.Artist: Second"); }, kHangMs));
    EXPECT_EQ(window->WorkPath, paths[1]);
}

namespace {

// A right click on `row` of the grid, as the user makes it: the press notes the row, the release opens
// the copy menu.
QMenu* RightClickRow(TfrInfo& window, int row) {
    // The viewport receives the mouse events, and the cell's rectangle is given in its
    // coordinates. The result is null when the window has no menu of that name, so callers check
    // it first.
    QWidget* viewport = window.Grid()->viewport();
    const QPoint at = window.Grid()->visualRect(window.Grid()->model()->index(row, 1)).center();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    return window.findChild<QMenu*>("pmInfoFillNew");
}

}  // namespace

// The copy menu: its three codes, the cover entry enabled only from the cover's row, and its copies.
TEST(InfoWindow, CopyMenuFollowsTheRowClicked) {
    TFakeInfoHost host;
    TfrInfo window(host);
    // Large enough for all four rows, with the 30 pixel cover among them, to lie inside the
    // viewport where they can be clicked.
    window.resize(600, 500);
    window.show();
    window.ProcessInfo("Info.Location: /m/a.mp3\r\nInfo.Cover.Mime: image/PNG\r\nInfo.Cover.Data: " +
                       PngBase64(60, 30) + "\r\nInfo.Title: Song\r\n");
    QMenu* menu = RightClickRow(window, 0);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // Must stop the test on a mismatch, since the entries are used by index from here on.
    ASSERT_EQ(actions.size(), 3);
    QList<int> codes;
    for (QAction* action : actions)
        codes << action->data().toInt();
    EXPECT_EQ(codes, QList<int>({3200, 3201, 3202}));
    EXPECT_EQ(actions[0]->text(), "Forms.Info.CopySel (Ctrl+C)");
    EXPECT_FALSE(actions[2]->isEnabled()) << "a text row";
    // An open popup menu takes the mouse, so it is closed before the next right click.
    menu->hide();

    menu = RightClickRow(window, 2);
    EXPECT_TRUE(menu->actions()[2]->isEnabled()) << "the cover's row";
    menu->hide();
    menu = RightClickRow(window, 3);
    EXPECT_FALSE(menu->actions()[2]->isEnabled()) << "back on a text row";
    menu->hide();

    // Emptied first, so that the text compared below cannot be left from an earlier copy.
    QApplication::clipboard()->clear();
    menu->actions()[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), window.AllText());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Song"));
}
