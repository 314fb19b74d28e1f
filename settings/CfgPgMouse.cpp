/*
 * Builds the mouse settings page from one table, kRows, in which a row names the tab, the kind of
 * control, the settings key, the caption and the conditions under which the row shows or is
 * enabled. Build turns the rows into widgets and registers them in FControls by settings key and
 * in FCaptions by widget; loading, saving, translating and enabling then walk the same table and
 * look the widgets up again. Build must therefore finish before anything else runs, which is why
 * the constructor calls it first. Fifteen wheel check boxes stand outside the table and are
 * handled by a loop of their own next to each table loop.
 */
#include "settings/CfgPgMouse.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/DialogRows.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// The kind fixes both the widget class Build creates and the type of the stored value. ReadPrefs
// and ApplyChanges static_cast by it without a check, so a new kind needs a case in all three
// switches; without one in Build the control stays null and is dereferenced right after the
// switch.
enum TKind { kCheck, kList, kSpin, kColor, kText };

// The choices of a combo box, as language keys. The position in Keys is the number that gets
// stored, so inserting or reordering entries changes the meaning of settings already saved; new
// entries belong at the end. The struct has to stay an aggregate: that is what keeps the array
// behind the initializer_list alive as long as the constant itself.
struct TList {
    std::initializer_list<const char*> Keys;
};

// The number in a language key is not the stored value. Here the last entry borrows a text of the
// double click list, "Config.Mouse.LeftDbl.2", yet choosing it stores 4, its position.
const TList kLeft{{"Config.Mouse.Left.0", "Config.Mouse.Left.1", "Config.Mouse.Left.2", "Config.Mouse.Left.3",
                   "Config.Mouse.LeftDbl.2"}};
// Positions 2 and 3 reuse double click texts, so "Config.Mouse.LeftDbl.0" is stored as 2 for the
// right button, while the same text is stored as 0 for the double click.
const TList kRight{
    {"Config.Mouse.Right.0", "Config.Mouse.Right.1", "Config.Mouse.LeftDbl.0", "Config.Mouse.LeftDbl.2"}};
// ApplyEnabling tests for position 4 of this list, "Config.Mouse.Middle.4", to decide whether the
// wheel function boxes are enabled. Moving that entry means changing the test as well.
const TList kMiddle{{"Config.Mouse.Middle.0", "Config.Mouse.Middle.1", "Config.Mouse.Middle.2",
                     "Config.Mouse.Middle.3", "Config.Mouse.Middle.4", "Config.Mouse.Middle.5",
                     "Config.Mouse.Middle.6", "Config.Mouse.LeftDbl.2"}};
const TList kDouble{
    {"Config.Mouse.LeftDbl.0", "Config.Mouse.LeftDbl.1", "Config.Mouse.Right.0", "Config.Mouse.LeftDbl.2"}};
// Position 5 takes its text from "Config.Mouse.Wheel.6" and position 6 from the double click list;
// the stored values are still 5 and 6.
const TList kExtra{{"Config.Mouse.AdditionalKeys.0", "Config.Mouse.AdditionalKeys.1",
                    "Config.Mouse.AdditionalKeys.2", "Config.Mouse.AdditionalKeys.3",
                    "Config.Mouse.AdditionalKeys.4", "Config.Mouse.Wheel.6", "Config.Mouse.LeftDbl.2"}};
// Shared by the eight wheel rows, with and without modifier keys, so a change here reaches them
// all. It has sixteen entries, 0 to 15, while the check boxes Build adds for the middle button
// cover only 0 to 14.
const TList kWheel{{"Config.Mouse.WheelType.0", "Config.Mouse.WheelType.1", "Config.Mouse.WheelType.2",
                    "Config.Mouse.WheelType.3", "Config.Mouse.WheelType.4", "Config.Mouse.WheelType.5",
                    "Config.Mouse.WheelType.6", "Config.Mouse.WheelType.7", "Config.Mouse.WheelType.8",
                    "Config.Mouse.WheelType.9", "Config.Mouse.WheelType.10", "Config.Mouse.WheelType.11",
                    "Config.Mouse.WheelType.12", "Config.Mouse.WheelType.13", "Config.Mouse.WheelType.14",
                    "Config.Mouse.WheelType.15"}};
