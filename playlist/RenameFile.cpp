/*
 * Asks for a new file name or title for one playlist entry and applies the answer. RenameEntry
 * picks the dialog's form, fills its fields from the entry and hands it to the caller's Run;
 * nothing is applied unless that returns true. A changed file name goes through CheckNewName and a
 * rename on disk before the entry's path follows, while titles are edited in the list alone.
 * Fields are filled before the dialog is shown, since showing it looks at the path in lblIn to
 * decide whether the file name can be edited.
 */
#include "playlist/RenameFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/FileNameBytes.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

// The checks run from the name alone to the disk. *newPath is written only once the name has
// passed the first three, so it is left as it was for Empty, BadName and TooLong, but set for
// Unchanged and Exists.
TRenameCheck CheckNewName(const QString& oldPath, const QString& newName, QString* newPath) {
    // Trimming serves this test only: a name of nothing but spaces is refused, yet spaces around
    // other text stay in the name.
    if (newName.trimmed().isEmpty())
        return TRenameCheck::Empty;
    if (newName == "." || newName == ".." || newName.contains('/') || newName.contains(QChar(0)))
        return TRenameCheck::BadName;
    // The limit is counted in the bytes of the name as stored, so a name with characters of
    // several bytes reaches it before 255 characters.
    if (qv::FileNameBytes(newName).size() > 255)
        return TRenameCheck::TooLong;
    const QFileInfo old(oldPath);
    const QString target = QDir(old.absolutePath()).filePath(newName);
    if (newPath)
        *newPath = target;
    // Without this an unchanged name would come out as Ok, because the test below lets through
    // names that differ in nothing but case.
    if (newName == old.fileName())
        return TRenameCheck::Unchanged;
    // A change of letter case alone renames the file onto itself on a case-blind file system.
    if (qv::LocalExists(target) && newName.compare(old.fileName(), Qt::CaseInsensitive) != 0)
        return TRenameCheck::Exists;
    return TRenameCheck::Ok;
}

QString RenameCheckText(TRenameCheck check) {
    switch (check) {
        case TRenameCheck::Exists:
            return "uRename.Error1";
        case TRenameCheck::Empty:
        case TRenameCheck::BadName:
            return "uRename.BadName";
        case TRenameCheck::TooLong:
            return "uRename.TooLong";
        default:
            return {};
    }
}

namespace {

QFrame* Divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    return line;
}

}  // namespace

