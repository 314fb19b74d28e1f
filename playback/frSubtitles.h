// The subtitle settings window: colours, font and character set, border, scale, the place on the
// picture, the timing and the subtitle switches, with a preview of colours and font. Every change shows
// at once on the playing video; OK (or Enter) keeps it, Cancel (or Esc) puts back what was there, except
// a character set picked from the menu, which is written when it is picked.
#pragma once

#include <QDialog>
#include <QFont>

#include "playback/SubtitleSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPlaybackDialogEnv;

namespace qv {

class TSubsColorBox;
class TSubsPreview;

class TfrSubtitles : public QDialog {
public:
    explicit TfrSubtitles(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    // What the controls hold now.
    TSubtitleSettings Settings() const;
    void SetColor(int which, quint32 ref);  // 0 primary, 1 outline, 2 shadow
    // Asks for a font (name, size, bold, italic), as the font button does.
    void ChooseFont();
    void ChooseCharset(int number);
    void ApplyDefaults();
    // Loads a subtitle file as a stream; closes the window when one was loaded.
    void LoadSubtitles();

    bool StyleChanged() const { return FRedChanged; }
    bool PlaceChanged() const { return FBlueChanged; }
    bool AnchorsEnabled() const;

    QSpinBox* BorderWidth() const { return udBWidth; }
    QSpinBox* Margin(int i) const { return udMargin[i]; }  // left, right, top, bottom
    QSpinBox* ScaleX() const { return udScaleX; }
    QRadioButton* Anchor(int button) const { return rbAnchor[button]; }
    QRadioButton* Opaque() const { return rbOpaque; }
    QLineEdit* Delay() const { return eSubs1Delay; }
    QLineEdit* SpeedSubs() const { return edtSubR; }
    QCheckBox* ShowSubs() const { return cbShowSubs; }
    QCheckBox* ApplyForAll() const { return cbApplyForAllSubs; }
    QMenu* CharsetMenu() const { return chPop; }
    QLabel* Message() const { return lblMessage; }
    QWidget* Preview() const;

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    QWidget* BuildLook();
    QWidget* BuildPlace();
    QWidget* BuildTiming();
    void Fill(const TSubtitleSettings& s);
    void StyleTouched();
    void PlaceTouched();
    // Sends the window's settings to the playing video, unsaved.
    void ShowLive();
    void RefreshBlockedStates();
    bool ApplyChanges();
    void RepaintPreview();

    TPlaybackDialogEnv& Env;
    bool Loading = true;
    bool WasSet = false;
    bool FRedChanged = false, FBlueChanged = false;
    bool SentLive = false;
    // What Cancel puts back.
    QList<QPair<QString, QString>> SavedPrefs;
    bool SavedRed = false, SavedBlue = false;
    QFont FFont;
    int FCharset = 1;

    TSubsColorBox* cbColor[3] = {};
    QPushButton *bSubs1Font = nullptr, *btnChars = nullptr;
    QMenu* chPop = nullptr;
    TSubsPreview* pbSubs1Preview = nullptr;
    QRadioButton *rbOutline = nullptr, *rbOpaque = nullptr;
    QSpinBox *udBWidth = nullptr, *udShadDepth = nullptr, *udScaleX = nullptr, *udScaleY = nullptr;
    QButtonGroup* gAnchors = nullptr;
    QRadioButton* rbAnchor[9] = {};
    QSpinBox* udMargin[4] = {};
    QCheckBox* cbRelativeTo = nullptr;
    QLineEdit *eSubs1Delay = nullptr, *edtSubR = nullptr, *edtVidR = nullptr;
    QCheckBox *cbUseMediaFPS = nullptr, *cbOverlap = nullptr, *cbFontLeftAlign = nullptr,
              *cbApplyForAllSubs = nullptr, *cbShowSubs = nullptr;
    QPushButton *btnOk = nullptr, *btnClose = nullptr, *btnDefaults = nullptr, *btnSubs1Load = nullptr;
    QLabel* lblMessage = nullptr;
};

}  // namespace qv
