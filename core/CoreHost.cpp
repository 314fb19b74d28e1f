#include "core/CoreHost.h"

#include <QFileDialog>

namespace qv {

int TCorePrefs::ReadInteger(const QString& key) const {
    return ReadString(key).trimmed().toInt();
}

bool TCorePrefs::ReadBool(const QString& key) const {
    const QString text = ReadString(key);
    return !text.isEmpty() && !text.startsWith('0');
}

QStringList TCoreHost::AskOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                    int& filterIndex) {
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = filter.split(";;");
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles();
}

QString TCoreHost::AskFolder(const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(nullptr, title, folder);
}

QString TCoreHost::AskSaveFile(const QString& title, const QString& folder, const QString& name,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(nullptr, title, folder + "/" + name, filter);
}

}  // namespace qv
