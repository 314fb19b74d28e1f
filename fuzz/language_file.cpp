// Language files: any file loads without harm, and every key read gives a text.
#include "FuzzSupport.h"
#include "foundation/QVLangMgr.h"

static int LanguageFile(const uint8_t* data, size_t size) {
    CLanguageManager manager;
    manager.ReLoadLngFileForMenu(fuzz::WriteScratch(QStringLiteral("Fuzz.txt"), fuzz::Bytes(data, size)));
    // The key is what stands before the first '=', so "A=b=c" gives "A" and a line without '=' is
    // its own key. An empty text passes; a null one fails.
    for (const QString& line : manager.aLngStrings.mid(0, 64)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        fuzz::Check(!manager.GetLngStr(key).isNull(), "a key gives a text");
    }
    // An input of 12 bytes asks for "Absent.12.Key." plus a control character.
    const QString absent = QStringLiteral("Absent.") + QString::number(size) + QStringLiteral(".Key.\x01");
    fuzz::Check(manager.GetLngStr(absent) == '<' + absent + '>', "a missing key shows as <key>");
    return 0;
}

QV_FUZZ_TARGET(language_file, LanguageFile);
