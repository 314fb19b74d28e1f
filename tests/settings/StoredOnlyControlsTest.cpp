// The controls of settings that cannot act in this player are shown disabled with the reason as their
// hint, keep their stored state, and are left alone by the pages' bulk switches; controls of settings
// that act stay usable.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>

#include "FakeConfigHost.h"
#include "core/CorePrefs.h"
#include "core/StoredOnlySettings.h"
#include "settings/CfgPgAviSynth.h"
#include "settings/CfgPgDirectShow.h"
#include "settings/CfgPgMouse.h"
#include "settings/ConfigPages.h"
#include "settings/PageControls.h"
#include "settings/uHiddenSet.h"

namespace qv {
namespace {

bool Enabled(const QListWidgetItem* item) {
    return item->flags().testFlag(Qt::ItemIsEnabled);
}

// The store of a host that notes every key a page reads.
class TReadNotingPrefs : public TXMLCorePrefs {
public:
    QString ReadString(const QString& key) const override {
        Read.insert(key);
        return TXMLCorePrefs::ReadString(key);
    }
    mutable QSet<QString> Read;
};

class TReadNotingHost : public FakeConfigHost {
public:
    TReadNotingHost() {
        Noting.LoadDefaults();
        Noting.WriteBool("FrontEnd.Expert", true);  // every control shown
    }
    TCorePrefs& Prefs() override { return Noting; }
    TReadNotingPrefs Noting;
};

// What a control marked for the key shows: "" when the page has no such control, else its state.
QString MarkedControlState(const QWidget& page, const QString& key) {
    QString hint;
    bool found = false, enabled = false;
    for (const QWidget* control : page.findChildren<QWidget*>())
        if (control->property(kStoredOnlyKey).toString() == key)
            found = true, enabled = control->isEnabled(), hint = control->toolTip();
    for (const QListWidget* list : page.findChildren<QListWidget*>())
        for (int row = 0; row < list->count(); ++row)
            if (const QListWidgetItem* item = list->item(row);
                item->data(kStoredOnlyKeyRole).toString() == key)
                found = true, enabled = Enabled(item), hint = item->toolTip();
    if (!found)
        return {};
    return (enabled ? "enabled: " : "disabled: ") + hint;
}

TEST(StoredOnlyControls, TheReasonIsFoundByKeyAndOnlyForSettingsThatCannotAct) {
    EXPECT_EQ(StoredOnlyReason("Codecs.Splitters.AVI").toStdString(),
              "the renderer demuxes every container itself; there is no splitter to switch");
    EXPECT_TRUE(StoredOnlyReason("Codecs.Video.H264").isEmpty());
    EXPECT_TRUE(StoredOnlyReason("").isEmpty());
}

// A page that reads a stored-only setting has a control for it: that control is disabled with the reason
// as its hint, after the page is built and after a language change.
TEST(StoredOnlyControls, EveryPageShowsTheControlsOfItsStoredOnlySettingsDisabledWithTheReason) {
    QSet<QString> shown;
    for (int index = 0; index < kCategoryCount; ++index) {
        TReadNotingHost host;
        TConfigState state;
        std::unique_ptr<TConfigPageForm> page = ConfigPageFactories()[index](host, state);
        page->Create();
        const QSet<QString> read = host.Noting.Read;
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& key : read) {
                QString reason = StoredOnlyReason(key);
                if (reason.isEmpty())
                    continue;
                reason[0] = reason[0].toUpper();  // the hint begins as a sentence does
                EXPECT_EQ(MarkedControlState(*page, key).toStdString(), "disabled: " + reason.toStdString())
                    << page->objectName().toStdString() << " " << key.toStdString();
                shown.insert(key);
            }
            page->UpdateLang();
        }
    }
    // The pages known to hold such controls are among those seen.
    for (const char* key : {"Codecs.Splitters.AVI", "Codecs.UseZelvicRender", "Mouse.Preview.Renderer",
                            "Modules.AviSynth.Enabled", "Subtitles.Texture.Anim", "Subtitles.Texture.MaxRes",
                            "Subtitles.Texture.BufSz", "Sound.MidiSoundfontsPath"})
        EXPECT_TRUE(shown.contains(key)) << key;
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
    auto* pointer = mousePage.findChild<QCheckBox*>("Mouse.ShowMouseFSp");
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->isEnabled()) << "the pointer over the full-screen panels follows its box";

    TCPAviSynth scripts(host, state);
    scripts.Create();
    EXPECT_FALSE(scripts.cbUseAviSynth->isEnabled());
    EXPECT_FALSE(scripts.cbUseAviSynth->toolTip().isEmpty());
}

