// The texts the user sees, by key, from one language file "Langs/<Language>.txt" beside the program.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CLanguageManager {
public:
    // The fallback when the chosen language has no file.
    static constexpr const char* FallbackLanguage = "English";

    // The lines of the loaded file, as read.
    QStringList aLngStrings;
    // Full path of the loaded file; empty before the first load.
    QString Language;
    // The folder holding "Langs/"; the program folder unless a test points elsewhere.
    QString ProgramFolder;

    CLanguageManager();

    // Loads the language's file, or the fallback's when it has none. False when no file could be read
    // (the table is then empty and every key shows as "<key>").
    bool ReLoadLngFile(const QString& languageName);
    // Loads the given file without changing Language.
    bool ReLoadLngFileForMenu(const QString& fullFileName);
    // The text of the first line whose key equals id (letter case ignored); "<id>" when the key is
    // missing or its text is empty.
    QString GetLngStr(const QString& id) const;
    QString LS(const QString& id) const { return GetLngStr(id); }

    // The file of a language in the Langs folder, found ignoring letter case; empty when missing.
    QString LanguageFile(const QString& languageName) const;

private:
    QHash<QString, QString> Texts;  // folded key -> text of its first line

    bool LoadFile(const QString& fileName);
};
