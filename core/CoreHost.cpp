#include "core/CoreHost.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "foundation/FileNameBytes.h"
#include "foundation/LocalFileDialog.h"

namespace qv {

namespace {

// Dialogs belong to the window of the host that asks (the main window), so they open above it even
// when it stays on top, and it answers again once they close.
QWidget* DialogOwner(TToolsRole* host) {
    if (QWidget* window = dynamic_cast<QWidget*>(host))
        return window->window();
    return QApplication::activeWindow();
}

}  // namespace

QString ExistingFolderOr(const QString& folder, const QString& fallback) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

QString DialogStartFolder(const QString& folder) {
    return ExistingFolderOr(folder, QDir::homePath());
}

QStringList TToolsRole::AskOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                    int& filterIndex) {
    TLocalFileDialog dialog(DialogOwner(this), title, DialogStartFolder(folder), filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = filter.split(";;");
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    // Addresses, not names: a desktop's own dialog hands back the bytes of names that are no UTF-8;
    // Qt's own shows them with replacement characters.
    QStringList chosen;
    for (const QUrl& url : dialog.selectedUrls())
        chosen << LocalNameOfShown(FileNameFromUrl(url));
    return chosen;
}

QString TToolsRole::AskFolder(const QString& title, const QString& folder) {
    return TLocalFileDialog::AskFolder(DialogOwner(this), title, DialogStartFolder(folder));
}

QString FilterSuffix(const QString& nameFilter) {
    const qsizetype star = nameFilter.indexOf(QLatin1String("*."));
    if (star < 0)
        return {};
    QString suffix = nameFilter.mid(star + 2);
    const qsizetype end = suffix.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return end < 0 ? suffix : suffix.left(end);
}

QString TToolsRole::AskSaveFile(const QString& title, const QString& folder, const QString& name,
                               const QString& filter) {
    TLocalFileDialog dialog(DialogOwner(this), title, QDir(DialogStartFolder(folder)).filePath(name), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the one of the chosen type, as the overwrite question
    // then asks about the file that is really written.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.LocalSelectedFiles().constFirst();
}

THostRoles TCoreHost::Roles() {
    return {*this, *this, *this, *this, *this, *this, *this, *this, *this};
}

}  // namespace qv
