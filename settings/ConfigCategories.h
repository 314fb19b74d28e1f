// The settings dialog's categories: their fixed names and order, which of them the tree shows, and
// their icons.
#pragma once

#include <QIcon>
#include <QString>
#include <QVector>
#include <functional>

namespace qv {

constexpr int kCategoryCount = 14;
// Page indexes of the categories.
enum TConfigPageIndex {
    cpInterface = 0,
    cpMouse = 1,
    cpPlayList = 2,
    cpEvents = 3,
    cpVideo = 4,
    cpDvd = 5,
    cpSound = 6,
    cpSystem = 7,
    cpOSD = 8,
    cpFileTypes = 9,
    cpKeyboard = 10,
    cpGlobalKeys = 11,
    cpDirectShow = 12,
    cpAviSynth = 13,
};

// The node texts the tree is built with ("Interface" ... "AviSynth"); the language replaces them.
extern const char* const MasNameCat[kCategoryCount];
// The category mask of the user-category mode when the stored one is unusable (15 characters; only
// the first 14 count).
inline constexpr const char* kDefaultCategoryMask = "111111111111101";

// The page indexes the tree shows, in tree order. Normal mode: 0 to 11, and 12 and 13 in expert mode.
// User-category mode: every category in expert mode, else those whose mask character is "1" (the first
// is always shown). Categories whose page is not available are left out.
QVector<int> CategoryPages(bool expert, bool userCategory, const QString& mask,
                           const std::function<bool(int)>& available);

// A remembered tree position brought into the tree of nodeCount nodes (0 when the tree is empty).
int ClampTreePosition(int position, int nodeCount);

// The category's icon, drawn here.
QIcon CategoryIcon(int pageIndex);

}  // namespace qv
