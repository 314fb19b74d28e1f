/*
 * Shows the DVD settings as controls and stores what the user leaves in them. The constructor
 * builds the controls without captions, UpdateLang supplies the texts, ReadPrefs loads the stored
 * values and ApplyChanges writes them back. Languages and drives are handled by index, so the
 * arrays of controls in both methods must keep the order of the two key tables. Drive texts pass
 * through CutDiskLetter on the way in and on the way out.
 */
#include "settings/CfgPgDVD.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "core/DiscDrives.h"
#include "foundation/DialogRows.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// Index 0 belongs to cbMenus, 1 to cbAudios, 2 to cbSubsos.
const char* const kLanguageKeys[] = {"DVD.Langs.Menu", "DVD.Langs.Audio", "DVD.Langs.Subs"};
// Index 0 belongs to edtCDDVD, 1 to edtBD, 2 to edtACD.
const char* const kDriveKeys[] = {"DVD.Dir.DefDeviceCDDVD", "DVD.Dir.DefDeviceBD", "DVD.Dir.DefDeviceACD"};

}  // namespace

// Cutting twice gives the same result as cutting once, so reading a stored value and writing it
// back unchanged is harmless.
QString CutDiskLetter(const QString& text) {
    if (text.startsWith('/'))
        return text;
    // "E:\Films" becomes "E:\", while "E:" has only two characters and becomes empty.
    return text.size() > 2 ? text.left(3) : QString();
}

TCPDvd::TCPDvd(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPDvd");
    gbDvd = new QGroupBox;
    auto* folder = new QVBoxLayout(gbDvd);
    // The two radio buttons need no button group: Qt makes radio buttons with the same parent
    // exclude each other.
    folder->addWidget(rbLastUsed = new QRadioButton);
    folder->addWidget(rbUserDefined = new QRadioButton);
    folder->addWidget(edtPath = new TPathEdit(TPathEdit::Kind::Folder));

    gbDvdDefaultLang = new QGroupBox;
    auto* langs = new QGridLayout(gbDvdDefaultLang);
    int row = 0;
    // The loop runs over addresses of the members, so each new widget is stored in its member as
    // it is placed.
    for (auto [label, list] :
         {std::pair{&lblMenu, &cbMenus}, {&lblAudio, &cbAudios}, {&lblSubs, &cbSubsos}}) {
        langs->addWidget(*label = new QLabel, row, 0);
        // The row advances only here, after the label has used it, so label and list share a row.
        langs->addWidget(*list = new QComboBox, row++, 1);
        (*list)->setEditable(false);
    }

    rgEventsDvd = new QGroupBox;
    rgEvents = new QButtonGroup(this);
    auto* events = new QVBoxLayout(rgEventsDvd);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton;
        // The ids 0 to 2 are what UpdateLang uses to find the buttons for their captions.
        rgEvents->addButton(button, i);
        events->addWidget(button);
    }

    gbDefaultDevice = new QGroupBox;
    auto* drives = new QGridLayout(gbDefaultDevice);
    row = 0;
    for (auto [label, edit, browse] : {std::tuple{&lblCDDVD, &edtCDDVD, &btnBrowseCDDVD},
                                       {&lblBluray, &edtBD, &btnBrowseBD},
                                       {&lblAudioCD, &edtACD, &btnBrowseACD}}) {
        drives->addWidget(*label = new QLabel, row, 0);
        drives->addWidget(*edit = new QComboBox, row, 1);
        (*edit)->setEditable(true);
        drives->addWidget(*browse = new QPushButton, row++, 2);
        // The lambda needs the widget itself, since the loop variable is gone by the time the
        // button is clicked.
        QComboBox* target = *edit;
        connect(*browse, &QPushButton::clicked, this, [this, target] { BrowseDrive(target); });
    }
    drives->setColumnStretch(1, 1);
    cbPlayInsertDisk = new QCheckBox;

    auto* grid = new QGridLayout(this);
    grid->addWidget(gbDvd, 0, 0, 1, 2);
    grid->addWidget(gbDvdDefaultLang, 1, 0);
    grid->addWidget(rgEventsDvd, 1, 1);
    grid->addWidget(gbDefaultDevice, 2, 0, 1, 2);
    grid->addWidget(cbPlayInsertDisk, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // One click can toggle both buttons. The handler ignores which one fired and looks at the
    // state of rbUserDefined, so the extra call does no harm.
    connect(rbLastUsed, &QRadioButton::toggled, this, &TCPDvd::FolderChoice);
    connect(rbUserDefined, &QRadioButton::toggled, this, &TCPDvd::FolderChoice);
}

// ReadPrefs calls this directly as well, because setChecked emits no signal when the state stays
// the same.
void TCPDvd::FolderChoice() {
    edtPath->setEnabled(rbUserDefined->isChecked());
}

void TCPDvd::BrowseDrive(QComboBox* edit) {
    const QString chosen =
        TRowAsker::Instance().Folder(this, MS("Config.DVD.gbDefaultDevice"), edit->currentText());
    // Without a chosen folder the text in the box stays as it was.
    if (chosen.isEmpty())
        return;
    // The drive holding the chosen place: its mount point.
    const QStorageInfo storage(chosen);
    // With a disc mounted at "/media/disc", choosing "/media/disc/VIDEO_TS" gives "/media/disc".
    // If no valid volume is found, the chosen path is taken as it is.
    edit->setCurrentText(storage.isValid() ? storage.rootPath() : chosen);
}

