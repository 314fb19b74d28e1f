// The on-screen display page: what it stores for its choices, what asks for a media reload, the
// information line's template and preview, the picker of information keys, and the softening of the
// text preview.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "FakeConfigHost.h"
#include "PageCases.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/PickerMenus.h"
#include "settings/CfgPgOSD.h"
#include "settings/CodecsIni.h"
#include "settings/OsdPreview.h"

namespace qv {
namespace {

// Runs the display page against a fake host: tests store preferences, let Create() load them into
// the controls, change some controls, call ApplyChanges() and read back the store, the page's
// reload flags and the calls the host recorded. Values have to be stored before the page is
// created, because that is when it reads them. Tests that go through a table take a fresh host for
// each row, so one row's leftovers cannot satisfy the next. The last tests leave the page aside
// and call the menu builders and the preview's pixel functions directly.
class OsdPage : public ::testing::Test {
protected:
    // Separate from the fixture's construction so that a test can fill Host first. A second call
    // replaces Page and leaves the reference from the first one dangling.
    TCPOSD& Make() {
        Page = std::make_unique<TCPOSD>(Host, State);
        Page->Create();
        return *Page;
    }
    // Members are destroyed in reverse order, so Page goes before the Host and State it was built
    // over.
    FakeConfigHost Host;
    TConfigState State;
    std::unique_ptr<TCPOSD> Page;
};

TEST_F(OsdPage, StoredChoices) {
    // Rows with an empty change apply the page just as it loaded, so they show what loading and
    // storing alone do to a value. Positions 5 and 6 stand on either side of the upper limit.
    const QList<TPageCase<TCPOSD>> cases = {
        {"a position above 5 shows and stores 0", {{"OSD.Info.Pos", "6"}}, {}, {{"OSD.Info.Pos", "0"}}},
        {"a negative position too", {{"OSD.Info.Pos", "-1"}}, {}, {{"OSD.Info.Pos", "0"}}},
        {"position 5", {{"OSD.Info.Pos", "5"}}, {}, {{"OSD.Info.Pos", "5"}}},
        {"don't show wins over with video",
         {{"OSD.Enabled", "0"}, {"OSD.WithVideo", "1"}},
         {},
         {{"OSD.Enabled", "0"}, {"OSD.WithVideo", "0"}}},
        {"transparent stores no background colour",
         {{"OSD.BG.IsColor", "1"}, {"OSD.BG.Color", "255"}},
         [](TCPOSD& p) { p.rbBG0->setChecked(true); },
         {{"OSD.BG.IsColor", "0"}, {"OSD.BG.Color", "0"}}},
        {"an empty duration keeps the stored one",
         {{"OSD.Info.Duration", "7"}},
         [](TCPOSD& p) { p.edInfoDur->clear(); },
         {{"OSD.Info.Duration", "7"}}},
        {"the template's written line breaks become real ones",
         {{"OSD.InfoStr", "{TITLE}\\r\\n{SIZE}"}},
         {},
         {{"OSD.InfoStr", "{TITLE}\n{SIZE}"}}},
    };
    for (const auto& c : cases) {
        FakeConfigHost host;
        ApplyPageCase(c, host);
    }
}

TEST_F(OsdPage, WhatAsksForAMediaReload) {
    struct Case {
        const char* Name;
        std::function<void(TCPOSD&)> Change;
        bool Reload;
    };
    const QList<Case> cases = {
        {"nothing", [](TCPOSD&) {}, false},
        {"show subtitles", [](TCPOSD& p) { p.cbShowSubs->setChecked(false); }, true},
        {"forced only", [](TCPOSD& p) { p.cbForcedOnly->setChecked(true); }, true},
        {"resolution", [](TCPOSD& p) { p.cbResolution->setCurrentIndex(0); }, true},
        {"buffer", [](TCPOSD& p) { p.udBufSz->setValue(9); }, true},
        {"embedded fonts", [](TCPOSD& p) { p.cbMkvLoadEmbFonts->setChecked(false); }, true},
        {"MOD32", [](TCPOSD& p) { p.cbMOD32->setChecked(true); }, false},
        {"width and height", [](TCPOSD& p) { p.edtW->setText("640"), p.edtH->setText("480"); }, false},
        {"the text look", [](TCPOSD& p) { p.cbShowSize->setChecked(true), p.rbOSDOff->setChecked(true); },
         false},
    };
    for (const Case& c : cases) {
        FakeConfigHost host;
        TCodecsIni codecs(host.PrefsFolder());
        // This value lives in the codecs' ini file, not in the preferences. It is saved as 1
        // before the page loads, so unchecking the box in the "embedded fonts" row is a real
        // change from 1 to 0.
        codecs.WriteDword("INT MKV Splitter", "LoadEmbeddedFonts", 1);
        ASSERT_TRUE(codecs.Save());
        TConfigState state;
        TCPOSD page(host, state);
        page.Create();
        c.Change(page);
        page.ApplyChanges();
        EXPECT_EQ(page.NeedReloadMedia, c.Reload) << c.Name;
        EXPECT_FALSE(page.NeedReloadApp) << c.Name;
        EXPECT_EQ(host.OsdSettingsCalls, 1) << c.Name;
        // Comparing the whole list checks two things: the host was told once, and with false, even
        // in the row that hides the subtitles.
        EXPECT_EQ(host.SubtitleSettings, QList<bool>{false}) << c.Name;
    }
}

TEST_F(OsdPage, LiveEffectsAndTheSplitterValue) {
    // HideSubs is a global that applying changes, so it gets a known value here and is put back to
    // false below for the tests that follow.
    HideSubs = false;
    TCPOSD& page = Make();
    EXPECT_TRUE(page.cbMkvLoadEmbFonts->isChecked()) << "an absent value counts as on";
    page.cbShowSubs->setChecked(false);
    page.cbShowPosDurInfo->setChecked(true);
    page.cbMkvLoadEmbFonts->setChecked(false);
    page.ApplyChanges();
    EXPECT_TRUE(HideSubs);
    HideSubs = false;
    EXPECT_EQ(Host.SubtitleSettings, QList<bool>{true});
    EXPECT_EQ(TCodecsIni(Host.PrefsFolder()).ReadDword("INT MKV Splitter", "LoadEmbeddedFonts"), 0);
    EXPECT_EQ(Host.UpdateSettingsCalls, 1);
}

TEST_F(OsdPage, ColoursAndTheTransparentKey) {
    TCPOSD& page = Make();
    // Stands in for the colour dialog, so Choose() gets its answer at once and opens no window.
    // The asker is shared by the process and is reset after the choice.
    TRowAsker::Instance().Color = [](QWidget*, const QColor&) {
        return std::optional<QColor>(ColorFromRef(0xFF01FF));
    };
    page.cbUseSkinColor->setChecked(false);
    page.bgOSDColor->Choose();
    TRowAsker::Instance() = TRowAsker();
    page.ApplyChanges();
    // 16711935 is 0xFF00FF, while the picked colour was 0xFF01FF (16712191): the value expected in
    // the store differs from the pick by one in the green byte.
    EXPECT_EQ(Host.Prefs().ReadInteger("OSD.Info.Font.Color"), 16711935);
    EXPECT_FALSE(Host.Prefs().ReadBool("OSD.UseSkinColor"));
}

TEST_F(OsdPage, RulesBetweenControls) {
    TCPOSD& page = Make();
    page.cbUseSkinColor->setChecked(true);
    EXPECT_FALSE(page.cbShadowColor->isEnabled());
    EXPECT_FALSE(page.cbOutlineColor->isEnabled());
    EXPECT_FALSE(page.bgShadow->isEnabled());
    EXPECT_FALSE(page.cbAA->isEnabled());
    page.cbUseSkinColor->setChecked(false);
    page.rbBG1->setChecked(true);
    page.rbOSDOver->setChecked(true);
    EXPECT_TRUE(page.cbShadowColor->isEnabled());
    EXPECT_TRUE(page.cbAA->isEnabled());
    // Nothing but the background choice changes here, which shows that the shadow colour needs a
    // coloured background as well as the skin colours being off.
    page.rbBG0->setChecked(true);
    EXPECT_FALSE(page.cbShadowColor->isEnabled());
    page.cbBlockVS->setChecked(false);
    EXPECT_FALSE(page.cbExternal->isEnabled());
    EXPECT_TRUE(page.cbPreferXySub->isEnabled());
    page.cbResolution->setCurrentIndex(1);
    EXPECT_FALSE(page.edtW->isEnabled());
    page.cbResolution->setCurrentIndex(2);
    EXPECT_TRUE(page.edtW->isEnabled());
    page.udMinDuration->setValue(12);
    EXPECT_TRUE(page.cbShowPosDurInfo->toolTip().contains("12"));
    EXPECT_FALSE(page.cbShowPosDurInfo->toolTip().contains("%s"));
}

TEST_F(OsdPage, InformationLineTemplateAndPreview) {
    Host.Prefs().WriteBool("OSD.InfoStrEnabled", true);
    Host.Prefs().WriteBool("OSD.UseSkinColor", true);
    Host.Prefs().WriteString("OSD.InfoStr", "<i>{Title}</i>");
    TCPOSD& page = Make();
    EXPECT_EQ(page.mmInfoPreview->toPlainText(), "<i>Title</i>") << "plain text: markup stays as typed";
    EXPECT_EQ(page.mmInfoPreview->palette().color(QPalette::Text), ColorFromRef(Host.SkinOsd.Font));
    EXPECT_EQ(page.mmInfoPreview->palette().color(QPalette::Base), QColor(Qt::black))
        << "transparent background";

    page.mmInfoStr->clear();
    // A key that starts with IF goes in as an opening and a closing tag with " .. " between them.
    // The caret ends up behind the closing tag, so TITLE lands after the pair and not inside it.
    page.OSD_mmInfoStr("IFHASAUDIO");
    page.OSD_mmInfoStr("TITLE");
    EXPECT_EQ(page.mmInfoStr->toPlainText(), "{IFHASAUDIO} .. {/IFHASAUDIO}{TITLE}");
    // Sent straight to the widget, so no window or focus is needed. The caret sign must be
    // swallowed, and the letter after it shows that other typing still gets through.
    QKeyEvent caret(QEvent::KeyPress, Qt::Key_AsciiCircum, Qt::ShiftModifier, "^");
    QCoreApplication::sendEvent(page.mmInfoStr, &caret);
    EXPECT_FALSE(page.mmInfoStr->toPlainText().contains('^'));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(page.mmInfoStr, &letter);
    EXPECT_TRUE(page.mmInfoStr->toPlainText().endsWith('a'));

    page.cbInfoEnabled->setChecked(false);
    // With the line switched off the preview turns light gray on black, although the skin's
    // colours are still selected.
    EXPECT_EQ(page.mmInfoPreview->palette().color(QPalette::Text), QColor(Qt::lightGray));
    EXPECT_EQ(page.mmInfoPreview->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_FALSE(page.mmInfoStr->isEnabled());

    page.cbInfoEnabled->setChecked(true);
    page.mmInfoDef->click();
    EXPECT_EQ(page.mmInfoStr->toPlainText(), DefaultInfoTemplate());
    EXPECT_EQ(page.mmInfoPreview->toPlainText().split('\n').size(), 3);
    page.ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("OSD.InfoStr"), DefaultInfoTemplate());
}

TEST(PickerMenus, InformationKeysAndTags) {
    FakeConfigHost host;
    auto text = [&](const QString& key) { return host.Text(key); };
    QMenu menu;
    QStringList picked;
    SetOsdInfoMenu(&menu, text, [&](const QString& key) { picked << key; });
    ASSERT_EQ(menu.actions().size(), 3);
    int entries = 0;
    for (QAction* sub : menu.actions()) {
        EXPECT_FALSE(sub->text().startsWith('<')) << sub->text().toStdString();
        for (QAction* entry : sub->menu()->actions()) {
            ++entries;
            EXPECT_FALSE(entry->text().startsWith('<')) << entry->objectName().toStdString();
        }
    }
    // Counts the entries of all three submenus together, so adding or removing an information key
    // means changing this number.
    EXPECT_EQ(entries, 38);
    menu.actions()[1]->menu()->findChild<QAction*>("VIDEOFPS")->trigger();
    EXPECT_EQ(picked, QStringList{"VIDEOFPS"});
    SetOsdInfoMenu(&menu, text, [&](const QString& key) { picked << key; });
    EXPECT_EQ(menu.actions().size(), 3) << "a rebuild clears the menu first";

    QLineEdit edit("%A - ");
    // A line edit built with a text has its cursor at the end. Moved to 0, the tag must go in
    // front of "%A - ", which shows that it is inserted at the cursor and not appended.
    edit.setCursorPosition(0);
    QMenu tags;
    SetTagsMenu(&tags, text, &edit);
    ASSERT_EQ(tags.actions().size(), 6);
    tags.actions()[5]->trigger();
    EXPECT_EQ(edit.text(), "%IF%A - ");
    for (QAction* entry : tags.actions())
        EXPECT_FALSE(entry->text().startsWith('<')) << entry->objectName().toStdString();
}

TEST(OsdPreview, SofteningPullsDifferingNeighbours) {
    QImage line(3, 1, QImage::Format_RGB32);
    line.setPixel(0, 0, qRgb(0, 0, 0));
    line.setPixel(1, 0, qRgb(200, 100, 0));
    line.setPixel(2, 0, qRgb(0, 0, 0));
    QImage same = line;
    Antialiasing(same, 0);
    EXPECT_EQ(same, line) << "strength 0 changes nothing";
    Antialiasing(line, 50);
    // Centre 1 pulls 0 and 2 halfway; then centre 2 (now 100,50,0) pulls 1 and, wrapping, 0.
    EXPECT_EQ(line.pixel(1, 0), qRgb(150, 75, 0));
    // Pixel 2 went from 0,0,0 halfway to 200,100,0 and then became the centre itself. In that role
    // it pulled pixel 1 from 200,100 halfway to 100,50, which gives the 150,75 above.
    EXPECT_EQ(line.pixel(2, 0), qRgb(100, 50, 0));
    // Pixel 0 was already 100,50,0 when the second centre reached it by wrapping, and equal pixels
    // are left alone.
    EXPECT_EQ(line.pixel(0, 0), qRgb(100, 50, 0));

    QImage flat(4, 4, QImage::Format_RGB32);
    flat.fill(Qt::red);
    QImage before = flat;
    Antialiasing(flat, 30);
    EXPECT_EQ(flat, before) << "equal neighbours stay";
}

TEST(OsdPreview, TextInItsColoursOnItsBackground) {
    TOsdPreviewLook look;
    look.Font.setPointSize(20);
    look.Text = Qt::yellow;
    look.Background = Qt::blue;
    look.ColorBackground = true;
    const QImage picture = PaintOsdPreview({200, 60}, look);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::blue));
    bool yellow = false;
    // Glyph edges may be blended with the background, so the scan looks for one pixel in the pure
    // text colour and stops there.
    for (int y = 0; y < picture.height() && !yellow; ++y)
        for (int x = 0; x < picture.width() && !yellow; ++x)
            yellow = picture.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_TRUE(yellow);
    look.ColorBackground = false;
    EXPECT_EQ(PaintOsdPreview({200, 60}, look).pixelColor(0, 0), QColor(Qt::black));
}

}  // namespace
}  // namespace qv