// The hidden-settings editor lists every setting. A setting that cannot act shows as its page shows it:
// greyed, the reason as its hint and in the comment pane, the program's value not edited here. A settings
// set file keeps the value editable (it is a file, not the running program).
TEST(StoredOnlyControls, TheHiddenSettingsEditorMarksTheSettingsThatCannotAct) {
    FakeConfigHost host;
    const auto text = [&host](const QString& key) { return host.Text(key); };
    THiddenSetTable table(host.Prefs(), text);
    table.ShowAllGroups();
    ASSERT_TRUE(table.Load());
    THiddenSetModel model(table, text, Qt::yellow);
    const QColor ordinary = model.index(0, THiddenSetModel::colKey).data(Qt::ForegroundRole).value<QColor>();
    QSet<QString> marked;
    int splitterRow = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString key = table.Rows[row].Key;
        const QString hint = model.index(row, THiddenSetModel::colComment).data(Qt::ToolTipRole).toString();
        const bool editable =
            model.flags(model.index(row, THiddenSetModel::colValue)).testFlag(Qt::ItemIsEditable);
        const QVariant colour = model.index(row, THiddenSetModel::colKey).data(Qt::ForegroundRole);
        if (StoredOnlyReason(key).isEmpty()) {
            EXPECT_TRUE(hint.isEmpty()) << key.toStdString();
            EXPECT_TRUE(editable) << key.toStdString();
            continue;
        }
        marked.insert(key.toLower());
        EXPECT_EQ(hint, StoredOnlyHint(key)) << key.toStdString();
        EXPECT_FALSE(editable) << key.toStdString();
        EXPECT_EQ(colour.value<QColor>(),
                  QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text))
            << key.toStdString();
        EXPECT_NE(colour.value<QColor>(), ordinary);
        if (key == "Codecs.Splitters.MATROSKA")
            splitterRow = row;
    }
    for (const TStoredOnlySetting& setting : StoredOnlySettings())
        EXPECT_TRUE(marked.contains(QString::fromLatin1(setting.Key).toLower())) << setting.Key;

    ASSERT_GE(splitterRow, 0);
    const QString stored = host.Prefs().ReadString("Codecs.Splitters.MATROSKA");
    EXPECT_FALSE(model.setData(model.index(splitterRow, THiddenSetModel::colValue), stored == "1" ? "0" : "1",
                               Qt::EditRole));
    EXPECT_EQ(host.Prefs().ReadString("Codecs.Splitters.MATROSKA"), stored);
    EXPECT_FALSE(table.StoreChanged);

    // The editor's comment pane gives the reason of the row chosen.
    TfrmHiddenSet editor(host);
    ASSERT_TRUE(editor.OpenTemplate());
    for (int group = 1; group <= 4; ++group)
        editor.ShowGroup(group, true);
    editor.ApplyFilter("Codecs.Splitters.MATROSKA");
    ASSERT_GT(editor.Model().rowCount(), 0);
    int shown = 0;
    while (shown < editor.Table().Rows.size() && editor.SG->isRowHidden(shown))
        ++shown;
    ASSERT_LT(shown, editor.Table().Rows.size());
    editor.SG->setCurrentIndex(editor.Model().index(shown, THiddenSetModel::colValue));
    EXPECT_TRUE(editor.MComment->toPlainText().contains(StoredOnlyHint(editor.Table().Rows[shown].Key)))
        << editor.MComment->toPlainText().toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath("Set.ini");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Codecs.Splitters.MATROSKA]\nType=WRITEBOOL\nValue=0\nUserFilter=4\n");
    }
    THiddenSetTable fileTable(host.Prefs(), text);
    fileTable.FileName = file;
    fileTable.ShowAllGroups();
    ASSERT_TRUE(fileTable.Load());
    THiddenSetModel fileModel(fileTable, text, Qt::yellow);
    ASSERT_EQ(fileModel.rowCount(), 1);
    EXPECT_TRUE(fileModel.flags(fileModel.index(0, THiddenSetModel::colValue)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(fileModel.index(0, THiddenSetModel::colKey).data(Qt::ToolTipRole).toString().isEmpty());
}

}  // namespace
}  // namespace qv
