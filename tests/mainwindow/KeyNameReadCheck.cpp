#include "KeyNameReadCheck.h"

#include <QRegularExpression>
#include <utility>

#include "SettingsReadCheck.h"

namespace qv {

namespace {

using TRange = std::pair<qsizetype, qsizetype>;  // [first, end) of a text

// The arguments of the call whose '(' is at `open` in `code`.
QList<TRange> Arguments(const QString& code, qsizetype open) {
    QList<TRange> args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args << TRange{start, i};
                break;
            }
        } else if (c == ',' && depth == 1) {
            args << TRange{start, i};
            start = i + 1;
        }
    }
    return args;
}

QString Slice(const QString& text, TRange r) {
    return text.mid(r.first, r.second - r.first).trimmed();
}

bool IsDeclaration(const QString& code) {
    static const QRegularExpression declaration(
        R"(^(const\s+)?[A-Za-z_][\w:]*(<[^()]*>)?\s*([&*]+\s*\w*|\s+\w+)$)");
    return declaration.match(code).hasMatch();
}

bool IsLoneName(const QString& code) {
    static const QRegularExpression name(R"(^[A-Za-z_]\w*$)");
    return name.match(code).hasMatch();
}

// A text, a key constant, a name ending in "key" (a parameter, a table's column, a key builder) or k.
bool HoldsKey(const QString& text, const QString& code) {
    static const QRegularExpression keyName(R"(\b(k|k[A-Z]\w*|\w*[Kk]ey)\b)");
    return text.contains('"') || keyName.match(code).hasMatch();
}

}  // namespace

QList<int> KeyNameReadLines(const QString& text) {
    static const QRegularExpression call(
        R"(\b(?:(ReadBool|ReadInteger|ReadString|ReadInt64)|PrefBool|PrefInt|PrefInteger|PrefText|PrefColor|)"
        R"(PrefFlag|Pref|prefBool|prefInt|prefText|TogglePref)\s*\()");
    const QString code = CodeOnly(text);
    QList<int> lines;
    auto it = call.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QList<TRange> args = Arguments(code, m.capturedEnd() - 1);
        if (args.isEmpty() || Slice(text, args[0]).isEmpty() || IsDeclaration(Slice(code, args[0])))
            continue;
        const bool storeRead = m.capturedLength(1) > 0;
        if (storeRead && args.size() != 1)
            continue;  // another INI file's reader: section, key, default
        TRange key = args[0];
        // A free helper handed the store first: PrefInt(prefs, "Key", ...).
        if (!storeRead && args.size() >= 2 && !HoldsKey(Slice(text, key), Slice(code, key)) &&
            IsLoneName(Slice(code, key)))
            key = args[1];
        if (HoldsKey(Slice(text, key), Slice(code, key)))
            lines << int(code.left(m.capturedStart()).count('\n')) + 1;
    }
    return lines;
}

bool MayReadByKeyName(const QString& file) {
    static const char* const allowed[] = {
        "settings/",                   // the settings dialog, its pages, the hidden-settings editor
        "menus/StartOpts.",            // the first-start options
        "mediainfo/HistorySettings.",  // the settings dialogs of single windows
        "menus/Scheduler.",            //
        "radio/RadioSettingsDialog.",  //
        "browse/AdvDirSetings.",       //
        "browse/WinSetings.",          //
        "foundation/QVXMLPrefs.",      // the store and its typed readers
        "core/CorePrefs.",             //
        "core/WholeStore.",            // the store as a whole: its carry-over, the key bindings' list
        "core/SettingsSnapshot.",      // the snapshot's load and the units it fills
        "core/AreaSettings.",          //
        "core/ExpertKeys.",            //
        "core/RegulatorSettings.",     //
    };
    for (const char* prefix : allowed)
        if (file.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QStringList KeyNameReadFaults(const QHash<QString, QList<int>>& found) {
    QStringList faults;
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (it.value().isEmpty() || MayReadByKeyName(it.key()))
            continue;
        QStringList lines;
        for (int line : it.value())
            lines << QString::number(line);
        faults << it.key() + ": reads preferences by key name (lines " + lines.join(", ") +
                      "); read them from the settings snapshot";
    }
    faults.sort();
    return faults;
}

}  // namespace qv
