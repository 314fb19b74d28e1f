#include "foundation/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "foundation/MultiLogEx.h"

namespace {

QString NumberedCopy(const QString& fileName, int number) {
    return fileName + QStringLiteral(".broken") + (number == 0 ? QString() : '.' + QString::number(number));
}

}  // namespace

QString KeepBrokenFile(const QString& fileName, TKeepMode mode) {
    if (!QFileInfo(fileName).isFile()) {
        Log("KeepBrokenFile: nothing to keep at " + fileName);
        return QString();
    }
    QFile::remove(NumberedCopy(fileName, kKeptBrokenCopies - 1));
    for (int n = kKeptBrokenCopies - 2; n >= 0; --n) {
        const QString from = NumberedCopy(fileName, n);
        if (QFile::exists(from) && !QFile::rename(from, NumberedCopy(fileName, n + 1)))
            Log("KeepBrokenFile: cannot move " + from);
    }
    const QString copy = NumberedCopy(fileName, 0);
    const bool kept = !QFile::exists(copy) &&
                      (mode == TKeepMode::Move ? QFile::rename(fileName, copy) : QFile::copy(fileName, copy));
    if (!kept) {
        Log("KeepBrokenFile: unable to keep " + fileName + " as " + copy);
        return QString();
    }
    Log("KeepBrokenFile: " + fileName + " kept as " + copy);
    return copy;
}

int RemoveStaleSaveTemporaries(const QString& folder) {
    // What a save through a temporary file leaves: the saved name, a dot and six letters or digits.
    static const QRegularExpression kTemporary(
        QStringLiteral("^.+\\.(xml|qvp|ini|txt|dir)\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    int removed = 0;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!kTemporary.match(entry).hasMatch() || entry.endsWith(QStringLiteral(".broken")))
            continue;
        if (QFile::remove(dir.filePath(entry))) {
            Log("Removed the temporary file of an interrupted save: " + entry);
            ++removed;
        }
    }
    return removed;
}