// Every widget is made whatever the status and the unneeded ones are hidden afterwards, so callers
// can fill any field without a null check.
TfrmRename::TfrmRename(int status, bool tagsOn, std::function<QString(const QString&)> ms, QWidget* parent)
    : QDialog(parent), FStatus(status) {
    setObjectName("frmRename");
    setWindowTitle(ms("uRename.Caption"));
    resize(584, 160);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);

    lblIn = new QLabel(this);
    // A path or title that happens to look like markup is shown as it is written.
    lblIn->setTextFormat(Qt::PlainText);
    lblIn->setStyleSheet("color: navy");
    lblIn->setWordWrap(true);
    column->addWidget(lblIn);

    pName = new QWidget(this);
    auto* nameRow = new QHBoxLayout(pName);
    nameRow->setContentsMargins(0, 0, 0, 0);
    lblNewName = new QLabel(ms("uRename.NewName"), pName);
    edtOut = new QLineEdit(pName);
    edtOut->setObjectName("edtOut");
    nameRow->addWidget(lblNewName);
    nameRow->addWidget(edtOut, 1);
    column->addWidget(pName);
    QFrame* r1 = Divider(this);
    column->addWidget(r1);

    lblTitle = new QLabel(this);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setStyleSheet("color: navy");
    column->addWidget(lblTitle);
    pTitle = new QWidget(this);
    auto* titleRow = new QHBoxLayout(pTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    lblNewTitle = new QLabel(ms("uRename.NewTitle"), pTitle);
    edtNewTitle = new QLineEdit(pTitle);
    edtNewTitle->setObjectName("edtNewTitle");
    cbBlockedTitle = new QCheckBox(ms("uRename.BlockedTitle"), pTitle);
    cbBlockedTitle->setToolTip(ms("uRename.BlockedTitle.Hint"));
    // Disabling the box does not uncheck it: the entry's lock is still shown, and is written back
    // as it was.
    cbBlockedTitle->setEnabled(tagsOn);
    titleRow->addWidget(lblNewTitle);
    titleRow->addWidget(edtNewTitle, 1);
    titleRow->addWidget(cbBlockedTitle);
    column->addWidget(pTitle);
    QFrame* r2 = Divider(this);
    column->addWidget(r2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(ms("uRename.Rename"), this);
    btnCansel = new QPushButton(ms("Common.Cancel"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCansel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Status 3 shows both halves and so hides nothing. Each divider goes with the half it closes.
    switch (status) {
        case 0:
            lblTitle->hide();
            pTitle->hide();
            r2->hide();
            break;
        case 1:
            lblNewName->setText(ms("uRename.NewTitle"));
            lblTitle->setAlignment(Qt::AlignCenter);
            cbBlockedTitle->hide();
            lblIn->hide();
            pName->hide();
            r1->hide();
            break;
        case 2:
            pName->hide();
            r1->hide();
            break;
        default:
            break;
    }
    connect(btnOk, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(btnCansel, &QPushButton::clicked, this, [this] { Finish(false); });
    lblIn->installEventFilter(this);
    lblTitle->installEventFilter(this);
}

void TfrmRename::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog shown a second time starts unconfirmed again.
    flOk = false;
    // A file that is not there can only be retitled.
    if (FStatus != 2 && FStatus != 1 && !qv::LocalIsFile(lblIn->text())) {
        // RenameEntry looks at this disabled state to leave the disk alone; the struck-out path
        // tells the user why.
        edtOut->setEnabled(false);
        QFont f = lblIn->font();
        f.setStrikeOut(true);
        lblIn->setFont(f);
    }
    // The height is fitted to what is left visible, then capped 10 pixels above that: fitted to
    // 160, it can be stretched to 170, while the width stays free.
    adjustSize();
    setMaximumHeight(height() + 10);
    (FStatus == 0 || FStatus == 3 ? edtOut : edtNewTitle)->setFocus();
}

// Sets flOk and the dialog's result together, so that the two agree however the caller asks.
void TfrmRename::Finish(bool ok) {
    flOk = ok;
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

// Enter and Escape are taken before QDialog sees them, so both end in Finish like the buttons.
void TfrmRename::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Finish(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Finish(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// A double click on either label copies its whole text. The event is still passed on, not
// swallowed.
bool TfrmRename::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == lblIn || watched == lblTitle))
        QApplication::clipboard()->setText(static_cast<QLabel*>(watched)->text());
    return QDialog::eventFilter(watched, event);
}

namespace {

// The entry and the bookmark's index are used again after the dialog closes, so both must still be
// valid then.
bool RenameBookmark(TPlayList& list, TPlayEntry* e, int index, const TRenameEnv& env, bool tagsOn) {
    TfrmRename dialog(1, tagsOn, env.MS, env.Parent);
    dialog.lblTitle->setText(e->Bookmarks[index].Title);
    dialog.edtNewTitle->setText(e->Bookmarks[index].Title);
    if (!env.Run(dialog))
        return false;
    list.EditEntry(e, [&](TPlayEntry& entry) { entry.Bookmarks[index].Title = dialog.edtNewTitle->text(); });
    return true;
}

// Moves the file; the entry follows only when the file is there under its new name.
bool RenameOnDisk(TPlayList& list, TPlayEntry* e, const QString& newName, const TRenameEnv& env) {
    QString target;
    const TRenameCheck check = CheckNewName(e->PathFileName, newName, &target);
    // An unchanged name is no error and gets no message.
    if (check == TRenameCheck::Unchanged)
        return false;
    if (check != TRenameCheck::Ok) {
        env.Warn(env.MS(RenameCheckText(check)));
        return false;
    }
    const QString source = e->PathFileName;
    // Playback stops only after the name has passed its checks, so a refused name does not
    // interrupt it. An empty LoadedFileName matches no entry, and StopPlaying may be left unset.
    if (!env.LoadedFileName.isEmpty() && source == env.LoadedFileName && env.StopPlaying)
        env.StopPlaying();
    if (!qv::LocalRename(source, target) || !qv::LocalExists(target)) {
        env.Warn(env.MS("uRename.Failed"));
        return false;
    }
    // Reached only after the move succeeded; a failure above leaves the entry on its old path. For
    // "/music/a.mp3" renamed to "b.mp3", the path becomes "/music/b.mp3" and FileName "b.mp3".
    list.SetEntryPath(e, target);
    list.EditEntry(e, [&](TPlayEntry& entry) { entry.FileName = QFileInfo(target).fileName(); });
    return true;
}

}  // namespace

bool RenameEntry(TPlayList& list, int index, const TRenameEnv& env) {
    TPlayEntry* e = list.GetEntryByIndex(index);
    if (!e)
        return false;
    const bool tagsOn = list.Settings().Tags;
    // A selected bookmark takes precedence: its title alone is edited and the file is not touched.
    for (int i = 0; i < e->Bookmarks.size(); ++i)
        if (e->Bookmarks[i].Selected)
            return RenameBookmark(list, e, i, env, tagsOn);
    const bool address = e->PathFileName.contains("://");
    TfrmRename dialog(address ? 2 : 3, tagsOn, env.MS, env.Parent);
    dialog.lblIn->setText(e->PathFileName);
    const QString shownName = QFileInfo(e->PathFileName).fileName();
    if (!address)
        dialog.edtOut->setText(shownName);
    dialog.edtNewTitle->setText(e->Title);
    dialog.lblTitle->setText(env.MS("Info.Title") + ": " + e->Title);
    dialog.cbBlockedTitle->setChecked(e->BlockedTitle);
    if (!env.Run(dialog))
        return false;
    bool changed = false;
    if (!address && dialog.edtOut->isEnabled() && dialog.edtOut->text() != shownName)
        changed = RenameOnDisk(list, e, dialog.edtOut->text(), env);
    // Compared before the edit below, which overwrites the old values.
    if (e->Title != dialog.edtNewTitle->text() || e->BlockedTitle != dialog.cbBlockedTitle->isChecked())
        changed = true;
    // Done even when the disk rename was refused: with a bad name and a new title, the user is
    // warned, the title is kept and the result is true.
    list.EditEntry(e, [&](TPlayEntry& entry) {
        entry.BlockedTitle = dialog.cbBlockedTitle->isChecked();
        entry.Title = dialog.edtNewTitle->text();
    });
    return changed;
}
