// The picker menus: the tag picker of the caption and playlist templates, the information-key picker of
// the on-screen information line and the screenshot stamp, and the copy menu of the media information.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QMenu;

namespace qv {

using TPickerText = std::function<QString(const QString& key)>;

// One entry per template tag ("F", "A", "T", "E", "P", "IF"); a click inserts "%" + tag into edit at
// its caret, over its selection.
void SetTagsMenu(QMenu* menu, const TPickerText& text, QLineEdit* edit);

// The General, Video and Audio submenus of the information keys; a click hands the key ("TITLE",
// "VIDEOFPS", "IFHASVIDEO") to pick.
void SetOsdInfoMenu(QMenu* menu, const TPickerText& text, const std::function<void(const QString&)>& pick);

// The media information's copy menu: the selected rows, all rows, and the cover picture (enabled only
// when the click was on the cover's row). The actions carry their codes 3200, 3201, 3202 as data.
struct TFileInfoActions {
    std::function<void()> CopySelected, CopyAll, SaveCover;
    bool CoverSelected = false;
};
void SetFileInfoCopyMenu(QMenu* menu, const TPickerText& text, const TFileInfoActions& actions);

}  // namespace qv
