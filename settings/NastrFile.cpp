/*
 * Turns three-line groups of type, key and value into preference writes through WriteByType. The
 * file variant only checks and decodes the file, then passes its text on.
 */
#include "settings/NastrFile.h"

#include <QFile>
#include <QStringList>

#include "core/CoreHost.h"
#include "foundation/QVSysStringsHelper.h"
#include "settings/HiddenSetTable.h"

namespace qv {

namespace {

constexpr qint64 kMaxNastrSize = 4 * 1024 * 1024;

}  // namespace

int ApplyNastrText(const QString& text, TCorePrefs& prefs) {
    static const QStringList types{kWriteInteger, kWriteInt, kWriteString, kWriteBool};
    const QStringList lines = QVSplitLines(text);
    int written = 0;
    // Seven lines give groups at 0 and 3; the seventh is left over.
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        const QString type = lines[i].trimmed().toUpper();
        if (!types.contains(type))
            break;
        const QString key = lines[i + 1].trimmed();
        // A value made only of blanks is kept as it is; others are trimmed.
        const QString value = lines[i + 2].trimmed().isEmpty() ? lines[i + 2] : lines[i + 2].trimmed();
        if (!prefs.KeyExists(key))
            continue;
        // A Boolean is set exactly by "1".
        const QString typed = type == kWriteBool ? QString(value == QLatin1String("1") ? "1" : "0") : value;
        // A clamped value counts as written too.
        if (WriteByType(prefs, key, type, typed) != TWriteResult::NotWritten)
            ++written;
    }
    return written;
}

int ApplyNastrFile(const QString& fileName, TCorePrefs& prefs) {
    QFile file(fileName);
    // A file above the size limit also gives -1, before it is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxNastrSize)
        return -1;
    return ApplyNastrText(QVDecodeText(file.readAll()), prefs);
}

}  // namespace qv
