// A small INI text held whole in memory: read from a file, changed, written back whole. Section and
// key names match without regard to case; sections and keys keep the order they were read or added in.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace qv {

class TMemIniFile {
public:
    // Reads the file (encoding by byte-order mark, else UTF-8 when valid, else Windows-1252). A missing
    // file gives an empty text and true; false when the file exists but cannot be read.
    bool LoadFromFile(const QString& fileName);
    // Reads an INI text held in memory.
    void LoadFromText(const QString& text);
    void Clear() {
        FSections.clear();
        FIndex.clear();
    }

    bool SectionExists(const QString& section) const;
    QStringList Sections() const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value as a whole decimal integer; nothing when the key is missing or not an integer.
    std::optional<qint64> ReadNumber(const QString& section, const QString& key) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);
    // Erases many sections in one pass.
    void EraseSections(const QSet<QString>& sections);

    // The text, CR LF after every line.
    QString Text() const;
    // Writes the whole text through a temporary file renamed into place; withBom puts the UTF-8
    // byte-order mark first. False when the file cannot be written.
    bool SaveToFile(const QString& fileName, bool withBom) const;

private:
    struct TEntry {
        QString Key, Value;
    };
    struct TSection {
        QString Name;
        QVector<TEntry> Entries;
    };
    const TSection* Find(const QString& section) const;
    TSection* Find(const QString& section);
    TSection& Append(const QString& name);
    void Reindex();

    QVector<TSection> FSections;
    QHash<QString, int> FIndex;  // case-folded name -> position in FSections
};

}  // namespace qv
