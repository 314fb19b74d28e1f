/*
 * Records a play by loading two tables, changing them in memory and writing both back, with one
 * lock held throughout. SaveInfo does the filtering, locking and file work; Record does the
 * changes. The play count "Count" in the main table links the two: it numbers the keys of each
 * play in the detail table. A first save of a play raises that count, and later saves add to the
 * same numbered keys. So the save with OnePlayFile set has to come before the others of its play.
 */
#include "mediainfo/UHistory.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

#include "foundation/FileNameBytes.h"
#include "mediainfo/HistoryTable.h"
#include "mediainfo/IniFile.h"

namespace qv {

namespace {

// A whole 32-bit total, or nothing for a text that is not one.
std::optional<qint32> Total(const QString& text, qint64 add) {
    // The sum is made in 64 bits and then checked against the 32-bit range: "120" plus 30 gives
    // 150, but "2147483640" plus 30 gives nothing because it passes 2147483647.
    bool ok = false;
    const qint64 stored = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qint64 total = stored + add;
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(total);
}

qint64 FileSize(const QString& fileName) {
    // A name that is not a local file gets the size -1, which keeps it apart from an empty file's
    // 0.
    return LocalIsFile(fileName) ? LocalFileSize(fileName) : -1;
}

QString SingleSeparators(QString path) {
    path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    return path;
}

// The settings hold category numbers minus one, hence the + 1. Audio is tested before length, so
// with both options on a short audio file goes to the audio category. With the default settings
// audio gets 3 + 1 = 4 and the rest 1 + 1 = 2.
int NewCategory(const THistorySettings& s, const TSaveInfoFacts& facts) {
    if (s.RazdelAudio && facts.TypeAudio)
        return s.DefaultAudioComent + 1;
    if (s.RazdelShort && facts.Duration < s.ShortDur)
        return s.DefaultShortComent + 1;
    return s.DefaultInPLComent + 1;
}

// Steps 3 to 8 of a save; false when a stored total is unusable (the save ends there).
bool Record(const THistorySettings& s, const QString& predfn, int Kolvo, const QString& key,
            const TSaveInfoFacts& facts, TMemIniFile& ini, TMemIniFile& det,
            const std::function<void(const QString&)>& log) {
    const QString stored = ini.ReadString(key, "prosm", "0");
    const auto prosm = Total(stored, Kolvo);
    // A record without a usable count starts at 0, so its first play becomes number 1.
    qint64 n = ini.ReadNumber(key, "Count").value_or(0);
    log("kolvo  " + QString::number(Kolvo) + " prosm= " + stored);
    // Checked before the first write, so a bad total leaves both tables unchanged.
    if (!prosm) {
        log("SaveInfo: ERROR - \"prosm\" of " + key + " is not a 32-bit number: " + stored);
        return false;
    }
    ini.WriteString(key, "prosm", QString::number(*prosm));
    if (facts.OnePlayFile) {
        const QString date = HistoryDateText(facts.Now);
        ini.WriteString(key, "fpatch", StorableFileName(SingleSeparators(predfn)));
        ini.WriteString(key, "EndPlay", date);
        ini.WriteString(key, "Size", QString::number(FileSize(predfn)));
        ini.WriteString(key, "Dur", QString::number(facts.Duration));
        // Raised only on the first save of a play. With "Count" at 3, that save stores 4 and
        // writes "EndPlay4"; later saves read 4 back and go on adding to "prosm4".
        ++n;
        ini.WriteString(key, "Count", QString::number(n));
        det.WriteString(key, "EndPlay" + QString::number(n), date);
        // Only a missing or zero category is filled in, so one already set survives further plays.
        if (ini.ReadNumber(key, "Razdel").value_or(0) == 0)
            ini.WriteString(key, "Razdel", QString::number(NewCategory(s, facts)));
    }
    const QString playN = QString::number(n);
    const QString storedN = det.ReadString(key, "prosm" + playN, "0");
    const auto prosmN = Total(storedN, Kolvo);
    // The changes made to the main table above are not undone here, and SaveInfo still writes them
    // out.
    if (!prosmN) {
        log("SaveInfo: ERROR - \"prosm" + playN + "\" of " + key + " is not a 32-bit number: " + storedN);
        return false;
    }
    det.WriteString(key, "prosm" + playN, QString::number(*prosmN));
    det.WriteString(key, "PlayPos" + playN, QString::number(facts.Position));
    ini.WriteString(key, "PlayPos", QString::number(facts.Position));
    return true;
}

}  // namespace

QString HistoryDateText(const QDateTime& when) {
    // An invalid time gives an empty text.
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

void SaveInfo(const THistorySettings& settings, const QString& predfn, int Kolvo, const QString& predhash,
              const TSaveInfoFacts& facts, const std::function<void(const QString&)>& log) {
    log("SaveInfo " + predhash);
    // The hash is the record's key, so without one there is nothing to store under.
    if (predhash.isEmpty() || (facts.TypeAudio && settings.VideoOnly)) {
        log("SaveInfo 4");
        return;
    }
    log("SaveInfo 2");
    const QString iniName = settings.HistoryPath + kHistoryFile;
    const QString detName = settings.HistoryPath + kHistoryDetFile;
    // Held from the loads to the end of the saves, so another holder of this lock cannot change
    // the files in between and have its change overwritten.
    const QMutexLocker lock(&HistoryFilesLock());
    TMemIniFile ini, det;
    // A history file that exists but cannot be read is left alone rather than overwritten.
    const bool iniRead = LoadHistoryFile(ini, iniName);
    const bool detRead = LoadHistoryFile(det, detName);
    // One unreadable file stops the save for both, which keeps their play numbers in step.
    if (!iniRead || !detRead) {
        log("SaveInfo: ERROR - cannot read " + (iniRead ? detName : iniName));
    } else if (Record(settings, predfn, Kolvo, predhash, facts, ini, det, log)) {
        log("SaveInfo 3");
    }
    log("SaveInfo 4");
    if (!iniRead || !detRead)
        return;
    // The folder must exist before the saves. They are independent: if the first fails, it is
    // logged and the second is still tried.
    QDir().mkpath(settings.HistoryPath);
    if (!ini.SaveToFile(iniName, true))
        log("SaveInfo: ERROR - cannot write iniM file (guest account?)");
    if (!det.SaveToFile(detName, false))
        log("SaveInfo: ERROR - cannot write detiniM file (guest account?)");
}

}  // namespace qv
