/*
 * Builds the history settings dialog, fills it from the preferences and writes the choices back
 * through THistoryHost. The constructor runs Build, which makes the controls and their
 * connections, then Load, which puts stored values or built-in fallbacks into them. Some controls
 * write their preference from a signal handler at the moment of change; btnCloseClick stores what
 * is still held only on screen. btnDefaultClick puts back built-in values, some of them straight
 * into the preferences and the others only into controls until Close. Preference keys count
 * categories and day limits from 1, while the arrays count from 0.
 */
#include "mediainfo/HistorySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/CorePrefs.h"
#include "foundation/DialogRows.h"
#include "foundation/SysHlp.h"
#include "mediainfo/History.h"

namespace qv {

namespace {

// Load and btnDefaultClick both use position 1 (size 10) as the default, and Load tests the search
// result against the length 6, so a change to this list must be carried over to both.
const int kFontSizes[] = {8, 10, 12, 14, 18, 24};
// The colours are kept as the plain numbers that SetColorRef takes and the preferences store as
// decimal text. Load uses them as fallbacks and btnDefaultClick as reset values, so a fresh start
// and a reset look the same.
const int kCategoryColours[7] = {14482136, 16245207, 12307709, 15718125, 15263415, 14811135, 14811135};
// Matched by position with kDayColours: limit k is shown beside colour k and stored under keys
// ending in k + 1.
const int kDayLimits[3] = {7, 30, 365};
const int kDayColours[3] = {255, 32768, 13447737};

// The whole trimmed text must be a number that fits an int. An empty text or "12px" gives the
// fallback, while a stored "0" is a value of its own and comes back as 0.
int ToInt(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// A spin box moves a value outside its range to the nearest bound, so a stored 5 loaded into a box
// of 10 to 3600 shows as 10. The box has no parent yet and gets one when its layout is installed.
QSpinBox* Spin(int min, int max) {
    auto* s = new QSpinBox;
    s->setRange(min, max);
    return s;
}

}  // namespace

// Load writes into the controls that Build creates, so the order is fixed. The host is kept by
// reference and used by the handlers, so it must outlive the dialog.
TfrmHistorySettings::TfrmHistorySettings(THistoryHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName("frmHistorySettings");
    Build();
    Load();
}

// Makes a colour button bound to one preference key. The key is captured by value because the
// handler runs long after this call has returned.
TColorButton* TfrmHistorySettings::StoredColor(const QString& key) {
    auto* b = new TColorButton(this);
    b->setFixedSize(40, 20);
    connect(b, &TColorButton::ColorChanged, this, [this, key](quint32 ref) {
        // Stored before the signal goes out, so that a listener reading the preference finds the
        // new colour.
        Host.SetPrefText(key, QString::number(ref));
        emit ColoursChanged();
    });
    return b;
}

// The colour is stored as -1 while it is the system's own for the role.
TColorButton* TfrmHistorySettings::SystemOrStoredColor(const QString& key, QPalette::ColorRole role) {
    auto* b = new TColorButton(this);
    b->setFixedSize(40, 20);
    // Shared by both ways of choosing. A picked colour equal to the palette's present one is also
    // written as -1, and from then on the button follows the palette instead of a fixed number.
    const auto store = [this, key, role](quint32 ref) {
        const bool system = ref == ColorToRef(QPalette().color(role));
        Host.SetPrefText(key, system ? QStringLiteral("-1") : QString::number(ref));
        emit ColoursChanged();
    };
    connect(b, &TColorButton::ColorChanged, this, store);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right click sends the palette's colour through the same store function, where the
    // comparison with the palette turns it into -1.
    connect(b, &QWidget::customContextMenuRequested, this, [b, role, store] {
        b->SetColorRef(ColorToRef(QPalette().color(role)));
        store(b->ColorRef());
    });
    return b;
}

// The role is told from the button itself: the font button stands for the text, any other for the
// base. It has to agree with the roles Build passes to SystemOrStoredColor, or -1 would show a
// different colour from the one compared when storing.
void TfrmHistorySettings::ShowStoredColor(TColorButton* button, const QString& key, int fallback) {
    const int value = ToInt(Host.Prefs().ReadString(key), fallback);
    const QPalette::ColorRole role = button == shGridFontColor ? QPalette::Text : QPalette::Base;
    button->SetColorRef(value == -1 ? ColorToRef(QPalette().color(role)) : quint32(value));
}

// Disabling a group box disables the widgets inside it too, so the list needs to name only the
// boxes and the buttons that lie outside them.
void TfrmHistorySettings::EnableColours(bool on) {
    for (QWidget* w : FColourControls)
        w->setEnabled(on);
}

// Creates the controls, their layout and their connections, but sets no stored values. Widgets are
// owned by Qt parents: adding a layout to a box or to the dialog hands its widgets to that parent,
// so nothing is deleted here.
void TfrmHistorySettings::Build() {
    const auto ms = [this](const char* key) { return Host.MS(QLatin1String(key)); };
    setWindowTitle(ms("History.Settings.caption"));
    auto* categories = new QGroupBox(" " + ms("History.gbDelta").trimmed() + " ", this);
    auto* cg = new QGridLayout(categories);
    // k counts from 0 for the arrays, while keys, labels and the host's categories use k + 1: the
    // first row is "History.Razdel.Color1".
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::number(k + 1);
        edtRazdelText[k] = new QLineEdit(this);
        shRColor[k] = StoredColor("History.Razdel.Color" + n);
        cbR[k] = new QCheckBox(this);
        cg->addWidget(new QLabel(ms("History.lblRazdelText") + " " + n), k, 0);
        cg->addWidget(edtRazdelText[k], k, 1);
        cg->addWidget(shRColor[k], k, 2);
        cg->addWidget(cbR[k], k, 3);
        // A ticked box stores 1 and an unticked one -1. Load ticks the box for exactly 1.
        connect(cbR[k], &QCheckBox::toggled, this,
                [this, k](bool on) { Host.SetCategoryFilter(k + 1, on ? 1 : -1); });
        // Renaming a category renames its entry in the three default lists as it is typed, leaving
        // their selection alone. The lists are still empty when Load first sets the names, hence
        // the check of the count.
        connect(edtRazdelText[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            for (QComboBox* list : edtDefault)
                if (list && k < list->count())
                    list->setItemText(k, text);
        });
    }
    auto* days = new QGroupBox(ms("History.gbLastDays"), this);
    auto* dg = new QGridLayout(days);
    for (int k = 0; k < 3; ++k) {
        edthLastDays[k] = Spin(0, 3660);
        shColor[k] = StoredColor("History.LastDays.Color" + QString::number(k + 1));
        dg->addWidget(edthLastDays[k], k, 0);
        dg->addWidget(new QLabel(ms("PLDir.Days")), k, 1);
        dg->addWidget(shColor[k], k, 2);
    }
    auto* defaults = new QGroupBox(" " + ms("History.gbRazdel").trimmed() + " ", this);
    auto* fg = new QGridLayout(defaults);
    // Left empty here: the entries are the category names, which Load adds once it has read them.
    for (int k = 0; k < 3; ++k)
        edtDefault[k] = new QComboBox(this);
    cbRazdelAudio = new QCheckBox(ms("History.cbRazdelAudio"), this);
    cbRazdelShort = new QCheckBox(ms("History.cbRazdelShort"), this);
    edtMaxShortTime = new QLineEdit(this);
    // Five characters is the one length FixShortTime accepts, so a longer text cannot be typed.
    edtMaxShortTime->setMaxLength(5);
    edtMaxShortTime->setFixedWidth(60);
    connect(edtMaxShortTime, &QLineEdit::editingFinished, this,
            [this] { edtMaxShortTime->setText(FixShortTime(edtMaxShortTime->text())); });
    fg->addWidget(new QLabel(ms("History.lblDefaultInPLComent")), 0, 0);
    fg->addWidget(edtDefault[0], 0, 1);
    fg->addWidget(cbRazdelAudio, 1, 0);
    fg->addWidget(edtDefault[1], 1, 1);
    fg->addWidget(cbRazdelShort, 2, 0);
    fg->addWidget(edtDefault[2], 2, 1);
    fg->addWidget(edtMaxShortTime, 2, 2);

