// The interface page: the language of the program, the caption, control-panel and window options, the
// thin time line, the tag formats of the caption and the playlist, the tray icon and its clicks, and
// the editor of the quick-menu lists.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace qv {

class TColorButton;
class TQVLangList;
class TPopupEditorTab;
class TSkinsTab;

class TCPInterface : public TConfigPageForm {
    Q_OBJECT
public:
    TCPInterface(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPInterface() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    // The language files beside the program, by name; the one in use is chosen.
    void FillLangs();
    // The chosen language's name; the stored one when none is chosen.
    QString SelectedLang() const;
    void ApplyLang(const QString& lang);
    // A language accepted (double click or Enter): another one applies every page at once.
    void LangClick();

    QTabWidget* pcTabs = nullptr;
    QWidget *tsLangs, *tsInt, *tsTray;
    TPopupEditorTab* tsPopup = nullptr;
    TSkinsTab* tsSkins = nullptr;
    TQVLangList* lngLst = nullptr;
    QGroupBox *gbCaption, *gbControlPanel, *gbTypeOpenFile, *gbWindow, *gbMinTL, *gbTags, *gbTray, *gbTrayMC;
    QCheckBox *cbCaptionNoFullScr, *cbCaptionWnd;
    QComboBox *cbRememberPanelsState, *cbTypeOpenFile;
    QCheckBox *cbStickyWindow, *cbBookMarkMkv, *cbShowSkinLogo, *cbAspectRatioVF, *cbAspectRatioVF_PList,
        *cbDoNotAcrossWorkArea, *cbBmks_PlayingOnly, *cbShowHints, *cbShowCover;
    QCheckBox* cbMinTL;
    QLabel *lblMinTLHeight, *lblMinTLColorLeft, *lblMinTLColorRight;
    QSpinBox* edMinTLHeight;
    TColorButton *shMinTLColorLeft, *shMinTLColorRight;
    QCheckBox *cbNameFromTags, *cbPlaylistUseTags;
    QLineEdit *edtCaptionTags, *edtPlaylistTags;
    QComboBox* cbTray;
    QLabel *lblTMC_Left, *lblTMC_LeftDbl, *lblTMC_Middle, *lblTBC_MiddleCLK;
    QComboBox *cbMC_Left, *cbMC_LeftDbl, *cbMC_Middle, *cbMC_MiddleClk;

private:
    QWidget* BuildInterfaceTab();
    QWidget* BuildTrayTab();
    void ReadPopup();
    // The skins tab: filled when first shown or at apply; an accepted skin shown at once; the skin and
    // the audio skin stored at apply.
    void FillSkins();
    void PreviewSkin(const QString& id);
    bool AudioSkinShown() const;
    void ApplySkins();
    void ApplyPopup();
    void cbTrayChange();
    void cbAspectRatioVFClick();
    void cbDoNotAcrossWorkAreaClick();

    // A preview changed the window's skin without storing it.
    bool FPreviewed = false;
};

}  // namespace qv
