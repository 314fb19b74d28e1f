#include "playlist/PlayListSort.h"

#include "playlist/PlayEntry.h"
#include "playlist/PlayListText.h"

namespace {

constexpr qint64 kMaxRun = 2147483646;

inline bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline char16_t Up(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Reads the digit run at pos (moving pos past it) as a number clamped to the integer range used for names.
qint64 ReadRun(const char16_t* s, qsizetype n, qsizetype& pos) {
    qint64 value = 0;
    for (; pos < n && IsDigit(s[pos]); ++pos) {
        value = std::min(value * 10 + (s[pos] - u'0'), kMaxRun);
    }
    return value;
}

int CompareUpper(const char16_t* a, qsizetype na, const char16_t* b, qsizetype nb) {
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = Up(a[i]), cb = Up(b[i]);
        if (ca != cb)
            return ca < cb ? COMPARE_1_LT_2 : COMPARE_1_GT_2;
    }
    if (na == nb)
        return COMPARE_1_EQ_2;
    return na < nb ? COMPARE_1_LT_2 : COMPARE_1_GT_2;
}

}  // namespace

int CompareDel0(QStringView FN1, QStringView FN2) {
    // Equal texts walk to the end and compare equal there.
    const char16_t* a = FN1.utf16();
    const char16_t* b = FN2.utf16();
    const qsizetype na = FN1.size(), nb = FN2.size();
    // Identical leading characters compare equal in the walk too; start it at the first difference, or at the
    // start of the digit run that difference lies in.
    qsizetype start = 0;
    const qsizetype common = std::min(na, nb);
    while (start < common && a[start] == b[start])
        ++start;
    while (start > 0 && IsDigit(a[start - 1]))
        --start;
    qsizetype i = start, j = start;
    while (i < na && j < nb) {
        const char16_t ca = Up(a[i]), cb = Up(b[j]);
        if (IsDigit(ca) && IsDigit(cb)) {
            const qint64 x = ReadRun(a, na, i), y = ReadRun(b, nb, j);
            if (x != y)
                return x < y ? COMPARE_1_LT_2 : COMPARE_1_GT_2;
            continue;
        }
        if (ca != cb)
            return ca < cb ? COMPARE_1_LT_2 : COMPARE_1_GT_2;
        ++i;
        ++j;
    }
    if (i >= na && j < nb)
        return COMPARE_1_LT_2;
    if (j >= nb && i < na)
        return COMPARE_1_GT_2;
    return CompareUpper(a, na, b, nb);
}

int CompareTitle(const TPlayEntry* Item1, const TPlayEntry* Item2) {
    if (!Item1 || !Item2)
        return COMPARE_1_EQ_2;
    return CompareDel0(Item1->Title, Item2->Title);
}

int CompareFileName(const TPlayEntry* Item1, const TPlayEntry* Item2) {
    if (!Item1 || !Item2)
        return COMPARE_1_EQ_2;
    return CompareDel0(PlayListText::FileNamePart(Item1->FileName),
                       PlayListText::FileNamePart(Item2->FileName));
}

int CompareFullPath(const TPlayEntry* Item1, const TPlayEntry* Item2) {
    if (!Item1 || !Item2)
        return COMPARE_1_EQ_2;
    return CompareDel0(Item1->PathFileName, Item2->PathFileName);
}

QStringView FileNameView(const QString& name) {
    qsizetype i = name.size();
    while (i > 0 && name[i - 1] != u'/' && name[i - 1] != u'\\')
        --i;
    return QStringView(name).mid(i);
}
