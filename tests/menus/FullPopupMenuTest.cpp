// The item factory: captions, ticks, kinds of click, and the skinned look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionMenuItem>

#include "FakeMenuHost.h"
#include "foundation/NotBuilt.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/MenuStyle.h"

using namespace qv;

// The text after the tab is the key with a space before it. The tab and the space stay when a
// command has no key, so both kinds of item have the same shape.
TEST(FullPopupMenu, CommandItemsShowNameAndKey) {
    FakeMenuHost host;
    host.Keys[253] = "Ctrl+Enter";
    TFullPopupMenu menu(host, nullptr);
    TMenuItem* keyed = menu.AddCommand(menu.Items(), 253, true);
    TMenuItem* bare = menu.AddCommand(menu.Items(), 274, false);
    EXPECT_EQ(keyed->text(), "Command.253\t Ctrl+Enter");
    EXPECT_EQ(bare->text(), "Command.274\t ");
    EXPECT_FALSE(bare->isEnabled());
    EXPECT_EQ(keyed->HelpContext, 253);

    TMenuItem* separator = menu.AddSeparator(menu.Items());
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->HelpContext, 0);
    EXPECT_FALSE(separator->OnClick);
}

// A tick from the command's state belongs to command items only: other kinds carry an index that is
// no command code (the speed x16.0 carries 160, which is also "seek to the last position").
TEST(FullPopupMenu, OnlyCommandItemsTakeTheCommandsState) {
    FakeMenuHost host;
    host.Active[160] = true;
    host.Active[320] = true;
    TFullPopupMenu menu(host, nullptr);
    struct Case {
        TAddKind Kind;
        int Code;
        bool Ticked;
    };
    // The first row shows that an active command is ticked and the last that an inactive one is
    // not. The rows between reuse the active codes 160 and 320 with other kinds, so a tick there
    // would come from mistaking an index for a command.
    const Case cases[] = {
        {TAddKind::Item, 160, true},
        {TAddKind::ItemSpeed, 160, false},
        {TAddKind::ItemSpeed, 320, false},
        {TAddKind::ItemMH, 160, false},
        {TAddKind::Item3000, 160, false},
        {TAddKind::ItemAudioSwitch, 160, false},
        {TAddKind::ItemOnTopSwitch, 160, false},
        {TAddKind::Item, 161, false},
    };
    for (const Case& c : cases) {
        TMenuItem* item = menu.AddItem(menu.Items(), "x", -1, c.Code, true, false, c.Kind);
        EXPECT_EQ(item->isChecked(), c.Ticked) << int(c.Kind) << " " << c.Code;
    }
}

// Qt reads a single ampersand in an item's text as the mark of a shortcut letter, so captions
// double it, and LeftText gives back the form the user sees.
TEST(FullPopupMenu, CaptionsKeepAmpersandsTabsAndLength) {
    struct Case {
        QString Title;
        QString Shown;  // the text before the tab as drawn
    };
    const QString longTitle = QString(2000, QChar('a'));
    // DataCaption turns the tab, the carriage return and the line feed into one space each, which
    // is why "\r\n" leaves two. A tab left in the title would be taken for the divider before the
    // key. A long title keeps kMaxCaptionLength - 3 characters and gets three dots, so it ends at
    // exactly the limit.
    const Case cases[] = {
        {"Rock & Roll", "Rock & Roll"},
        {"&&&", "&&&"},
        {DataCaption("left\tright\r\nline"), "left right  line"},
        {DataCaption(longTitle), QString(kMaxCaptionLength - 3, QChar('a')) + "..."},
    };
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    for (const Case& c : cases) {
        TMenuItem* item = menu.AddItem(menu.Items(), c.Title, -1, -101, true, false, TAddKind::Item);
        // Checked without the doubling, as the user reads it; the next check looks at the raw text
        // and fails on an ampersand that stands alone.
        EXPECT_EQ(item->LeftText(), c.Shown);
        EXPECT_FALSE(item->text().contains(QRegularExpression("(^|[^&])&([^&]|$)")))
            << item->text().toStdString();
    }
    EXPECT_EQ(menu.AddItem(menu.Items(), "A & B", -1, -101, true, false, TAddKind::Item)->text(), "A && B");
}

TEST(FullPopupMenu, CommandClickPostsTheCodeAndFreesTheCursor) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    // Set by hand so that the click has something to undo. It is a global, so the test has to
    // leave it false for the tests that follow.
    DisableMouseHide = true;
    menu.AddCommand(menu.Items(), 253, true)->trigger();
    EXPECT_EQ(host.Calls, QStringList({"PostCommand 253"}));
    EXPECT_FALSE(DisableMouseHide);

    // While filter entries are built the cursor stays as it is.
    DisableMouseHide = true;
    // With this flag set, a click still posts its command but does not release the cursor.
    menu.flagMenu = true;
    menu.AddCommand(menu.Items(), 254, true)->trigger();
    EXPECT_TRUE(DisableMouseHide);
    DisableMouseHide = false;

    // Captions post nothing.
    host.Calls.clear();
    menu.AddCaption(menu.Items(), "heading", true)->trigger();
    EXPECT_TRUE(host.Calls.isEmpty());
}

