/*
 * A dialog over the PLDir preferences. The constructor builds the controls and loads their values;
 * each show sets the texts and loads the values again, so the window opens with what is stored.
 * Changes travel back by three routes: colour changes and the drive column are written from their
 * own handlers, the folder from its picker or the Close button, and the rest in done. Bind
 * supplies the callbacks that reach the panel, and the dialog also works while they are unset.
 */
#include "browse/AdvDirSetings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "foundation/DialogRows.h"
#include "foundation/SysHlp.h"
#include "core/SettingsSnapshot.h"

namespace qv {

namespace {

// One string serves twice: as the preference holding a colour and, in Translate, as the key of its
// label's text. For 3 it is "PLDir.UserColor.Color3".
QString ColorKey(int i) {
    return QStringLiteral("PLDir.UserColor.Color%1").arg(i);
}

}  // namespace

// Prefs is kept as a reference, so it must outlive the dialog. No texts are set here; they arrive
// with the first showEvent.
TfrmAdvDirSetings::TfrmAdvDirSetings(TCorePrefs& prefs, std::function<QString(const QString&)> ms,
                                     QWidget* parent)
    : QDialog(parent), Prefs(prefs), MS(std::move(ms)) {
    setObjectName("frmAdvDirSetings");
    Build();
    Fill();
}

// Each callback may be empty: its caller tests it first and then does nothing or falls back to a
// default.
void TfrmAdvDirSetings::Bind(std::function<void()> onLook, std::function<void(bool)> onDriveLeft,
                             std::function<QString()> folder,
                             std::function<std::array<quint32, 2>()> gridTable) {
    FOnLook = std::move(onLook);
    FOnDriveLeft = std::move(onDriveLeft);
    FFolder = std::move(folder);
    FGridTable = std::move(gridTable);
}

void TfrmAdvDirSetings::Build() {
    auto* layout = new QVBoxLayout(this);
    lblMyPath = new QLabel(this);
    edtMyPath = new TPathEdit(TPathEdit::Kind::Folder, this);
    // Mouse events over the box go to the inner line edit, not to the dialog, so the middle button
    // can only be caught by a filter on it.
    edtMyPath->Edit()->installEventFilter(this);
    // Drops all connections made to the button's signals so far, so that a click runs only the
    // handler below. It has to come before the connect.
    edtMyPath->Button()->disconnect();
    connect(edtMyPath->Button(), &QPushButton::clicked, this, [this] {
        const QString chosen =
            TRowAsker::Instance().Folder(this, MS("PLDir.MyPath.Popup"), edtMyPath->Text());
        // An empty answer leaves both the box and the stored folder as they were.
        if (chosen.isEmpty())
            return;
        edtMyPath->SetText(chosen);
        // The path is stored as hex text; Fill turns it back with HexStrToStr, so both sides must
        // keep the same form.
        Prefs.WriteString("PLDir.MyPath", TSystemHelper::StrToHexStr(chosen));
    });
    layout->addWidget(lblMyPath);
    layout->addWidget(edtMyPath);

    cbAdvDirDaysColor = new QCheckBox(this);
    connect(cbAdvDirDaysColor, &QCheckBox::clicked, this, &TfrmAdvDirSetings::cbAdvDirDaysColorClick);
    layout->addWidget(cbAdvDirDaysColor);
    gbLastDay = new QGroupBox(this);
    auto* days = new QGridLayout(gbLastDay);
    for (int i = 0; i < 3; ++i) {
        edtLastDays[i] = new QLineEdit(gbLastDay);
        edtLastDays[i]->setMaximumWidth(60);
        lblDay[i] = new QLabel(gbLastDay);
        lblColor[i] = new QLabel(gbLastDay);
        shColor[i] = new TColorButton(gbLastDay);
        // Rows count from 0 and preference names from 1: row 0 writes PLDir.Color1. The value is
        // stored before Look, so a repaint that reads the preferences finds the new colour.
        connect(shColor[i], &TColorButton::ColorChanged, this, [this, i](quint32 ref) {
            Prefs.WriteInteger(QStringLiteral("PLDir.Color%1").arg(i + 1), int(ref));
            Look();
        });
        days->addWidget(edtLastDays[i], i, 0);
        days->addWidget(lblDay[i], i, 1);
        days->addWidget(lblColor[i], i, 2);
        days->addWidget(shColor[i], i, 3);
    }
    layout->addWidget(gbLastDay);

    auto* rows = new QHBoxLayout;
    lblMinCountItemDir = new QLabel(this);
    edtMinCountItemDir = new QLineEdit(this);
    edtMinCountItemDir->setMaximumWidth(60);
    rows->addWidget(lblMinCountItemDir);
    rows->addWidget(edtMinCountItemDir);
    rows->addStretch();
    layout->addLayout(rows);

    cbUserAdvDirColor = new QCheckBox(this);
    connect(cbUserAdvDirColor, &QCheckBox::clicked, this, &TfrmAdvDirSetings::cbUserAdvDirColorClick);
    layout->addWidget(cbUserAdvDirColor);
    gbUserAdvDirColor = new QGroupBox(this);
    auto* table = new QGridLayout(gbUserAdvDirColor);
    // The index equals the number in the preference name, so slot 0 of both arrays stays null and
    // loops over them must start at 1. Grid rows still start at 0, which leaves row 9 for the
    // button below.
    for (int n = 1; n <= 9; ++n) {
        shColorAD[n] = new TColorButton(gbUserAdvDirColor);
        lblColorAD[n] = new QLabel(gbUserAdvDirColor);
        connect(shColorAD[n], &TColorButton::ColorChanged, this, [this, n](quint32 ref) {
            Prefs.WriteInteger(ColorKey(n), int(ref));
            Look();
        });
        table->addWidget(shColorAD[n], n - 1, 0);
        table->addWidget(lblColorAD[n], n - 1, 1);
    }
    btnInSkin = new QPushButton(gbUserAdvDirColor);
    connect(btnInSkin, &QPushButton::clicked, this, &TfrmAdvDirSetings::btnInSkinClick);
    table->addWidget(btnInSkin, 9, 0, 1, 2);
    layout->addWidget(gbUserAdvDirColor);

    cbDriveLeft = new QCheckBox(this);
    connect(cbDriveLeft, &QCheckBox::clicked, this, &TfrmAdvDirSetings::cbDriveLeftClick);
    layout->addWidget(cbDriveLeft);
    btnClose = new QPushButton(this);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAdvDirSetings::btnCloseClick);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
}

