// The look of the classic add-files window: type size, bold type, six colours, two ready-made schemes,
// the top strip and the drive pane. Every change is stored at once and shown in the window behind.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace qv {

class TBrowseHost;

class TfrmWinSetings : public QDialog {
    Q_OBJECT
public:
    // apply: shows the stored look in the classic window.
    TfrmWinSetings(TBrowseHost& host, std::function<void()> apply, QWidget* parent = nullptr);

    // Reads the stored look into the controls.
    void Fill();
    // Writes the six colours (background 1-3, text 1-3; -1 the desktop's own) and shows them.
    void SetAllColor(int c1, int c2, int c3, int c1f, int c2f, int c3f);
    void btnColor1Click();
    void btnColor2Click();
    // A press on a swatch: the left button picks a colour, the right one goes back to the default.
    void SwatchPressed(int swatch, Qt::MouseButton button);
    int StoredColor(int swatch) const;

    QComboBox* cbOpenWinFontSize;
    QCheckBox* cbBold;
    QCheckBox* cbShowTopP;
    QCheckBox* cbDriveLeft;
    std::array<QPushButton*, 6> Swatches{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintSwatch(int swatch);
    // The swatch's colour to the store and to the window's settings.
    void StoreColor(int swatch, int value);

    TBrowseHost& Host;
    std::function<void()> Apply;
    bool FFilling = false;
};

}  // namespace qv
