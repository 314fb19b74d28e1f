/*
 * Runs one dialog for four kinds of list: it loads the entries through IO.Read, edits them in
 * memory and hands the whole list to IO.Write on saving. The kind picks the captions, the stored
 * attribute, the format rule and which extra buttons exist. RecurItems runs parallel to the rows
 * of lbDirs, so whatever adds or removes a row must do the same there. Selecting a row copies it
 * into the edit field, from which Add and Replace take their text.
 */
#include "settings/ListEditors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "foundation/LocalFileDialog.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

// Decides both the format rule in GoodEditFormat and whether the dialog gets its Replace and
// browse buttons.
bool IsFolderList(TListKind kind) {
    return kind == TListKind::SubtitleFolders || kind == TListKind::AudioFolders;
}

// The attribute that holds an entry's text. Loading and saving both ask here, so a changed name
// would make entries already stored read as empty.
QString ValueAttr(TListKind kind) {
    switch (kind) {
        case TListKind::SubtitleFolders:
            return "src";
        case TListKind::AudioFolders:
            return "dir";
        default:
            return "langstr";
    }
}

// Keys to be looked up through IO.MS, not the texts themselves. TextsOf fills the fields by
// position, so their order here must match its lists.
struct TTexts {
    const char *Caption, *Desc, *Desc2, *Add, *Replace, *Remove, *Save, *Wrong;
};

// The language lists leave Replace empty because the constructor makes that button for folder
// lists only.
TTexts TextsOf(TListKind kind) {
    switch (kind) {
        case TListKind::SubtitleFolders:
            return {"Config.Subs.ChoiceDirsEx",          "Config.Subs.ChoiceDirs.Desc",
                    "Config.Subs.ChoiceDirs.Desc2",      "Config.Subs.ChoiceDirs.btnAdd",
                    "Config.Subs.ChoiceDirs.btnReplace", "Config.Subs.ChoiceDirs.btnDelete",
                    "Config.Subs.ChoiceDirs.btnSave",    "Config.Subs.ChoiceDirs.WrongDir"};
        case TListKind::AudioFolders:
            return {"Config.Sound.ChoiceDirsEx",          "Config.Sound.ChoiceDirs.Desc",
                    "Config.Sound.ChoiceDirs.Desc2",      "Config.Sound.ChoiceDirs.btnAdd",
                    "Config.Sound.ChoiceDirs.btnReplace", "Config.Sound.ChoiceDirs.btnDelete",
                    "Config.Sound.ChoiceDirs.btnSave",    "Config.Subs.ChoiceDirs.WrongDir"};
        case TListKind::SubtitleLanguages:
            return {"Forms.Sound.DefSubs.DefVideoLang",
                    "Forms.Sound.DefSubs.lblDefVideoLang_desc",
                    "Forms.Sound.DefSubs.lblDefVideoLang_desc2",
                    "Config.Subs.ChoiceDirs.btnAdd",
                    "",
                    "Config.Subs.ChoiceDirs.btnDelete",
                    "Config.Subs.ChoiceDirs.btnSave",
                    "Forms.Sound.DefAudio.WrongString"};
        default:
            return {"Forms.Sound.DefAudio.DefVideoLang",
                    "Forms.Sound.DefAudio.lblDefVideoLang_desc",
                    "Forms.Sound.DefAudio.lblDefVideoLang_desc2",
                    "Config.Subs.ChoiceDirs.btnAdd",
                    "",
                    "Config.Subs.ChoiceDirs.btnDelete",
                    "Config.Subs.ChoiceDirs.btnSave",
                    "Forms.Sound.DefAudio.WrongString"};
    }
}

}  // namespace

// Judges the shape of the text alone and never looks at the disk. "en" passes as a language and
// "e" does not; "C:\" passes as a folder, while "C:" is too short.
bool GoodEditFormat(TListKind kind, const QString& text) {
    if (!IsFolderList(kind))
        return text.size() >= 2;
    // These forms have one or two characters, so they must be let through before the length test
    // below refuses them. The audio folders do not get this exception.
    if (kind == TListKind::SubtitleFolders && (text == "." || text == ".\\" || text == "./"))
        return true;
    if (text.size() < 3)
        return false;
    // The length test above also makes both index accesses valid.
    return text[1] == ':' || text[0] == '.' || text[0] == '/';
}

