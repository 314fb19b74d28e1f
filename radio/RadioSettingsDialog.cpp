/*
 * Edits the radio browser's sections and options and stores them in the preferences. Open has to
 * run before the dialog is used: it attaches the caller's settings and callback, sets the texts
 * and loads the values. From then on a widget signal leads to a setter, which updates the
 * settings, the preferences or both and then calls Notify. OffRefresh holds back the check boxes
 * while LoadValues fills them. Section names wait in their edit fields until btnCloseClick takes
 * them.
 */
#include "radio/RadioSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "foundation/SysHlp.h"
#include "core/SettingsSnapshot.h"
#include "skin/SkinHost.h"

namespace qv {

namespace {
// The order has to match SizeToIndex, whose result LoadValues uses as a row here: size 14 is row 3
// in both.
const char* const kFontSizes[] = {"8", "10", "12", "14", "18"};
constexpr quint32 kDefaultSectionColor = 16775920;
}  // namespace

int SizeToIndex(int size) {
    switch (size) {
        case 10:
            return 1;
        case 12:
            return 2;
        case 14:
            return 3;
        case 18:
            return 4;
        case 24:
            return 5;
        default:
            return 0;
    }
}

TfrmAddRadioSettings::TfrmAddRadioSettings(TCorePrefs& prefs, std::function<QString(const QString&)> ms,
                                           std::function<bool(quint32&)> askColor, QWidget* parent)
    : QDialog(parent), Prefs(prefs), MS(std::move(ms)), AskColor(std::move(askColor)) {
    setObjectName("frmAddRadioSettings");
    BuildLayout();
}

void TfrmAddRadioSettings::BuildLayout() {
    auto* sections = new QGroupBox(this);
    sections->setObjectName("gbDelta");
    auto* grid = new QGridLayout(sections);
    // Sections 1..7 first, then section 0 (the stations without a section), which has no name field.
    for (int row = 0; row < kSectionCount; ++row) {
        // With eight sections, row 0 shows section 1, row 6 section 7 and row 7 section 0.
        const int k = row < kSectionCount - 1 ? row + 1 : 0;
        lblName[k] = new QLabel;
        grid->addWidget(lblName[k], row, 0);
        // edtRazdelText[0] stays null, so loops over the name fields have to skip section 0.
        if (k > 0) {
            edtRazdelText[k] = new QLineEdit;
            grid->addWidget(edtRazdelText[k], row, 1);
        }
        lblColor[k] = new QLabel;
        grid->addWidget(lblColor[k], row, 2);
        shRColor[k] = new QToolButton;
        shRColor[k]->setFixedSize(36, 20);
        grid->addWidget(shRColor[k], row, 3);
        connect(shRColor[k], &QToolButton::clicked, this, [this, k] { PickColor(k); });
        cbR[k] = new QCheckBox;
        grid->addWidget(cbR[k], row, 4);
        // SetSectionShown does not test OffRefresh itself, so it is tested here; otherwise
        // LoadValues would store the flags while still filling the boxes.
        connect(cbR[k], &QCheckBox::toggled, this, [this, k](bool on) {
            if (!OffRefresh)
                SetSectionShown(k, on);
        });
    }
    cbEnableRSColor = new QCheckBox(this);
    connect(cbEnableRSColor, &QCheckBox::toggled, this, &TfrmAddRadioSettings::SetSectionColors);
    lblFontSize = new QLabel(this);
    cbFontSize = new QComboBox(this);
    for (const char* size : kFontSizes)
        cbFontSize->addItem(size);
    // textActivated comes only from the user's choice, so setCurrentIndex in LoadValues and
    // btnDefaultClick stores nothing.
    connect(cbFontSize, &QComboBox::textActivated, this, &TfrmAddRadioSettings::SetFontSizeText);
    cbSaveFilter = new QCheckBox(this);
    connect(cbSaveFilter, &QCheckBox::toggled, this, &TfrmAddRadioSettings::SetSaveFilter);
    cbReloadName = new QCheckBox(this);
    connect(cbReloadName, &QCheckBox::toggled, this, &TfrmAddRadioSettings::SetReloadName);
    btnClose = new QPushButton(this);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddRadioSettings::btnCloseClick);
    btnDefault = new QPushButton(this);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmAddRadioSettings::btnDefaultClick);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(lblFontSize);
    fontRow->addWidget(cbFontSize);
    fontRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDefault);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbEnableRSColor);
    layout->addWidget(sections);
    layout->addLayout(fontRow);
    layout->addWidget(cbSaveFilter);
    layout->addWidget(cbReloadName);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Needs Settings, because section 0 is labelled with its own name from there.