    auto* right = new QGridLayout;
    int row = 0;
    // The row counter is shared with the group boxes and check boxes below. The label must be
    // added first, because the second call moves the counter on.
    const auto add = [&](const QString& label, QWidget* w) {
        right->addWidget(new QLabel(label), row, 0);
        right->addWidget(w, row++, 1);
    };
    shDeleteFileFontColor = StoredColor("History.Color.DeleteFileFontColor");
    shDeleteFileBrushColor = StoredColor("History.Color.DeleteFileBrushColor");
    shDurMinViewColor = StoredColor("History.Color.DurMinViewColor");
    add(ms("History.lblDeleteFileFontColor"), shDeleteFileFontColor);
    add(ms("History.lblDeleteFileBrushColor"), shDeleteFileBrushColor);
    add(ms("History.lblDurMinViewColor"), shDurMinViewColor);
    shCursorColorAll = StoredColor("History.Color.CursorColorAll");
    shCursorColorSelect = StoredColor("History.Color.CursorColorSelect");
    shGridColor = SystemOrStoredColor("History.Color.GridColor", QPalette::Base);
    shGridFontColor = SystemOrStoredColor("History.Color.GridFontColor", QPalette::Text);
    // Puts a box of labelled colour buttons across both columns of the right side and returns it,
    // so that it can be listed in FColourControls.
    const auto group = [&](const char* title,
                           std::initializer_list<std::pair<const char*, TColorButton*>> rows) {
        auto* box = new QGroupBox(ms(title), this);
        auto* g = new QGridLayout(box);
        int r = 0;
        for (const auto& [label, button] : rows) {
            g->addWidget(new QLabel(ms(label)), r, 0);
            g->addWidget(button, r++, 1);
        }
        right->addWidget(box, row++, 0, 1, 2);
        return box;
    };
    QGroupBox* cursor =
        group("History.gbCursorColor", {{"History.lblCursorColorAll", shCursorColorAll},
                                        {"History.lblCursorColorSelect", shCursorColorSelect}});
    QGroupBox* grid = group("History.gbGridColor", {{"History.lblGridColor", shGridColor},
                                                    {"History.lblGridFontColor", shGridFontColor}});
    cbFontSize = new QComboBox(this);
    for (int size : kFontSizes)
        cbFontSize->addItem(QString::number(size));
    add(ms("OpenWinSet.FontSize"), cbFontSize);
    // Connected after the sizes are added: the first item put into an empty combo box becomes
    // current and would otherwise be written as the chosen font size.
    connect(cbFontSize, &QComboBox::currentTextChanged, this,
            [this](const QString& size) { Host.SetPrefText("History.HFontSize", size); });
    edtPlayTimeHistory = Spin(10, 3600);
    add(ms("History.lblPlayTimeHistory"), edtPlayTimeHistory);
    edtMediaHistoryMax = Spin(1, 50);
    add(ms("History.lblMediaHistoryMax"), edtMediaHistoryMax);
    edtHistoryMaxDay = Spin(0, 999);
    edtHistoryMaxDay->setToolTip(ms("History.lblHistoryMaxDay.Hint"));
    // A 0 is drawn in red, and any other value takes the dialog's own text colour again. Load
    // sends this signal once by hand.
    connect(edtHistoryMaxDay, &QSpinBox::valueChanged, this, [this](int v) {
        QPalette p = edtHistoryMaxDay->palette();
        p.setColor(QPalette::Text, v == 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
        edtHistoryMaxDay->setPalette(p);
    });
    add(ms("History.lblHistoryMaxDay"), edtHistoryMaxDay);
    cbBold = new QCheckBox(ms("OpenWinSet.Bold"), this);
    cbEnableHistoryColor = new QCheckBox(ms("History.cbEnableHistoryColor"), this);
    cbChekFileExist = new QCheckBox(ms("History.cbChekFileExist"), this);
    cbHistoryProsmType = new QCheckBox(ms("History.cbHistoryProsmType"), this);
    cbSaveFilter = new QCheckBox(ms("History.cbSaveFilter"), this);
    cbVideoOnly = new QCheckBox(ms("History.cbVideoOnly"), this);
    for (QCheckBox* c :
         {cbBold, cbEnableHistoryColor, cbChekFileExist, cbHistoryProsmType, cbSaveFilter, cbVideoOnly})
        right->addWidget(c, row++, 0, 1, 2);
    // Needs the boxes and buttons made above. The check box that governs them is not in the list,
    // since it must stay usable to turn them on again.
    FColourControls = {
        cursor, grid, categories, days, shDeleteFileFontColor, shDeleteFileBrushColor, shDurMinViewColor};
    connect(cbEnableHistoryColor, &QCheckBox::toggled, this, &TfrmHistorySettings::EnableColours);
    connect(cbBold, &QCheckBox::toggled, this,
            [this](bool on) { Host.SetPrefText("History.HFontBold", on ? "1" : "0"); });
    connect(cbSaveFilter, &QCheckBox::toggled, this,
            [this](bool on) { Host.SetPrefText("History.SaveFilter", on ? "1" : "0"); });

    auto* buttons = new QHBoxLayout;
    auto* btnDefault = new QPushButton(ms("SubsProps.Default"), this);
    auto* btnClose = new QPushButton(ms("Buttons.Close"), this);
    // Enter in the dialog presses this button and so stores the settings.
    btnClose->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnDefault);
    buttons->addWidget(btnClose);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmHistorySettings::btnDefaultClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmHistorySettings::btnCloseClick);

