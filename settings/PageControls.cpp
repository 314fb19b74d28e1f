/*
 * Puts stored indexes, translated texts and stored-only marks into the widgets of the settings
 * pages. The functions keep no state of their own; what is needed later stays on the widget or
 * list entry. SetTexts and ShowStoredOnly write the same tooltip and the last call wins, so
 * ShowStoredOnly has to come second for its reason to stay visible.
 */
#include "settings/PageControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidgetItem>
#include <QScreen>

#include "core/StoredOnlySettings.h"

namespace qv {

void SetListIndex(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void RefillList(QComboBox* list, const QStringList& texts) {
    // Read first, because clear() drops the current index to -1. If the new list is shorter, say
    // index 4 with three texts, nothing stays chosen.
    const int chosen = list->currentIndex();
    list->clear();
    list->addItems(texts);
    SetListIndex(list, chosen);
}

void SetRadioIndex(QButtonGroup* group, int index) {
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    if (index < 0) {
        const bool exclusive = group->exclusive();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the loop and then put back as it was.
        group->setExclusive(false);
        for (QAbstractButton* b : buttons)
            b->setChecked(false);
        group->setExclusive(exclusive);
        return;
    }
    // The clamp relies on ids that run from 0: with three buttons a stored 7 becomes id 2. An id
    // that no button has leaves the choice as it was.
    QAbstractButton* button = group->button(std::min(index, int(buttons.size()) - 1));
    if (button)
        button->setChecked(true);
}

int RadioIndex(const QButtonGroup* group) {
    return group->checkedId();
}

void SetTexts(QWidget* control, const QString& caption, const QString& hint) {
    if (!caption.isEmpty()) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            box->setTitle(caption);
    }
    if (!hint.isEmpty())
        control->setToolTip(hint);
}

QString StoredOnlyHint(const QString& key) {
    QString reason = StoredOnlyReason(key);
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    return reason;
}

void ShowStoredOnly(QWidget* control, const QString& key) {
    if (const QString hint = StoredOnlyHint(key); !hint.isEmpty()) {
        control->setEnabled(false);
        control->setToolTip(hint);
        control->setProperty(kStoredOnlyKey, key);
    }
}

void ShowStoredOnly(QListWidgetItem* item, const QString& key) {
    if (const QString hint = StoredOnlyHint(key); !hint.isEmpty()) {
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        item->setToolTip(hint);
        item->setData(kStoredOnlyKeyRole, key);
    }
}

QStringList MonitorEntries(const QString& automatic, const QString& primary) {
    QStringList entries{automatic};
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        // Qt gives this size in device-independent pixels, so a 3840x2160 monitor at a scale of 2
        // is listed as 1920x1080.
        const QSize size = screens[i]->geometry().size();
        const QString mark = screens[i] == QGuiApplication::primaryScreen() ? "[" + primary + "]" : QString();
        entries << QStringLiteral("#%1: %2x%3 %4").arg(i + 1).arg(size.width()).arg(size.height()).arg(mark);
    }
    return entries;
}

}  // namespace qv
