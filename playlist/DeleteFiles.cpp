/*
 * Deletes files from disk, to the trash or for good, and runs the dialog that confirms it. The
 * dialog holds the paths in Fls, shows a short preview of them, and on OK hands them to
 * DeleteFilesFromDisk, which sorts them into deleted and failed. Only the deleted ones lose their
 * playlist entries; the failed ones are reported to the user. PrepareFiles has to fill Fls before
 * the dialog is shown, because an empty list makes it close itself. Both ways out by button empty
 * Fls again.
 */
#include "playlist/DeleteFiles.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "playlist/PlayList.h"

bool WriteHistoryDeleteFile(const QString& logPath, const QString& file, bool unicode) {
    QFile log(logPath);
    // Asked before the open, which creates a missing file; afterwards a new log could not be told
    // from an old one.
    const bool fresh = !log.exists() || log.size() == 0;
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Line breaks would split the record; a file name may hold them.
    QString line = file;
    line.replace('\r', ' ').replace('\n', ' ');
    line = '"' + line + "\"\r\n";
    QByteArray bytes;
    if (unicode) {
        if (fresh)
            bytes.append("\xFF\xFE", 2);
        // UTF-16 with the low byte first, to match the mark FF FE: U+0416 goes out as 16 04.
        for (const QChar c : line) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    } else {
        bytes = line.toUtf8();
    }
    // The flush brings out errors of the buffered write, such as a full disk, that write alone may
    // not report.
    return log.write(bytes) == bytes.size() && log.flush();
}

// Lengths count UTF-16 units: a name of 70 stays whole, one of 71 keeps its first 69 before the
// dots.
QString CutLongFn(const QString& name) {
    return name.size() <= 70 ? name : name.left(69) + "...";
}

namespace {

bool RemoveForGood(const QString& path) {
    if (QFile::remove(path))
        return true;
    QFile file(path);
    if (!file.exists())
        return false;
    // The first removal may have failed on a read-only file, so it is made writable for one more
    // try.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

}  // namespace

TDeleteResult DeleteFilesFromDisk(const QStringList& files, bool toTrash, const TDeleteEnv& env) {
    TDeleteResult result;
    auto log = [&](const QString& line) {
        if (env.Log)
            env.Log(line);
    };
    for (const QString& path : files) {
        // Once playback has been stopped, IsPlaying is not asked again for the remaining files.
        if (!result.PlayingDeleted && env.IsPlaying && env.IsPlaying(path)) {
            if (env.StopPlayback)
                env.StopPlayback();
            log("Delete the playing file: " + path);
            result.PlayingDeleted = true;
        }
        bool ok = false;
        if (toTrash)
            ok = env.MoveToTrash ? env.MoveToTrash(path) : QFile::moveToTrash(path);
        else
            ok = RemoveForGood(path);
        if (!ok) {
            log("Delete " + path + " failed!");
            result.Failed << path;
            // A failed file skips the deletion log, and the loop goes on with the next one.
            continue;
        }
        result.Deleted << path;
        if (!env.HistoryLog.isEmpty() && !WriteHistoryDeleteFile(env.HistoryLog, path, env.HistoryUnicode))
            log("Error writing the deletion log " + env.HistoryLog);
    }
    return result;
}

TfrmDelFiles::TfrmDelFiles(TPlayList& list, TDeleteEnv env, QWidget* parent)
    : QDialog(parent), FList(list), FEnv(std::move(env)) {
    setObjectName("frmDelFiles");
    setWindowTitle("Qorvane");
    resize(541, 209);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* upper = new QWidget(this);
    upper->setAutoFillBackground(true);
    QPalette white = upper->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    upper->setPalette(white);
    auto* upperRow = new QHBoxLayout(upper);
    auto* picture = new QLabel(upper);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    upperRow->addWidget(picture);
    auto* lines = new QVBoxLayout;
    lblAttent = new QLabel(upper);
    QFont bold = lblAttent->font();
    bold.setBold(true);
    lblAttent->setFont(bold);
    lines->addWidget(lblAttent);
    // The labels take plain text, so a file name that looks like markup is shown literally.
    for (QLabel** l : {&lbl1, &lbl2, &lbl3, &lbldots, &lbl4}) {
        *l = new QLabel(upper);
        (*l)->setTextFormat(Qt::PlainText);
        lines->addWidget(*l);
    }
    lines->addStretch(1);
    upperRow->addLayout(lines, 1);
    column->addWidget(upper, 1);

    auto* lower = new QWidget(this);
    lower->setAutoFillBackground(true);
    QPalette grey = lower->palette();
    grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    lower->setPalette(grey);
    auto* lowerRow = new QHBoxLayout(lower);
    cbDeleteToRecycleBin = new QCheckBox(lower);
    btnOk = new QPushButton("OK", lower);
    btnCancel = new QPushButton(lower);
    lowerRow->addWidget(cbDeleteToRecycleBin);
    lowerRow->addStretch(1);
    lowerRow->addWidget(btnOk);
    lowerRow->addWidget(btnCancel);
    column->addWidget(lower);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Fls.clear();
        reject();
    });
}