const TList kSide{{"Config.Mouse.Area.Deystvie.0", "Config.Mouse.Area.Deystvie.1",
                   "Config.Mouse.Area.Deystvie.2", "Config.Mouse.Area.Deystvie.3",
                   "Config.Mouse.Area.Deystvie.4", "Config.Mouse.Area.Deystvie.5",
                   "Config.Mouse.Area.Deystvie.6", "Config.Mouse.Area.Deystvie.7"}};
// Differs from the side list after position 0: positions 1 to 6 have texts of their own, and 7 and
// 8 show the names of commands 353 and 401. What is stored is 7 or 8, not the command number.
const TList kCorner{{"Config.Mouse.Area.Deystvie.0", "Config.Mouse.Area.DeystvieN.1",
                     "Config.Mouse.Area.DeystvieN.2", "Config.Mouse.Area.DeystvieN.3",
                     "Config.Mouse.Area.DeystvieN.4", "Config.Mouse.Area.DeystvieN.5",
                     "Config.Mouse.Area.DeystvieN.6", "Command.353", "Command.401"}};
const TList kPen{{"Config.Mouse.Area.cbStyleArea.0", "Config.Mouse.Area.cbStyleArea.1",
                  "Config.Mouse.Area.cbStyleArea.2"}};
const TList kQuantity{{"Config.Mouse.Reg.Items0", "Config.Mouse.Reg.Items1", "Config.Mouse.Reg.Items2",
                       "Config.Mouse.Reg.Items3", "Config.Mouse.Reg.Items4", "Config.Mouse.Reg.Items5",
                       "Config.Mouse.Reg.Items6", "Config.Mouse.Reg.Items7"}};
const TList kPreview{{"Config.Mouse.cbPreview.0", "Config.Mouse.cbPreview.1", "Config.Mouse.cbPreview.2",
                      "Config.Mouse.cbPreview.3"}};
// These are literal names, not language keys. UpdateLang recognises this list by its address and
// shows the entries untranslated, so a copy of it under another name would be sent through the
// translation.
const TList kPreviewRend{{"VMR-7", "VMR-9", "EVR"}};
const TList kShema{{"Config.Mouse.Area.rgShema.0", "Config.Mouse.Area.rgShema.1"}};

// One setting and its control. The fields are filled by position, so a row that needs Expert or
// Master has to spell out List, Min and Max before it, even when they are unused. Key must be
// unique in the table because FControls is indexed by it; Caption may repeat, as it does for the
// four regulators.
struct TRow {
    int Tab;
    TKind Kind;
    const char* Key;
    const char* Caption;  // language key; for lists the group's caption
    const TList* List = nullptr;
    // The range of a spin box. For a text row Max is the greatest number of characters instead and
    // Min is not used: 0 and 3 on "Mouse.Preview.WinW" allow three characters, not values up to 3.
    // Check, list and colour rows ignore both.
    int Min = 0, Max = 0;
    bool Expert = false;
    // Must be the key of a kCheck row. A key that names no check box counts as unchecked and
    // leaves the row disabled for good. Null means the row does not depend on another one.
    const char* Master = nullptr;  // the check box that enables the row
};

using T = TCPMouse;
// These keys are named because each serves twice, as the key of its own check box and as the
// master of other rows; the two spellings must match exactly for the lookup to work.
const char* const kGlobal = "Mouse.Area.Global";
const char* const kEnableReg = "Mouse.Reg.EnableReg";
const char* const kAlgoritm = "Mouse.Preview.Algoritm";

