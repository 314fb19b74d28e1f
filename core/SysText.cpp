/*
 * Fills text templates with position, duration, title and clock, and reads the language files with
 * their version check. SysText lets PositionText and DurationText edit the template as well as
 * return a value, because the spacing around the time depends on how it is shown. LoadSortedLangs
 * reads one file after another and asks CheckLangVer about each.
 */
#include "core/SysText.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>

#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

QString Hms(qint64 ms) {
    return TSystemHelper::FormatHNS("{H}:{M}:{S}", true, ms);
}

bool IsAudioSkin(const TSysTextState& state) {
    return state.SkinName.compare(state.AudioSkinName, Qt::CaseInsensitive) == 0;
}

QString PositionText(QString& text, const TSysTextState& state) {
    if (!state.PlayerExists || !state.FileLoaded)
        return "0:00:00";
    const qint64 pos = std::min(state.Position, state.Duration);
    // Radio shows the elapsed time and skips the options below; "01:02:03" loses its leading zero.
    // QTime wraps after 24 hours.
    if (state.Radio) {
        QString elapsed = QTime(0, 0).addMSecs(int(state.RadioElapsed)).toString("hh:mm:ss");
        return elapsed.startsWith('0') ? elapsed.mid(1) : elapsed;
    }
    if (state.ReversePlayTime) {
        // The first blank leaves the template to make room for the minus sign.
        const qsizetype blank = text.indexOf(' ');
        if (blank >= 0)
            text.remove(blank, 1);
        return "-" + Hms(state.Duration - pos);
    }
    QString value = Hms(pos);
    if (state.RemoveZerosOfTime && value.startsWith('0')) {
        // Turns "0:04:05" into "04:05" with a blank behind it and, outside the audio skin, one in
        // front.
        value = value.mid(2) + " ";
        if (!IsAudioSkin(state))
            value.prepend(' ');
    }
    return value;
}

QString DurationText(QString& text, const TSysTextState& state) {
    QString value = state.PlayerExists && state.FileLoaded ? Hms(state.Duration) : QString("0:00:00");
    if (!state.RemoveZerosOfTime)
        return value;
    if (value.startsWith('0') && !IsAudioSkin(state)) {
        if (!state.SkinName.contains("Zudev"))
            text.prepend(' ');
        value = " " + value.mid(2);
    }
    // The sixteen blanks follow even when the hours are not zero.
    return value + QString(16, ' ');
}

int VersionDigits(const QString& text, bool& ok) {
    // "1.2.3" becomes 123; a letter in the version makes ok false.
    return QString(text).remove('.').toInt(&ok);
}

}  // namespace

std::optional<QString> SysText(QString Template, const TSysTextState& state, const QTime& now) {
    if (!state.PanelsVisible)
        return std::nullopt;
    if (Template.contains("{POS}")) {
        // Worked out before the replace, since the call may change Template.
        const QString value = PositionText(Template, state);
        Template.replace("{POS}", value);
    }
    if (Template.contains("{DUR}")) {
        const QString value = DurationText(Template, state);
        Template.replace("{DUR}", value);
    }
    Template.replace("{TITLE}", state.Caption);
    // The colon blinks: shown in even seconds, a blank in odd ones, so 14:05:07 gives "14 05".
    const QString separator = now.second() % 2 == 0 ? ":" : " ";
    Template.replace("{TIME}", now.toString("hh") + separator + now.toString("mm"));
    return Template;
}

// False only when the program's own version is not a number. An unreadable language version counts
// as 0, and old is set for any difference, not just a lower number.
bool CheckLangVer(const QString& playerVer, const QString& langVer, bool& old) {
    bool ok = false;
    const int program = VersionDigits(playerVer, ok);
    if (!ok)
        return false;
    bool langOk = false;
    const int language = VersionDigits(langVer, langOk);
    old = (langOk ? language : 0) != program;
    return true;
}

QList<TLangs> LoadSortedLangs(const QString& langsFolder, const QString& playerVer) {
    Log("+LoadSortedLangs");
    QList<TLangs> langs;
    QStringList names = LocalFolderFiles(langsFolder, true);
    // Together with the stable sort at the end this keeps languages of equal LangName in file name
    // order.
    names.sort();
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            continue;
        const QString path = PathInFolder(langsFolder, name);
        Log("Loading: " + path);
        QFile file;
        TLangs lang;
        lang.Name = name;
        QString langVer;
        if (!OpenLocalFileToRead(file, path)) {
            Log("Fail, next...");
            continue;
        }
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const qsizetype eq = line.indexOf('=');
            // Skips lines without "=" or with nothing before it. The first "=" splits, the value
            // keeps its blanks, and a repeated key overwrites.
            if (eq <= 0)
                continue;
            const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1);
            if (key == "LangName")
                lang.LangName = value;
            if (key == "LangAuthor")
                lang.LangAuthor = value;
            if (key == "LangUpdatedBy")
                lang.LangUpdatedBy = value;
            if (key == "LangVer")
                langVer = value;
            if (key == "LangFlagCode")
                lang.LangFlagCode = value;
        }
        // Whether this fails depends on playerVer alone, so an unreadable one leaves the list
        // empty.
        if (!CheckLangVer(playerVer, langVer, lang.IsOldVersion)) {
            Log("Fail, next...");
            continue;
        }
        langs << lang;
    }
    std::stable_sort(langs.begin(), langs.end(),
                     [](const TLangs& a, const TLangs& b) { return a.LangName.compare(b.LangName) < 0; });
    Log("-LoadSortedLangs");
    return langs;
}

}  // namespace qv
