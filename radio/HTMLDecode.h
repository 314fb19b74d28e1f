// Decodes HTML character references (named ones from the built-in table ":/builtin/TagList.txt", and
// numeric ones "&#233;", "&#xe9;") in station names and titles before they are shown. Everything else,
// unknown names and malformed references included, is copied unchanged.
#pragma once

#include <QHash>
#include <QString>

namespace qv {

class THTMLDecode {
public:
    // Loads the reference table once per run; the decoders share it.
    THTMLDecode();

    // True when the table could not be loaded; Convert then returns its text unchanged.
    bool ErrorResource() const { return Table == nullptr; }
    int TableSize() const { return Table ? int(Table->size()) : 0; }

    QString Convert(const QString& inText) const;
    // The replacement of one reference body (the text between "&" and ";").
    QString ConvertTag(const QString& tag) const;
    // The character code of a named reference, or -1 when the name is not in the table.
    int TextToCode(const QString& tag) const;

private:
    const QHash<QString, int>* Table = nullptr;
};

}  // namespace qv