// Rows appear on their tab in the order they have here, since Build appends each one to the form
// of its tab. A list row must give a List, because Build and UpdateLang dereference it without a
// test.
const TRow kRows[] = {
    // Main
    {T::tsMain, kList, "Mouse.Left", "Config.Mouse.Left", &kLeft},
    {T::tsMain, kList, "Mouse.Right", "Config.Mouse.Right", &kRight},
    {T::tsMain, kList, "Mouse.Middle", "Config.Mouse.Middle", &kMiddle},
    {T::tsMain, kList, "Mouse.LeftDbl", "Config.Mouse.LeftDbl", &kDouble},
    {T::tsMain, kList, "Mouse.Additional", "Config.Mouse.AdditionalKeys", &kExtra},
    {T::tsMain, kSpin, "Mouse.TimeOut", "Config.Mouse.HideMouse", nullptr, 0, 30},
    {T::tsMain, kCheck, "Mouse.HoverCPanel", "Config.Mouse.HoverCPanel", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "Mouse.HoverCCaption", "Config.Mouse.HoverCCaption", nullptr, 0, 0, true,
     "Mouse.HoverCPanel"},
    {T::tsMain, kCheck, "Mouse.ShowMouseFSp", "Config.Mouse.ShowMouseFSp", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "PlayList.ShowOnMouseEnter", "Config.Mouse.ShowOnMouse", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "Playlist.ShowOnMouseRClick", "Config.Mouse.ShowOnMouseRClick", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "Nastr.NotMoveVideo", "Config.Mouse.NotMoveVideo", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "Nastr.NotZoomRW", "Config.Mouse.NotZoomRW", nullptr, 0, 0, true},
    {T::tsMain, kCheck, "Mouse.PauseNotActive", "Config.Mouse.PauseNotActive", nullptr, 0, 0, true},
    // Wheel
    {T::tsWheel, kList, "Mouse.Wheel", "Config.Mouse.Wheel", &kWheel},
    {T::tsWheel, kList, "Mouse.WheelCtrl", "Config.Mouse.gbWheelCtrl", &kWheel},
    {T::tsWheel, kList, "Mouse.WheelShift", "Config.Mouse.gbWheelShift", &kWheel},
    {T::tsWheel, kList, "Mouse.WheelAlt", "Config.Mouse.gbWheelAlt", &kWheel},
    {T::tsWheel, kList, "Mouse.WheelAltCtrl", "Config.Mouse.gbWheelAltCtrl", &kWheel, 0, 0, true},
    {T::tsWheel, kList, "Mouse.WheelAltShift", "Config.Mouse.gbWheelAltShift", &kWheel, 0, 0, true},
    {T::tsWheel, kList, "Mouse.WheelCtrlShift", "Config.Mouse.gbWheelCtrlShift", &kWheel, 0, 0, true},
    {T::tsWheel, kList, "Mouse.WheelAltCtrlShift", "Config.Mouse.gbWheelAltCtrlShift", &kWheel, 0, 0, true},
    {T::tsWheel, kCheck, "Mouse.WheelInvert", "Config.Mouse.WheelInvert"},
    {T::tsWheel, kCheck, "Mouse.Area.RejimWheelSlider", "Config.Mouse.RejimWheelSlider"},
    // Preview
    {T::tsPreview, kList, "Mouse.Preview.Enabled", "Config.Mouse.Preview", &kPreview},
    {T::tsPreview, kText, "Mouse.Preview.WinW", "Config.Mouse.Preview.Width", nullptr, 0, 3},
    {T::tsPreview, kText, "Mouse.Preview.WinH", "Config.Mouse.Preview.Height", nullptr, 0, 3},
    {T::tsPreview, kList, "Mouse.Preview.Renderer", "Config.Mouse.Preview.Renderer", &kPreviewRend, 0, 0,
     true},
    {T::tsPreview, kCheck, "Mouse.Preview.Time.Enabled", "Config.Mouse.Preview.TimeEnabled"},
    {T::tsPreview, kColor, "Mouse.Preview.Time.TextClr", "Config.Mouse.Preview.TimeColor"},
    {T::tsPreview, kCheck, "Mouse.Preview.Time.TextBold", "Config.Mouse.Preview.TimeBold"},
    {T::tsPreview, kSpin, "Mouse.Preview.Time.FontSize", "Config.Mouse.Preview.FontSize", nullptr, 6, 30,
     true},
    {T::tsPreview, kCheck, "Mouse.Preview.Time.BgClr_Trans", "Config.Mouse.Preview.BgTransparent", nullptr, 0,
     0, true},
    {T::tsPreview, kColor, "Mouse.Preview.Time.BgClr", "Config.Mouse.Preview.BgColor", nullptr, 0, 0, true},
    {T::tsPreview, kCheck, "Mouse.Preview.Time.TextBrdClrUse", "Config.Mouse.Preview.Outline", nullptr, 0, 0,
     true},
    {T::tsPreview, kColor, "Mouse.Preview.Time.TextBrdClr", "Config.Mouse.Preview.OutlineColor", nullptr, 0,
     0, true},
    {T::tsPreview, kCheck, "Mouse.Preview.DetectFalsePositiveMovs.Enabled", "Config.Mouse.Preview.DetectFPM",
     nullptr, 0, 0, true},
    {T::tsPreview, kSpin, "Mouse.Preview.DetectFalsePositiveMovs.Step", "Config.Mouse.Preview.DetectFPMStep",
     nullptr, 0, 100, true},
    {T::tsPreview, kCheck, kAlgoritm, "Config.Mouse.Preview.Algoritm"},
    {T::tsPreview, kCheck, "Mouse.Preview.DeltaPreviewOn", "Config.Mouse.Preview.PVSeek", nullptr, 0, 0, true,
     kAlgoritm},
    {T::tsPreview, kSpin, "Mouse.Preview.ShiftDeltaPreview", "Config.Mouse.Preview.SeekShift", nullptr, 10,
     300000, true, kAlgoritm},
    {T::tsPreview, kSpin, "Mouse.Preview.CtrlDeltaPreview", "Config.Mouse.Preview.SeekCtrl", nullptr, 10,
     300000, true, kAlgoritm},
    {T::tsPreview, kSpin, "Mouse.Preview.AltDeltaPreview", "Config.Mouse.Preview.SeekAlt", nullptr, 10,
     300000, true, kAlgoritm},
    {T::tsPreview, kCheck, "Mouse.Preview.KeyFrame", "Config.Mouse.Preview.KeyFrame", nullptr, 0, 0, true},
    // Areas
    {T::tsArea, kCheck, kGlobal, "Config.Mouse.Area.Global"},
    {T::tsArea, kCheck, "Mouse.Area.AllRejim", "Config.Mouse.Area.AllRejim", nullptr, 0, 0, false, kGlobal},
    {T::tsArea, kList, "Mouse.Area.AreaLeft", "Config.Mouse.Area.gbAreaLeft", &kSide, 0, 0, false, kGlobal},
    {T::tsArea, kList, "Mouse.Area.AreaTop", "Config.Mouse.Area.gbAreaTop", &kSide, 0, 0, false, kGlobal},
    {T::tsArea, kList, "Mouse.Area.AreaRight", "Config.Mouse.Area.gbAreaRight", &kSide, 0, 0, false, kGlobal},
    {T::tsArea, kList, "Mouse.Area.AreaLeftTopN", "Config.Mouse.Area.gbAreaLeftTop", &kCorner, 0, 0, false,
     kGlobal},
    {T::tsArea, kList, "Mouse.Area.AreaRightTopN", "Config.Mouse.Area.gbAreaRightTop", &kCorner, 0, 0, false,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.Area.AreaBottom", "Config.Mouse.Area.gbPeremotka", nullptr, 0, 0, false,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaTL.MoveMin", "Config.Mouse.Area.rbAreaBottomMin", nullptr, 0, 0, false,
     kGlobal},
    {T::tsArea, kList, "Mouse.AreaTL.Shema", "Config.Mouse.Area.rgShema", &kShema, 0, 0, true, kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaSize.DxL", "Config.Mouse.Area.DxL", nullptr, 5, 20, true, kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaSize.DxR", "Config.Mouse.Area.DxR", nullptr, 5, 20, true, kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaSize.DyT", "Config.Mouse.Area.DyT", nullptr, 5, 20, true, kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaSize.DyB", "Config.Mouse.Area.DyB", nullptr, 5, 20, true, kGlobal},
    {T::tsArea, kCheck, "Mouse.Area.ShowAreaRC", "Config.Mouse.Area.ShowAreaRC", nullptr, 0, 0, false,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.Area.RejimWheel", "Config.Mouse.Area.RejimWheel", nullptr, 0, 0, false,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.Area.ShowFrame", "Config.Mouse.Area.ShowFrame", nullptr, 0, 0, true, kGlobal},
    {T::tsArea, kSpin, "Mouse.Area.DeltaShow", "Config.Mouse.Area.DeltaShow", nullptr, 1, 3, true, kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintLeft", "Config.Mouse.Area.HintLeft", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintTop", "Config.Mouse.Area.HintTop", nullptr, 0, 0, true, kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintRight", "Config.Mouse.Area.HintRight", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintBottom", "Config.Mouse.Area.HintBottom", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintLeftTop", "Config.Mouse.Area.HintLeftTop", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaHint.HintRightTop", "Config.Mouse.Area.HintRightTop", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kColor, "Mouse.AreaStyle.ColorArea", "Config.Mouse.Area.lblAreaColor", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kList, "Mouse.AreaStyle.StyleArea", "Config.Mouse.Area.StyleArea", &kPen, 0, 0, true,
     kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaStyle.WidthArea", "Config.Mouse.Area.WidthArea", nullptr, 1, 3, true,
     kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaStyle.RamkaArea", "Config.Mouse.Area.RamkaArea", nullptr, 0, 0, true,
     kGlobal},
    {T::tsArea, kColor, "Mouse.AreaStyle.ColorZonaArea", "Config.Mouse.Area.ColorZonaArea", nullptr, 0, 0,
     true, kGlobal},
    {T::tsArea, kList, "Mouse.AreaStyle.StyleZonaArea", "Config.Mouse.Area.StyleZonaArea", &kPen, 0, 0, true,
     kGlobal},
    {T::tsArea, kSpin, "Mouse.AreaStyle.WidthZonaArea", "Config.Mouse.Area.WidthZonaArea", nullptr, 1, 3,
     true, kGlobal},
    {T::tsArea, kCheck, "Mouse.AreaStyle.ZonaArea", "Config.Mouse.Area.ZonaArea", nullptr, 0, 0, true,
     kGlobal},
    // Regulators
    {T::tsReg, kCheck, kEnableReg, "Config.Mouse.Reg.EnableReg"},
    {T::tsReg, kCheck, "Mouse.Reg.En1", "Config.Mouse.Area.gbAreaLeft", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kList, "Mouse.Reg.Mode1", "Config.Mouse.Reg.lblAction", &kQuantity, 0, 0, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Win1", "Config.Mouse.Reg.Width1", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Ful1", "Config.Mouse.Reg.Width2", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kColor, "Mouse.Reg.Color1", "Config.Mouse.Reg.Color", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.En2", "Config.Mouse.Area.gbAreaTop", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kList, "Mouse.Reg.Mode2", "Config.Mouse.Reg.lblAction", &kQuantity, 0, 0, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Win2", "Config.Mouse.Reg.Width1", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Ful2", "Config.Mouse.Reg.Width2", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kColor, "Mouse.Reg.Color2", "Config.Mouse.Reg.Color", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.En3", "Config.Mouse.Area.gbAreaRight", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kList, "Mouse.Reg.Mode3", "Config.Mouse.Reg.lblAction", &kQuantity, 0, 0, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Win3", "Config.Mouse.Reg.Width1", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Ful3", "Config.Mouse.Reg.Width2", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kColor, "Mouse.Reg.Color3", "Config.Mouse.Reg.Color", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.En4", "Config.Mouse.Area.gbPeremotka", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kList, "Mouse.Reg.Mode4", "Config.Mouse.Reg.lblAction", &kQuantity, 0, 0, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Win4", "Config.Mouse.Reg.Width1", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.Ful4", "Config.Mouse.Reg.Width2", nullptr, 0, 50, false, kEnableReg},
    {T::tsReg, kColor, "Mouse.Reg.Color4", "Config.Mouse.Reg.Color", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kColor, "Mouse.Reg.Background", "Config.Mouse.Reg.Background", nullptr, 0, 0, false,
     kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.Enable1", "Config.Mouse.Reg.Enable1", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.Enable2", "Config.Mouse.Reg.Enable2", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.WheelChange", "Config.Mouse.Reg.WheelChange", nullptr, 0, 0, false,
     kEnableReg},
    {T::tsReg, kCheck, "Mouse.Reg.PopUp", "Config.Mouse.Reg.PopUp", nullptr, 0, 0, false, kEnableReg},
    {T::tsReg, kSpin, "Mouse.Reg.DeltaTime", "Config.Mouse.Reg.DeltaTime", nullptr, 1, 9, false, kEnableReg},
};

// Indexed by tab position, like kTabCodes, so both arrays and the tab numbers used in kRows have
// to change together when a tab is added or moved.
constexpr const char* kTabCaptions[5] = {"Config.Mouse.tsMain", "Config.Mouse.Wheel", "Config.Mouse.Preview",
                                         "Config.Mouse.tsArea", "Config.Mouse.tsReg"};
// "Config.ActiveTabMouse" codes by tab position.
constexpr int kTabCodes[5] = {0, 2, 3, 1, 4};

// Gives the settings key of one wheel function, for example "Mouse.WheelOpts.Wheel3" for 3. The
// same string is the object name and the key in FControls, so building, loading, saving and
// enabling all have to go through this function with 0 to 14.
QString WheelOptKey(int i) {
    return QStringLiteral("Mouse.WheelOpts.Wheel%1").arg(i);
}

// A button that shows a colour and picks another.
class TPenColorButton : public QPushButton {
public:
    // The class has no Q_OBJECT macro, so qobject_cast cannot identify it; UpdateLang uses
    // dynamic_cast for that reason.
    explicit TPenColorButton(QWidget* parent) : QPushButton(parent) {
        setFixedWidth(60);
        connect(this, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(ColorFromRef(FRef), this);
            // A cancelled colour dialog returns an invalid colour, and the button then keeps the
            // one it had.
            if (c.isValid())
                SetRef(ColorToRef(c));
        });
    }
    // Keeps the number and paints the button in one step, so what is shown and what ApplyChanges
    // stores cannot drift apart. The number is held as given rather than read back from the style
    // sheet.
    void SetRef(quint32 ref) {
        FRef = ref;
        setStyleSheet(QStringLiteral("background-color: %1").arg(ColorFromRef(ref).name()));
    }
    quint32 Ref() const { return FRef; }

private:
    // Zero until SetRef is called. Until ReadPrefs has run the button also has no background style
    // of its own.
    quint32 FRef = 0;
};

}  // namespace

