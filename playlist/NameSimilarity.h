#pragma once
// Tests whether two file names belong to the same series.
#include <QString>

namespace NameSimilarity {

bool IsKeySymbol(QChar c);
// Names agree up to their first difference, and that difference is between two digits (or an equal digit
// pair follows an equal first character).
bool IsSimilary(const QString& newName, const QString& origName);
// Distance ratio of two names: 0.5 for identical names, above 1 for names without a common start.
double SmartDist(const QString& s1, const QString& s2);
// The callers' combined test: the digit rule (when numberSearch), a similarity above 25 percent, or equal
// texts without digits (letter case ignored when ignoreCase).
bool AreSimilarNames(const QString& a, const QString& b, bool numberSearch, bool ignoreCase);

}  // namespace NameSimilarity
