/*
 * Scores two names as likely parts of one series. AreSimilarNames tries the digit rule when asked,
 * then the score of SmartDist, then the texts left without digits, and stops at the first that
 * agrees.
 */
#include "playlist/NameSimilarity.h"

#include <vector>

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

namespace NameSimilarity {

bool IsKeySymbol(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Here `result` means that an equal pair came before: "ep1" and "ep2" pass at 1 against 2, a name
// that begins the other passes too, an empty one does not.
bool IsSimilary(const QString& newName, const QString& origName) {
    bool result = false;
    if (origName.isEmpty())
        return false;
    const qsizetype n = std::min(origName.size(), newName.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar a = newName[i], b = origName[i];
        const bool bothDigits = IsKeySymbol(a) && IsKeySymbol(b);
        if (a.toUpper() != b.toUpper())
            return bothDigits;
        if (result && bothDigits)
            return true;
        result = true;
    }
    return result;
}

double SmartDist(const QString& s1, const QString& s2) {
    const qsizetype n1 = s1.size(), n2 = s2.size();
    if (n1 + n2 == 0)
        return 0.0;
    // Two rolling rows of each matrix; row 0 and column 0 hold A = 0 and B = -1 (B(0,0) = 0).
    std::vector<int> prevA(n2 + 1, 0), prevB(n2 + 1, -1), curA(n2 + 1, 0), curB(n2 + 1, -1);
    prevB[0] = 0;
    for (qsizetype i = 1; i <= n1; ++i) {
        curA[0] = 0;
        // The swap brings back the row that held B(0,0) = 0, so column 0 is set anew.
        curB[0] = -1;
        for (qsizetype j = 1; j <= n2; ++j) {
            // A is the best score so far, B the one an equal run goes on from. Breaking a run
            // costs 1, so "xab" and "yab" score 1, a distance of 5/6.
            const bool equal = s1[i - 1] == s2[j - 1];
            const int m = equal ? prevB[j - 1] + 1 : prevA[j - 1];
            curA[j] = std::max({prevA[j], curA[j - 1], m});
            const int m2 = equal ? prevB[j - 1] + 1 : prevA[j - 1] - 1;
            curB[j] = std::max({prevA[j] - 1, curA[j - 1] - 1, m2});
        }
        std::swap(prevA, curA);
        std::swap(prevB, curB);
    }
    const int b = prevB[n2];
    return double(n1 + n2 - b) / double(n1 + n2);
}

bool AreSimilarNames(const QString& a, const QString& b, bool numberSearch, bool ignoreCase) {
    if (numberSearch && IsSimilary(a, b))
        return true;
    // Passes below a distance of 0.75: two names of 8 characters need a score of 5 (11/16), as 4
    // gives 25 percent exactly.
    if ((1.0 - SmartDist(a, b)) * 100.0 > 25.0)
        return true;
    const QString da = ExtractStringExceptNumbersFromString(a), db = ExtractStringExceptNumbersFromString(b);
    return ignoreCase ? QVSameText(da, db) : da == db;
}

}  // namespace NameSimilarity
