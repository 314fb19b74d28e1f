#pragma once
// Natural order of names: digit runs compare as numbers, letters a..z without regard to case.
#include <QString>
#include <QStringView>

class TPlayEntry;

// -1, 0 or 1 (COMPARE_1_LT_2, COMPARE_1_EQ_2, COMPARE_1_GT_2).
int CompareDel0(QStringView FN1, QStringView FN2);
// Comparisons of two entries (by title, by file name, by whole path or URL); 0 when either is nullptr.
int CompareTitle(const TPlayEntry* Item1, const TPlayEntry* Item2);
int CompareFileName(const TPlayEntry* Item1, const TPlayEntry* Item2);
int CompareFullPath(const TPlayEntry* Item1, const TPlayEntry* Item2);
// The file-name part of a path or name (after the last "/" or "\\").
QStringView FileNameView(const QString& name);
