/*
 * Expands display title templates in two stages: ParseIf picks one branch of a conditional and
 * ReplaceTag puts values in for placeholders. ParseIf tests its condition through GetTagData but
 * leaves the tags of the chosen branch as they are, so ReplaceTag has to run after it.
 */
#include "playlist/TitleTags.h"

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

QString GetTagData(const QString& Tag, const QList<TTagsPossibleValues>& PossibleValues) {
    for (const TTagsPossibleValues& v : PossibleValues) {
        if (QVSameText(v.Tag, Tag))
            return v.Value;
    }
    return QString();
}

// A single pass that counts brackets and commas. With "%IF(%A,%A - %T,%F)" the result is "%A - %T"
// when A has a value and "%F" when it is empty.
QString ParseIf(const QString& Str, const QList<TTagsPossibleValues>& PossibleValues) {
    const QString s = Str.trimmed();
    const qsizetype at = s.indexOf(QLatin1String("%IF("));
    if (s.size() <= 6 || at < 0)
        return Str;
    bool condition = false, thenMarked = false, elseMarked = false;
    QString thenPart, elsePart;
    int opened = 0, closed = 0, commas = 0;
    qsizetype lastComma = 0;
    for (qsizetype p = at + 3; p < s.size(); ++p) {
        const QChar c = s[p];
        if (c == u'(') {
            ++opened;
        } else if (c == u'%') {
            if (commas == 0) {
                // The tag is the one character after the percent sign, looked up without that
                // sign. One tag with a value is enough to make the condition true.
                if (p + 1 < s.size() && !GetTagData(QString(s[p + 1]), PossibleValues).isEmpty())
                    condition = true;
            } else if (commas == 1) {
                thenMarked = true;
            } else {
                elseMarked = true;
            }
        } else if (c == u',') {
            if (thenMarked)
                thenPart = s.mid(lastComma + 1, p - lastComma - 1);
            ++commas;
            lastComma = p;
        } else if (c == u')') {
            ++closed;
            // Equal counts mean the bracket of %IF( itself has closed; a balanced pair inside a
            // branch does not end the scan.
            if (opened == closed) {
                if (elseMarked)
                    elsePart = s.mid(lastComma + 1, p - lastComma - 1);
                return (condition ? thenPart.trimmed() : elsePart.trimmed()) + s.mid(p + 1);
            }
        }
    }
    return Str;
}

QString ReplaceTag(const QString& text, const QString& placeholder, const QString& value) {
    QString out = text;
    return out.replace(placeholder, value, Qt::CaseInsensitive);
}