// Build comes first because the stored tab can only be selected once the tabs exist. The controls
// do not hold the stored settings yet; ReadPrefs fills them. A tab code that is not in kTabCodes
// falls back to the main tab.
TCPMouse::TCPMouse(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPMouse");
    Build();
    const int position = TabPosition(ReadInteger("Config.ActiveTabMouse"));
    pcTabs->setCurrentIndex(position < 0 ? tsMain : position);
}

// The open tab is remembered whenever the page is destroyed, whether or not ApplyChanges ran.
// Reading pcTabs is still possible here, because child widgets are deleted by the base class
// destructor, after this body.
TCPMouse::~TCPMouse() {
    WriteInteger("Config.ActiveTabMouse", TabCode(pcTabs->currentIndex()));
}

// Translates a tab position into the stored code; a position outside 0 to 4 gives 0, the code of
// the first tab.
int TCPMouse::TabCode(int position) {
    return position >= 0 && position < 5 ? kTabCodes[position] : 0;
}

// The reverse of TabCode. The codes do not follow the order on screen: a stored 1 is found at
// position 3 and selects the fourth tab, while a stored 2 selects the second.
int TCPMouse::TabPosition(int code) {
    for (int i = 0; i < 5; ++i)
        if (kTabCodes[i] == code)
            return i;
    // Tells the caller that the code is unknown; it must not be passed on as an index.
    return -1;
}

