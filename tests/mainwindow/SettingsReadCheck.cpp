#include "SettingsReadCheck.h"
#include "kit/TestFiles.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace qv {

namespace {

// The end of a literal that starts at `i` (the quote), escapes honoured; raw strings up to their closing
// delimiter.
qsizetype LiteralEnd(const QString& t, qsizetype i) {
    const QChar quote = t[i];
    if (quote == '"' && i > 0 && t[i - 1] == 'R') {
        const qsizetype open = t.indexOf('(', i);
        if (open < 0)
            return t.size();
        const QString close = ")" + t.mid(i + 1, open - i - 1) + "\"";
        const qsizetype end = t.indexOf(close, open);
        return end < 0 ? t.size() : end + close.size();
    }
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\\')
            ++j;
        else if (t[j] == quote || t[j] == '\n')
            return j + 1;
    }
    return t.size();
}

// The index just after the bracket group that opens at `i`, nested groups of the same kind included.
qsizetype GroupEnd(const QString& t, qsizetype i, QChar open, QChar close) {
    int depth = 0;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] == open)
            ++depth;
        else if (t[j] == close && --depth == 0)
            return j + 1;
    }
    return t.size();
}

// The top-level pieces of `text` between separators, brackets of every kind nesting.
QStringList SplitTopLevel(const QString& text, QChar separator) {
    QStringList pieces;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '(' || c == '[' || c == '{' || c == '<')
            ++depth;
        else if (c == ')' || c == ']' || c == '}' || c == '>')
            --depth;
        else if (c == separator && depth == 0) {
            pieces << text.mid(start, i - start);
            start = i + 1;
        }
    }
    pieces << text.mid(start);
    return pieces;
}

// The declared name of one declarator: the last identifier before its initializer, subscripts aside.
QString DeclaredName(QString piece) {
    piece = piece.left(piece.indexOf('='));
    piece.remove(QRegularExpression(R"(\[[^\]]*\])"));
    const QRegularExpressionMatch last = QRegularExpression(R"((\w+)\s*$)").match(piece);
    return last.hasMatch() ? last.captured(1) : QString();
}

QStringList MembersOfBody(const QString& body) {
    QStringList names;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '{')
            ++depth;
        else if (body[i] == '}')
            --depth;
        if (body[i] != ';' || depth != 0)
            continue;
        QString statement = body.mid(start, i - start);
        start = i + 1;
        statement.remove(QRegularExpression(R"(^\s*(public|protected|private)\s*:)"));
        statement = statement.trimmed();
        static const QRegularExpression notData(R"(^(static|using|friend|typedef|enum|struct|class)\b)");
        QString shape = statement;  // template arguments aside, a '(' before any '=' makes a function
        static const QRegularExpression templateArgs(R"(<[^<>]*>)");
        while (shape.contains(templateArgs))
            shape.remove(templateArgs);
        const qsizetype paren = shape.indexOf('(');
        const qsizetype assign = shape.indexOf('=');
        if (statement.isEmpty() || notData.match(statement).hasMatch() ||
            (paren >= 0 && (assign < 0 || paren < assign)))
            continue;
        for (const QString& piece : SplitTopLevel(statement, ','))
            if (const QString name = DeclaredName(piece); !name.isEmpty())
                names << name;
    }
    return names;
}

}  // namespace

QString CodeOnly(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        qsizetype end = -1;
        if (out[i] == '/' && i + 1 < out.size() && out[i + 1] == '/')
            end = out.indexOf('\n', i) < 0 ? out.size() : out.indexOf('\n', i);
        else if (out[i] == '/' && i + 1 < out.size() && out[i + 1] == '*')
            end = out.indexOf("*/", i + 2) < 0 ? out.size() : out.indexOf("*/", i + 2) + 2;
        else if (out[i] == '"' || (out[i] == '\'' && !(i > 0 && out[i - 1].isLetterOrNumber())))
            end = LiteralEnd(out, i);  // a quote after a digit separates digits (1'000)
        if (end < 0)
            continue;
        for (qsizetype j = i; j < end; ++j)
            if (out[j] != '\n')
                out[j] = ' ';
        i = end - 1;
    }
    return out;
}

