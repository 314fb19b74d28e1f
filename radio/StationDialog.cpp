/*
 * Edits one radio station in a form with a second tab for its note; State decides where the result
 * goes. In state 1 the fields are left for the accessors, in state 2 they become a new station
 * file, and in state 3 they replace the edited file. For files, AdvDirSet fills the form before it
 * is shown; showEvent then runs Prepare for texts, font and geometry. OK leads to btnOKClick and,
 * for files, to WriteStationFile. Accepting and rejecting both pass through done, which saves the
 * bounds and the tab.
 */
#include "radio/StationDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayListText.h"
#include "radio/RadioFormats.h"
#include "radio/StationFiles.h"

namespace qv {

namespace {

constexpr int kMinWidth = 500;
constexpr int kMinHeight = 405;
// The minimum height from font size kRoomyFontSize up: size 12 gives 405, size 13 gives 490.
constexpr int kRoomyHeight = 490;
constexpr int kRoomyFontSize = 13;
constexpr int kMaxKbps = 4;
constexpr int kMaxPlace = 20;
// Stands for a line break in a one-line note: "a" and "b" on two lines become "a # b".
const QString kNoteJoin = QStringLiteral(" # ");

// Shared by the dialogs of one run; it is not written to the preferences.
int predTabIndex = 0;  // the tab shown when the last dialog closed

// Pads the code to three digits: 63 gives the key "Command.063".
QString CommandText(const std::function<QString(const QString&)>& ms, int code) {
    return ms(QString("Command.%1").arg(code, 3, 10, QLatin1Char('0')));
}

}  // namespace

TfrmRS_NewItem::TfrmRS_NewItem(TStationDialogServices services, QWidget* parent)
    : QDialog(parent), S(std::move(services)) {
    setObjectName("frmRS_NewItem");
    setMinimumSize(kMinWidth, kMinHeight);
    BuildLayout();
}

void TfrmRS_NewItem::BuildLayout() {
    Tabs = new QTabWidget(this);
    auto* main = new QWidget;
    auto* form = new QFormLayout(main);
    edtURL = new QLineEdit;
    btnCheck = new QPushButton("...");
    btnCheck->setFixedWidth(btnCheck->sizeHint().height() + 4);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(edtURL);
    urlRow->addWidget(btnCheck);
    edtName = new QLineEdit;
    edtGenre = new QLineEdit;
    cbFormat = new QComboBox;
    // The row is the format number that SetFields and ReadStationFile select by, so the rows have
    // to stay in FormatName's order.
    for (int i = 0; i < kFormatCount; ++i)
        cbFormat->addItem(FormatName(i));
    edtKbps = new QLineEdit;
    edtKbps->setMaxLength(kMaxKbps);
    // Digits only; an empty field is allowed and is written as 0 by WriteStationFile.
    edtKbps->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtKbps));
    edtCo = new QLineEdit;
    edtCo->setMaxLength(kMaxPlace);
    edtLang = new QLineEdit;
    edtLang->setMaxLength(kMaxPlace);
    cbRazdel = new QComboBox;
    // Empty items for sections 0 to 7, so that an index can be selected before Prepare fills in
    // the names.
    for (int k = 0; k < 8; ++k)
        cbRazdel->addItem(QString());
    // These arrays, Labels and the captions in Prepare share one index; a new field needs the same
    // place in all of them.
    QWidget* fields[] = {edtURL, edtName, edtGenre, cbFormat, edtKbps, edtCo, edtLang, cbRazdel};
    const char* names[] = {"edtURL",  "edtName", "edtGenre", "cbFormat",
                           "edtKbps", "edtCo",   "edtLang",  "cbRazdel"};
    for (int i = 0; i < 8; ++i)
        fields[i]->setObjectName(names[i]);
    for (int i = 0; i < 8; ++i) {
        Labels[i] = new QLabel;
        if (i == 0)
            form->addRow(Labels[i], urlRow);
        else
            form->addRow(Labels[i], fields[i]);
    }
    edtNote = new QPlainTextEdit;
    edtNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    Tabs->addTab(main, QString());
    Tabs->addTab(edtNote, QString());

    btnOK = new QPushButton("OK");
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel = new QPushButton;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs);
    layout->addLayout(buttons);

    QWidget* order[] = {edtURL,  edtName,  edtGenre, cbFormat,  edtKbps, edtCo,
                        edtLang, cbRazdel, btnOK,    btnCancel, btnCheck};
    // setTabOrder needs both widgets in one window, so this follows the layouts that give them
    // their parents.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(edtURL, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(text.contains(QLatin1String("://"))); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmRS_NewItem::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRS_NewItem::btnCancelClick);
    connect(btnCheck, &QPushButton::clicked, this, &TfrmRS_NewItem::btnCheckClick);
}