// Creates the tabs, one control per table row and the wheel function boxes. The widgets belong to
// their Qt parents; FControls, FCaptions and FExpert hold plain pointers to them. No stored value
// is read and no text is translated here.
void TCPMouse::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcTabs = new QTabWidget(this);
    layout->addWidget(pcTabs);
    QFormLayout* forms[5];
    for (int t = 0; t < 5; ++t) {
        auto* scroll = new QScrollArea(pcTabs);
        // Lets the sheet follow the width of the scroll area, so that only a form too large for
        // the page needs scrolling.
        scroll->setWidgetResizable(true);
        auto* sheet = new QWidget(scroll);
        forms[t] = new QFormLayout(sheet);
        scroll->setWidget(sheet);
        // The title stays empty until UpdateLang sets it.
        pcTabs->addTab(scroll, QString());
    }
    // Connected after the tabs are added, because adding the first one makes it current and would
    // already emit the signal. The focus then stays on the tab widget when the user changes tabs.
    connect(pcTabs, &QTabWidget::currentChanged, pcTabs, [this] { pcTabs->setFocus(); });
    for (const TRow& row : kRows) {
        QWidget* sheet = forms[row.Tab]->parentWidget();
        QWidget* control = nullptr;
        switch (row.Kind) {
            case kCheck: {
                auto* box = new QCheckBox(sheet);
                // Every check box triggers the full pass, not only the masters, so a row can be
                // made a master in the table without touching this code.
                connect(box, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
                control = box;
                break;
            }
            case kList: {
                auto* list = new QComboBox(sheet);
                // The raw keys only hold the places until UpdateLang puts in the texts; with them
                // the list has its full length and an index can already be selected.
                for (const char* key : row.List->Keys)
                    list->addItem(QString::fromLatin1(key));
                // Must stay after the items are added. The first item added to an empty combo box
                // becomes current and emits this signal, and ApplyEnabling would then run while
                // FControls is incomplete and dereference null pointers.
                connect(list, &QComboBox::currentIndexChanged, this, [this] { ApplyEnabling(); });
                control = list;
                break;
            }
            case kSpin: {
                auto* spin = new QSpinBox(sheet);
                spin->setRange(row.Min, row.Max);
                control = spin;
                break;
            }
            case kColor:
                control = new TPenColorButton(sheet);
                break;
            case kText: {
                auto* edit = new QLineEdit(sheet);
                // Limits the length only; nothing restricts the text to digits.
                edit->setMaxLength(row.Max);
                control = edit;
                break;
            }
        }
        control->setObjectName(QString::fromLatin1(row.Key));
        FControls[QString::fromLatin1(row.Key)] = control;
        // The caption is recorded for the control as well as for its label below. For a list
        // UpdateLang uses the control's entry as the tool tip; a check box has no label and shows
        // the caption itself.
        FCaptions[control] = QString::fromLatin1(row.Caption);
        if (row.Kind == kCheck) {
            forms[row.Tab]->addRow(control);
        } else {
            auto* label = new QLabel(sheet);
            FCaptions[label] = QString::fromLatin1(row.Caption);
            forms[row.Tab]->addRow(label, control);
            // The label has to be hidden along with its control, otherwise it would be left alone
            // on the form.
            if (row.Expert)
                FExpert << label;
        }
        if (row.Expert)
            FExpert << control;
    }
    // The wheel functions the middle button goes through.
    for (int i = 0; i < 15; ++i) {
        // These boxes are not in kRows, so each method that loops over the table has to treat them
        // separately. Their captions are those of the wheel list, so box 3 has the same text as
        // entry 3 there.
        auto* box = new QCheckBox(forms[tsWheel]->parentWidget());
        box->setObjectName(WheelOptKey(i));
        FControls[WheelOptKey(i)] = box;
        FCaptions[box] = QStringLiteral("Config.Mouse.WheelType.%1").arg(i);
        forms[tsWheel]->addRow(box);
    }
}

