// The controls of settings that cannot act in this player are shown disabled with the reason as their
// hint, keep their stored state, and are left alone by the pages' bulk switches; controls of settings
// that act stay usable.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "FakeConfigHost.h"
#include "core/CorePrefs.h"
#include "core/StoredOnlySettings.h"
#include "settings/CfgPgAviSynth.h"
#include "settings/CfgPgDirectShow.h"
#include "settings/CfgPgMouse.h"

namespace qv {
namespace {

bool Enabled(const QListWidgetItem* item) {
    return item->flags().testFlag(Qt::ItemIsEnabled);
}

TEST(StoredOnlyControls, TheReasonIsFoundByKeyAndOnlyForSettingsThatCannotAct) {
    EXPECT_EQ(StoredOnlyReason("Codecs.Splitters.AVI").toStdString(),
              "the renderer demuxes every container itself; there is no splitter to switch");
    EXPECT_TRUE(StoredOnlyReason("Codecs.Video.H264").isEmpty());
    EXPECT_TRUE(StoredOnlyReason("").isEmpty());
}

TEST(StoredOnlyControls, TheDecodersPageDisablesItsSplittersAndKeepsTheirStoredState) {
    FakeConfigHost host;
    host.Prefs().WriteBool("Codecs.Splitters.OGG", false);
    host.Prefs().WriteBool("Codecs.UseZelvicRender", true);
    TConfigState state;
    TfrDirectShow decoders(host, state);
    decoders.Create();

    QListWidget* splitters = decoders.chbIntSplitters;
    for (int row = 0; row < splitters->count(); ++row) {
        const QListWidgetItem* item = splitters->item(row);
        EXPECT_FALSE(Enabled(item)) << item->text().toStdString();
        EXPECT_TRUE(item->toolTip().startsWith("The renderer demuxes")) << item->text().toStdString();
    }
    for (int row = 0; row < decoders.chbIntDecoders->count(); ++row)
        EXPECT_TRUE(Enabled(decoders.chbIntDecoders->item(row))) << row;
    EXPECT_FALSE(decoders.cbAllowZelvicRender->isEnabled());
    EXPECT_FALSE(decoders.cbAllowZelvicRender->toolTip().isEmpty());
    EXPECT_TRUE(decoders.cbAllowZelvicRender->isChecked());
    EXPECT_TRUE(decoders.cbUseFastOpen->isEnabled());

    // Unchecking all from the context menu switches the decoders, not the fixed splitters.
    decoders.CheckAll(splitters, false);
    decoders.CheckAll(decoders.chbIntDecoders, false);
    decoders.ApplyChanges();
    EXPECT_FALSE(host.Prefs().ReadBool("Codecs.Splitters.OGG"));
    EXPECT_TRUE(host.Prefs().ReadBool("Codecs.Splitters.AVI"));
    EXPECT_FALSE(host.Prefs().ReadBool("Codecs.Video.H264"));
    EXPECT_EQ(splitters->item(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(decoders.chbIntDecoders->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(host.Prefs().ReadBool("Codecs.UseZelvicRender"));
}

TEST(StoredOnlyControls, TheMouseAndScriptPagesDisableOnlyTheirFixedSettings) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    TConfigState state;
    TCPMouse mousePage(host, state);
    mousePage.Create();

    auto* renderer = mousePage.findChild<QComboBox*>("Mouse.Preview.Renderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->isEnabled());
    EXPECT_TRUE(renderer->toolTip().startsWith("The Windows renderer of the preview window"));
    mousePage.UpdateLang();  // a language change keeps the reason
    EXPECT_TRUE(renderer->toolTip().startsWith("The Windows renderer of the preview window"));
    auto* preview = mousePage.findChild<QComboBox*>("Mouse.Preview.Enabled");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isEnabled());

    TCPAviSynth scripts(host, state);
    scripts.Create();
    EXPECT_FALSE(scripts.cbUseAviSynth->isEnabled());
    EXPECT_FALSE(scripts.cbUseAviSynth->toolTip().isEmpty());
}

}  // namespace
}  // namespace qv