void TfrmAddRadioSettings::UpdateLang() {
    setWindowTitle(MS("Command.450"));
    cbEnableRSColor->setText(MS("History.cbEnableHistoryColor"));
    // The group box has no member and is found by the object name given in BuildLayout; the two
    // strings have to stay equal.
    findChild<QGroupBox*>("gbDelta")->setTitle(MS("History.gbDelta"));
    for (int k = 0; k < kSectionCount; ++k) {
        lblName[k]->setText(k == 0 ? Settings->razdelText[0] : MS("History.lblRazdelText"));
        lblColor[k]->setText(MS("Config.Color"));
    }
    lblFontSize->setText(MS("OpenWinSet.FontSize"));
    cbSaveFilter->setText(MS("History.cbSaveFilter"));
    btnClose->setText(MS("Buttons.Close"));
    cbReloadName->setText(MS("Forms.AddRadio.ReloadName"));
    cbReloadName->setToolTip(MS("Forms.AddRadio.ReloadName.Hint"));
    btnDefault->setText(MS("SubsProps.Default"));
}

// Keeps the pointer, not a copy, so the settings have to outlive their use here. Changed is set
// before LoadValues, whose last step already calls it. Showing the dialog is left to the caller.
void TfrmAddRadioSettings::Open(TRadioSettings* settings, std::function<void(TRadioSettingsChange)> changed) {
    Settings = settings;
    Changed = std::move(changed);
    UpdateLang();
    LoadValues();
}

void TfrmAddRadioSettings::LoadValues() {
    OffRefresh = true;
    for (int k = 0; k < kSectionCount; ++k) {
        ShowSwatch(k);
        if (k > 0)
            edtRazdelText[k]->setText(Settings->razdelText[k]);
        cbR[k]->setChecked(Settings->razdelChecked[k]);
    }
    cbEnableRSColor->setChecked(Settings->enableRSColor);
    cbFontSize->setCurrentIndex(SizeToIndex(Prefs.ReadInteger("RadioStations.rsFontSize")));
    // A stored size without a row, such as 24 with index 5, leaves the box with no selection.
    if (cbFontSize->currentIndex() != SizeToIndex(Prefs.ReadInteger("RadioStations.rsFontSize")))
        cbFontSize->setCurrentIndex(-1);
    cbSaveFilter->setChecked(Prefs.ReadBool("RadioStations.SaveFilter"));
    cbReloadName->setChecked(Prefs.ReadBool("RadioStations.ReloadName"));
    OffRefresh = false;
    // Has to follow the reset of OffRefresh, or it would return at once. It enables the swatches
    // to match the switch, and also stores the value and reports Colors once per load.
    SetSectionColors(Settings->enableRSColor);
}

void TfrmAddRadioSettings::ShowSwatch(int section) {
    const QColor color = fromColorRef(Settings->razdelColor[section]);
    shRColor[section]->setStyleSheet(
        QString("background-color: %1; border: 1px solid gray").arg(color.name()));
}

void TfrmAddRadioSettings::Notify(TRadioSettingsChange change) {
    if (Changed)
        Changed(change);
}