// Sets all texts again from the language keys kept in FCaptions, so it can run any number of times
// when the language changes. It needs the controls from Build but not their values.
void TCPMouse::UpdateLang() {
    for (int t = 0; t < 5; ++t)
        pcTabs->setTabText(t, MS(QString::fromLatin1(kTabCaptions[t])));
    for (auto it = FCaptions.cbegin(); it != FCaptions.cend(); ++it) {
        if (auto* list = qobject_cast<QComboBox*>(it.key())) {
            QStringList texts;
            // FCaptions knows only the widget and its caption, so the row that owns the list is
            // found by comparing pointers. Just one row matches, since each has its own control.
            for (const TRow& row : kRows)
                if (list == FControls.value(QString::fromLatin1(row.Key)))
                    for (const char* key : row.List->Keys)
                        texts << (row.List == &kPreviewRend ? QString::fromLatin1(key)
                                                            : MS(QString::fromLatin1(key)));
            RefillList(list, texts);
            // The tool tip repeats the caption that stands in the label beside the list.
            list->setToolTip(MS(it.value()));
        } else if (!qobject_cast<QSpinBox*>(it.key()) && !qobject_cast<QLineEdit*>(it.key()) &&
                   !dynamic_cast<TPenColorButton*>(it.key())) {
            SetTexts(it.key(), MS(it.value()));
        }
    }
    for (const TRow& row : kRows)
        ShowStoredOnly(FControls[QString::fromLatin1(row.Key)], QString::fromLatin1(row.Key));
}

