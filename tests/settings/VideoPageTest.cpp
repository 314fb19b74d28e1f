// The video page: the stored choices and their fallbacks, the online quality codes, the speed bar's
// snapping, the screenshot folder and format rules, and what asks for a media reload.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <functional>

#include "FakeConfigHost.h"
#include "PageCases.h"
#include "foundation/DialogRows.h"
#include "foundation/SysHlp.h"
#include "settings/CfgPgVideo.h"

namespace qv {
namespace {

// Checks the table between list index and quality code in both directions. An index outside 0 to
// 10 gives "18", the code of index 8, and an unknown or empty code gives index 8, so both
// directions share one fallback.
TEST(VideoPage, QualityCodesBothWays) {
    const std::pair<int, const char*> cases[] = {{0, "38"}, {3, "22"},  {8, "18"},
                                                 {10, "5"}, {-1, "18"}, {11, "18"}};
    for (const auto& [index, code] : cases)
        EXPECT_EQ(IdToTag(index), code) << index;
    EXPECT_EQ(TagToId("46"), 2);
    EXPECT_EQ(TagToId("5"), 10);
    EXPECT_EQ(TagToId("99"), 8);
    EXPECT_EQ(TagToId(""), 8);
}

TEST(VideoPage, SmallRules) {
    // A position goes to the nearest step, and a tie goes down: 35 becomes 30 but 36 becomes 40.
    // Above 40 the next step is 80, so 60 is the tie that still falls to 40 and 61 is the first to
    // reach 80.
    const std::pair<int, int> speeds[] = {{1, 1},   {20, 20}, {21, 20}, {23, 20}, {26, 30}, {35, 30},
                                          {36, 40}, {50, 40}, {60, 40}, {61, 80}, {80, 80}};
    for (const auto& [position, snapped] : speeds)
        EXPECT_EQ(SnapSpeed(position), snapped) << position;
    // Text that is no number gives the default 5, while a number is limited to 1 to 50: "0" and
    // "-3" become 1, "51" becomes 50.
    const std::pair<const char*, int> zooms[] = {{"abc", 5}, {"", 5},  {"0", 1},
                                                 {"-3", 1},  {"7", 7}, {"51", 50}};
    for (const auto& [text, zoom] : zooms)
        EXPECT_EQ(CorrectDeltaZoom(text), zoom) << text;
    QTemporaryDir dir;
    const QString pictures = dir.path() + "/Pictures/";
    EXPECT_EQ(ScreenshotFolder("", pictures), pictures + "Qorvane");
    // A path with a percent sign that does not exist counts as an unresolved placeholder and gives
    // way to the default folder.
    EXPECT_EQ(ScreenshotFolder("/no/such/%USER%", pictures), pictures + "Qorvane");
    EXPECT_EQ(ScreenshotFolder("/no/such/shots", pictures), "/no/such/shots") << "typed without %: kept";
    EXPECT_EQ(ScreenshotFolder(dir.path() + "/%x", pictures), pictures + "Qorvane");
    // Making the folder between the two checks is the point: the same path is refused before it
    // exists and kept afterwards, so the order must stay.
    QDir().mkpath(dir.path() + "/%x");
    EXPECT_EQ(ScreenshotFolder(dir.path() + "/%x", pictures), dir.path() + "/%x")
        << "an existing folder stays";
}

TEST(VideoPage, StoredChoicesAndFallbacks) {
    // Each case gives its name, the preferences stored beforehand, an optional edit of the page
    // and the preferences expected after it is applied. The renderer list has nine entries, so a
    // stored 12 ends as index 8.
    const QList<TPageCase<TCPVideo>> cases = {
        {"a renderer above the list is the last entry",
         {{"Video.Renderer.Type", "12"}},
         {},
         {{"Video.Renderer.Type", "8"}}},
        {"a renderer that is no number is the first",
         {{"Video.Renderer.Type", "abc"}},
         {},
         {{"Video.Renderer.Type", "0"}}},
        {"an unknown quality code",
         {{"Codecs.Tubes.Youtube.PreferQuality", "99"}},
         {},
         {{"Codecs.Tubes.Youtube.PreferQuality", "18"}}},
        {"empty seek, jump and ratio get their defaults",
         {},
         [](TCPVideo& p) { p.edKeySeek->clear(), p.edKeyJump->clear(), p.edAspectRatio->clear(); },
         {{"Seek.KeySeek", "10"}, {"Seek.KeyJump", "10"}, {"Video.AspectRatioCustom", "47:20"}}},
        {"the thumbnail dialog box is inverted",
         {},
         [](TCPVideo& p) { p.cbDontshowThumbsDialog->setChecked(true); },
         {{"Thumbnails.ShowOptions", "0"}}},
        {"a stamp with written line breaks",
         {{"App.ScreenShotTimestampInfo", "{TITLE}\\r\\nPosition"}},
         {},
         {{"App.ScreenShotTimestampInfo", "{TITLE}\nPosition"}}},
        {"a monitor that does not exist is the automatic one",
         {{"Video.MonitorForFullScr", "9"}},
         {},
         {{"Video.MonitorForFullScr", "0"}}},
        {"a zoom step out of range",
         {{"Mouse.WheelChange.DeltaZoom", "80"}},
         {},
         {{"Mouse.WheelChange.DeltaZoom", "50"}}},
    };
    for (const auto& c : cases) {
        // A new host for each case starts its call counters at zero and keeps one case's
        // preferences out of the next.
        FakeConfigHost host;
        ApplyPageCase(c, host);
        EXPECT_EQ(host.UpdateSettingsCalls, 1) << c.Name;
        // This covers even the case that empties the custom ratio, because the box falls back to
        // 47:20.
        EXPECT_EQ(host.AspectRatioCalls, 0) << c.Name;  // no ratio setting changed
    }
}

// The playing video takes the page's ratio again only when a ratio setting changed: a ratio chosen
// from the menu survives an OK that touched nothing of it.
TEST(VideoPage, TheRatioIsAppliedAgainOnlyWhenItsSettingsChanged) {
    struct Case {
        const char* name;
        std::function<void(TCPVideo&)> edit;
        // How often the host must be told to apply the ratio after one ApplyChanges.
        int calls;
    };
    // The last case edits the custom text without forcing a ratio or choosing the custom entry: a
    // changed setting counts even while it is not in use.
    const Case cases[] = {
        {"nothing changed", [](TCPVideo&) {}, 0},
        {"another seek step", [](TCPVideo& p) { p.edKeySeek->setText("20"); }, 0},
        {"the ratio forced", [](TCPVideo& p) { p.cbAspectRatioForced->setChecked(true); }, 1},
        {"another ratio", [](TCPVideo& p) { p.cbAspectRatio->setCurrentIndex(1); }, 1},
        {"another custom ratio", [](TCPVideo& p) { p.edAspectRatio->setText("2:1"); }, 1},
    };
    for (const Case& c : cases) {
        FakeConfigHost host;
        TConfigState state;
        TCPVideo page(host, state);
        page.Create();
        // The edit has to follow Create, which fills the controls from the store, and come before
        // ApplyChanges, which looks for differences.
        c.edit(page);
        page.ApplyChanges();
        EXPECT_EQ(host.AspectRatioCalls, c.calls) << c.name;
    }
}

TEST(VideoPage, ReloadOnlyForTheOutput) {
    FakeConfigHost host;
    TConfigState state;
    TCPVideo page(host, state);
    page.Create();
    page.cbKeyFrame->setChecked(false);
    // 30 is itself a step of the speed bar, so snapping leaves it alone and the same number is
    // expected in the store.
    page.tbSpeed->setValue(30);
    page.ApplyChanges();
    // Checked between the two applies on one page, since the renderer change below turns the flag
    // on.
    EXPECT_FALSE(page.NeedReloadMedia);
    // Index 8 is the entry without video, a change of output that needs the media opened again.
    page.cbRendType->setCurrentIndex(8);
    page.ApplyChanges();
    EXPECT_TRUE(page.NeedReloadMedia);
    EXPECT_EQ(host.Prefs().ReadInteger("Video.SpeedPlayRate"), 30);
}

// The renderers that act here carry the name of what draws the picture; the Windows ones are greyed with
// the reason, and the note says so.
TEST(VideoPage, RenderersAreNamedAsTheyActHere) {
    FakeConfigHost host;
    TConfigState state;
    TCPVideo page(host, state);
    page.Create();
    EXPECT_EQ(page.cbRendType->currentText(), "OpenGL through mpv") << "the default";
    // The enabled state and hint of a single entry are held by the model's items; the combo box
    // itself offers only its own.
    const auto* model = qobject_cast<const QStandardItemModel*>(page.cbRendType->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 9);
    for (int i = 0; i < model->rowCount(); ++i) {
        const QStandardItem* item = model->item(i);
        const QString name = item->text();
        // Entries 0, 2 and 4 draw through mpv and 8 shows no video; that leaves 1, 3, 5, 6 and 7
        // to be greyed.
        if (i == 0 || i == 2 || i == 4) {
            EXPECT_TRUE(name.startsWith("OpenGL through mpv")) << name.toStdString();
        } else if (i == 8) {
            EXPECT_EQ(name, "<No Video>");
        } else {
            EXPECT_FALSE(item->isEnabled()) << name.toStdString();
            EXPECT_TRUE(item->toolTip().startsWith("A Windows video renderer")) << name.toStdString();
            // Skips the checks after the branches, which demand an enabled entry without a hint.
            continue;
        }
        EXPECT_TRUE(item->isEnabled()) << name.toStdString();
        EXPECT_TRUE(item->toolTip().isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(page.lblRendNote->text().contains("OpenGL")) << page.lblRendNote->text().toStdString();
}

TEST(VideoPage, ControlsFollowEachOther) {
    FakeConfigHost host;
    // Stored before Create so that the page opens with BMP and a quality of 40, a value that the
    // reset to 80 further down can be told from.
    host.Prefs().WriteString("App.ScreenShotFormat", "0");
    host.Prefs().WriteString("App.ScreenShotQuality", "40");
    TConfigState state;
    TCPVideo page(host, state);
    page.Create();
    // The page is never shown, so isVisible would be false for every control; isHidden tells
    // whether this one was hidden explicitly.
    EXPECT_TRUE(page.tbQual->isHidden()) << "BMP has no quality";
    EXPECT_FALSE(page.cbAspectRatio->isEnabled()) << "not forced";
    page.cbAspectRatioForced->setChecked(true);
    EXPECT_TRUE(page.cbAspectRatio->isEnabled());
    // Index 5 is the custom entry, the one that opens the ratio box for typing; index 0 closes it
    // again.
    page.cbAspectRatio->setCurrentIndex(5);
    EXPECT_TRUE(page.edAspectRatio->isEnabled());
    page.cbAspectRatio->setCurrentIndex(0);
    EXPECT_FALSE(page.edAspectRatio->isEnabled());
    // The slider corrects its own value to 80, and the label shows a tenth of the position, hence
    // x8.
    page.tbSpeed->setValue(61);
    EXPECT_EQ(page.tbSpeed->value(), 80);
    EXPECT_TRUE(page.lbSpeed->text().startsWith("x8"));
    page.cbScrFormat->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it to stand for a choice by hand.
    emit page.cbScrFormat->activated(1);
    EXPECT_FALSE(page.tbQual->isHidden());
    EXPECT_EQ(page.tbQual->value(), 80) << "a format chosen by hand resets the quality";
    EXPECT_EQ(page.lblQual->text(), "80%");
    page.OSD_mmInfoStr("IFHASVIDEO");
    EXPECT_TRUE(page.Memo1->toPlainText().contains("{IFHASVIDEO}"));
    EXPECT_FALSE(page.Memo1->toPlainText().contains("{/IFHASVIDEO}")) << "only the opening tag";
}

// The folder is only named: the first screenshot makes it.
TEST(VideoPage, ScreenshotFolderIsStoredEncodedNotMade) {
    FakeConfigHost host;
    TConfigState state;
    TCPVideo page(host, state);
    page.Create();
    // The space and the non-ASCII letter make sure that the encoding brings back more than plain
    // ASCII names.
    const QString folder = host.Dir.path() + "/shots ü";
    page.edScrShDir->SetText(folder);
    page.ApplyChanges();
    EXPECT_EQ(TSystemHelper::HexStrToStr(host.Prefs().ReadString("App.ScreenShotDir")), folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // A second page on the same host reads the stored text, so this also checks decoding on the
    // way in.
    TCPVideo again(host, state);
    again.Create();
    EXPECT_EQ(again.edScrShDir->Text(), folder);
}

}  // namespace
}  // namespace qv