// AskColor changes a copy through its reference, so a false result leaves the settings as they
// were. The isEnabled test serves direct calls, since a disabled button emits no click.
void TfrmAddRadioSettings::PickColor(int section) {
    quint32 color = Settings->razdelColor[section];
    if (!shRColor[section]->isEnabled() || !AskColor || !AskColor(color))
        return;
    Settings->razdelColor[section] = color;
    ShowSwatch(section);
    Prefs.WriteInteger(QString("RadioStations.Razdel.Color%1").arg(section), int(color));
    Notify(TRadioSettingsChange::Colors);
}

void TfrmAddRadioSettings::SetFontSizeText(const QString& text) {
    Settings->fontSize = MyStrToInt(text, 8, 18);
    Prefs.WriteInteger("RadioStations.rsFontSize", Settings->fontSize);
    Notify(TRadioSettingsChange::FontSize);
}

// LoadValues and btnDefaultClick also call this directly, because toggled is not emitted when the
// box already has the wanted state.
void TfrmAddRadioSettings::SetSectionColors(bool on) {
    if (OffRefresh)
        return;
    Settings->enableRSColor = on;
    for (QToolButton* swatch : shRColor)
        swatch->setEnabled(on);
    Prefs.WriteBool("RadioStations.EnableRSColor", on);
    Notify(TRadioSettingsChange::Colors);
}

void TfrmAddRadioSettings::SetSaveFilter(bool on) {
    if (OffRefresh)
        return;
    Prefs.WriteBool("RadioStations.SaveFilter", on);
    Notify(TRadioSettingsChange::Options);
}

void TfrmAddRadioSettings::SetReloadName(bool on) {
    if (OffRefresh)
        return;
    Prefs.WriteBool("RadioStations.ReloadName", on);
    Notify(TRadioSettingsChange::Options);
}

// The flags are stored as one string, so razdelChecked has to be updated before FlagRazdel builds
// it.
void TfrmAddRadioSettings::SetSectionShown(int section, bool shown) {
    Settings->razdelChecked[section] = shown;
    Prefs.WriteString("RadioStations.FlagRazdel", Settings->FlagRazdel());
    Notify(TRadioSettingsChange::Sections);
}

// Changes the edit field only; the name is stored by btnCloseClick. Section 0 and numbers out of
// range have no field and are ignored.
void TfrmAddRadioSettings::SetSectionName(int section, const QString& name) {
    if (section > 0 && section < kSectionCount)
        edtRazdelText[section]->setText(name);
}

void TfrmAddRadioSettings::btnCloseClick() {
    for (int k = 1; k < kSectionCount; ++k) {
        Settings->razdelText[k] = edtRazdelText[k]->text();
        Prefs.WriteString(QString("RadioStations.Razdel.Text_h%1").arg(k),
                          TSystemHelper::StrToHexStr(Settings->razdelText[k]));
    }
    // Comes after the loop, so that the callback finds all the new names in Settings.
    Notify(TRadioSettingsChange::Names);
    accept();
}

// Names, SaveFilter and ReloadName keep their values. Colors and FontSize are reported on the way,
// Defaults at the end, once everything is stored.
void TfrmAddRadioSettings::btnDefaultClick() {
    cbEnableRSColor->setChecked(true);
    SetSectionColors(true);
    cbFontSize->setCurrentIndex(0);
    // Called directly because setting the index does not emit textActivated.
    SetFontSizeText("8");
    for (int k = 0; k < kSectionCount; ++k) {
        Settings->razdelColor[k] = kDefaultSectionColor;
        ShowSwatch(k);
        Prefs.WriteInteger(QString("RadioStations.Razdel.Color%1").arg(k), int(kDefaultSectionColor));
    }
    Settings->razdelChecked.fill(true);
    Prefs.WriteString("RadioStations.FlagRazdel", "11111111");
    Notify(TRadioSettingsChange::Defaults);
}

int TfrmAddRadioSettings::FontSizeIndex() const {
    return cbFontSize->currentIndex();
}

bool TfrmAddRadioSettings::SectionBoxChecked(int section) const {
    return cbR[section]->isChecked();
}

// Changes already stored by the setters stay; only the edited names are left behind.
void TfrmAddRadioSettings::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace qv