    auto* left = new QVBoxLayout;
    left->addWidget(categories);
    left->addWidget(days);
    left->addWidget(defaults);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    // Installing the layout on the dialog also gives a parent to the labels and spin boxes that
    // were created without one.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

// Fills each control from its preference, with a fallback for a missing or unreadable number.
void TfrmHistorySettings::Load() {
    const auto pref = [this](const QString& key, int fallback) {
        return ToInt(Host.Prefs().ReadString(key), fallback);
    };
    // Any number other than 0 counts as on, and a missing one takes the fallback.
    const auto on = [&](const QString& key, bool fallback) { return pref(key, fallback ? 1 : 0) != 0; };
    // These controls store their value when they change. The blockers last until the end of the
    // method, so that filling them does not write preferences: an unlisted stored size of 11 would
    // otherwise be replaced by 10 just by opening the dialog.
    const QSignalBlocker blockers[] = {QSignalBlocker(cbR[0]), QSignalBlocker(cbR[1]),
                                       QSignalBlocker(cbR[2]), QSignalBlocker(cbR[3]),
                                       QSignalBlocker(cbR[4]), QSignalBlocker(cbR[5]),
                                       QSignalBlocker(cbR[6]), QSignalBlocker(cbFontSize),
                                       QSignalBlocker(cbBold), QSignalBlocker(cbSaveFilter)};
    QStringList names;
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::number(k + 1);
        names << Host.CategoryName(k + 1);
        edtRazdelText[k]->setText(names.last());
        shRColor[k]->SetColorRef(quint32(pref("History.Razdel.Color" + n, kCategoryColours[k])));
        cbR[k]->setChecked(Host.CategoryFilter(k + 1) == 1);
    }
    const char* defaultKeys[3] = {"History.Razdel.DefaultInPLComent", "History.Razdel.DefaultAudioComent",
                                  "History.Razdel.DefaultShortComent"};
    // Positions in the lists, counted from 0, so 1 selects the second category. btnDefaultClick
    // repeats the same three numbers.
    const int defaultValues[3] = {1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        edtDefault[k]->clear();
        edtDefault[k]->addItems(names);
        // The clamp keeps a stored position within the seven names: 9 selects the last one, and -1
        // the first instead of no entry.
        edtDefault[k]->setCurrentIndex(std::clamp(pref(defaultKeys[k], defaultValues[k]), 0, 6));
        const QString n = QString::number(k + 1);
        edthLastDays[k]->setValue(pref("History.LastDays.LastDays" + n, kDayLimits[k]));
        shColor[k]->SetColorRef(quint32(pref("History.LastDays.Color" + n, kDayColours[k])));
    }
    // The fallbacks for the deleted-file and cursor colours are written out again in
    // btnDefaultClick and have to be changed in both places.
    shDeleteFileFontColor->SetColorRef(quint32(pref("History.Color.DeleteFileFontColor", 16777215)));
    shDeleteFileBrushColor->SetColorRef(quint32(pref("History.Color.DeleteFileBrushColor", 10329501)));
    shDurMinViewColor->SetColorRef(quint32(pref("History.Color.DurMinViewColor", 255)));
    shCursorColorAll->SetColorRef(quint32(pref("History.Color.CursorColorAll", 12311009)));
    shCursorColorSelect->SetColorRef(quint32(pref("History.Color.CursorColorSelect", 9403504)));
    // With nothing stored, the fallback -1 shows the palette's colour.
    ShowStoredColor(shGridColor, "History.Color.GridColor", -1);
    ShowStoredColor(shGridFontColor, "History.Color.GridFontColor", -1);
    cbEnableHistoryColor->setChecked(on("History.EnableHistoryColor", true));
    // Called directly because a check box that already has the wanted state sends no toggled
    // signal: a stored "off" meets a new, unticked box.
    EnableColours(cbEnableHistoryColor->isChecked());
    cbChekFileExist->setChecked(on("History.ChekFileExist", false));
    cbHistoryProsmType->setChecked(on("History.ProsmType", true));
    cbRazdelAudio->setChecked(on("History.Razdel.RazdelAudio", true));
    cbRazdelShort->setChecked(on("History.Razdel.RazdelShort", false));
    cbBold->setChecked(on("History.HFontBold", false));
    cbSaveFilter->setChecked(on("History.SaveFilter", false));
    cbVideoOnly->setChecked(on("History.VideoOnly", false));
    // A missing value is not five characters long and so becomes "30:00".
    edtMaxShortTime->setText(FixShortTime(Host.Prefs().ReadString("History.Razdel.MaxShortTime")));
    edtPlayTimeHistory->setValue(pref("History.PlayTimeHistory", 30));
    edtMediaHistoryMax->setValue(pref("MediaHistory.Max", 5));
    edtHistoryMaxDay->setValue(pref("History.MaxDay", 0));
    // A new spin box already holds 0, and setting 0 again sends no signal.
    emit edtHistoryMaxDay->valueChanged(edtHistoryMaxDay->value());  // 0 shows in red from the start
    const int size = pref("History.HFontSize", 10);
    const int index =
        int(std::find(std::begin(kFontSizes), std::end(kFontSizes), size) - std::begin(kFontSizes));
    // A size not in the list leaves the search at 6, which selects position 1. A stored 12 is
    // found at position 2, while 11 ends as size 10.
    cbFontSize->setCurrentIndex(index < 6 ? index : 1);
}

