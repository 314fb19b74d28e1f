// The picker menus of the settings pages: the tag picker of the caption and playlist templates, and
// the information-key picker of the on-screen information line and the screenshot stamp.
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

}  // namespace qv
