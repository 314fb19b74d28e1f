// The file types page over temporary XDG folders: what it shows checked, what OK writes and gives back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FakeConfigHost.h"
#include "platform/XdgAssociations.h"
#include "settings/CfgPgFileTypes.h"

namespace qv {
namespace {

// Works the file types page through its list, buttons and ApplyChanges, then checks the
// associations, desktop entry and preferences that result. SetUp replaces the page's static
// MakeWriter with one that builds an XdgAssociations over paths in Dir, so a page must be opened
// after it. Open gives a new page over the same Host and folders, which lets a second page show
// what the first one applied. Layout and Checked reduce the list to extension names for comparing.
// The icon set tests write their sets to disk before loading them or opening a page.
struct FileTypesPage : ::testing::Test {
    QTemporaryDir Dir;
    FakeConfigHost Host;
    TConfigState State;
    void SetUp() override {
        const QString d = Dir.path();
        // The path is captured by value because the function is kept in a static member and runs
        // after SetUp has returned.
        TCPFileTypes::MakeWriter = [d] { return XdgAssociations(d + "/config", d + "/data", d + "/b.ini"); };
    }
    // The static member outlives the fixture; left set, it would point later pages at a folder
    // that is gone.
    void TearDown() override { TCPFileTypes::MakeWriter = nullptr; }
    std::unique_ptr<TCPFileTypes> Open() {
        auto page = std::make_unique<TCPFileTypes>(Host, State);
        page->Create();
        return page;
    }
    // The space after the extension keeps a short name from matching a longer one: "MKV " finds
    // "MKV - Matroska video", while "MP " would not find MP3. The result is -1 when there is no
    // such row, so check it before passing it to item().
    int Row(TCPFileTypes& page, const QString& ext) {
        for (int i = 0; i < page.clbFileTypes->count(); ++i)
            if (page.clbFileTypes->item(i)->text().startsWith(ext + " "))
                return i;
        return -1;
    }
};

TEST_F(FileTypesPage, ListsKnownTypesAndWritesOnlyWhatChanged) {
    const auto rows = FileTypeRows(Host.Prefs());
    ASSERT_GT(rows.size(), 10);
    for (const TFileTypePageRow& r : rows)
        EXPECT_NE(r.Mime, "inode/directory");

    auto page = Open();
    const int mkv = Row(*page, "MKV");
    ASSERT_GE(mkv, 0);
    EXPECT_EQ(page->clbFileTypes->item(mkv)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page->clbFileTypes->item(mkv)->icon().isNull());
    page->clbFileTypes->item(mkv)->setCheckState(Qt::Checked);
    page->ApplyChanges();

    // A separate object over the same three paths shows that the association reached the disk and
    // not just the page.
    XdgAssociations check(Dir.path() + "/config", Dir.path() + "/data", Dir.path() + "/b.ini");
    EXPECT_TRUE(check.IsAssociated("video/x-matroska"));
    // An entry already installed on the machine also satisfies this, since locate searches the
    // real data folders as well.
    EXPECT_TRUE(QFile::exists(Dir.path() + "/data/applications/qorvane.desktop") ||
                !QStandardPaths::locate(QStandardPaths::GenericDataLocation, "applications/qorvane.desktop")
                     .isEmpty());

    auto again = Open();  // shows what the desktop now has
    EXPECT_EQ(again->clbFileTypes->item(mkv)->checkState(), Qt::Checked);
    again->bFilesClear->click();
    again->ApplyChanges();
    // The object made before the second page is asked again, so IsAssociated must follow changes
    // written through another instance.
    EXPECT_FALSE(check.IsAssociated("video/x-matroska"));
    EXPECT_TRUE(Host.Messages.isEmpty());
}

// The rows' extension parts (headers as "-"), in order.
QStringList Layout(TCPFileTypes& page) {
    // Headers keep their place in the result, so an index here is also the row in the list. The
    // extension is the text up to the first space.
    QStringList rows;
    for (int i = 0; i < page.clbFileTypes->count(); ++i)
        rows << (page.IsHeader(page.clbFileTypes->item(i))
                     ? QString("-")
                     : page.clbFileTypes->item(i)->text().section(' ', 0, 0));
    return rows;
}

// Headers are skipped because they carry a check state of their own. Unlike in Layout, positions
// in this result are not list rows.
QStringList Checked(TCPFileTypes& page) {
    QStringList rows;
    for (int i = 0; i < page.clbFileTypes->count(); ++i)
        if (!page.IsHeader(page.clbFileTypes->item(i)) &&
            page.clbFileTypes->item(i)->checkState() == Qt::Checked)
            rows << page.clbFileTypes->item(i)->text().section(' ', 0, 0);
    return rows;
}

TEST_F(FileTypesPage, ThreeGroupsUnderHeadersSortedWithin) {
    auto page = Open();
    const QStringList rows = Layout(*page);
    ASSERT_EQ(rows.size(), 100) << "three headers and the 97 extensions of the defaults";
    EXPECT_EQ(rows.indexOf("-"), 0);
    // Rows 1 to 10 are playlists, 11 is the second header, 12 to 58 are the 47 video types and 59
    // is the third header. That leaves rows 60 to 99, 40 types, for audio: 10 + 47 + 40 = 97.
    EXPECT_EQ(rows.indexOf("-", 1), 11) << "ten playlist rows";
    EXPECT_EQ(rows.indexOf("-", 12), 59) << "47 video rows";
    EXPECT_TRUE(page->clbFileTypes->item(0)->text().startsWith("-----"));
    // Names are compared as text, so digits come before letters and 265 before 3G2.
    EXPECT_EQ(rows.mid(12, 3), QStringList({"264", "265", "3G2"})) << "name order inside the group";
    EXPECT_LT(rows.indexOf("ASX"), rows.indexOf("CUE"));
    EXPECT_GT(rows.indexOf("MP3"), 59) << "audio after its header";
    const QListWidgetItem* mkv = page->clbFileTypes->item(rows.indexOf("MKV"));
    EXPECT_EQ(mkv->text(), "MKV - Matroska video");
    // Check states set while the list is being filled must not count as an edit by the user.
    EXPECT_FALSE(page->AssocChanged) << "loading is no change";
}

TEST_F(FileTypesPage, QuickSelectionButtons) {
    auto page = Open();
    const QStringList rows = Layout(*page);
    page->bFilesVideo->click();
    const QStringList video = Checked(*page);
    // Whether this row is enabled depends on the desktop of the machine, so the expected state is
    // taken from its flag instead of being fixed.
    const QListWidgetItem* ifo = page->clbFileTypes->item(int(rows.indexOf("IFO")));
    EXPECT_EQ(video.contains("IFO"), bool(ifo->flags() & Qt::ItemIsEnabled))
        << "the disc's playlist goes with the video where the desktop knows its type";
    EXPECT_TRUE(video.contains("MKV"));
    EXPECT_FALSE(video.contains("MP3"));
    EXPECT_FALSE(video.contains("M3U"));
    EXPECT_TRUE(page->AssocChanged);
    // Each group button replaces the selection and does not add to it: MKV, checked a moment ago,
    // must be gone.
    page->bFilesAudio->click();
    const QStringList audio = Checked(*page);
    EXPECT_TRUE(audio.contains("MP3"));
    EXPECT_FALSE(audio.contains("MKV"));
    EXPECT_FALSE(audio.contains("IFO"));
    page->bFilesAll->click();
    // Disabled rows are left out, as the button is not required to check them. The name in the
    // failure message is right because rows has one entry for each list row.
    for (int i = 0; i < page->clbFileTypes->count(); ++i) {
        const QListWidgetItem* item = page->clbFileTypes->item(i);
        if (!page->IsHeader(item) && (item->flags() & Qt::ItemIsEnabled)) {
            EXPECT_EQ(item->checkState(), Qt::Checked) << rows[i].toStdString();
        }
    }
    page->bFilesClear->click();
    EXPECT_TRUE(Checked(*page).isEmpty());
}

// A press in a header's check column switches its group; a press beside it does nothing.
TEST_F(FileTypesPage, HeaderCheckColumnSwitchesTheGroup) {
    auto page = Open();
    // The list needs a size and must be shown before row rectangles and mouse positions mean
    // anything.
    page->resize(700, 500);
    page->show();
    QListWidget* list = page->clbFileTypes;
    // The search starts at 12, just past the second header at row 11, and so finds the audio
    // header at row 59.
    const int audioHeader = int(Layout(*page).indexOf("-", 12));
    // visualItemRect gives viewport coordinates, so the row is scrolled into view first; otherwise
    // the click could land outside the viewport.
    list->scrollToItem(list->item(audioHeader));
    const QRect header = list->visualItemRect(list->item(audioHeader));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(header.right() - 10, header.center().y()));
    EXPECT_TRUE(Checked(*page).isEmpty()) << "beside the check column";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(header.left() + 8, header.center().y()));
    const QStringList audio = Checked(*page);
    EXPECT_TRUE(audio.contains("MP3"));
    EXPECT_TRUE(audio.contains("FLAC"));
    EXPECT_FALSE(audio.contains("MKV"));
    EXPECT_EQ(list->item(audioHeader)->checkState(), Qt::Checked);
    EXPECT_TRUE(page->AssocChanged);
    // The same press now works the other way, because the header was left checked by the one
    // before.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(header.left() + 8, header.center().y()));
    EXPECT_TRUE(Checked(*page).isEmpty()) << "a checked group is unchecked";
}

