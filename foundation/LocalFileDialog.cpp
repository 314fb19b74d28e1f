#include "foundation/LocalFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include <algorithm>

#include "foundation/FileNameBytes.h"

namespace qv {

namespace {

// The text to compare: kept bytes shown as U+FFFD, and every run of U+FFFD one (Qt writes one per byte
// of an invalid sequence, which need not be one per kept byte).
QString ComparableText(const QString& name) {
    QString text = FileNameAsText(name);
    for (qsizetype i = 1; i < text.size();) {
        if (text[i] == QChar::ReplacementCharacter && text[i - 1] == QChar::ReplacementCharacter)
            text.remove(i, 1);
        else
            ++i;
    }
    return text;
}

// The one entry of `folder` that Qt shows as `shown`; empty when there is none or several.
QString EntryShownAs(const QString& folder, const QString& shown) {
    const QString wanted = ComparableText(shown);
    QString found;
    for (const QString& entry : LocalFolderEntries(folder)) {
        if (ComparableText(entry) != wanted)
            continue;
        if (!found.isEmpty())
            return {};
        found = entry;
    }
    return found;
}

// Where a dialog asked to start at `directory` starts: there while its folder exists, else in the home
// folder, offering the same name.
QString ExistingStart(const QString& directory) {
    if (directory.isEmpty())
        return QDir::homePath();
    const QFileInfo start(directory);
    if (start.isDir() || QFileInfo(start.absolutePath()).isDir())
        return directory;
    return QDir::home().filePath(start.fileName());
}

void WriteToolkitLastVisited(const QUrl& folder) {
    QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
    toolkit.setValue(QStringLiteral("FileDialog/lastVisited"), folder.toString());
}

// Qt's dialog first goes to the folder that the last file dialog of any Qt program visited, kept in the
// toolkit's shared settings, and only then to the one it is given. In a folder of many files its model
// reads and stats them all and takes them in on this thread (about 400 ms for 20,000), although the
// dialog never shows them. Named there first, the folder it is given is the only one it reads.
QString NamedAsLastVisited(const QString& directory) {
    const QFileInfo start(directory);
    const QString folder = start.isDir() ? start.absoluteFilePath() : start.absolutePath();
    WriteToolkitLastVisited(QUrl::fromLocalFile(folder));
    return directory;
}

}  // namespace

TLocalFileDialog::TLocalFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                                   const QString& filter)
    : QFileDialog(parent, caption, NamedAsLastVisited(ExistingStart(directory)), filter) {}

// The toolkit also keeps the last folder its dialogs visited in this process, ahead of the one in its
// settings: the next dialog would read this one's folder before its own. Gone to no folder, the dialog
// empties it; the folder it was in is named in the settings once the toolkit's dialog has written them.
TLocalFileDialog::~TLocalFileDialog() {
    LastVisited = directoryUrl();
    setDirectory(QString());
}

TLastVisitedNote::~TLastVisitedNote() {
    if (!LastVisited.isEmpty())
        WriteToolkitLastVisited(LastVisited);
}

QString LocalNameOfShown(const QString& shown) {
    if (!shown.startsWith(u'/') || !shown.contains(QChar::ReplacementCharacter) || LocalExists(shown))
        return shown;
    QString current = QStringLiteral("/");
    for (const QStringView part : QStringView(shown).split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = PathInFolder(current, part.toString());
        const QString entry = LocalExists(exact) ? QString() : EntryShownAs(current, part.toString());
        current = entry.isEmpty() ? exact : PathInFolder(current, entry);
    }
    return current;
}

QStringList TLocalFileDialog::LocalSelectedFiles() const {
    QStringList names;
    for (const QString& shown : selectedFiles())
        names << LocalNameOfShown(shown);
    return names;
}

// The dialog opens in the parent of the folder it starts with, that folder chosen: opened inside it, the
// dialog's file system model would read and stat every file there, on this thread too (a folder of
// 20,000 files held it 50 ms at the close alone), although only folders are shown.
QString TLocalFileDialog::AskFolder(QWidget* parent, const QString& title, const QString& start) {
    const QFileInfo folder(QDir::cleanPath(start));
    const bool fromParent = !start.isEmpty() && folder.isDir() && !folder.isRoot();
    TLocalFileDialog dialog(parent, title, fromParent ? folder.path() : start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (fromParent)
        dialog.selectFile(folder.fileName());
    return dialog.RunForOne();
}

QString TLocalFileDialog::AskOpenFile(QWidget* parent, const QString& title, const QString& start,
                                      const QString& filter) {
    TLocalFileDialog dialog(parent, title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.RunForOne();
}

QString TLocalFileDialog::AskSaveFile(QWidget* parent, const QString& title, const QString& start,
                                      const QString& filter) {
    TLocalFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.RunForOne();
}

QString TLocalFileDialog::RunForOne() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return LocalSelectedFiles().constFirst();
}

bool TLocalFileDialog::PickedOnlyByBytes() const {
    const QStringList shown = selectedFiles();
    if (shown.isEmpty() ||
        std::any_of(shown.begin(), shown.end(), [](const QString& f) { return QFileInfo::exists(f); }))
        return false;
    const bool folders = fileMode() == QFileDialog::Directory;
    return std::all_of(shown.begin(), shown.end(), [folders](const QString& f) {
        const QString local = LocalNameOfShown(f);
        return local != f && (folders ? LocalIsDir(local) : LocalIsFile(local));
    });
}

bool TLocalFileDialog::ReplaceConfirmed(const QString& local) {
    const QString text = tr("%1 already exists.\nDo you want to replace it?").arg(FileNameAsText(local));
    return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void TLocalFileDialog::accept() {
    if (!PickedOnlyByBytes()) {
        QFileDialog::accept();
        return;
    }
    if (acceptMode() == QFileDialog::AcceptSave && !testOption(QFileDialog::DontConfirmOverwrite) &&
        !ReplaceConfirmed(LocalSelectedFiles().constFirst()))
        return;
    QDialog::accept();
}

}  // namespace qv