QString ListElementPath(TListKind kind) {
    switch (kind) {
        case TListKind::SubtitleFolders:
            return "/APP/SUBTITLES/FOLDER";
        case TListKind::SubtitleLanguages:
            return "/APP/SUBTITLES/DEFAULTSUBSLANG";
        case TListKind::AudioLanguages:
            return "/APP/SOUND/DEFAULTAUDIOLANG";
        default:
            return "/APP/SOUND/EXTERNALFOLDERS";
    }
}

// Both language lists share one child tag; it is the path from ListElementPath that keeps them
// apart.
QString ListChildTag(TListKind kind) {
    switch (kind) {
        case TListKind::SubtitleFolders:
            return "Dir";
        case TListKind::AudioFolders:
            return "ExtSndDir";
        default:
            return "DefStream";
    }
}

// The parameter io is moved from here, so the body has to use the member IO.
TfrListEditor::TfrListEditor(TListKind kind, TListEditorIO io, QWidget* parent)
    : QDialog(parent), Kind(kind), IO(std::move(io)) {
    setObjectName(kind == TListKind::SubtitleFolders     ? "frSubsDirs"
                  : kind == TListKind::SubtitleLanguages ? "frDefSubsLang"
                  : kind == TListKind::AudioLanguages    ? "frDefAudioLang"
                                                         : "frASDirs");
    const TTexts t = TextsOf(kind);
    setWindowTitle(IO.MS(t.Caption));
    auto* grid = new QGridLayout(this);
    auto* desc = new QLabel(IO.MS(t.Desc) + "\n" + IO.MS(t.Desc2), this);
    desc->setWordWrap(true);
    grid->addWidget(desc, 0, 0, 1, 3);
    lbDirs = new QListWidget(this);
    // The list spans rows 1 to 5 beside the buttons in column 2; row 3 stays free when there is no
    // Replace button.
    grid->addWidget(lbDirs, 1, 0, 5, 2);
    edtDir = new QLineEdit(this);
    grid->addWidget(edtDir, 6, 0);
    const auto button = [this](const char* key) { return new QPushButton(IO.MS(key), this); };
    QPushButton* add = button(t.Add);
    QPushButton* remove = button(t.Remove);
    QPushButton* save = button(t.Save);
    grid->addWidget(add, 1, 2);
    grid->addWidget(remove, 2, 2);
    grid->addWidget(save, 5, 2);
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(remove, &QPushButton::clicked, this, [this] { Remove(); });
    connect(save, &QPushButton::clicked, this, &TfrListEditor::SaveAndClose);
    if (IsFolderList(kind)) {
        QPushButton* replace = button(t.Replace);
        auto* browse = new QPushButton("...", this);
        grid->addWidget(replace, 3, 2);
        grid->addWidget(browse, 6, 1);
        connect(replace, &QPushButton::clicked, this, [this] { Replace(); });
        connect(browse, &QPushButton::clicked, this, [this] {
            const QString folder = qv::TLocalFileDialog::AskFolder(this, windowTitle(), edtDir->text());
            // An empty answer leaves the typed text as it was.
            if (!folder.isEmpty())
                edtDir->setText(folder);
        });
    }
    // For the other kinds cbRecursive stays null, which is why it is tested before use.
    if (kind == TListKind::SubtitleFolders) {
        cbRecursive = new QCheckBox(IO.MS("Config.Subs.ChoiceDirs.Recursive"), this);
        cbRecursive->setToolTip(IO.MS("Config.Subs.ChoiceDirs.Recursive.Hint"));
        grid->addWidget(cbRecursive, 7, 0);
        // clicked comes from the user only, not from setChecked, so showing another row's flag
        // does not write it back.
        connect(cbRecursive, &QCheckBox::clicked, this, [this](bool on) { SetRecursive(on); });
    }
    connect(lbDirs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        edtDir->setText(lbDirs->item(row)->text());
        // The list gets a new item before RecurItems gets its flag; comparing the lengths keeps
        // the index valid if the row changes in between.
        if (cbRecursive && RecurItems.size() == lbDirs->count())
            cbRecursive->setChecked(RecurItems[row]);
    });
    const QString attr = ValueAttr(kind);
    // Without a reader the list starts empty.
    for (const TListItem& item : IO.Read ? IO.Read() : QList<TListItem>()) {
        if (lbDirs->count() >= kMaxListEntries)
            break;
        // An entry written twice into the file is shown (and saved) once.
        const QString text = TSystemHelper::HexStrToStr(item.value(attr));
        // Of two equal entries the first one stays, together with its recursion flag.
        if (!lbDirs->findItems(text, Qt::MatchExactly).isEmpty())
            continue;
        lbDirs->addItem(text);
        // A missing attribute reads as an empty string and so counts as off.
        RecurItems << (item.value("Recursive") == "1");
    }
}

