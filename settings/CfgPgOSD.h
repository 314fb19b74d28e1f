// The on-screen display page: how the on-screen texts look and where they show, which extra texts
// show, how subtitles are loaded and drawn, and the template of the information line with its preview.
#pragma once

#include "settings/ConfigPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qv {

class TColorButton;
struct TOsdPreviewLook;

// The default information-line template, three lines.
QString DefaultInfoTemplate();

class TCPOSD : public TConfigPageForm {
    Q_OBJECT
public:
    TCPOSD(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPOSD() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;
    void OSD_mmInfoStr(const QString& tag) override;

    // The information line's preview again.
    void btnInfoPreviewRefreshClick();
    // The preview picture of the on-screen text as the page's controls describe it.
    TOsdPreviewLook PreviewLook() const;
    void RepaintPreviews();
    // The font dialog of the preview.
    void ChooseFont();

    QTabWidget* pcTabs = nullptr;
    QWidget *gbInfo, *gbSubs, *tsSubsAdds, *lbInfoStr;
    // Look
    QGroupBox *gbOSDType, *gbBackground, *gbInfoPos, *gbAddition;
    QRadioButton *rbOSDOver, *rbOSDWith, *rbOSDOff, *rbBG0, *rbBG1;
    QButtonGroup *rgType, *rgBG, *rgPos;
    TColorButton *bgOSDColor = nullptr, *bbBGColor = nullptr, *bgShadow = nullptr, *bgOutline = nullptr;
    QCheckBox *cbShadowColor, *cbOutlineColor, *cbUseSkinColor, *cbAA;
    QPushButton* btnFont;
    QLabel* pnInfoPreview = nullptr;
    QLabel *lblOSDInfoShow, *Label2, *lbMinDuration, *Label4;
    QLineEdit* edInfoDur;
    QSpinBox* udMinDuration;
    QCheckBox *cbShowSize, *cbShowPauseTime, *cbShowNamePause, *cbShowTotalTime, *cbShowPosDurInfo,
        *cbShowChapterPos;
    // Subtitles
    QGroupBox *gbLoading, *gbSubDir, *gbBlockVS;
    QCheckBox *cbShowSubs, *cbRememberSubDir, *cbSubsActivateExternal, *cbBlockVS, *cbExternal, *cbEmbedded,
        *cbPreferXySub, *cbSubDir, *cbMkvLoadEmbFonts;
    QPushButton *btnSubsDirs, *btnSubsDef;
    // Subtitle picture
    QGroupBox *gbPicOut, *gbPicSize, *GroupBox1;
    QCheckBox *cbForcedOnly, *cbPrebuf, *cbMOD32, *cbEnableAnims;
    QLabel *lblVertPadding, *lblResolution, *lblHorizPadding, *lblHorizCont, *lblMaxTexSize, *lblBufSz;
    QComboBox *cbVertPad, *cbResolution, *cbMaxTexSz;
    QLineEdit *edtW, *edtH;
    QSpinBox* udBufSz;
    // Information line
    QCheckBox* cbInfoEnabled;
    QPlainTextEdit *mmInfoStr = nullptr, *mmInfoPreview = nullptr;
    QToolButton *InfoFill, *mmInfoDef, *mmInfoClear;
    QMenu* pmInfoFillNew = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildLookTab();
    QWidget* BuildSubsTab();
    QWidget* BuildPictureTab();
    QWidget* BuildInfoTab();
    void ApplyRules();
    void cbUseSkinColorClick();
    void ShadowRule();
    void cbBlockVSClick();
    void cbExternalClick();
    void cbInfoEnabledClick();
    void UpdatePosDurHint();
    void btnSubsDirsClick();
    void btnSubsDefClick();

    QFont FPreviewFont;
};

}  // namespace qv
