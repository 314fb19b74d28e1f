/*
 * Reads a language file into a hash table and answers key lookups from it. Both public loaders go
 * through LoadFile, which empties the table first, so a failed load leaves no texts of the
 * previous language behind. Keys are case folded on insertion and again on lookup; the two must
 * stay alike or texts are not found.
 */
#include "foundation/QVLangMgr.h"

#include <QDir>
#include <QFile>

#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"

CLanguageManager::CLanguageManager() : ProgramFolder(QVProgramFolder()) {}

QString CLanguageManager::LanguageFile(const QString& languageName) const {
    const QString langs = QVWithTrailingSlash(ProgramFolder) + "Langs";
    const QString wanted = languageName + ".txt";
    for (const QString& name : qv::LocalFolderFiles(langs)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return qv::PathInFolder(langs, name);
    }
    return QString();
}

bool CLanguageManager::ReLoadLngFile(const QString& languageName) {
    const QString name = languageName.isEmpty() ? QString(FallbackLanguage) : languageName;
    QString file = LanguageFile(name);
    if (file.isEmpty())
        file = LanguageFile(FallbackLanguage);
    // Set before the load, so it names the chosen file even if reading then fails; it is empty
    // when the fallback was not found either.
    Language = file;
    return LoadFile(file);
}

bool CLanguageManager::ReLoadLngFileForMenu(const QString& fullFileName) {
    return LoadFile(fullFileName);
}

bool CLanguageManager::LoadFile(const QString& fileName) {
    aLngStrings.clear();
    Texts.clear();
    QFile file;
    if (!qv::OpenLocalFileToRead(file, fileName)) {
        Log("CLanguageManager: cannot read the language file \"" + fileName + "\"");
        return false;
    }
    aLngStrings = QVSplitLines(QVDecodeText(file.readAll()));
    for (const QString& line : aLngStrings) {
        // Only the first '=' divides the line: "Key=a=b" gives the text "a=b". Spaces around it
        // are kept.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).toCaseFolded();
        if (!Texts.contains(key))
            Texts.insert(key, line.mid(equals + 1));
    }
    return true;
}

QString CLanguageManager::GetLngStr(const QString& id) const {
    const QString text = Texts.value(id.toCaseFolded());
    return text.isEmpty() ? "<" + id + ">" : text;
}
