// The editor of the quick-menu lists on the interface page: the element list with its on/off menu,
// the offer of codes with a search box, the shown element's items, the buttons that edit them, and
// the ".pm" export and import. It works on a copy of the lists that the page loads and stores.
#pragma once

#include <QWidget>
#include <functional>

#include "settings/PopupMenuEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

namespace qv {

class TPopupEditorTab : public QWidget {
    Q_OBJECT
public:
    // text: the language; askFile(save, title): a ".pm" file chosen by the user, empty when cancelled.
    TPopupEditorTab(std::function<QString(const QString&)> text,
                    std::function<QString(bool save, const QString& title)> askFile,
                    QWidget* parent = nullptr);

    // The working copy and the element shown.
    void Load(const TPopupLists& lists, bool enableCustomPL, int element);
    // The working copy with the shown list's edits.
    TPopupLists Lists();
    bool EnableCustomPL() const;
    int Element() const { return ItemElement; }
    void UpdateLang();
    // The shown element's state, as on form show.
    void ShowStep();

    // Operations of the buttons, keys and menus.
    void cbElementChange(int element);
    void btnAddClick();
    void btnDelClick();
    void Move(int delta);
    // The reset: with the right button every list goes back to its default in the store at once.
    void btnClsClick(bool rightButton);
    void btnExportClick();
    void btnImportClick();
    void SetFlags(bool on, bool all);
    void edtSearchChange();
    // Up (-1) or Down (+1) in the search box.
    void SearchStep(int direction);

    // Called when the element changes (written to the store at once) and on a right-click reset (the
    // defaults written to the store, the store's lists returned).
    std::function<void(int element)> ElementChanged;
    std::function<TPopupLists(const TPopupLists& defaults)> WriteDefaultsNow;

    QComboBox* cbElement = nullptr;
    QListWidget* lbIn = nullptr;
    QListWidget* lbOut = nullptr;
    QLineEdit* edtSearch = nullptr;
    QCheckBox* cbEnableCustomPL = nullptr;
    QToolButton *btnAdd, *btnDel, *btnUp, *btnDown, *btnCls, *btnExport, *btnImport;
    QLabel *lblElement, *lblIn, *lblOut;
    QMenu* pmEnabl = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString CodeText(const QString& code) const;
    void Fill(QListWidget* list, const QString& items);
    void SavePopToMas(int element);
    TPopupList Shown() const;
    void ShowList(const TPopupList& list);
    void UpdateButtons();
    void ReloadEnabl(bool withColor);

    std::function<QString(const QString&)> FText;
    std::function<QString(bool, const QString&)> FAskFile;
    TPopupLists FLists;
    int ItemElement = 0;
};

}  // namespace qv
