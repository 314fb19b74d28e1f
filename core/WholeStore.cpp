#include "core/WholeStore.h"

#include "core/CmdC.h"
#include "core/CoreHost.h"
#include "foundation/KeptFiles.h"

namespace qv {

bool ExportAllPrefs(const TCorePrefs& prefs, const QString& fileName) {
    QString out;
    for (const QString& key : prefs.Keys()) {
        QString value = prefs.ReadString(key);
        value.replace("\r\n", "@13@").replace('\n', "@13@");
        out += "[" + key + "]\nType=WRITESTRING\nValue=" + value + "\nUserFilter=1\nIgnoreVer=\n";
    }
    return SaveFileWhole(fileName, out.toUtf8());
}

TCommandStore CommandBindingStore(TCorePrefs& prefs) {
    return {[&prefs](const QString& key) { return prefs.ReadString(key); },
            [&prefs](const QString& key, const QString& value) { prefs.WriteString(key, value); }};
}

}  // namespace qv
