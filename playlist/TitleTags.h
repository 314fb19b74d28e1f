#pragma once
// The tag template language of display titles: %A artist, %T title, %F file name without extension,
// %P folder, %E extension, and one conditional %IF(condition, then, else).
#include <QList>
#include <QString>

struct TTagsPossibleValues {
    QString Tag;
    QString Value;
};

// The value of the first record whose tag equals Tag (letter case ignored); empty when none.
QString GetTagData(const QString& Tag, const QList<TTagsPossibleValues>& PossibleValues);
// Resolves the first conditional of Str; Str unchanged when there is none or its brackets never balance.
QString ParseIf(const QString& Str, const QList<TTagsPossibleValues>& PossibleValues);
// Replaces every placeholder (letter case ignored) by value.
QString ReplaceTag(const QString& text, const QString& placeholder, const QString& value);