// Nothing the user did: OK writes nothing, also with the desktop-menu option stored on.
TEST_F(FileTypesPage, UntouchedPageWritesNothing) {
    Host.Prefs().WriteBool("FileTypes.AddToContextMenu", true);
    // No set of this name exists in the host's program folder, so the page cannot select it, yet
    // the stored name must survive OK.
    Host.Prefs().WriteString("FileTypes.IconsName", "Somebody's");
    auto page = Open();
    page->ApplyChanges();
    EXPECT_FALSE(QFile::exists(Dir.path() + "/config/mimeapps.list"));
    EXPECT_FALSE(QFile::exists(Dir.path() + "/data/applications/qorvane.desktop"));
    EXPECT_EQ(Host.Prefs().ReadString("FileTypes.IconsName"), "Somebody's");
}

TEST_F(FileTypesPage, DesktopMenuOptionAddsAndRemovesTheEntrysActions) {
    auto page = Open();
    page->cbAddToContext->setChecked(true);
    page->ApplyChanges();
    const QString entry = Dir.path() + "/data/applications/qorvane.desktop";
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The file is closed so that the same QFile can be opened again below and read the entry as
    // the second page leaves it.
    f.close();
    EXPECT_TRUE(text.contains("Actions=Play;Enqueue;"));
    EXPECT_TRUE(text.contains("Name=Play with Qorvane"));
    EXPECT_TRUE(text.contains("Name=Add to the Qorvane playlist"));
    // In a desktop entry %F stands for a list of files, so one start of the program can take a
    // whole selection.
    EXPECT_TRUE(text.contains("/ADD %F"));
    EXPECT_TRUE(Host.Prefs().ReadBool("FileTypes.AddToContextMenu"));

    auto again = Open();
    EXPECT_TRUE(again->cbAddToContext->isChecked());
    again->cbAddToContext->setChecked(false);
    again->ApplyChanges();
    // Switching the option off must keep the entry itself, since the file still has to open; only
    // its actions go.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains("Actions="));
    EXPECT_FALSE(Host.Prefs().ReadBool("FileTypes.AddToContextMenu"));
}

