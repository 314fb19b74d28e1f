// The video page: the video output and the monitor for full screen, the aspect ratio, the seek steps,
// the speed of the speed-play mode, when the window stays on top, the zoom step, the quality of online
// videos, and the screenshots: folder, format, quality and the information stamped on them.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qv {

class TPathEdit;

// The online-video quality list: the format code of an entry ("18" for any other index), and the
// entry of a stored code (8 for any other text).
QString IdToTag(int index);
int TagToId(const QString& code);
// The speed bar's positions snap: 21-25 to 20, 26-35 to 30, 36-60 to 40, above 60 to 80.
int SnapSpeed(int position);
// The zoom step as the edit leaves it: no number 5, at most 0 gives 1, above 50 gives 50.
int CorrectDeltaZoom(const QString& text);
// The screenshot folder stored on OK: a missing folder whose text is empty or holds "%" becomes the
// pictures folder's "Qorvane".
QString ScreenshotFolder(const QString& typed, const QString& picturesFolder);

class TCPVideo : public TConfigPageForm {
    Q_OBJECT
public:
    TCPVideo(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;
    void OSD_mmInfoStr(const QString& tag) override;

    QTabWidget* pcTabs = nullptr;
    QWidget *tsRO, *tsMisc, *tsScrs;
    QLabel *lblRendType, *lblMonitorForFullScr, *lblRendNote;
    QComboBox *cbRendType, *cbMonitorForFullScr;
    QCheckBox* cbEnableHardwarePreProcessor;
    QGroupBox *gbAspectRatio, *gbSeek, *gbOnTop, *gbTubes;
    QComboBox *cbAspectRatio, *cbOnTop, *cbYoutubeVQ;
    QCheckBox *cbAspectRatioForced, *cbKeyFrame, *cbSaveBCS;
    QLabel *lbAspectRatioCustom, *lbKeySeek, *lbKeyJump, *lbSpeedChange, *lbSpeed, *lblDeltaZoom;
    QLineEdit *edAspectRatio, *edKeySeek, *edKeyJump, *cbDeltaZoom;
    QSlider* tbSpeed;
    QGroupBox *gbSSDir, *TntGroupBox1;
    TPathEdit* edScrShDir;
    QCheckBox *cbCreateRelatedDirectoryName, *cbScrInfoEn, *cbVidScr_UseTags, *cbShowSubs,
        *cbDontshowThumbsDialog;
    QComboBox* cbScrFormat;
    QSlider* tbQual;
    QLabel* lblQual;
    QPlainTextEdit* Memo1;
    QToolButton *btnTags, *btnDef;
    QMenu* pmInfoFillNew = nullptr;

private:
    // The stored forced-ratio switch, ratio choice and custom ratio, as one text.
    QString AspectSettings() const;
    QWidget* BuildOutputTab();
    QWidget* BuildMiscTab();
    QWidget* BuildScreenshotTab();
    void tbSpeedChange();
    void tbQualChange();
    void cbScrFormatChange(bool byUser);
};

}  // namespace qv