// Loads the stored values into the controls, discarding whatever was changed in them since. Hidden
// and disabled rows are loaded too, because ApplyChanges writes them back.
void TCPMouse::ReadPrefs() {
    for (const TRow& row : kRows) {
        const QString key = QString::fromLatin1(row.Key);
        QWidget* control = FControls[key];
        switch (row.Kind) {
            case kCheck:
                static_cast<QCheckBox*>(control)->setChecked(ReadBool(key));
                break;
            case kList:
                SetListIndex(static_cast<QComboBox*>(control), ReadInteger(key));
                break;
            case kSpin:
                // The spin box clamps to its range: a stored 50 for "Mouse.TimeOut", which allows
                // 0 to 30, shows as 30, and the next ApplyChanges stores 30.
                static_cast<QSpinBox*>(control)->setValue(ReadInteger(key));
                break;
            case kColor:
                // Colours are stored as signed integers; this cast and the opposite one in
                // ApplyChanges carry the 32 bits over unchanged.
                static_cast<TPenColorButton*>(control)->SetRef(quint32(ReadInteger(key)));
                break;
            case kText:
                // Text longer than the limit set in Build is cut, so "1024" becomes "102" in a
                // field of three characters.
                static_cast<QLineEdit*>(control)->setText(ReadString(key));
                break;
        }
    }
    for (int i = 0; i < 15; ++i)
        static_cast<QCheckBox*>(FControls[WheelOptKey(i)])->setChecked(ReadBool(WheelOptKey(i)));
    // The signals alone are not enough: a control that already has the value being loaded emits
    // nothing. With every master stored as off, no box would toggle and the dependent rows would
    // stay enabled.
    ApplyEnabling();
}

