// The system page: where the preference files live (beside the program or in the per-user folder),
// logging, the CPU usage in the caption, multi-instance mode, the launcher progress, the update check
// and the battery indicator with its live preview; in expert mode the partial export and import of
// the preferences and the hidden-settings editor.
#pragma once

#include <QImage>

#include "settings/ConfigPage.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace qv {

class TColorButton;

// The battery preview's colours (stored form) and levels.
struct TBatteryLook {
    quint32 Border = 0, Back = 0, Low = 0, Middle = 0, High = 0;
    int LowLevel = 25, HighLevel = 60;
};
// The opacity of the preview for a track-bar position (10 to 100): position x 2.55 rounded, halves to
// the even neighbour, at most 255.
int BatteryOpacity(int position);
// The battery drawn at a level (0 to 100) on the given background, before its opacity is applied.
QImage DrawBattery(const QSize& size, int level, const TBatteryLook& look, const QColor& background);

class TCPSystem : public TConfigPageForm {
    Q_OBJECT
public:
    TCPSystem(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    QCheckBox *cbMultiUser, *cbEnableLogs, *cbCPUUsage, *cbMultiInstance, *cbShowTackBarState,
        *cbCheckUpdates, *cbShowBattery;
    QGroupBox *gbBatteryPos, *gbBattery;
    QButtonGroup* rbBattPos;
    QSlider* tbTrans;
    QLabel *lblTrans, *lblBatBorder, *lblBatBack, *lblBatLow, *lblBatMiddle, *lblBatHight, *LP, *lbProgress;
    TColorButton *shBatBrd, *shBatBack, *shBatLow, *shBatMiddle, *shBatHight;
    QWidget* pbBattery;
    QTimer* tmrBattery;
    QPushButton *btnExeName, *btnOpenLogsDir, *pbtnExport, *pbtnImport, *pbtnExpert;
    int iBatteryLevel = 100;

    // The expert buttons.
    void btnExportClick();
    void btnImportClick();
    void btnExpertClick();
    // One step of the preview.
    void tmrBatteryTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cbShowBatteryClick();
    void MoveStorage(bool toPortable);
    void SetRadioIndexExact(int index);
    void ApplyLogging();
    TBatteryLook Look() const;
};

}  // namespace qv