// Fills the form for a station file. State and, if an address is handed over, NameUrlAdvDir are
// set before the call, and the dialog is shown after it, because Prepare uses FontSize,
// SectionNames and FEditedFile. S.st has to be set; without S.folder, state 3 leaves the fields
// empty.
void TfrmRS_NewItem::AdvDirSet() {
    FontSize = S.st->stRadioFontSize;
    // Clears what an earlier use left, since ReadStationFile sets only the fields whose lines it
    // finds.
    SetFields({}, {}, {}, 0, {}, {}, {}, {}, 0);
    for (int k = 1; k < 8; ++k)
        SectionNames[k] = S.st->stRadioRazdelText[k];
    FEditedFile.clear();
    // Section 0 is named here too when the radio browser has not named it (it was an empty item when a
    // station file was edited before the browser had been opened).
    if (State == 2 || SectionNames[0].isEmpty())
        SectionNames[0] = S.ms("Forms.AddRadio.pmSearch.Other");
    if (State == 2) {
        if (!NameUrlAdvDir.isEmpty())
            edtURL->setText(NameUrlAdvDir);
        else
            PasteUrl(QGuiApplication::clipboard()->text());
    } else if (State == 3 && S.folder) {
        FEditedFile = S.folder->SelectedFile();
        ReadStationFile(FEditedFile);
    }
    // The address serves one use; the next new station falls back to the clipboard unless it is
    // set again.
    NameUrlAdvDir.clear();
}

// The first line is the address; the others are tag lines in any order, or note text. Prefixes are
// matched with case, so "Genre: Jazz" would go to the note. A file without lines leaves the fields
// as they are.
void TfrmRS_NewItem::ReadStationFile(const QString& path) {
    QStringList lines;
    PlayListText::ReadTextLines(path, lines);
    if (lines.isEmpty())
        return;
    edtURL->setText(lines[0].trimmed());
    // The file name gives the station's name: "Jazz.FM.qvu" becomes "Jazz.FM". That is why a
    // "name:" line is skipped below, which also keeps it out of the note.
    edtName->setText(QFileInfo(path).completeBaseName());
    QString note;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // tagLength counts the prefix with its colon: "genre: Jazz" with 6 gives "Jazz".
        const auto value = [&line](int tagLength) { return line.mid(tagLength).trimmed(); };
        if (line.startsWith(QLatin1String("name:")))
            continue;
        if (line.startsWith(QLatin1String("genre:")))
            edtGenre->setText(value(6));
        else if (line.startsWith(QLatin1String("mt:")))
            cbFormat->setCurrentIndex(MimeToInt(value(3)));
        else if (line.startsWith(QLatin1String("br:")))
            edtKbps->setText(QString::number(CheckStrToBr(value(3))));
        else if (line.startsWith(QLatin1String("razdel:")))
            cbRazdel->setCurrentIndex(MyStrToInt(value(7), 0, 7));
        else if (line.startsWith(QLatin1String("co:")))
            edtCo->setText(value(3));
        else if (line.startsWith(QLatin1String("lang:")))
            edtLang->setText(value(5));
        else if (line != QLatin1String("----- "))
            note += (note.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    edtNote->setPlainText(note);
}

// Runs at each showing, so the texts, font and geometry follow the current State and settings.
void TfrmRS_NewItem::Prepare() {
    Tabs->setCurrentIndex(predTabIndex);
    btnCancel->setText(S.ms("Common.Cancel"));
    btnCheck->setVisible(true);
    if (State == 1) {
        setWindowTitle(CommandText(S.ms, 63));
        btnCheck->setToolTip(S.ms("Forms.AddRadio.btnCheck.Hint"));
    } else if (State == 2) {
        setWindowTitle(S.ms("uAutoSeek.btnAddInt") + "   *.qvu");
        btnCheck->setToolTip(S.ms("Forms.AddRadio.btnCheck.Hint2"));
    } else {
        setWindowTitle(S.ms("Forms.AddRadio.btnEditSel") + "  \"" +
                       TSystemHelper::ExtractOnlyFilename(FEditedFile) + "\"");
        btnCheck->setToolTip(S.ms("Forms.AddRadio.btnCheck.Hint2"));
    }
    const QString labels[] = {"URL",
                              S.ms("Info.Title"),
                              S.ms("Info.Genre"),
                              S.ms("Info.Format"),
                              "kbps",
                              S.ms("Forms.AddRadio.sgResults.co"),
                              S.ms("Forms.AddRadio.sgResults.lang"),
                              S.ms("History.ColRazdel")};
    for (int i = 0; i < 8; ++i)
        Labels[i]->setText(labels[i]);
    Tabs->setTabText(0, S.ms("Config.Mouse.tsMain"));
    Tabs->setTabText(1, S.ms("Forms.AddRadio.sgResults.Note"));
    QFont font = edtURL->font();
    font.setPointSize(FontSize);
    for (QWidget* w : std::initializer_list<QWidget*>{edtURL, edtName, edtGenre, cbFormat, edtKbps, edtCo,
                                                      edtLang, cbRazdel, edtNote})
        w->setFont(font);
    const int minHeight = FontSize >= kRoomyFontSize ? kRoomyHeight : kMinHeight;
    setMinimumHeight(minHeight);
    // Read before the items are renamed and set again after; with nothing selected, section 0 is
    // taken.
    const int section = cbRazdel->currentIndex();
    for (int k = 0; k < 8; ++k)
        cbRazdel->setItemText(k, SectionNames[k]);
    cbRazdel->setCurrentIndex(section < 0 ? 0 : section);
    Log(QString("item3:%1").arg(cbRazdel->currentIndex()));
    if (S.st) {
        const TSettingsSnapshot& st = *S.st;
        // The saved height is raised to the minimum: 420 saved with font size 14 gives 490.
        setGeometry(st.stRadioNewLeft, st.stRadioNewTop, st.stRadioNewWidth,
                    std::max(st.stRadioNewHeight, minHeight));
    }
}

// Focus follows the tab that Prepare restored. The delayed call is bound to this, so it is dropped
// if the dialog is destroyed first.
void TfrmRS_NewItem::showEvent(QShowEvent* event) {
    Prepare();
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // After the dialog's own showing, which gives the focus to its buttons.
    QTimer::singleShot(0, this, [this] {
        if (Tabs->currentIndex() == 1)
            edtNote->setFocus();
        else
            edtURL->setFocus();
    });
}

// Without prefs or st the bounds are not stored, but the tab is still remembered.
void TfrmRS_NewItem::SaveBounds() {
    if (S.prefs && S.st) {
        const QString size = QStringLiteral("RadioStations.Size.");
        StoreSetting(*S.prefs, size + "FNewLeft", S.st->stRadioNewLeft, x());
        StoreSetting(*S.prefs, size + "FNewTop", S.st->stRadioNewTop, y());
        StoreSetting(*S.prefs, size + "FNewWidth", S.st->stRadioNewWidth, width());
        StoreSetting(*S.prefs, size + "FNewHeight", S.st->stRadioNewHeight, height());
    }
    predTabIndex = Tabs->currentIndex();
}

// Closing the window does not pass through btnCancelClick, so isOk is cleared here. The base
// handler then rejects a visible dialog, which leads to done.
void TfrmRS_NewItem::closeEvent(QCloseEvent* event) {
    isOk = false;
    QDialog::closeEvent(event);
}

void TfrmRS_NewItem::done(int result) {
    // Has to come before the base call, which hides the dialog.
    SaveBounds();
    QDialog::done(result);
}

void TfrmRS_NewItem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through btnCancelClick to clear isOk, which the base class's handling of Esc would
        // not do.
        btnCancelClick();
        return;
    }
    if (event->key() == Qt::Key_F5 && edtURL->hasFocus()) {
        edtName->setText(edtURL->text());
        return;
    }
    // Enter stops here while OK is disabled, so it does not reach QDialog's handling of default
    // buttons.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !btnOK->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

