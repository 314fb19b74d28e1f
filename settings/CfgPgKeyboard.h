// The keyboard page. Its first tab: every command that can carry a key, by category, with its key.
// Selecting a key cell and pressing a key (with Ctrl, Alt, Shift) binds it; a key that another command
// has moves only after the user agreed; a search box finds a command by its key or a part of its name.
// Its second tab: the expert keypad keys (on or off, the mode of each number key, the steps of the
// modes). Everything reaches the program when the dialog applies.
#pragma once

#include <QList>

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qv {

// One row of the expert steps: the element holding "delta1" and "delta2", the range a step is clamped
// to, and the factor the store keeps it multiplied by.
struct TKeyStepRow {
    const char* Key;
    int Min, Max;
    int Factor;
    const char* Unit;
};
extern const TKeyStepRow kKeyStepRows[11];

// A step as typed: a whole number clamped to the row's range; text that is no whole number counts as 0.
int ClampKeyStep(const TKeyStepRow& row, const QString& text);

class TCPKeyboard : public TConfigPageForm {
    Q_OBJECT
public:
    TCPKeyboard(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPKeyboard() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    // A key pressed on the key cell of the selected row; false when it is left to the grid.
    bool CaptureKey(int vk, Qt::KeyboardModifiers shift);
    void ClearCurrent();
    void ClearAll();
    void DefaultKeys();
    // The search box's text changed: the first command bound to a key of that name, else the first whose
    // name holds it, is selected. Up and Down: the nearest command above or below whose name holds it.
    void Search(const QString& text);
    void SearchStep(bool down);

    enum TTab { tsMain, tsExpert };
    QTabWidget* pcTabs = nullptr;
    QTableWidget* sgCommands = nullptr;
    QLineEdit* edtSearch = nullptr;
    QPushButton* sbClear = nullptr;
    QPushButton* sbDefaultKeys = nullptr;

    QCheckBox* cbExpertHotKey = nullptr;
    QCheckBox* cbNotebook = nullptr;
    QLineEdit* edtKey = nullptr;      // the key that switches the expert keys on, as a code
    QComboBox* cbExtHotKey[10] = {};  // number keys 1..9, 0
    QGroupBox* gbDelta = nullptr;
    QLineEdit* edtStep[11][2] = {};  // per row: the step, the step with Ctrl

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildKeysTab();
    QWidget* BuildExpertTab();
    void FillGrid();
    bool IsHeader(int row) const;
    QString KeyAt(int row) const;
    QString NameAt(int row) const;
    void SelectRow(int row);
    void EnableExpert();
    void ClampStepEdit(QLineEdit* edit);

    QList<int> FCodes;  // the command of each row, 0 for a header
    QLabel* FReimHot = nullptr;
    QLabel* FHot[10] = {};
    QLabel* FStepHead[2] = {};
    QLabel* FStepName[11] = {};
    QLabel* FStepUnit[11] = {};
};

}  // namespace qv
