/*
 * Edits the stored look of the add-files window, with no separate confirm step. A change in a
 * control goes through StoreSetting, which updates the store and the snapshot field together, and
 * then Apply redraws the window behind. Fill runs the other way, from the store to the controls,
 * and raises FFilling so that the signals it causes are not taken for the user's changes. The
 * swatches are plain buttons whose mouse presses are caught in eventFilter, as both the left and
 * the right button have a meaning there.
 */
#include "browse/WinSetings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "browse/BrowseHost.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/DialogRows.h"
#include "radio/RadioSettingsDialog.h"

namespace qv {

namespace {

// The position here is the row in the size box: the change handler stores kSizes[row], and the two
// schemes choose their size by row.
const int kSizes[] = {8, 10, 12, 14, 18, 24};

// The swatches: their keys, their labels' text keys, and whether they are a background.
struct TSwatch {
    const char* Key;
    const char* Label;
    bool Background;
};
// The order matters: StoreColor takes rows 0 to 2 as backgrounds and rows 3 to 5 as text colours,
// and SetAllColor passes its values in the same order.
const TSwatch kSwatches[6] = {
    {"OpenWin.OpenWinColor1", "OpenWinSet.FonDir", true},
    {"OpenWin.OpenWinColor2", "OpenWinSet.FonFile", true},
    {"OpenWin.OpenWinColor3", "OpenWinSet.FonPanel", true},
    {"OpenWin.OpenWinColor1f", "OpenWinSet.ColorDir", false},
    {"OpenWin.OpenWinColor2f", "OpenWinSet.ColorFile", false},
    {"OpenWin.OpenWinColor3f", "OpenWinSet.ColorPanel", false},
};

}  // namespace

TfrmWinSetings::TfrmWinSetings(TBrowseHost& host, std::function<void()> apply, QWidget* parent)
    : QDialog(parent), Host(host), Apply(std::move(apply)) {
    setObjectName("frmWinSetings");
    setWindowTitle(Host.MS("OpenWinSet.Caption"));
    auto* grid = new QGridLayout(this);
    cbOpenWinFontSize = new QComboBox(this);
    for (int size : kSizes)
        cbOpenWinFontSize->addItem(QString::number(size));
    grid->addWidget(new QLabel(Host.MS("OpenWinSet.FontSize"), this), 0, 0);
    grid->addWidget(cbOpenWinFontSize, 0, 1);
    for (int i = 0; i < 6; ++i) {
        Swatches[i] = new QPushButton(this);
        Swatches[i]->setFixedSize(48, 22);
        Swatches[i]->installEventFilter(this);
        // Backgrounds fill the left pair of columns and text colours the right one: swatch 4 has
        // its label at row 2, column 2 and its button at column 3.
        grid->addWidget(new QLabel(Host.MS(kSwatches[i].Label), this), 1 + i % 3, i < 3 ? 0 : 2);
        grid->addWidget(Swatches[i], 1 + i % 3, i < 3 ? 1 : 3);
    }
    auto* scheme1 = new QPushButton(Host.MS("OpenWinSet.Color1"), this);
    auto* scheme2 = new QPushButton(Host.MS("OpenWinSet.Color2"), this);
    cbShowTopP = new QCheckBox(Host.MS("OpenWinSet.ShowTopP"), this);
    cbBold = new QCheckBox(Host.MS("OpenWinSet.Bold"), this);
    cbDriveLeft = new QCheckBox(Host.MS("OpenWin.DriveLeft"), this);
    cbDriveLeft->setToolTip(Host.MS("OpenWin.DriveLeft.Hint"));
    auto* close = new QPushButton(Host.MS("Buttons.Close"), this);
    grid->addWidget(scheme1, 4, 0, 1, 2);
    grid->addWidget(scheme2, 4, 2, 1, 2);
    grid->addWidget(cbShowTopP, 5, 0, 1, 2);
    grid->addWidget(cbBold, 5, 2, 1, 2);
    grid->addWidget(cbDriveLeft, 6, 0, 1, 2);
    grid->addWidget(close, 6, 3);
    connect(scheme1, &QPushButton::clicked, this, &TfrmWinSetings::btnColor1Click);
    connect(scheme2, &QPushButton::clicked, this, &TfrmWinSetings::btnColor2Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Each change goes to the store and to the window's settings at once, and shows in the window.
    auto store = [this](const char* key, bool TSettingsSnapshot::*field, bool value) {
        if (FFilling)
            return;
        StoreSetting(Host.Prefs(), key, Host.Snapshot().*field, value);
        Apply();
    };
    connect(cbShowTopP, &QCheckBox::toggled, this,
            [store](bool on) { store("OpenWin.ShowTop", &TSettingsSnapshot::stOpenWinShowTop, on); });
    connect(cbBold, &QCheckBox::toggled, this, [store](bool on) {
        store("OpenWin.OpenWinFontBold", &TSettingsSnapshot::stOpenWinFontBold, on);
    });
    connect(cbDriveLeft, &QCheckBox::toggled, this,
            [store](bool on) { store("OpenWin.DriveLeft", &TSettingsSnapshot::stOpenWinDriveLeft, on); });
    connect(cbOpenWinFontSize, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (FFilling || row < 0)
            return;
        StoreSetting(Host.Prefs(), "OpenWin.OpenWinFontSize", Host.Snapshot().stOpenWinFontSize, kSizes[row]);
        Apply();
    });
    // The handlers are connected by now, so it is FFilling that keeps this first fill from writing
    // to the store.
    Fill();
}

void TfrmWinSetings::Fill() {
    FFilling = true;
    TCorePrefs& p = Host.Prefs();
    cbOpenWinFontSize->setCurrentIndex(SizeToIndex(p.ReadInteger("OpenWin.OpenWinFontSize")));
    cbBold->setChecked(p.ReadBool("OpenWin.OpenWinFontBold"));
    cbShowTopP->setChecked(p.ReadBool("OpenWin.ShowTop"));
    cbDriveLeft->setChecked(p.ReadBool("OpenWin.DriveLeft"));
    for (int i = 0; i < 6; ++i)
        PaintSwatch(i);
    FFilling = false;
}

int TfrmWinSetings::StoredColor(int swatch) const {
    return Host.Prefs().ReadInteger(kSwatches[swatch].Key);
}

void TfrmWinSetings::PaintSwatch(int swatch) {
    const int stored = StoredColor(swatch);
    // -1 means no colour of its own; the swatch then shows the palette's base or text colour, by
    // its kind. The value is read from the store, so StoreColor has to run before PaintSwatch.
    const QColor colour = stored != -1                   ? ColorFromRef(quint32(stored))
                          : kSwatches[swatch].Background ? palette().color(QPalette::Base)
                                                         : palette().color(QPalette::Text);
    Swatches[swatch]->setStyleSheet(
        QString("background-color: %1; border: 1px solid gray").arg(colour.name()));
}

void TfrmWinSetings::SwatchPressed(int swatch, Qt::MouseButton button) {
    int value = StoredColor(swatch);
    if (button == Qt::LeftButton) {
        const QColor start = value == -1 ? QColor(Qt::white) : ColorFromRef(quint32(value));
        const QColor picked = QColorDialog::getColor(start, this);
        // A cancelled colour dialog gives an invalid colour; the stored one then stays and nothing
        // is applied.
        if (!picked.isValid())
            return;
        value = int(ColorToRef(picked));
    } else if (button == Qt::RightButton) {
        value = -1;
    }
    StoreColor(swatch, value);
    PaintSwatch(swatch);
    Apply();
}

void TfrmWinSetings::StoreColor(int swatch, int value) {
    TSettingsSnapshot& st = Host.Snapshot();
    // Text swatches are numbered from 3 but their array from 0: swatch 4 is stOpenWinTextColor[1].
    int& field = swatch < 3 ? st.stOpenWinColor[swatch] : st.stOpenWinTextColor[swatch - 3];
    StoreSetting(Host.Prefs(), kSwatches[swatch].Key, field, value);
}

void TfrmWinSetings::SetAllColor(int c1, int c2, int c3, int c1f, int c2f, int c3f) {
    const int values[6] = {c1, c2, c3, c1f, c2f, c3f};
    for (int i = 0; i < 6; ++i) {
        StoreColor(i, values[i]);
        PaintSwatch(i);
    }
    // Applied once after the six colours, so the window is not redrawn with half a scheme.
    Apply();
}

void TfrmWinSetings::btnColor1Click() {
    // The controls store and apply their own change through their signals, and one that already
    // has the value sends none. Row 2 is size 12. Bold type is left as it is.
    cbShowTopP->setChecked(true);
    cbDriveLeft->setChecked(true);
    cbOpenWinFontSize->setCurrentIndex(2);
    SetAllColor(14811135, 16776166, 8421120, 0, 0, 16777215);
}

void TfrmWinSetings::btnColor2Click() {
    cbShowTopP->setChecked(false);
    cbDriveLeft->setChecked(true);
    cbOpenWinFontSize->setCurrentIndex(0);
    // Six times -1 drops the window's own colours; row 0 above is size 8.
    SetAllColor(-1, -1, -1, -1, -1, -1);
}

bool TfrmWinSetings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 6; ++i)
            if (watched == Swatches[i]) {
                SwatchPressed(i, static_cast<QMouseEvent*>(event)->button());
                // The press ends here, so the button does not react to it itself and sends no
                // click.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