QString TfrmRS_NewItem::Url() const {
    return edtURL->text();
}
QString TfrmRS_NewItem::Name() const {
    return edtName->text();
}
QString TfrmRS_NewItem::Genre() const {
    return edtGenre->text();
}
QString TfrmRS_NewItem::FormatText() const {
    return cbFormat->currentText();
}
int TfrmRS_NewItem::FormatIndex() const {
    return cbFormat->currentIndex();
}
QString TfrmRS_NewItem::Kbps() const {
    return edtKbps->text();
}
QString TfrmRS_NewItem::Country() const {
    return edtCo->text();
}
QString TfrmRS_NewItem::Language() const {
    return edtLang->text();
}
QString TfrmRS_NewItem::Note() const {
    return edtNote->toPlainText();
}
// The combo box gives -1 when nothing is selected; that is returned as section 0.
int TfrmRS_NewItem::Section() const {
    return std::max(0, cbRazdel->currentIndex());
}
bool TfrmRS_NewItem::OkEnabled() const {
    return btnOK->isEnabled();
}

// Numbers out of range are clamped: section 9 selects 7, format -1 selects 0.
void TfrmRS_NewItem::SetFields(const QString& url, const QString& name, const QString& genre, int format,
                               const QString& kbps, const QString& co, const QString& lang,
                               const QString& note, int section) {
    edtURL->setText(url);
    edtName->setText(name);
    edtGenre->setText(genre);
    cbFormat->setCurrentIndex(std::clamp(format, 0, kFormatCount - 1));
    edtKbps->setText(kbps);
    edtCo->setText(co);
    edtLang->setText(lang);
    edtNote->setPlainText(note);
    cbRazdel->setCurrentIndex(std::clamp(section, 0, 7));
}

