// The global keys page: the commands that run from anywhere on the desktop, each with a keyboard
// combination and a media key, and the two switches that turn them on. A key pressed while the grid
// has the focus fills the selected cell. Where the session cannot grab keys the page says so.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qv {

class TCPGlobalKeys : public TConfigPageForm {
    Q_OBJECT
public:
    TCPGlobalKeys(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void WriteKeyData(int key, Qt::KeyboardModifiers shift, TGlobalKeysDestination destination) override;

    void ClearCurrent();
    void ClearAll();
    // Whether the session lets the program grab keys (tests set it).
    static inline bool (*GrabsAvailable)() = nullptr;
    // Registers the applied keys with the desktop.
    static inline void (*Reregister)() = nullptr;

    QTableWidget* sgCommands = nullptr;
    QCheckBox* cbEnabled = nullptr;
    QCheckBox* cbMMKeys = nullptr;
    QPushButton* sbClear = nullptr;
    QLabel* lblNotAvailable = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A key typed into the grid; true when it was taken.
    bool GridKey(int vk, Qt::KeyboardModifiers shift);
    bool RowLocked(int row) const;
    void SetCell(int row, int col, const QString& text);
};

}  // namespace qv
