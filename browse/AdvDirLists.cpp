/*
 * Keeps the recent-folder list in an INI file, turns a file's age into a colour, and hands
 * deletion logging to a global function of the same name, reporting the outcome through the
 * caller's callback. The functions share no state and do not call one another; the folder list is
 * read, reordered in memory and saved within a single call.
 */
#include "browse/AdvDirLists.h"


#include "mediainfo/IniFile.h"
#include "playlist/DeleteFiles.h"

namespace qv {

void WriteHistoryDeleteFile(const QString& logPath, const QString& file, bool unicode,
                            const std::function<void(const QString&)>& log) {
    if (::WriteHistoryDeleteFile(logPath, file, unicode))
        log((unicode ? QStringLiteral("unicode: ") : QStringLiteral("ansi: ")) + file);
    else
        log(unicode ? QStringLiteral("Error log delete file unicode")
                    : QStringLiteral("Error log delete file win1251"));
}

bool UpdateHistoryPath(const QString& iniPath, const QString& folder) {
    const QString section = QStringLiteral("Favorites");
    const auto key = [](int i) { return QStringLiteral("Path%1").arg(i); };
    const auto same = [](QString a, QString b) {
        if (!a.endsWith(u'/'))
            a += u'/';
        if (!b.endsWith(u'/'))
            b += u'/';
        return a == b;
    };
    TMemIniFile ini;
    ini.LoadFromFile(iniPath);
    QStringList paths;
    for (int i = 0; i < 20; ++i)
        paths << ini.ReadString(section, key(i), QString());
    // Starting at the last slot means a new folder in a full list overwrites the oldest entry. A
    // folder found at Path3 moves Path0 to Path2 down by one.
    int at = 19;
    QString head = folder;
    for (int i = 0; i < 20; ++i) {
        if (paths[i].isEmpty() || same(paths[i], folder)) {
            at = i;
            if (!paths[i].isEmpty())
                head = paths[i];
            break;
        }
    }
    for (int j = at; j >= 1; --j)
        paths[j] = paths[j - 1];
    paths[0] = head;
    for (int i = 0; i < 20; ++i)
        if (!paths[i].isEmpty() || !ini.ReadString(section, key(i), QString()).isEmpty())
            ini.WriteString(section, key(i), paths[i]);
    return ini.SaveToFile(iniPath, false);
}

std::optional<quint32> AgeColor(const TAgeColors& ages, const QDateTime& changed, const QDate& today) {
    if (!ages.On || ages.Days[0] <= 0 || !changed.isValid())
        return std::nullopt;
    // Days from the change to today's midnight: a file changed yesterday afternoon is less than a day old.
    const double age = changed.secsTo(QDateTime(today, QTime(0, 0))) / 86400.0;
    // With limits 1, 7 and 30, an age of 3 days takes Colors[1] and 40 days takes none. A change
    // made today gives a negative age and so the first colour.
    for (int i = 0; i < 3; ++i) {
        if (ages.Days[i] <= 0)
            return std::nullopt;
        if (age < ages.Days[i])
            return ages.Colors[i];
    }
    return std::nullopt;
}

}  // namespace qv