// The text need not be an address; the "://" test for OK decides that. It is selected whole, so
// typing replaces it.
void TfrmRS_NewItem::PasteUrl(const QString& text) {
    edtURL->setText(PlayListText::StripLineBreaks(text));
    edtURL->selectAll();
}

void TfrmRS_NewItem::btnCancelClick() {
    isOk = false;
    reject();
}

// For a station file, a failed or declined write leaves the dialog open with the input in place.
void TfrmRS_NewItem::btnOKClick() {
    if (!btnOK->isEnabled())
        return;
    isOk = true;
    QString note = edtNote->toPlainText();
    // The pair goes first; otherwise its "\r" would be left in front of the joiner.
    note.replace(QLatin1String("\r\n"), kNoteJoin);
    note.replace(QLatin1Char('\n'), kNoteJoin);
    if (State == 1) {
        // Put back into the field, so that Note() returns the one-line form after accept.
        edtNote->setPlainText(note);
        accept();
        return;
    }
    if (WriteStationFile())
        accept();
}

// True once the file is written, which lets btnOKClick close the dialog. A clash with an existing
// file is settled before anything is written. Without a folder it returns false with no message.
bool TfrmRS_NewItem::WriteStationFile() {
    if (!S.folder)
        return false;
    // A name of blanks counts as missing, and the file is then named after the address.
    const QString base = edtName->text().trimmed().isEmpty() ? edtURL->text() : edtName->text();
    TQvuFields f;
    f.url = edtURL->text();
    f.note = edtNote->toPlainText();
    f.note.replace(QLatin1String("\r\n"), kNoteJoin);
    f.note.replace(QLatin1Char('\n'), kNoteJoin);
    f.name = edtName->text();
    f.genre = edtGenre->text();
    f.format = cbFormat->currentText();
    f.br = edtKbps->text().isEmpty() ? QStringLiteral("0") : edtKbps->text();
    f.razdel = QString::number(Section());
    f.co = edtCo->text();
    f.lang = edtLang->text();
    const bool addTags = S.st ? S.st->stRadioAddTagToQVU : true;
    const QString text = QvuFileText(f, addTags);
    const QString target = StationFilePath(S.folder->Folder(), base);
    // A new station may replace an existing file if the user agrees. An edited one may keep its
    // own file but not take another's: changing "A" to "B" is refused if B's file exists.
    if (State == 2) {
        if (QFile::exists(target) &&
            !S.askYesNo(S.ms("HiddenSet.warning"), S.ms("SubsExplorer.ExistsOverwrite")))
            return false;
    } else if (target != FEditedFile && QFile::exists(target)) {
        S.message(S.ms("uRename.Error1"));
        return false;
    }
    if (!WriteQvuFile(target, text)) {
        S.message(S.ms("Forms.AddRadio.CannotWrite") + " " + target);
        return false;
    }
    // After a rename the old file is removed only once the new one is written, so a failed write
    // leaves it in place.
    if (State == 3 && target != FEditedFile && !FEditedFile.isEmpty())
        QFile::remove(FEditedFile);
    // Refreshed before the selection, since the target may be new to the folder's list.
    S.folder->Refresh();
    S.folder->SelectFile(target);
    return true;
}

// Looks for a station that already has this address: in the browser for state 1, otherwise among
// the folder's files.
void TfrmRS_NewItem::btnCheckClick() {
    const QString url = edtURL->text();
    if (url.isEmpty())
        return;
    if (State == 1) {
        // findInBrowser may be unset. If it finds the station, the dialog closes as rejected;
        // otherwise it stays open after a message.
        if (S.findInBrowser && S.findInBrowser(url)) {
            reject();
            return;
        }
        S.message(S.ms("Forms.AddRadio.MessageNewURL"));
        return;
    }
    QString found;
    if (S.folder) {
        const QString selected = S.folder->SelectedFile();
        // The selected file is passed over, because a station being edited would match its own
        // address. Case is ignored and the first match ends the search.
        for (const QString& file : S.folder->Files()) {
            if (file != selected && GetFromQVU(file).toLower() == url.toLower()) {
                found = file;
                break;
            }
        }
        if (!found.isEmpty())
            S.folder->SelectFile(found);
    }
    // Without a folder nothing is searched, and the same message is given as when no file matches.
    if (found.isEmpty()) {
        S.message(S.ms("Forms.AddRadio.MessageNewURL2"));
    } else if (State == 2) {
        // A new station gives way to the file just selected; an edit stays open, so its changes
        // are kept.
        reject();
    } else {
        S.message(S.ms("Forms.AddRadio.MessageExistURL2") + " " + found);
    }
}

}  // namespace qv
