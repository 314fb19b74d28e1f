/*
 * Works on the preference store as a set of keys and texts: it exports them, saves them with
 * temporary replacements, and takes snapshots. PrefValues makes the snapshots that
 * ChangedPrefValues compares.
 */
#include "core/WholeStore.h"

#include "core/CmdC.h"
#include "core/CoreHost.h"
#include "foundation/KeptFiles.h"

namespace qv {

bool ExportAllPrefs(const TCorePrefs& prefs, const QString& fileName) {
    QString out;
    for (const QString& key : prefs.Keys()) {
        QString value = prefs.ReadString(key);
        // The pair is replaced before the single line feed; the other way round, a CRLF would
        // leave its carriage return in front of the mark.
        value.replace("\r\n", "@13@").replace('\n', "@13@");
        out += "[" + key + "]\nType=WRITESTRING\nValue=" + value + "\nUserFilter=1\nIgnoreVer=\n";
    }
    return SaveFileWhole(fileName, out.toUtf8());
}

bool SavePrefsWith(TCorePrefs& prefs, const QString& fileName, const QMap<QString, QString>& instead) {
    QMap<QString, QString> own;
    for (auto it = instead.begin(); it != instead.end(); ++it) {
        own.insert(it.key(), prefs.ReadString(it.key()));
        prefs.WriteString(it.key(), it.value());
    }
    const bool saved = prefs.SaveToFile(fileName);
    // The store's own values go back whether or not the save succeeded.
    for (auto it = own.begin(); it != own.end(); ++it)
        prefs.WriteString(it.key(), it.value());
    return saved;
}

QHash<QString, QString> PrefValues(const TCorePrefs& prefs) {
    QHash<QString, QString> values;
    for (const QString& key : prefs.Keys()) {
        if (!values.contains(key))
            values.insert(key, prefs.ReadString(key));
    }
    return values;
}

QMap<QString, QString> ChangedPrefValues(const QHash<QString, QString>& before,
                                         const QHash<QString, QString>& now) {
    QMap<QString, QString> changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto old = before.constFind(it.key());
        // Keys found only in the earlier snapshot are not reported, because the loop walks the
        // later one.
        if (old == before.cend() || old.value() != it.value())
            changed.insert(it.key(), it.value());
    }
    return changed;
}

TCommandStore CommandBindingStore(TCorePrefs& prefs) {
    // Both functions hold a reference to the store, not a copy.
    return {[&prefs](const QString& key) { return prefs.ReadString(key); },
            [&prefs](const QString& key, const QString& value) { prefs.WriteString(key, value); }};
}

}  // namespace qv