QStringList TfrListEditor::Items() const {
    QStringList items;
    for (int i = 0; i < lbDirs->count(); ++i)
        items << lbDirs->item(i)->text();
    return items;
}

void TfrListEditor::SetEditText(const QString& text) {
    edtDir->setText(text);
}

// Adds the row and its flag together to keep the two lists in step; a new entry starts without
// recursion.
void TfrListEditor::Append(const QString& text) {
    lbDirs->addItem(text);
    RecurItems << false;
}

// A refused text stays in the edit field so that it can be corrected. The duplicate test is exact,
// so paths that differ only in letter case count as two entries.
bool TfrListEditor::Add() {
    const QString text = edtDir->text();
    if (!GoodEditFormat(Kind, text)) {
        IO.Alert(IO.MS(TextsOf(Kind).Wrong));
        return false;
    }
    if (lbDirs->count() >= kMaxListEntries || Items().contains(text)) {
        IO.Alert(IO.MS("Config.Subs.ChoiceDirs.FullOrTwice"));
        return false;
    }
    Changed = true;
    Append(text);
    edtDir->clear();
    return true;
}

bool TfrListEditor::Remove() {
    const int row = lbDirs->currentRow();
    if (row < 0) {
        IO.Alert(IO.MS("Config.Subs.ChoiceDirs.NothingSelected"));
        return false;
    }
    Changed = true;
    // takeItem gives the item up to the caller, so it has to be deleted here.
    delete lbDirs->takeItem(row);
    RecurItems.removeAt(row);
    if (lbDirs->count() == 0)
        return true;
    const bool last = Kind == TListKind::AudioLanguages || Kind == TListKind::AudioFolders;
    // The audio lists select their last row, the subtitle lists the row before the removed one.
    // Taking row 2 out of five selects row 3 in the former and row 1 in the latter; max keeps the
    // removal of row 0 at row 0.
    lbDirs->setCurrentRow(last ? lbDirs->count() - 1 : std::max(0, row - 1));
    return true;
}

// Only the text of the row changes; its position and recursion flag stay.
bool TfrListEditor::Replace() {
    const int row = lbDirs->currentRow();
    if (row < 0 || !GoodEditFormat(Kind, edtDir->text())) {
        IO.Alert(IO.MS("Config.Subs.ChoiceDirs.NothingSelectedOrWrong"));
        return false;
    }
    Changed = true;
    lbDirs->item(row)->setText(edtDir->text());
    return true;
}

void TfrListEditor::SetRecursive(bool on) {
    // The current row is -1 when nothing is selected, and then no flag is touched.
    const int row = lbDirs->currentRow();
    if (row >= 0 && row < RecurItems.size())
        RecurItems[row] = on;
}

// Writes every row in the order shown, whether or not Changed is set, and then closes the dialog
// as accepted.
void TfrListEditor::SaveAndClose() {
    QList<TListItem> items;
    const QString attr = ValueAttr(Kind);
    for (int i = 0; i < lbDirs->count(); ++i) {
        TListItem item;
        item.insert(attr, TSystemHelper::StrToHexStr(lbDirs->item(i)->text()));
        // Only subtitle folders carry the switch, and an off state is written out as "0".
        if (Kind == TListKind::SubtitleFolders)
            item.insert("Recursive", RecurItems.value(i) ? "1" : "0");
        items << item;
    }
    if (IO.Write)
        IO.Write(items);
    accept();
}

void TfrListEditor::keyPressEvent(QKeyEvent* e) {
    // Handled before QDialog sees it, since the base class would reject the dialog on Esc.
    if (e->key() == Qt::Key_Escape) {
        SaveAndClose();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (lbDirs->count() < kMaxListEntries) {
            Append(edtDir->text());
            edtDir->clear();
        }
        // Not passed on, because QDialog would press its default button on Enter.
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace qv