// A stream item holds an index that means something for one file only, so it remembers the
// generation it was built for. A command item holds no such index and still works after the file
// changes.
TEST(FullPopupMenu, ItemsOfClosedMediaDoNothing) {
    FakeMenuHost host;
    host.LoadFile();
    host.player.Audio = {"one", "two"};
    TFullPopupMenu menu(host, nullptr);
    TMenuItem* audio = menu.AddItem(menu.Items(), "two", -1, 1, true, false, TAddKind::ItemAudioSwitch);
    TMenuItem* command = menu.AddCommand(menu.Items(), 254, true);
    ++host.Generation;  // the file closed and another opened while the menu was open
    audio->trigger();
    command->trigger();
    EXPECT_TRUE(host.player.Calls.isEmpty());
    EXPECT_EQ(host.Calls, QStringList({"PostCommand 254"}));

    // The same entry built under the new generation does act, which shows that the refusal came
    // from the item's age and not from the stream.
    TMenuItem* fresh = menu.AddItem(menu.Items(), "two", -1, 1, true, false, TAddKind::ItemAudioSwitch);
    fresh->trigger();
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchAudioStream 1"}));
}

// TypPopap names the family that AddItemAll takes its click handler from; an unknown name yields
// an item that can be shown but does nothing.
TEST(FullPopupMenu, AnUnknownFamilyHasNoHandler) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    menu.TypPopap = "Unknown";
    EXPECT_FALSE(menu.AddItemAll(menu.Items(), "y", -1, 2, false, true)->OnClick);
}

TEST(MenuStyle, ColoursComeFromTheSheetElseTheDefaults) {
    // One pixel wide and three high: each colour is a pixel further down. Bg is read from row 0
    // and FontDisabled from row 2, while BrdSel and BgSel lie past the end of this sheet and keep
    // their defaults.
    QImage sheet(1, 3, QImage::Format_RGB32);
    sheet.setPixelColor(0, 0, QColor(1, 2, 3));
    sheet.setPixelColor(0, 1, QColor(4, 5, 6));
    sheet.setPixelColor(0, 2, QColor(7, 8, 9));
    const TMenuColors c = TMenuColors::FromSheet(sheet);
    EXPECT_EQ(c.Bg, QColor(1, 2, 3));
    EXPECT_EQ(c.FontDisabled, QColor(7, 8, 9));
    EXPECT_EQ(c.BrdSel, QColor(0x3D, 0x56, 0x9F));
    EXPECT_EQ(c.BgSel, QColor(0xC5, 0xD1, 0xF3));
}

TEST(MenuStyle, ItemsMeasureTheirTextPlusTheMargins) {
    const QFontMetrics fm(QFont("Sans", 10));
    // A separator has a fixed size of 42 by 3. Text adds 42 to its width and 7 to the font's
    // height, and is measured as "A & B" because the doubled ampersand is drawn as one.
    EXPECT_EQ(TMenuStyle::ItemSize("-", fm), QSize(42, 3));
    EXPECT_EQ(TMenuStyle::ItemSize("A && B", fm), QSize(fm.horizontalAdvance("A & B") + 42, fm.height() + 7));
}

// A selected item is drawn on the selection colour, its key text ends 5 pixels from the right edge.
TEST(MenuStyle, SelectedItemDrawsOnTheSelectionColour) {
    TMenuColors colors;
    // A red ground and blue text are far apart, so the scan below can tell text pixels from the
    // background by colour alone.
    colors.BgSel = QColor(200, 10, 10);
    colors.FontSel = QColor(0, 0, 255);
    TMenuStyle style(colors, QImage(), QImage());
    QImage canvas(200, 24, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QStyleOptionMenuItem opt;
    opt.rect = canvas.rect();
    opt.text = "Name\tKEY";
    opt.state = QStyle::State_Enabled | QStyle::State_Selected;
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    opt.font = QFont("Sans", 10);
    opt.fontMetrics = QFontMetrics(opt.font);
    QPainter p(&canvas);
    style.drawControl(QStyle::CE_MenuItem, &opt, &p, nullptr);
    p.end();
    // This point lies between the name at the left and the key at the right, so it shows the bare
    // background.
    EXPECT_EQ(canvas.pixelColor(100, 20), colors.BgSel);
    // Finds the rightmost column with text in it. The limits are loose because smoothed glyph
    // edges blend with the background, and the outer pixel on each side is left out to keep the
    // border from counting.
    int lastBlue = -1;
    for (int x = 1; x < canvas.width() - 1; ++x) {
        for (int y = 1; y < canvas.height() - 1; ++y) {
            const QColor c = canvas.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 120 && c.green() < 120)
                lastBlue = x;
        }
    }
    // The text may end at 200 - 1 - 5 = 194 at most. Three pixels of slack, down to 191, allow for
    // the empty space a font leaves beside its last letter.
    EXPECT_GE(lastBlue, 200 - 1 - 5 - 3);
    EXPECT_LE(lastBlue, 200 - 1 - 5);
}