// Runs at each show, so a changed language or key binding appears the next time the window opens.
void TfrmAdvDirSetings::Translate() {
    setWindowTitle(MS("PLDir.SetPopap"));
    for (int i = 0; i < 3; ++i) {
        lblColor[i]->setText(MS("Config.Mouse.Area.lblAreaColor"));
        lblDay[i]->setText(MS("PLDir.Days"));
    }
    btnClose->setText(MS("Buttons.Close"));
    gbLastDay->setTitle(QString(7, u' ') + MS("PLDir.LastDay") + u' ');
    gbUserAdvDirColor->setTitle(MS("PLDir.UserColor.gbUserAdvDirColor"));
    btnInSkin->setText(MS("PLDir.UserColor.btnInSkin"));
    lblMinCountItemDir->setText(MS("PLDir.MinCount"));
    cbDriveLeft->setText(MS("OpenWin.DriveLeft"));
    cbAdvDirDaysColor->setText(MS("PLDir.cbAdvDirDaysColor"));
    cbUserAdvDirColor->setText(MS("PLDir.cbUserAdvDirColor"));
    for (int n = 1; n <= 9; ++n)
        lblColorAD[n]->setText(MS(ColorKey(n)));
    // Without Center the key is empty, and the placeholder in the text is replaced by nothing.
    const QString key = Center ? Center->GetCommandKey(QVC_PLAYLIST_ADVDIR_GO_MYPATH) : QString();
    lblMyPath->setText(MS("PLDir.MyPath").arg(key));
}

void TfrmAdvDirSetings::Fill() {
    for (int i = 0; i < 3; ++i) {
        shColor[i]->SetColorRef(quint32(Prefs.ReadInteger(QStringLiteral("PLDir.Color%1").arg(i + 1))));
        edtLastDays[i]->setText(
            QString::number(Prefs.ReadInteger(QStringLiteral("PLDir.LastDays%1").arg(i + 1))));
    }
    edtMinCountItemDir->setText(QString::number(Prefs.ReadInteger("PLDir.MinCountItemDir")));
    cbUserAdvDirColor->setChecked(Prefs.ReadBool("PLDir.UserAdvDirColor"));
    cbAdvDirDaysColor->setChecked(Prefs.ReadBool("PLDir.AdvDirDaysColor"));
    cbDriveLeft->setChecked(Prefs.ReadBool("PLDir.DriveLeft"));
    for (int n = 1; n <= 9; ++n)
        shColorAD[n]->SetColorRef(quint32(Prefs.ReadInteger(ColorKey(n))));
    edtMyPath->SetText(TSystemHelper::HexStrToStr(Prefs.ReadString("PLDir.MyPath")));
    // setChecked does not emit clicked, so the check box handlers stay silent during Fill and the
    // enabled states have to be set here.
    EnableUser(cbUserAdvDirColor->isChecked());
    EnableUserDaysColor(cbAdvDirDaysColor->isChecked());
}