// Works on positions and not on meaning: "1x-45" becomes "10:45", with the x replaced by 0 and the
// middle character by a colon.
QString TfrmHistorySettings::FixShortTime(const QString& text) {
    if (text.size() != 5)
        return QStringLiteral("30:00");
    QString t = text;
    t[2] = ':';
    for (int i : {0, 1, 3, 4})
        if (t[i] < '0' || t[i] > '9')
            t[i] = '0';
    return t;
}

// Stores the fields that have no handler of their own and writes some others a second time, then
// closes the dialog as accepted. Check box states become 1 or 0, the form that Load reads.
void TfrmHistorySettings::btnCloseClick() {
    const auto set = [this](const QString& key, int value) { Host.SetPrefText(key, QString::number(value)); };
    for (int k = 0; k < 7; ++k) {
        // The host gets the name as typed, while the preference gets it as converted by
        // StrToHexStr. Load asks the host for the name and does not read this key.
        Host.SetCategoryName(k + 1, edtRazdelText[k]->text());
        Host.SetPrefText("History.Razdel.Text_h" + QString::number(k + 1),
                         TSystemHelper::StrToHexStr(edtRazdelText[k]->text()));
    }
    for (int k = 0; k < 3; ++k)
        set("History.LastDays.LastDays" + QString::number(k + 1), edthLastDays[k]->value());
    set("History.ChekFileExist", cbChekFileExist->isChecked());
    set("History.ProsmType", cbHistoryProsmType->isChecked());
    set("History.EnableHistoryColor", cbEnableHistoryColor->isChecked());
    set("History.PlayTimeHistory", edtPlayTimeHistory->value());
    set("History.Razdel.DefaultInPLComent", edtDefault[0]->currentIndex());
    set("History.Razdel.DefaultAudioComent", edtDefault[1]->currentIndex());
    set("History.Razdel.DefaultShortComent", edtDefault[2]->currentIndex());
    set("MediaHistory.Max", edtMediaHistoryMax->value());
    set("History.MaxDay", edtHistoryMaxDay->value());
    Host.SetPrefText("History.HFontSize", cbFontSize->currentText());
    set("History.HFontBold", cbBold->isChecked());
    set("History.SaveFilter", cbSaveFilter->isChecked());
    set("History.VideoOnly", cbVideoOnly->isChecked());
    set("History.Razdel.RazdelAudio", cbRazdelAudio->isChecked());
    set("History.Razdel.RazdelShort", cbRazdelShort->isChecked());
    // Put in form once more, because this public method can be called without the field having
    // finished its editing.
    Host.SetPrefText("History.Razdel.MaxShortTime", FixShortTime(edtMaxShortTime->text()));
    accept();
}

