/*
 * Parses INI text into an ordered list of sections, answers lookups by case-folded name, and turns
 * the list back into text. Loading clears whatever was held, then fills the list through Find and
 * Append; writing uses the same two. FIndex holds positions in FSections, so whatever removes
 * sections must rebuild it with Reindex before the next lookup. Comments and unrecognised lines
 * are not kept, so a load followed by a save drops them.
 */
#include "mediainfo/IniFile.h"

#include <QFile>

#include "foundation/KeptFiles.h"
#include "foundation/QVSysStringsHelper.h"

namespace qv {

namespace {

// Line breaks in a value would start a new key or section when the file is read again.
QString OneLine(QString s) {
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

QString Folded(const QString& name) {
    return name.toCaseFolded();
}

}  // namespace

bool TMemIniFile::LoadFromFile(const QString& fileName) {
    Clear();
    QFile file(fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LoadFromText(QVDecodeText(file.readAll()));
    return true;
}

void TMemIniFile::LoadFromText(const QString& text) {
    // A repeated section header goes on filling the section already there, and key lines before
    // the first header are dropped because current is still null.
    Clear();
    TSection* current = nullptr;
    for (const QString& raw : QVSplitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = Find(name);
            if (!current)
                current = &Append(name);
            continue;
        }
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". A line with no
        // '=' or with nothing before it is skipped.
        const qsizetype eq = line.indexOf('=');
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The value keeps blanks right after the '=', while those at the line's end went with the
        // trim above: "a = b " gives key "a" and value " b".
        const QString value = line.mid(eq + 1);
        bool replaced = false;
        // For a repeated key the last value wins, in the place of the first.
        for (TEntry& e : current->Entries) {
            if (QVSameName(e.Key, key)) {
                e.Value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->Entries.append({key, value});
    }
}

const TMemIniFile::TSection* TMemIniFile::Find(const QString& section) const {
    const auto it = FIndex.constFind(Folded(section));
    return it == FIndex.constEnd() ? nullptr : &FSections[*it];
}

TMemIniFile::TSection& TMemIniFile::Append(const QString& name) {
    // The index entry is made first, while size() still equals the position the new section will
    // take. The returned reference holds only until FSections next grows or shrinks.
    FIndex.insert(Folded(name), int(FSections.size()));
    FSections.append({name, {}});
    return FSections.last();
}

void TMemIniFile::Reindex() {
    FIndex.clear();
    for (int i = 0; i < FSections.size(); ++i)
        FIndex.insert(Folded(FSections[i].Name), i);
}

TMemIniFile::TSection* TMemIniFile::Find(const QString& section) {
    return const_cast<TSection*>(std::as_const(*this).Find(section));
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return Find(section) != nullptr;
}

QStringList TMemIniFile::Sections() const {
    QStringList names;
    for (const TSection& s : FSections)
        names << s.Name;
    return names;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    if (const TSection* s = Find(section))
        for (const TEntry& e : s->Entries)
            if (QVSameName(e.Key, key))
                return e.Value;
    return defaultValue;
}

std::optional<qint64> TMemIniFile::ReadNumber(const QString& section, const QString& key) const {
    bool ok = false;
    // Trimming lets "n= 42" read as 42. A missing key reads as an empty string, which fails to
    // convert just as "12x" or an overflowing number does.
    const qint64 value = ReadString(section, key, QString()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    TSection* s = Find(section);
    if (!s)
        s = &Append(OneLine(section));
    for (TEntry& e : s->Entries) {
        if (QVSameName(e.Key, key)) {
            e.Value = OneLine(value);
            return;
        }
    }
    s->Entries.append({OneLine(key), OneLine(value)});
}

void TMemIniFile::EraseSection(const QString& section) {
    if (!Find(section))
        return;
    FSections.removeIf([&](const TSection& s) { return QVSameName(s.Name, section); });
    // Later sections have moved down: with A, B, C and A erased, B goes from 1 to 0 and C from 2
    // to 1.
    Reindex();
}

void TMemIniFile::EraseSections(const QSet<QString>& sections) {
    if (sections.isEmpty())
        return;
    QSet<QString> folded;
    for (const QString& s : sections)
        folded.insert(Folded(s));
    FSections.removeIf([&](const TSection& s) { return folded.contains(Folded(s.Name)); });
    Reindex();
}

QString TMemIniFile::Text() const {
    QString text;
    for (const TSection& s : FSections) {
        text += '[' + s.Name + "]\r\n";
        for (const TEntry& e : s.Entries)
            text += e.Key + '=' + e.Value + "\r\n";
        text += "\r\n";
    }
    return text;
}

bool TMemIniFile::SaveToFile(const QString& fileName, bool withBom) const {
    return SaveFileWhole(fileName, (withBom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + Text().toUtf8());
}

}  // namespace qv