void TfrmAdvDirSetings::showEvent(QShowEvent* event) {
    Translate();
    Fill();
    QDialog::showEvent(event);
}

void TfrmAdvDirSetings::EnableUser(bool on) {
    btnInSkin->setEnabled(on);
    for (int n = 1; n <= 9; ++n) {
        shColorAD[n]->setEnabled(on);
        lblColorAD[n]->setEnabled(on);
    }
}

void TfrmAdvDirSetings::EnableUserDaysColor(bool on) {
    for (int i = 0; i < 3; ++i) {
        shColor[i]->setEnabled(on);
        edtLastDays[i]->setEnabled(on);
        lblColor[i]->setEnabled(on);
        lblDay[i]->setEnabled(on);
    }
}

void TfrmAdvDirSetings::Look() {
    if (FOnLook)
        FOnLook();
}

// Entries 2, 4 and 8 take the grid's text colour and the other six its background. With no
// callback bound that gives 0xFFFFFF for 2, 4 and 8 and 0 for the rest. done stores whatever the
// nine buttons hold at closing.
void TfrmAdvDirSetings::btnInSkinClick() {
    const std::array<quint32, 2> grid = FGridTable ? FGridTable() : std::array<quint32, 2>{0, 0xFFFFFF};
    for (int n = 1; n <= 9; ++n)
        shColorAD[n]->SetColorRef(n == 2 || n == 4 || n == 8 ? grid[1] : grid[0]);
}

// Changes only what can be clicked; the state of the box itself is written in done.
void TfrmAdvDirSetings::cbUserAdvDirColorClick() {
    EnableUser(cbUserAdvDirColor->isChecked());
}

void TfrmAdvDirSetings::cbAdvDirDaysColorClick() {
    EnableUserDaysColor(cbAdvDirDaysColor->isChecked());
}

// Stored before the callback runs, so a callback that reads the preference sees the new state.
void TfrmAdvDirSetings::cbDriveLeftClick() {
    Prefs.WriteBool("PLDir.DriveLeft", cbDriveLeft->isChecked());
    if (FOnDriveLeft)
        FOnDriveLeft(cbDriveLeft->isChecked());
}

// An empty answer or a path that is no existing folder leaves the box alone. Only the text changes
// here; nothing is stored yet.
void TfrmAdvDirSetings::TakePanelFolder() {
    const QString folder = FFolder ? FFolder() : QString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        edtMyPath->SetText(folder);
}

// The folder is written first, then close leads through reject to done, which stores the remaining
// values.
void TfrmAdvDirSetings::btnCloseClick() {
    Prefs.WriteString("PLDir.MyPath", TSystemHelper::StrToHexStr(edtMyPath->Text()));
    close();
}

// Every way of closing stores the numbers, the colour table and the check boxes.
void TfrmAdvDirSetings::done(int result) {
    for (int i = 0; i < 3; ++i)
        Prefs.WriteInteger(QStringLiteral("PLDir.LastDays%1").arg(i + 1),
                           MyStrToInt(edtLastDays[i]->text(), 0, 3660));
    Prefs.WriteInteger("PLDir.MinCountItemDir", MyStrToInt(edtMinCountItemDir->text(), 0, 99));
    for (int n = 1; n <= 9; ++n)
        Prefs.WriteInteger(ColorKey(n), int(shColorAD[n]->ColorRef()));
    Prefs.WriteBool("PLDir.UserAdvDirColor", cbUserAdvDirColor->isChecked());
    Prefs.WriteBool("PLDir.AdvDirDaysColor", cbAdvDirDaysColor->isChecked());
    // Comes after all the writes, so the panel repaints from the complete new set.
    Look();
    QDialog::done(result);
}

// The event type is tested before the cast, which is valid only for mouse events. Returning true
// keeps the release from the line edit, which on X11 would otherwise paste the selection into the
// box as well.
bool TfrmAdvDirSetings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtMyPath->Edit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        TakePanelFolder();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