void TfrmDelFiles::PrepareFiles(const QStringList& files) {
    // An empty argument keeps the files set earlier.
    if (!files.isEmpty())
        Fls = files;
    FillLines();
}

void TfrmDelFiles::FillLines() {
    TPlayListHost& h = FList.Host();
    btnCancel->setText(h.MS("Common.Cancel"));
    lblAttent->setText(h.MS("DeleteFiles.Attent"));
    cbDeleteToRecycleBin->setText(h.MS("formDeleteFiles.cbDeleteToRecycleBin"));
    for (QLabel* l : {lbl1, lbl2, lbl3, lbldots, lbl4})
        l->clear();
    lbldots->hide();
    auto name = [&](int i) { return CutLongFn(QFileInfo(Fls[i]).fileName()); };
    QLabel* first[3] = {lbl1, lbl2, lbl3};
    // The name is filled in last, so a "%1" inside it is not taken for a placeholder.
    for (int i = 0; i < std::min<int>(3, Fls.size()); ++i)
        first[i]->setText(QString("%1. %2").arg(i + 1).arg(name(i)));
    // Four files fit in full, the fourth in place of the dots. With seven, the lines are 1 to 3,
    // "..." and "7." with the last name.
    if (Fls.size() == 4) {
        lbldots->setText("4. " + name(3));
        lbldots->show();
    } else if (Fls.size() >= 5) {
        lbldots->setText("...");
        lbldots->show();
        lbl4->setText(QString("%1. %2").arg(Fls.size()).arg(name(int(Fls.size()) - 1)));
    }
}

void TfrmDelFiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillLines();
    if (Fls.isEmpty())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TfrmDelFiles::btnOkClick() {
    if (Fls.isEmpty()) {
        reject();
        return;
    }
    // Taken before the deletion, while the first file still has its entry.
    int remembered = FList.GetEntryIndex(Fls.first(), false);
    FResult = DeleteFilesFromDisk(Fls, cbDeleteToRecycleBin->isChecked(), FEnv);
    FList.UpdateBegin();
    for (const QString& path : FResult.Deleted) {
        // Looked up anew for each path, since every removal shifts the entries behind it.
        const int index = FList.GetEntryIndex(path, false);
        if (index >= 0)
            FList.DeleteEntry(index);
    }
    FList.UpdateEnd();
    // The selection stays where the first file was: index 4 in a list cut from 6 entries to 4
    // becomes 3, and a file that had no entry (-1) gives 0. The empty list is handled apart
    // because std::clamp needs a lower bound not above the upper one.
    FNextSelection = FList.Count() == 0 ? -1 : std::clamp(remembered, 0, FList.Count() - 1);
    if (!FResult.Failed.isEmpty()) {
        QStringList names;
        for (const QString& path : FResult.Failed)
            names << QFileInfo(path).fileName();
        const QString text = FList.Host().MS("DeleteFiles.Failed") + "\n" + names.join('\n');
        if (FEnv.Warn)
            FEnv.Warn(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
    }
    Fls.clear();
    accept();
}
