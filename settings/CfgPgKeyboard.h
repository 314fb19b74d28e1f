// The keyboard page: every command that can carry a key, by category, with its key. Selecting a key
// cell and pressing a key (with Ctrl, Alt, Shift) binds it; a key that another command has moves only
// after the user agreed. Bindings reach the program when the dialog applies.
#pragma once

#include "settings/ConfigPage.h"

class QPushButton;
class QTableWidget;

namespace qv {

class TCPKeyboard : public TConfigPageForm {
    Q_OBJECT
public:
    TCPKeyboard(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPKeyboard() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;

    // A key pressed on the key cell of the selected row; false when it is left to the grid.
    bool CaptureKey(int vk, Qt::KeyboardModifiers shift);
    void ClearCurrent();
    void ClearAll();
    void DefaultKeys();

    QTableWidget* sgCommands = nullptr;
    QPushButton* sbClear = nullptr;
    QPushButton* sbDefaultKeys = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillGrid();
    bool IsHeader(int row) const;
    QString KeyAt(int row) const;

    QList<int> FCodes;  // the command of each row, 0 for a header
};

}  // namespace qv