// A set of three icons: MKV and AVI have their own, video files the group's, sound files none.
void WriteIconSet(const QString& folder, const QString& name) {
    // The folder must end in a slash, because the file names are appended directly. The strip and
    // its description share the base name.
    QDir().mkpath(folder);
    QImage strip(3 * 32, 32, QImage::Format_ARGB32);
    // The icons get the hues 0, 100 and 200, so a single pixel tells which one was drawn.
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                strip.setPixelColor(i * 32 + x, y, QColor::fromHsv(i * 100, 255, 255));
    strip.save(folder + name + ".png");
    QFile xml(folder + name + ".xml");
    xml.open(QIODevice::WriteOnly);
    // Ids count icons in the strip from 0. Nothing here names sound files or playlists, so they
    // fall back to icon 0.
    xml.write(
        "<ICONLIB><AUTHOR name=\"Ann\" email=\"ann@example.org\" ICQ=\"\"/><ICONS>"
        "<ICON Ext=\"MKV,AVI\" id=\"1\"/><ICON type=\"Video\" id=\"2\"/><ICON Ext=\"MP4\" id=\"x\"/>"
        "</ICONS></ICONLIB>");
}

TEST(FileTypeIconSet, IndexesByExtensionThenGroup) {
    QTemporaryDir dir;
    WriteIconSet(dir.path() + "/", "Tiny");
    const TFileTypeIconSet set = TFileTypeIconSet::Load(dir.path(), "Tiny");
    ASSERT_FALSE(set.IsEmpty());
    // The extension is tried first, in either case, then the group letter, then 0. WEBM has no
    // entry of its own and gets the video group's 2; MP3 has neither and gets 0.
    const struct {
        const char* ext;
        char type;
        int index;
    } cases[] = {{"MKV", 'V', 1},  {"mkv", 'V', 1}, {"AVI", 'V', 1},
                 {"WEBM", 'V', 2}, {"MP4", 'V', 2},  // its own value is no number: the group's
                 {"MP3", 'A', 0},  {"M3U", 'P', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(set.IconIndex(c.ext, QChar(c.type)), c.index) << c.ext;
    EXPECT_EQ(set.Icon(2).pixel(5, 5), QColor::fromHsv(200, 255, 255).rgb());
    // Icon 3 would begin at x = 3 * 32 = 96, which is the width of the strip.
    EXPECT_TRUE(set.Icon(3).isNull()) << "past the end of the strip";
    // The empty ICQ attribute adds no line.
    EXPECT_EQ(set.Author(), QStringList({"Ann", "Email: ann@example.org"}));
    EXPECT_TRUE(TFileTypeIconSet::Load(dir.path(), "Gone").IsEmpty());
    // A set that could not be loaded still answers with index 0, so asking it needs no check
    // beforehand.
    EXPECT_EQ(TFileTypeIconSet::Load(dir.path(), "Gone").IconIndex("MKV", 'V'), 0);
}

TEST_F(FileTypesPage, IconSetChoiceDrawsTheRowsAndIsStored) {
    // Tiny is written first but is expected in row 1, after Other: the list goes by name and not
    // by the order of creation.
    WriteIconSet(Host.Program() + "Icons/", "Tiny");
    WriteIconSet(Host.Program() + "Icons/", "Other");
    Host.Prefs().WriteString("FileTypes.IconsName", "Removed set");
    auto page = Open();
    ASSERT_EQ(page->lbIcons->count(), 2);
    EXPECT_EQ(page->lbIcons->currentRow(), 0) << "a set no longer there: the first";
    const QListWidgetItem* mkv = page->clbFileTypes->item(int(Layout(*page).indexOf("MKV")));
    // Hue 100 is icon 1, MKV's own. Both sets hold the same pictures, so this does not tell which
    // set is in use.
    EXPECT_EQ(mkv->icon().pixmap(32, 32).toImage().pixel(5, 5), QColor::fromHsv(100, 255, 255).rgb());
    EXPECT_EQ(page->memIconsAuthor->toPlainText(), "Ann\nEmail: ann@example.org");
    page->lbIcons->setCurrentRow(1);
    // Choosing another set counts as a change even though no association was touched.
    EXPECT_TRUE(page->AssocChanged);
    page->ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("FileTypes.IconsName"), "Tiny");
    EXPECT_EQ(Host.Prefs().ReadInteger("FileTypes.Icons"), 1);
}

}  // namespace
}  // namespace qv