void TCPDvd::ReadLanguage(QComboBox* list, const QString& key) {
    // Both sides are put in upper case, so a stored "english" finds the entry "English".
    const QString wanted = ReadString(key).toUpper();
    int chosen = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).toUpper() == wanted)
            chosen = i;
    // Index -1 must be set too: adding items to an empty list selects the first one, and
    // WriteLanguage would then replace an unknown stored name with "Default".
    list->setCurrentIndex(chosen);
}

// A list without a choice (the stored name is not among the module's) keeps the stored name.
void TCPDvd::WriteLanguage(QComboBox* list, const QString& key) {
    if (list->currentIndex() >= 0)
        WriteString(key, list->currentText());
}

void TCPDvd::ReadPrefs() {
    LogEnter("ReadPrefs");
    const bool lastUsed = ReadBool("DVD.Dir.LastUsed");
    rbLastUsed->setChecked(lastUsed);
    rbUserDefined->setChecked(!lastUsed);
    FolderChoice();
    edtPath->SetText(ReadString("DVD.Dir.src"));
    // "Default" is stored as this very word and matched against it on reading, so it is not
    // translated.
    QStringList names{QStringLiteral("Default")};
    names << Host().DvdLanguageNames();
    QComboBox* lists[] = {cbMenus, cbAudios, cbSubsos};
    for (int i = 0; i < 3; ++i) {
        // The page can be read more than once; without clearing, the names would pile up.
        lists[i]->clear();
        lists[i]->addItems(names);
        ReadLanguage(lists[i], kLanguageKeys[i]);
    }
    SetRadioIndex(rgEvents, ReadInteger("OnOpen.DoDVD"));
    cbPlayInsertDisk->setChecked(ReadBool("DVD.PlayInsertDisk"));
    const QStringList known = OpticalDrives();
    QComboBox* drives[] = {edtCDDVD, edtBD, edtACD};
    for (int i = 0; i < 3; ++i) {
        drives[i]->clear();
        drives[i]->addItems(known);
        // The boxes are editable, so a stored drive that is not among the known ones still shows
        // as text.
        drives[i]->setCurrentText(CutDiskLetter(ReadString(kDriveKeys[i])));
    }
    LogLeave("ReadPrefs");
}

void TCPDvd::ApplyChanges() {
    LogEnter("ApplyChanges");
    WriteBool("DVD.Dir.LastUsed", rbLastUsed->isChecked());
    // The folder is stored even while the last used one is chosen, so it is still there when the
    // user switches back.
    WriteString("DVD.Dir.src", edtPath->Text());
    WriteLanguage(cbMenus, kLanguageKeys[0]);
    WriteLanguage(cbAudios, kLanguageKeys[1]);
    WriteLanguage(cbSubsos, kLanguageKeys[2]);
    WriteInteger("OnOpen.DoDVD", RadioIndex(rgEvents));
    QComboBox* drives[] = {edtCDDVD, edtBD, edtACD};
    // Blanks go before the cut: " /dev/sr0" does not start with a slash and would otherwise be cut
    // to " /d".
    for (int i = 0; i < 3; ++i)
        WriteString(kDriveKeys[i], CutDiskLetter(drives[i]->currentText().trimmed()));
    WriteBool("DVD.PlayInsertDisk", cbPlayInsertDisk->isChecked());
    LogLeave("ApplyChanges");
}

// Hiding a group only affects the view. ReadPrefs and ApplyChanges still handle its controls, so
// their values survive while it is hidden.
void TCPDvd::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    gbDvdDefaultLang->setVisible(ExMd);
    rgEventsDvd->setVisible(ExMd);
}

// Only captions change here. The entries of the language and drive lists are filled by ReadPrefs.
void TCPDvd::UpdateLang() {
    gbDvd->setTitle(MS_TAS("Config.DVD.Path"));
    gbDvdDefaultLang->setTitle(MS_TAS("Config.DVD.DefLang"));
    rgEventsDvd->setTitle(MS_TAS("Config.Events.DvdRootMenu"));
    gbDefaultDevice->setTitle(MS_TAS("Config.DVD.gbDefaultDevice"));
    for (int i = 0; i < 3; ++i)
        rgEvents->button(i)->setText(MS("Config.Events.DvdRootMenu." + QString::number(i)));
    SetTexts(rbLastUsed, MS("Config.DVD.Path.LastUsed"));
    SetTexts(rbUserDefined, MS("Config.DVD.Path.Defined"));
    SetTexts(lblMenu, MS("Config.DVD.DefLang.Menu"));
    SetTexts(lblAudio, MS("Config.DVD.DefLang.Audio"));
    SetTexts(lblSubs, MS("Config.DVD.DefLang.Subs"));
    for (QPushButton* b : {btnBrowseCDDVD, btnBrowseBD, btnBrowseACD})
        b->setText(MS("Config.Video.Browse"));
    SetTexts(lblCDDVD, MS("Config.DVD.gbDefaultDevice.CDDVD"));
    SetTexts(lblBluray, MS("Config.DVD.gbDefaultDevice.BluRay"));
    SetTexts(lblAudioCD, MS("Config.DVD.gbDefaultDevice.AudioCD"));
    SetTexts(cbPlayInsertDisk, MS("Config.DVD.PlayInsertDisk"));
    edtPath->SetBrowseTitle(MS("Config.DVD.Path"));
}

}  // namespace qv
