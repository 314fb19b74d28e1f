// The directory panel's settings: the user's own folder, colouring files by age, the rows of the short
// folder list, the panel's own colour table and the drive column. Colours and the drive column take
// effect at once; numbers and check boxes are stored when the window closes, however it is closed; a
// typed folder only through the Close button.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class TCorePrefs;
class TColorButton;
class TPathEdit;

class TfrmAdvDirSetings : public QDialog {
    Q_OBJECT
public:
    TfrmAdvDirSetings(TCorePrefs& prefs, std::function<QString(const QString&)> ms,
                      QWidget* parent = nullptr);

    // onLook repaints the panel; onDriveLeft shows or hides its drive column; folder is the folder the
    // panel shows; gridTable gives the playlist's background (index 0) and text colour (index 1).
    void Bind(std::function<void()> onLook, std::function<void(bool)> onDriveLeft,
              std::function<QString()> folder, std::function<std::array<quint32, 2>()> gridTable = {});
    // Fills the controls from the preferences.
    void Fill();

    void btnCloseClick();
    void btnInSkinClick();
    void cbUserAdvDirColorClick();
    void cbAdvDirDaysColorClick();
    void cbDriveLeftClick();
    // The middle button over the folder box: the panel's folder goes into it.
    void TakePanelFolder();

    TPathEdit* edtMyPath = nullptr;
    QCheckBox *cbAdvDirDaysColor = nullptr, *cbUserAdvDirColor = nullptr, *cbDriveLeft = nullptr;
    std::array<QLineEdit*, 3> edtLastDays{};
    std::array<TColorButton*, 3> shColor{};
    QLineEdit* edtMinCountItemDir = nullptr;
    std::array<TColorButton*, 10> shColorAD{};  // 1 to 9
    QPushButton *btnInSkin = nullptr, *btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Translate();
    void EnableUser(bool on);
    void EnableUserDaysColor(bool on);
    void Look();

    TCorePrefs& Prefs;
    std::function<QString(const QString&)> MS;
    std::function<void()> FOnLook;
    std::function<void(bool)> FOnDriveLeft;
    std::function<QString()> FFolder;
    std::function<std::array<quint32, 2>()> FGridTable;
    QGroupBox *gbLastDay = nullptr, *gbUserAdvDirColor = nullptr;
    std::array<QLabel*, 3> lblColor{}, lblDay{};
    std::array<QLabel*, 10> lblColorAD{};
    QLabel *lblMinCountItemDir = nullptr, *lblMyPath = nullptr;
};

}  // namespace qv