QStringList StructFields(const QString& header, const QString& name, const QString& root) {
    const QString code = CodeOnly(header);
    const QRegularExpression head("\\bstruct\\s+" + name + R"(\b\s*(:[^{;]*)?\{)");
    const QRegularExpressionMatch found = head.match(code);
    if (!found.hasMatch())
        return {};
    const qsizetype open = found.capturedEnd() - 1;
    const qsizetype close = GroupEnd(code, open, '{', '}');
    QStringList fields = MembersOfBody(code.mid(open + 1, close - open - 2));

    QString bases = found.captured(1).mid(1);
    bases.remove(QRegularExpression(R"(\b(public|protected|private|virtual)\b)"));
    static const QRegularExpression include(R"re(#include\s+"([\w/]+\.h)")re");
    for (QString base : bases.split(',', Qt::SkipEmptyParts)) {
        base = base.trimmed();
        auto it = include.globalMatch(header);
        while (it.hasNext()) {
            const QStringList inBase = StructFields(ReadText(root + "/" + it.next().captured(1)), base, root);
            if (!inBase.isEmpty()) {
                fields << inBase;
                break;
            }
        }
    }
    return fields;
}

QSet<QString> FieldsReadIn(const QString& code, const QSet<QString>& fields) {
    static const QRegularExpression access(R"((?:\.|->|::)\s*([A-Za-z_]\w*))");
    QSet<QString> read;
    const QString text = CodeOnly(code);
    auto it = access.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!fields.contains(m.captured(1)))
            continue;
        qsizetype i = m.capturedEnd();
        for (;;) {
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i < text.size() && text[i] == '[')
                i = GroupEnd(text, i, '[', ']');
            else
                break;
        }
        const bool assigned = i + 1 < text.size() && text[i] == '=' && text[i + 1] != '=';
        if (!assigned)
            read << m.captured(1);
    }
    return read;
}

QStringList SourceFiles(const QString& root, const QStringList& folders, const QStringList& excluded) {
    QStringList files;
    const QDir base(root);
    for (const QString& folder : folders) {
        QDirIterator it(root + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = base.relativeFilePath(it.next());
            if ((path.endsWith(".h") || path.endsWith(".cpp")) && !excluded.contains(path))
                files << path;
        }
    }
    files.sort();
    return files;
}

QHash<QString, QStringList> FieldReaders(const QStringList& fields, const QString& root,
                                         const QStringList& files) {
    const QSet<QString> wanted(fields.begin(), fields.end());
    QHash<QString, QStringList> readers;
    for (const QString& file : files)
        for (const QString& field : FieldsReadIn(ReadText(root + "/" + file), wanted))
            readers[field] << file;
    return readers;
}

TSettingLists ProgramSettingLists() {
    TSettingLists lists;
    for (const TStoredOnlySetting& setting : StoredOnlySettings())
        lists.StoredOnly << setting;
    for (const TSettingRoad& road : SettingsReadElsewhere())
        lists.ReadElsewhere << road;
    for (const TSettingNote& note : SettingsNotYetWired())
        lists.NotYetWired << note;
    return lists;
}

QStringList SettingsReadFaults(const QStringList& fields, const QHash<QString, QStringList>& readers,
                               const TSettingLists& lists, const QString& root, const QString& loader) {
    QStringList faults;
    QHash<QString, QString> listOf;  // field -> the list that names it
    auto enter = [&](const QString& field, const QString& list) {
        if (!fields.contains(field))
            faults << field + ": on the " + list + " list but no field of the snapshot";
        else if (listOf.contains(field))
            faults << field + ": on both the " + listOf[field] + " and the " + list + " list";
        else if (readers.contains(field))
            faults << field + ": on the " + list + " list but read in " + readers[field].join(", ") +
                          (list == "stored-only" ? "" : "; take it off the list");
        listOf.insert(field, list);
    };
    const QStringList loadLines = ReadText(root + "/" + loader).split('\n');
    for (const TStoredOnlySetting& setting : lists.StoredOnly) {
        enter(setting.Field, "stored-only");
        const QRegularExpression field("\\b" + QString(setting.Field) + "\\b");
        const QString key = "\"" + QString(setting.Key) + "\"";
        if (std::none_of(loadLines.begin(), loadLines.end(),
                         [&](const QString& line) { return line.contains(key) && line.contains(field); }))
            faults << QString(setting.Field) + ": the load does not copy " + key + " into it";
    }
    for (const TSettingRoad& road : lists.ReadElsewhere) {
        enter(road.Field, "read-elsewhere");
        if (!ReadText(root + "/" + road.File).contains(QString::fromUtf8(road.Read)))
            faults << QString(road.Field) + ": its road is gone (" + road.Read + " is not in " + road.File +
                          "); move it to the not-yet-wired list";
    }
    for (const TSettingNote& note : lists.NotYetWired)
        enter(note.Field, "not-yet-wired");
    for (const QString& field : fields)
        if (!readers.contains(field) && !listOf.contains(field))
            faults << field + ": nothing outside the snapshot reads it; read it where it acts, or list it";
    return faults;
}

}  // namespace qv