// Names, day limits and most colours are stored here directly. Category visibility, font size,
// bold and the kept-filters switch are stored by their handlers when the control changes. The
// remaining controls are only shown with their defaults and are stored by btnCloseClick.
void TfrmHistorySettings::btnDefaultClick() {
    const auto set = [this](const QString& key, const QString& value) { Host.SetPrefText(key, value); };
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::number(k + 1);
        const QString name = Host.MS("History.DefaultRazdelName" + n);
        // The textChanged handler renames the entries of the default lists along with it.
        edtRazdelText[k]->setText(name);
        Host.SetCategoryName(k + 1, name);
        set("History.Razdel.Text_h" + n, TSystemHelper::StrToHexStr(name));
        shRColor[k]->SetColorRef(quint32(kCategoryColours[k]));
        set("History.Razdel.Color" + n, QString::number(kCategoryColours[k]));
        // A box that was unticked sends toggled, and the handler makes the category visible in the
        // host. One already ticked needs no change.
        cbR[k]->setChecked(true);
    }
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        edthLastDays[k]->setValue(kDayLimits[k]);
        set("History.LastDays.LastDays" + n, QString::number(kDayLimits[k]));
        shColor[k]->SetColorRef(quint32(kDayColours[k]));
        set("History.LastDays.Color" + n, QString::number(kDayColours[k]));
        // The same list positions as the fallbacks in Load: 1, 3 and 4.
        edtDefault[k]->setCurrentIndex(k == 0 ? 1 : k == 1 ? 3 : 4);
    }
    cbEnableHistoryColor->setChecked(true);
    cbChekFileExist->setChecked(false);
    shDeleteFileFontColor->SetColorRef(16777215);
    shDeleteFileBrushColor->SetColorRef(10329501);
    set("History.Color.DeleteFileFontColor", "16777215");
    set("History.Color.DeleteFileBrushColor", "10329501");
    set("History.Color.CursorColorAll", "12311009");
    set("History.Color.CursorColorSelect", "9403504");
    set("History.Color.GridColor", "-1");
    set("History.Color.GridFontColor", "-1");
    shCursorColorAll->SetColorRef(12311009);
    shCursorColorSelect->SetColorRef(9403504);
    // These read the preference back, so they must follow the lines that store -1.
    ShowStoredColor(shGridColor, "History.Color.GridColor", -1);
    ShowStoredColor(shGridFontColor, "History.Color.GridFontColor", -1);
    edtPlayTimeHistory->setValue(30);
    cbHistoryProsmType->setChecked(true);
    set("History.SortTyp", "5");
    set("History.AskSort", "1");
    edtHistoryMaxDay->setValue(0);
    cbFontSize->setCurrentIndex(1);
    cbBold->setChecked(false);
    edtMediaHistoryMax->setValue(5);
    // Empties the saved filter texts. THistoryFilters::Active needs both a switch and a text, so
    // filters without text stay idle even though the switches are set to 1 below.
    for (int k = 1; k <= 14; ++k)
        set("History.Filters.Item" + QString::number(k), QString());
    set("History.FilterEnable", "11111111111111");
    cbSaveFilter->setChecked(false);
    cbVideoOnly->setChecked(false);
    edtMaxShortTime->setText("30:00");
    cbRazdelAudio->setChecked(true);
    cbRazdelShort->setChecked(false);
    // Matched by position with the keys below: the third width, 500, belongs to "ColFName". A new
    // column needs an entry in both arrays and a higher loop limit.
    const int widths[12] = {50, 150, 500, 150, 100, 100, 100, 100, 100, 70, 70, 700};
    const char* widthKeys[12] = {"ColN",        "ColRazdel",   "ColFName", "ColPrim",
                                 "ColEndPlay1", "ColEndPlay2", "ColProsm", "ColDur",
                                 "ColSize",     "ColCount",    "ColExt",   "ColFPatch"};
    for (int k = 0; k < 12; ++k)
        set(QStringLiteral("History.Columns.") + widthKeys[k], QString::number(widths[k]));
    set("History.ColumnsVisible", "1111111111111");
    // Sent last, when the colours above are already stored, so that the table repaints with the
    // whole new set.
    emit ColoursChanged();
}

}  // namespace qv
