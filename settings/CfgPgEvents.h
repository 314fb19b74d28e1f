// The events page: what happens when the program starts, when a file opens, when the window is
// minimised or loses the focus, and when playback ends; the media history and the monitor's energy
// saving.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qv {

// A size limit as the edit leaves it: 0 stays 0 (no limit), other numbers below 50 become 50, text
// that is no number becomes 0.
int CorrectSizeLimit(const QString& text);

class TCPEvents : public TConfigPageForm {
    Q_OBJECT
public:
    TCPEvents(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;

    QGroupBox *gbOnStart, *gbOnOpen, *GBLoad, *gbOnFileEnd, *gbOther;
    QLabel *lblDefaultSz, *lblDefaultDisp, *lbPosPlayer, *lblMaxWidthResize, *lblMaxHeightResize;
    QComboBox *cbDefaultSz, *cbDefaultDisp, *cbMoveWindow;
    QCheckBox *cbAlwaysPrMon, *cbStartCenter, *cbOpenPlay;
    QCheckBox *cbEvOpenHidePanels, *cbEvOpenFullScreen, *cbSeekLast, *cbApplySettings, *cbEnableOE;
    QCheckBox *cbEvOpenResize, *cbResizeMaxInDesktop;
    QLineEdit *edMaxWidthResize, *edMaxHeightResize;
    QCheckBox *cbOnMinimizePause, *cbRestorePlayback, *cbPauseDeActivation, *cbMediaHistory, *cbMonSaver;
    QCheckBox *cbOnDoneRewind, *cbFSOut, *cbPlayDoneOnFileEnd;

private:
    void FillMonitors();
    void cbAlwaysPrMon_OnClick();
    void cbEvOpenFullScreenClick();
    void cbEvOpenResizeClick();
    void cbOnMinimizePauseClick();
};

}  // namespace qv
