// The video properties window: brightness, contrast and saturation, the aspect ratio, the zoom of
// each axis, the pan (dragging a small map of screen, window and picture), quarter turns, the chain of
// user shaders and the hardware picture processing. Every change shows at once on the playing
// picture; OK keeps what is shown, Cancel (or Esc) puts back what was there when the window opened.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class TPlaybackDialogEnv;

namespace qv {

class TZoomMap;

class TfrVideoProps : public QDialog {
public:
    explicit TfrVideoProps(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    // The shader files found in the program's "Shaders" folder, by name.
    QStringList AvailableShaders() const;
    QStringList SelectedShaders() const;

    // What the controls do, for the keys and buttons and for tests.
    void SetColor(int which, int value);  // 0 brightness, 1 contrast, 2 saturation
    void SetRatioButton(int index);       // 0 as is, 1 4:3, 2 16:9, 3 custom, 4 height, 5 width
    void SetFixedRatio(bool fixed);
    int CheckedRatioButton() const;  // -1 when none is
    void SetZoomX(int zoom);
    void SetZoomY(int zoom);
    void ResetZoom();
    void Pan(const QPoint& delta);
    void Rotate(int degrees);
    void MoveIntoChain();
    void MoveOutOfChain();
    void MoveInChain(int delta);
    void ClearChain();
    void ResetAll();

    QSlider* ZoomXSlider() const { return tbZx; }
    QSlider* ZoomYSlider() const { return tbZy; }
    QListWidget* AvailableList() const { return lbAvailable; }
    QListWidget* SelectedList() const { return lbSelected; }
    QCheckBox* ShadersBox() const { return cbShaders; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TSaved {
        int B = 0, C = 100, S = 150;
        QPoint Ratio, Zoom{100, 100}, Ofs;
        int Angle = 0;
        QStringList Shaders;
        bool ShadersOn = false;
    };

    void BuildControls();
    void GetBCSValues(int& b, int& c, int& s) const;
    void UpdateSliders();
    void UpdateColorTexts();
    void RatioClicked();
    void ZoomChanged(bool horizontal);
    void OnGeometry();
    void FillAvailableShaders();
    void ApplyShaders();
    void Restore();
    QString ShaderFolder() const;

    TPlaybackDialogEnv& Env;
    TSaved Saved;
    bool UpdateLock = false;
    bool OsdShow = false;
    int FCurrentRotate = 0;

    QSlider* tbColor[3] = {};
    QLabel* lblColor[3] = {};
    QGroupBox* gbAR = nullptr;
    QRadioButton* rb[6] = {};
    QGroupBox* gbZoom = nullptr;
    TZoomMap* imZoom = nullptr;
    QSlider *tbZx = nullptr, *tbZy = nullptr;
    QPushButton *btnRotateLeft = nullptr, *btnRotateRight = nullptr;
    QCheckBox* cbEnableHardwarePreProcessor = nullptr;
    QGroupBox* gbShaders = nullptr;
    QCheckBox* cbShaders = nullptr;
    QListWidget *lbAvailable = nullptr, *lbSelected = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace qv
