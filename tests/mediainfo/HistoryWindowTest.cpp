// The history window over a fake host: its table, sort by header, filters, notes, record commands, the
// detail window and the settings dialog.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/DialogRows.h"
#include "playlist/RenameFile.h"

#include "kit/WaitUntil.h"
#include "mediainfo/History.h"
#include "mediainfo/HistoryDet.h"
#include "mediainfo/HistorySettings.h"
#include "mediainfo/IniFile.h"
#include "tests/mediainfo/FakeHistoryHost.h"
#include "tests/mediainfo/HeldHistoryFiles.h"

using namespace qv;

namespace {

// Runs a real window over a fake host and files in a temporary folder. SetUp writes the files,
// opens the window and waits for its rows. The tests then act through Select() and the window's
// commands, read the table with Order() and the files with Ini(). The members are destroyed in
// reverse order, so the window goes before the host it refers to, and the folder goes last.
class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing slash is needed, as file names are appended to this path directly.
        host.Path = dir.path() + "/";
        media = dir.path() + "/media/";
        QDir().mkpath(media);
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) {
            QFile f(media + name);
            f.open(QIODevice::WriteOnly);
            f.write("x");
        }
        // The three records sort differently by date (B, C, A), by size (A, C, B) and by name (A,
        // B, C), so an order tells which column was used. The watched shares are 10 %, 50 % and 10
        // %. C lies in a folder that does not exist and has no PlayPos.
        Write("History.ini",
              "[A]\r\nfpatch=" + media +
                  "a.mkv\r\nEndPlay=03.06.2026 10:00:00\r\nprosm=60\r\nDur=600000\r\n"
                  "Count=3\r\nRazdel=1\r\nSize=10\r\nPlayPos=598000\r\n\r\n"
                  "[B]\r\nfpatch=" +
                  media +
                  "b.mkv\r\nEndPlay=01.06.2026 10:00:00\r\nprosm=30\r\nDur=60000\r\n"
                  "Count=1\r\nRazdel=2\r\nSize=30\r\nPlayPos=20000\r\n\r\n"
                  "[C]\r\nfpatch=/gone/c.mkv\r\nEndPlay=02.06.2026 10:00:00\r\nprosm=10\r\nDur=100000\r\n"
                  "Count=1\r\nRazdel=1\r\nSize=20\r\n\r\n");
        // A has three plays, of which the third has no position, and C has a date that does not
        // read.
        Write("HistoryDet.ini",
              "[A]\r\nEndPlay1=01.06.2026 10:00:00\r\nprosm1=20\r\nPlayPos1=10000\r\nEndPlay2=02.06.2026 "
              "11:00:00\r\nprosm2=20\r\nPlayPos2=598000\r\nEndPlay3=03.06.2026 10:00:00\r\nprosm3=20\r\n\r\n"
              "[B]\r\nEndPlay1=01.06.2026 10:00:00\r\nprosm1=30\r\n\r\n[C]\r\nEndPlay1=x\r\n");
        window = std::make_unique<TfrmHistory>(host);
        window->Activate();
        // The rows are read in the background, so a test that began without this wait could find
        // an empty table.
        ASSERT_TRUE(WaitForHistoryRows(*window));
    }
    void Write(const QString& name, const QString& text) {
        QFile f(host.Path + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The hashes of the shown rows from top to bottom, as one string. Being single letters, they
    // also give the row number: indexOf('A') is the row of A.
    QString Order() const {
        QString o;
        for (const MyR& r : window->Model().Rows())
            o += r.fHash;
        return o;
    }
    // Replaces the selection by the rows whose hashes occur in the string, so "AB" selects two
    // records. This works because the hashes are single letters. The cursor ends on the last
    // match.
    void Select(const QString& hashes) {
        window->Grid()->clearSelection();
        const auto& rows = window->Model().Rows();
        for (int r = 0; r < rows.size(); ++r) {
            if (hashes.contains(rows[r].fHash)) {
                window->Grid()->selectionModel()->select(
                    window->Model().index(r, hcName),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
                // NoUpdate moves the cursor without touching the selection; a plain
                // setCurrentIndex could drop the rows selected before.
                window->Grid()->selectionModel()->setCurrentIndex(window->Model().index(r, hcName),
                                                                  QItemSelectionModel::NoUpdate);
            }
        }
    }
    // A value of the files once every edit given has been written.
    QString Ini(const QString& section, const QString& key, const QString& file = "History.ini") const {
        // The window writes its edits on another thread, so reading the file at once could still
        // show the old value.
        WaitForHistoryFiles();
        TMemIniFile ini;
        ini.LoadFromFile(host.Path + file);
        // The default marks a missing key or section, which a test must be able to tell from an
        // empty value.
        return ini.ReadString(section, key, "<none>");
    }

    QTemporaryDir dir;
    QString media;
    TFakeHistoryHost host;
    std::unique_ptr<TfrmHistory> window;
};

}  // namespace

TEST_F(HistoryWindowTest, SortsByHeaderAndFilters) {
    EXPECT_EQ(Order(), "BCA") << "by date, the default sort";
    // Row 0 is B under the default sort: 30 s of 60000 ms is half.
    EXPECT_EQ(window->Model().data(window->Model().index(0, hcProsm), Qt::DisplayRole).toString(), "50 %");
    window->SortByColumn(hcSize);
    EXPECT_EQ(Order(), "ACB");
    window->SortByColumn(hcSize);
    EXPECT_EQ(Order(), "BCA") << "the same header again sorts the other way";
    window->SortByColumn(hcName);
    EXPECT_EQ(Order(), "ABC") << "another header starts ascending";
    window->SortByColumn(hcTime);
    EXPECT_EQ(Order(), "ABC") << "the time column does not sort";

    // The list counts from 0, so index 13 is filter 14, the one stored as Item14 below.
    window->FilterType()->setCurrentIndex(13);  // folder
    QTest::keyClicks(window->FilterEdit(), "/gone");
    // Return applies the typed text.
    QTest::keyClick(window->FilterEdit(), Qt::Key_Return);
    EXPECT_EQ(Order(), "C");
    host.SetCategoryFilter(1, -1);
    // The host's category setting changed behind the window's back, so the rows have to be
    // filtered again. C is in category 1 and was the last row left.
    window->ApplyFilter();
    EXPECT_EQ(Order(), "");
    host.SetCategoryFilter(1, 1);

    // Closing without kept filters empties their texts but keeps their switches.
    window->Filters.Enable[1] = '0';
    window->Grid()->setColumnHidden(hcName, false);
    window->reject();
    EXPECT_EQ(host.Values["History.Filters.Item14"], "");
    EXPECT_EQ(host.Values["History.FilterEnable"], "10111111111111");
    // The name column is number 3. The click on the time column after it did not sort, and it did
    // not replace the stored column either.
    EXPECT_EQ(host.Values["History.SortTyp"], "3");
}

TEST_F(HistoryWindowTest, ColumnsHideAndComeBackWithTheirWidth) {
    window->ColumnMenu()->actions()[3]->setChecked(false);  // the section title, then columns 1, 2, 3
    EXPECT_TRUE(window->Grid()->isColumnHidden(hcName));
    window->reject();
    // A hidden column is stored with -1 in place of its width, and also as a 0 in its place in the
    // string of visible columns, here the third.
    EXPECT_EQ(host.Values["History.Columns.ColFName"], "-1");
    EXPECT_EQ(host.Values["History.ColumnsVisible"].mid(2, 1), "0");
    // A second window over the same host starts from the values the first one stored on closing.
    TfrmHistory again(host);
    again.Activate();
    EXPECT_TRUE(again.Grid()->isColumnHidden(hcName));
    again.ColumnMenu()->actions()[3]->setChecked(true);
    // The stored width is -1, which would be no use for a visible column, so showing it again has
    // to supply a real width.
    EXPECT_EQ(again.Grid()->columnWidth(hcName), 500);
}

TEST_F(HistoryWindowTest, NotesCategoriesAndDeletionReachTheFiles) {
    // The row depends on the current sort, so it is looked up by hash.
    const int rowA = int(Order().indexOf('A'));
    // The angle brackets must reach the file as plain characters.
    ASSERT_TRUE(window->Model().setData(window->Model().index(rowA, hcPrim), "seen <twice>", Qt::EditRole));
    EXPECT_EQ(Ini("A", "prim"), "seen <twice>");

    Select("AB");
    window->MoveToCategory(3);
    // The command changes the files first and the rows follow from a new read, so the table is
    // checked after this wait.
    ASSERT_TRUE(WaitForHistoryRows(*window));
    EXPECT_EQ(Ini("A", "Razdel"), "3");
    EXPECT_EQ(Ini("B", "Razdel"), "3");
    EXPECT_EQ(Ini("C", "Razdel"), "1");
    EXPECT_EQ(window->Model().Rows()[Order().indexOf('A')].fRazdel, "Music");

    Select("C");
    // F8 deletes the selected records, each from both files: its summary and its list of plays.
    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_TRUE(WaitForHistoryRows(*window));
    EXPECT_EQ(Order().size(), 2);
    EXPECT_EQ(Ini("C", "fpatch"), "<none>");
    EXPECT_EQ(Ini("C", "EndPlay1", "HistoryDet.ini"), "<none>");

    // D is new and A is on record already with a Count of 3. Asking twice must neither add D again
    // nor raise its Count.
    host.Selected = {{"D", media + "d.mkv", 5, 1000}, {"A", media + "a.mkv", 1, 1}};
    window->N_In_PL();
    window->N_In_PL();
    ASSERT_TRUE(WaitForHistoryRows(*window));
    EXPECT_EQ(Ini("D", "Count"), "1");
    EXPECT_EQ(Ini("D", "Razdel"), "2");
    EXPECT_EQ(Ini("A", "Count"), "3") << "a record already there is left as it is";
    // A, B and D, since C was deleted above.
    EXPECT_EQ(Order().size(), 3);
}

// The record commands edit the files on their own thread: files held elsewhere never hold the window,
// and the edits reach the files and the rows in the order they were given.
TEST_F(HistoryWindowTest, RecordCommandsDoNotWaitForHeldFiles) {
    {
        // The files stay held until the end of this block, and all commands are given before that.
        const THeldHistoryFiles held;
        // The row number stays good through the whole block, because no new read can finish while
        // the files are held.
        const int rowA = int(Order().indexOf('A'));
        window->Model().setData(window->Model().index(rowA, hcPrim), "later", Qt::EditRole);
        Select("AB");
        window->MoveToCategory(4);
        // The selection changes while the move of A and B is still waiting. That move must keep
        // the records it was given and not take up C.
        Select("C");
        QTest::keyClick(window.get(), Qt::Key_F8);
        host.Selected = {{"D", media + "d.mkv", 5, 1000}};
        window->N_In_PL();
        // Still held after five edits: none of the commands ended the hold by waiting for it to be
        // over.
        EXPECT_TRUE(held.Held()) << "a record command waited for the files";
        EXPECT_EQ(window->Model().Rows()[rowA].fprim, "later") << "the note shows at once";
    }
    // Several reads may have been asked for by now; the rows count as ready after the last one.
    ASSERT_TRUE(WaitForHistoryRows(*window));
    EXPECT_EQ(Ini("A", "prim"), "later");
    EXPECT_EQ(Ini("B", "Razdel"), "4");
    EXPECT_EQ(Ini("C", "fpatch"), "<none>");
    EXPECT_EQ(Ini("D", "Count"), "1");
    EXPECT_EQ(Order().size(), 3) << "A, B and D: the last read came after every edit";
    EXPECT_FALSE(Order().contains('C'));
}

TEST_F(HistoryWindowTest, PlaysSeeksAndShowsRecords) {
    window->SortByColumn(hcName);  // A, B, C
    Select("A");
    // The length decides where the seek starts: A's position of 598000 is 2000 ms before the end
    // of 600000, within the last five seconds, so 5000 is taken off and 593000 is left.
    host.Dur = 600000;
    window->NSeek();
    EXPECT_EQ(host.Played, QStringList{media + "a.mkv"});
    EXPECT_EQ(host.Starts, QList<qint64>{593000})
        << "a position in the last five seconds starts five earlier";
    EXPECT_TRUE(host.Seeks.isEmpty()) << "the place goes with the open, never sought after asking for it";
    window->NSeek();  // the file is loaded: it is sought
    EXPECT_EQ(host.Played.size(), 1);
    EXPECT_EQ(host.Seeks, QList<qint64>{593000});
    host.Seeks.clear();
    // C's file does not exist, so both the play and the folder command must do nothing.
    Select("C");
    window->NPlayFile();
    window->NShowWinPatch();
    EXPECT_EQ(host.Played.size(), 1) << "a missing file is not played";
    EXPECT_TRUE(host.Shown.isEmpty());
    Select("B");
    window->NShowWinPatch();
    EXPECT_EQ(host.Shown, QStringList{media + "b.mkv"});
    // Shown in the folder view while it is on, else in the file manager.
    window->NSelectPatchAdvDir();
    EXPECT_EQ(host.Shown, (QStringList{media + "b.mkv", media + "b.mkv"}));
    host.AdvDir = true;
    window->NSelectPatchAdvDir();
    Select("C");  // its folder is gone: nothing is shown
    window->NSelectPatchAdvDir();
    EXPECT_EQ(host.InPanel, QStringList{media + "b.mkv"});
    host.AdvDir = false;
    Select("B");
    window->N_ToPL();
    EXPECT_EQ(host.Added, QStringList{media + "b.mkv"});

    // The detail window lists every play; a double click seeks when the loaded file has the name.
    Select("A");
    window->NDetHistory();
    TfrmHistoryDet* det = window->DetailWindow();
    ASSERT_TRUE(det);
    // The detail window also reads its file in the background.
    ASSERT_TRUE(WaitForPlays(*det));
    ASSERT_EQ(det->Grid()->rowCount(), 3);
    // Column 2 is the watched time of a play, 20 s, and column 3 its position: 598000 ms is
    // 00:09:58.
    EXPECT_EQ(det->Grid()->item(0, 2)->text(), "00:00:20");
    EXPECT_EQ(det->Grid()->item(1, 3)->text(), "00:09:58");
    host.Seeks.clear();
    // Folder and letter case both differ from the record's path; the name alone decides whether
    // the loaded file fits.
    host.Loaded = "/elsewhere/A.MKV";
    // Plays are counted from 1 here, so this is the first one, with its position of 10000.
    det->SeekToPlay(1);
    det->SeekToPlay(3);  // no position stored
    host.Loaded = "/elsewhere/other.mkv";
    det->SeekToPlay(1);
    // A single seek: play 3 has no position, and the last call met a file with another name.
    EXPECT_EQ(host.Seeks, QList<qint64>{10000});
    det->close();
}

TEST_F(HistoryWindowTest, DetailWindowOpensWhileTheFilesAreHeld) {
    window->SortByColumn(hcName);  // A, B, C
    // Mouse events are sent to places inside the table, so the window has to be shown and laid out
    // first.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The middle of the record's count cell in viewport coordinates. The cell is scrolled into
    // view before its place is asked for, since a place worked out earlier would be wrong after
    // scrolling. A hash that is not found gives an empty point.
    const auto countCell = [this](const QString& hash) {
        const auto& rows = window->Model().Rows();
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].fHash == hash) {
                const QModelIndex cell = window->Model().index(r, hcCount);
                window->Grid()->scrollTo(cell);
                return window->Grid()->visualRect(cell).center();
            }
        return QPoint();
    };
    {
        const THeldHistoryFiles held;
        // The count column is double-clicked because that is where the detail window opens from.
        const QPoint at = countCell("B");
        QTest::mouseClick(window->Grid()->viewport(), Qt::LeftButton, {}, at);  // as a double click begins
        QTest::mouseDClick(window->Grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->Grid()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(held.Held()) << "the detail window waited for the files";
        ASSERT_TRUE(window->DetailWindow());
        EXPECT_TRUE(window->DetailWindow()->isVisible());
        EXPECT_EQ(window->DetailWindow()->Grid()->rowCount(), 0) << "no plays before the files are read";
        // Another record asked for while the first is still read: only its plays are shown.
        Select("A");
        // B's plays are still waiting to be read when A is asked for. A late answer for B must not
        // be shown or added.
        window->NDetHistory();
        EXPECT_TRUE(held.Held());
    }
    TfrmHistoryDet* det = window->DetailWindow();
    ASSERT_TRUE(WaitForPlays(*det));
    // Three plays belong to A; B's single play would make it one or four.
    ASSERT_EQ(det->Grid()->rowCount(), 3);
    EXPECT_EQ(det->Grid()->item(1, 3)->text(), "00:09:58");
    host.Loaded = media + "a.mkv";
    host.Dur = 600000;
    // Row 1 is the second play, at 598000, so the rule of the last five seconds applies here as it
    // does in the main window.
    const QPoint second = det->Grid()->visualItemRect(det->Grid()->item(1, 0)).center();
    QTest::mouseClick(det->Grid()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(det->Grid()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(det->Grid()->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(host.Seeks, QList<qint64>{593000}) << "the second play's position, five seconds before the end";
    det->close();
}

TEST(HistorySettings, StoresOnCloseAndAtOnce) {
    TFakeHistoryHost host;
    // 5 is below the least time the box takes, so the dialog shows 10 and stores that on closing.
    host.Values["History.PlayTimeHistory"] = "5";
    TfrmHistorySettings dialog(host);
    EXPECT_EQ(dialog.edtPlayTimeHistory->value(), 10) << "below the least time";
    // The boxes count from 0 and the stored keys from 1: cbR[1] belongs to Filter2.
    dialog.cbR[1]->setChecked(false);
    EXPECT_EQ(host.Values["History.Razdel.Filter2"], "-1") << "stored at once";
    dialog.edtDefault[0]->setCurrentIndex(2);
    // The third category's name is an item in each of the default lists. Editing it must change
    // that item in place; refilling a list would lose the choice made just above.
    dialog.edtRazdelText[2]->setText("Films");
    for (QComboBox* list : dialog.edtDefault)
        EXPECT_EQ(list->itemText(2), "Films");
    EXPECT_EQ(dialog.edtDefault[0]->currentIndex(), 2);
    EXPECT_FALSE(host.Values.contains("History.Razdel.Text_h3")) << "names wait for Close";
    // Deliberately malformed: it is repaired before it is stored and comes out as 10:30.
    dialog.edtMaxShortTime->setText("1x-30");
    dialog.btnCloseClick();
    EXPECT_EQ(host.Names[2], "Films");
    EXPECT_EQ(host.Values["History.Razdel.Text_h3"], "RmlsbXM=");
    EXPECT_EQ(host.Values["History.Razdel.MaxShortTime"], "10:30");
    EXPECT_EQ(host.Values["History.Razdel.DefaultInPLComent"], "2");
    EXPECT_EQ(host.Values["History.PlayTimeHistory"], "10");
    // Two digits on both sides of the colon are kept. "5:30" and an empty text give the default of
    // 30:00, so a missing digit is not filled in with a leading zero.
    for (const auto& [text, fixed] :
         QList<std::pair<QString, QString>>{{"5:30", "30:00"}, {"12:34", "12:34"}, {"", "30:00"}})
        EXPECT_EQ(TfrmHistorySettings::FixShortTime(text), fixed);
}

TEST_F(HistoryWindowTest, FilterSwitchesAndRenaming) {
    // Counts how often the model is rebuilt, which shows whether a switch caused work it did not
    // need to.
    QSignalSpy resets(&window->Model(), &QAbstractItemModel::modelReset);
    window->SetFilterEnabled(1, false);  // no text: nothing to rebuild
    EXPECT_EQ(resets.count(), 0);
    // The text is set directly and nothing is applied yet; the rebuild comes from the switch on
    // the next line.
    window->Filters.Text[0] = "a.mkv";
    window->SetFilterEnabled(1, true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Order(), "A");
    // One switch for each filter.
    EXPECT_EQ(window->FilterSwitchMenu()->actions().size(), kHistoryFilters);
    window->SetFilterEnabled(1, false);
    EXPECT_EQ(Order().size(), 3);

    window->SortByColumn(hcName);
    Select("A");
    // The fake host says no to questions from here on.
    host.Answer = false;
    window->NRename("b.mkv");  // taken
    EXPECT_TRUE(QFile::exists(media + "a.mkv"));
    // Only the last part of the given name is used, so the file cannot leave its folder through
    // "..".
    window->NRename("../renamed.mkv");  // stays in its folder
    EXPECT_TRUE(QFile::exists(media + "renamed.mkv"));
    EXPECT_FALSE(QFile::exists(media + "a.mkv"));
    // The record has to follow the file to its new name, otherwise it would point at nothing.
    EXPECT_EQ(Ini("A", "fpatch"), media + "renamed.mkv");
}

namespace {

// Runs the action while a modal dialog of type T opens; `fill` gets the dialog and closes it.
template <typename T>
void WhileModal(const std::function<void()>& action, const std::function<void(T&)>& fill) {
    // The action does not return while its dialog is open, so the dialog can be reached only from
    // inside its event loop. A timer running in that loop looks for it. `fill` must close the
    // dialog, or the action would go on waiting.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && !seen) {
            // Set before `fill` runs: clicks and keys in there may process events, and the timer
            // could then fire again and call it a second time.
            seen = true;
            fill(*dialog);
        }
    });
    poll.start(10);
    action();
    // Without this, an action that opened no dialog would pass with none of the checks in `fill`
    // made.
    EXPECT_TRUE(seen);
}

// The style may shade a filled cell by a step or two.
bool Near(const QColor& a, const QColor& b) {
    // Each colour part may differ by up to 8. Colours compared in a test must be further apart
    // than that in at least one part.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

// A pixel near the top of the cell, half way across (the empty note column has no text there).
QColor Pixel(QTableView* grid, int row, int column) {
    // Takes the colour from what is really painted, so the cell has to lie inside the visible part
    // of the table. Cell coordinates are used directly as picture coordinates.
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return QColor(shot.pixel(cell.center().x(), cell.top() + 3));
}

}  // namespace

// The cursor's row, the selected cell and the table take the colours of the settings; with the colour
// rules off the selection is black and the cursor's row has no colour of its own.
TEST_F(HistoryWindowTest, CursorSelectionAndTableColoursArePainted) {
    // The colours are far enough apart for Near() to tell them from one another and from black.
    const QColor row(200, 40, 40), cell(40, 40, 200), ground(20, 60, 20), text(250, 240, 100);
    host.Values["History.Color.CursorColorAll"] = QString::number(ColorToRef(row));
    host.Values["History.Color.CursorColorSelect"] = QString::number(ColorToRef(cell));
    host.Values["History.Color.GridColor"] = QString::number(ColorToRef(ground));
    host.Values["History.Color.GridFontColor"] = QString::number(ColorToRef(text));
    // A narrower name column leaves room for the note column, whose pixels are read below, in a
    // window 1000 wide.
    host.Values["History.Columns.ColFName"] = "100";
    for (bool rules : {true, false}) {
        host.Values["History.EnableHistoryColor"] = rules ? "1" : "0";
        // The window is made anew for each pass, after the colour rules have been set in the host.
        TfrmHistory shown(host);
        shown.Activate();
        ASSERT_TRUE(WaitForHistoryRows(shown));
        shown.resize(1000, 300);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        QTableView* grid = shown.Grid();
        // One click makes the cell selected and its row the cursor's row, so the date cell and the
        // note cell beside it should show two different colours.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(shown.Model().index(1, hcDate)).center());
        EXPECT_EQ(shown.Model().CurrentRow(), 1);
        EXPECT_PRED2(Near, Pixel(grid, 1, hcPrim), rules ? row : ground) << "the cursor's row";
        EXPECT_PRED2(Near, Pixel(grid, 1, hcDate), rules ? cell : QColor(Qt::black)) << "the selected cell";
        EXPECT_PRED2(Near, Pixel(grid, 0, hcPrim), ground) << "another row";
        EXPECT_EQ(grid->palette().color(QPalette::Text), text);
        // Moving the cursor must repaint two rows: the one it left goes back to the table's
        // colour, and the one it reached takes the row colour.
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_PRED2(Near, Pixel(grid, 1, hcPrim), ground) << "the cursor left the row";
        EXPECT_PRED2(Near, Pixel(grid, 2, hcPrim), rules ? row : ground);
        shown.reject();
    }
}

// The window opens with the table taking the keys: an arrow moves the cursor's row and leaves the filter
// choice as it was.
TEST_F(HistoryWindowTest, TheTableTakesTheArrowKeysWhenTheWindowOpens) {
    window->show();
    // The focus widget asked for below exists only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const int filter = window->FilterType()->currentIndex();
    const int row = window->Model().CurrentRow();
    // With the cursor on the first row the Up key could not move it, and the test would prove
    // nothing.
    ASSERT_GT(row, 0);
    // The key goes to whichever widget has the focus and not straight to the table. Were the
    // filter list focused, it would take the arrow and change the filter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(window->Model().CurrentRow(), row - 1);
    EXPECT_EQ(window->FilterType()->currentIndex(), filter);
    window->reject();
}

// The swatches of the four colours store them at once (the table's two as -1 for the system's own,
// which a right click gives back), and the open history window repaints with them.
TEST_F(HistoryWindowTest, SettingsSwatchesStoreAndRepaintTheTable) {
    const QColor chosen(10, 200, 30);
    TRowAsker& asker = TRowAsker::Instance();
    // The asker is shared by the whole program, so its colour function is kept here and put back
    // after the dialog; other tests would otherwise get the fixed colour.
    const auto before = asker.Color;
    // Answers with the chosen colour at once, so no colour dialog opens over the settings.
    asker.Color = [&](QWidget*, const QColor&) { return std::optional<QColor>(chosen); };
    host.Values["History.Color.GridColor"] = "-1";
    WhileModal<TfrmHistorySettings>([&] { window->ShowSettings(); },
                                    [&](TfrmHistorySettings& d) {
                                        // The stored -1 is no colour to show, so the swatch takes
                                        // the system's own base colour.
                                        EXPECT_EQ(d.shGridColor->ColorRef(),
                                                  ColorToRef(QPalette().color(QPalette::Base)));
                                        d.shCursorColorAll->click();
                                        d.shCursorColorSelect->click();
                                        d.shGridFontColor->click();
                                        d.shGridColor->click();
                                        EXPECT_EQ(window->Grid()->palette().color(QPalette::Base), chosen)
                                            << "repainted while the dialog is open";
                                        // Emitting the signal stands in for a right click on the
                                        // swatch.
                                        emit d.shGridColor->customContextMenuRequested({});
                                        // The dialog is left by rejecting it. The colours checked
                                        // below are there all the same, since they were stored at
                                        // each click.
                                        d.reject();
                                    });
    asker.Color = before;
    const QString ref = QString::number(ColorToRef(chosen));
    EXPECT_EQ(host.Values["History.Color.CursorColorAll"], ref);
    EXPECT_EQ(host.Values["History.Color.CursorColorSelect"], ref);
    EXPECT_EQ(host.Values["History.Color.GridFontColor"], ref);
    EXPECT_EQ(host.Values["History.Color.GridColor"], "-1") << "the right click gave the system's back";
    // The model paints the rows and the palette the selection, so both have to receive the new
    // colours.
    EXPECT_EQ(window->Model().Colours.CursorColorAll, int(ColorToRef(chosen)));
    EXPECT_EQ(window->Grid()->palette().color(QPalette::Highlight), chosen);
}

// The record menu renames the file through the rename dialog, refuses a name that is taken, and offers
// the folder view only while it is shown.
TEST_F(HistoryWindowTest, RecordMenuRenamesAndOffersTheFolderViewInDirectoryMode) {
    window->SortByColumn(hcName);  // A, B, C
    Select("A");
    // Finds a menu item by its text; the fake host returns the text keys themselves, so the items
    // are called by key. The menu is asked for again on each call, so the state seen is that of
    // the moment.
    const auto action = [&](const QString& text) -> QAction* {
        for (QAction* a : window->AddMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    ASSERT_TRUE(action("History.NSelectPatchAdvDir"));
    EXPECT_FALSE(action("History.NSelectPatchAdvDir")->isEnabled());
    host.AdvDir = true;
    EXPECT_TRUE(action("History.NSelectPatchAdvDir")->isEnabled());

    QAction* rename = action("History.NRename");
    ASSERT_TRUE(rename);
    EXPECT_TRUE(rename->isEnabled());
    WhileModal<TfrmRename>([&] { rename->trigger(); },
                           [&](TfrmRename& d) {
                               // The dialog shows the full path but offers only the file's name
                               // for editing.
                               EXPECT_EQ(d.lblIn->text(), media + "a.mkv");
                               EXPECT_EQ(d.edtOut->text(), "a.mkv");
                               d.edtOut->setText("b.mkv");
                               d.btnOk->click();
                           });
    // The taken name brings one warning, and the file keeps its old name.
    EXPECT_EQ(host.Warnings, QStringList{"uRename.Error1"});
    EXPECT_TRUE(QFile::exists(media + "a.mkv"));
    WhileModal<TfrmRename>([&] { action("History.NRename")->trigger(); },
                           [&](TfrmRename& d) {
                               d.edtOut->setText("first.mkv");
                               // Return in the name field accepts the dialog just as the button
                               // does.
                               QTest::keyClick(d.edtOut, Qt::Key_Return);
                           });
    EXPECT_TRUE(QFile::exists(media + "first.mkv"));
    EXPECT_EQ(Ini("A", "fpatch"), media + "first.mkv");
    ASSERT_TRUE(WaitForHistoryRows(*window));
    EXPECT_EQ(window->Model().Rows()[Order().indexOf('A')].fName, "first.mkv");

    // With no rows there is no current record, so the menu must cope with an empty table.
    window->Model().SetRows({});
    EXPECT_FALSE(action("History.NRename")->isEnabled()) << "an empty table has nothing to rename";
}

// The files are read on a worker. "History.ini" is a pipe here whose writer comes only once the test lets
// it, after the window opened and took a filter: the window opens while the read waits, and the rows come
// when the read ends, filtered by what was typed while it ran, with the playing record current.
TEST(HistoryWindowRead, TheWindowOpensAtOnceAndItsRowsComeWhenTheFilesAreRead) {
    QTemporaryDir dir;
    TFakeHistoryHost host;
    host.Path = dir.path() + "/";
    // The number ends in 3, so the playing record is among those named "kept" and stays in the
    // table under the filter typed below.
    host.Playing = "R1203";
    host.Values["History.TypFilter"] = "0";  // the name filter
    const QByteArray pipe = QFile::encodeName(host.Path + "History.ini");
    // Opening a pipe for reading waits until a writer opens it too, which holds the read for as
    // long as the test wants.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    QByteArray ini;
    // One record in ten is "kept": 3, 13, 23 and so on, 200 of the 2000.
    for (int i = 0; i < 2000; ++i)
        ini += "[R" + QByteArray::number(i) + "]\r\nfpatch=/media/" + (i % 10 == 3 ? "kept" : "other") +
               QByteArray::number(i) + ".mkv\r\nEndPlay=01.06.2026 10:00:00\r\nCount=1\r\nRazdel=1\r\n\r\n";
    // Starts with nothing to acquire, so the writer stops at it until the test releases it.
    QSemaphore writeNow;
    // Set on the writer's thread and read on the test's, hence atomic.
    std::atomic<bool> writing{false};
    std::thread writer([&] {
        // A window that read the files on its own thread would wait for this writer: the ceiling lets it go,
        // and it then finds the writing begun.
        writeNow.tryAcquire(1, kHangMs);
        writing = true;
        int fd = -1;  // opening without a reader fails at once instead of waiting
        // Waits for the window's reader for about a minute, 6000 times 10 ms, and then gives up so
        // that the thread can still end.
        for (int tries = 0; fd < 0 && tries < 6000; ++tries) {
            fd = open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0)
            return;
        // The text is larger than a pipe usually holds. Back in waiting mode, a write pauses until
        // the reader has made room; without this it would fail on a full pipe and cut the text
        // short.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // A write may take just a part of the bytes, so the rest is sent from where it stopped.
        for (qsizetype done = 0; done < ini.size();) {
            const ssize_t n = write(fd, ini.constData() + done, size_t(ini.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        // Closing the last writing end is what tells the reader that the file is over.
        close(fd);
    });
    TfrmHistory window(host);
    window.Activate();
    window.show();
    // The window is open, its read is under way and the table is still empty.
    EXPECT_TRUE(window.Loading());
    EXPECT_EQ(window.Model().rowCount(), 0);
    // The filter is applied while there are no rows, so it has to be used again when they arrive.
    QTest::keyClicks(window.FilterEdit(), "kept");
    QTest::keyClick(window.FilterEdit(), Qt::Key_Return);
    EXPECT_FALSE(writing) << "the open or the filter waited for the files";
    // Lets the writer start. Up to here the read could not have finished.
    writeNow.release();

    EXPECT_TRUE(WaitForHistoryRows(window));
    // The thread uses local variables of this test by reference and must end before they go; a
    // std::thread destroyed while still joinable would also end the program.
    writer.join();
    EXPECT_EQ(window.Model().rowCount(), 200) << "the rows follow the filter typed during the read";
    // The cursor goes to the playing record within the filtered rows and does not simply stay at
    // the top.
    const MyR* current = window.Model().Row(window.Grid()->currentIndex().row());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->fHash, "R1203");
    window.reject();
}
