/*
 * Answers what the player asks of the program around it: settings, folders, translated texts, the
 * log, alerts, the clipboard and the skin's message colours. Settings are read from the snapshot,
 * while a write by key and the reading of a list go to the running preferences, fetched anew at
 * each call because they may not exist yet. Without them or the core, the calls fall back to a
 * plain answer instead of failing.
 */
#include "mainwindow/MainPlayerEnv.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/SettingsByKey.h"
#include "core/SubsystemSettings.h"
#include "foundation/DialogRows.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "skin/OSDManager.h"
#include "skin/SkinState.h"

namespace qv {

TMainPlayerEnv::TMainPlayerEnv(TPlayerEnvWindow& window, TRoles roles, TCorePrefs* (*prefs)())
    : Window(window), Roles(roles), RunningStore(prefs) {}

TPlayerSettings TMainPlayerEnv::playerSettings() const {
    return PlayerSettingsOf(Roles.Settings.Snapshot());
}

// Units that know a setting by its key only write through here: the snapshot follows the store.
void TMainPlayerEnv::setPrefText(const QString& key, const QString& value) {
    // With no running preferences the value is dropped and the snapshot stays as it was.
    if (TCorePrefs* prefs = RunningStore())
        StoreSettingByKey(*prefs, Roles.Settings.Snapshot(), key, value);
}

// Walks the preferences tree by tag: for "A/B/C" the root must be A (in any case), then B is
// sought under it and C under B. No value means the path was not found or the store is not XML; an
// empty list means the node is there without children.
std::optional<QList<TPrefListItem>> TMainPlayerEnv::prefList(const QString& path) const {
    TCorePrefs* prefs = RunningStore();
    auto* store = prefs ? dynamic_cast<TXMLCorePrefs*>(prefs) : nullptr;
    const TXMLNode* node = store ? store->Store().Document().Root.get() : nullptr;
    const QStringList names = path.split('/', Qt::SkipEmptyParts);
    if (!node || names.isEmpty() || names.first().compare(node->Tag, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (qsizetype i = 1; node && i < names.size(); ++i)
        node = node->FindChild(names[i]);
    if (!node)
        return std::nullopt;
    QList<TPrefListItem> items;
    for (const auto& child : node->Nodes) {
        TPrefListItem item;
        for (const TXMLAttr& attr : child->Attrs)
            item.insert(attr.Name, attr.Value);
        items << item;
    }
    return items;
}

QString TMainPlayerEnv::prefsDir() const {
    return Core ? Core->GetPrefsDir() : QDir::tempPath() + '/';
}

QString TMainPlayerEnv::programDir() const {
    const QString folder = Window.ProgramFolder();
    return folder.isEmpty() ? QVProgramFolder() : QVWithTrailingSlash(folder);
}

void TMainPlayerEnv::log(const QString& line) {
    Log(line);
}

QString TMainPlayerEnv::lang(const QString& key) const {
    return Core ? MS(key) : key;
}

void TMainPlayerEnv::alert(const QString& text) {
    Log("Alert: " + text);
    QWidget* window = Window.Widget();
    // The box waits for an answer, which nobody could give on the offscreen platform; the log line
    // above is written either way.
    if (window->isVisible() && QGuiApplication::platformName() != "offscreen")
        QMessageBox::warning(window, QStringLiteral("Qorvane"), text);
}

void TMainPlayerEnv::putClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

std::optional<TOsdMessageColors> TMainPlayerEnv::skinOsdColors() const {
    if (!SkinState::Get().stLoadQvs)
        return std::nullopt;
    const QImage colors = Window.SkinImage(QStringLiteral("Color.OSD"));
    // An image that is missing has height 0 and ends here too, before its pixels are read.
    if (colors.height() < 4)
        return std::nullopt;
    const osd::Colors picked = osd::PickColors(colors, true, {});
    return TOsdMessageColors{ColorToRef(picked.Font), ColorToRef(picked.Background),
                             ColorToRef(picked.Outline)};
}

}  // namespace qv
