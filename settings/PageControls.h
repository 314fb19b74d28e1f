// Small rules the settings pages share for their controls: a list stores the index of its entry, a
// stored value outside the list shows no choice; a radio group brings a value above its last entry
// down to the last one and shows no choice for a negative one.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QButtonGroup;
class QComboBox;
class QListWidgetItem;
class QWidget;

namespace qv {

// A control of a page and the key it is stored under, for a page's table of controls read and stored in a
// loop.
template <class Page, class Control>
struct TControlKey {
    Control* Page::*Box;
    const char* Key;
};

// The entry of a stored index; none (-1) when the index is outside the list.
void SetListIndex(QComboBox* list, int index);
// New texts for the entries, keeping the chosen entry.
void RefillList(QComboBox* list, const QStringList& texts);
// The radio button of a stored index, clamped down to the last; none for a negative index.
void SetRadioIndex(QButtonGroup* group, int index);
// The index of the checked radio button, -1 when none is.
int RadioIndex(const QButtonGroup* group);
// The caption (buttons, labels, group boxes) and the hint of a control; an empty text leaves it.
void SetTexts(QWidget* control, const QString& caption, const QString& hint = {});

// A control or list entry whose setting cannot act in this player (the stored-only settings, by their
// preference key): disabled, with the reason as its hint, and the key kept on it (the widget property
// kStoredOnlyKey, the list entry's data role kStoredOnlyKeyRole). A setting that acts leaves it as it is.
inline constexpr char kStoredOnlyKey[] = "storedOnlyKey";
inline constexpr int kStoredOnlyKeyRole = Qt::UserRole + 0x5E7;
void ShowStoredOnly(QWidget* control, const QString& key);
void ShowStoredOnly(QListWidgetItem* item, const QString& key);
// The hint of a stored-only setting (its reason, as a sentence); empty for a setting that acts.
QString StoredOnlyHint(const QString& key);

// The monitor list of a page: the automatic entry, then "#n: WxH" per monitor with "[primary]" after
// the primary one.
QStringList MonitorEntries(const QString& automatic, const QString& primary);

}  // namespace qv