// Writes every control to the store, including those that are hidden or disabled, so a setting
// keeps its value while its master is off. The program is told to take the settings over only
// after the last write.
void TCPMouse::ApplyChanges() {
    LogEnter("ApplyChanges");
    for (const TRow& row : kRows) {
        const QString key = QString::fromLatin1(row.Key);
        QWidget* control = FControls[key];
        // Has to be read before the switch overwrites the key; the comparison after it depends on
        // the old value.
        const QString before = ReadString(key);
        switch (row.Kind) {
            case kCheck:
                WriteBool(key, static_cast<QCheckBox*>(control)->isChecked());
                break;
            case kList:
                WriteInteger(key, static_cast<QComboBox*>(control)->currentIndex());
                break;
            case kSpin:
                WriteInteger(key, static_cast<QSpinBox*>(control)->value());
                break;
            case kColor:
                WriteInteger(key, int(static_cast<TPenColorButton*>(control)->Ref()));
                break;
            case kText:
                WriteString(key, static_cast<QLineEdit*>(control)->text());
                break;
        }
        // Only these two settings ask for the media to be reloaded, and only if their stored text
        // really changed. The flag is raised here but not lowered, so a request made earlier is
        // kept.
        if ((key == "Mouse.Preview.Enabled" || key == "Mouse.Preview.Renderer") && ReadString(key) != before)
            NeedReloadMedia = true;
    }
    for (int i = 0; i < 15; ++i)
        WriteBool(WheelOptKey(i), static_cast<QCheckBox*>(FControls[WheelOptKey(i)])->isChecked());
    Host().UpdateSettings();
    LogLeave("ApplyChanges");
}

void TCPMouse::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    // Covers the expert controls and their labels. Hiding does not alter a value: the rows are
    // still loaded and saved.
    for (QWidget* w : FExpert)
        w->setVisible(ExMd);
}

// The master switches enable their rows; the wheel functions the middle button cycles count only while
// it cycles them; the caption shows on hover only with the control panel.
void TCPMouse::ApplyEnabling() {
    // Looks only at the check mark, not at whether the master is itself enabled. That suffices
    // because no master in the table has a master of its own; a chain of them would need more than
    // this.
    auto checked = [this](const char* key) {
        auto* box = qobject_cast<QCheckBox*>(FControls.value(QString::fromLatin1(key)));
        return box && box->isChecked();
    };
    for (const TRow& row : kRows)
        if (row.Master)
            FControls[QString::fromLatin1(row.Key)]->setEnabled(checked(row.Master));
    // Position 4 of kMiddle. With any other choice the boxes are greyed out but keep their marks,
    // and ApplyChanges still stores them.
    const bool cycles = static_cast<QComboBox*>(FControls["Mouse.Middle"])->currentIndex() == 4;
    for (int i = 0; i < 15; ++i)
        FControls[WheelOptKey(i)]->setEnabled(cycles);
}

}  // namespace qv
