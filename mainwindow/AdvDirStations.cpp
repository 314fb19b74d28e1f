/*
 * Runs one station dialog for the folder view, both for new and for existing station files. Make
 * creates it on first use, Run sets its state and blocks until it closes, and the dialog reaches
 * the folder's files through the TStationFolder overrides below.
 */
#include "mainwindow/AdvDirStations.h"

#include <QMessageBox>

#include "core/QVCore.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"

namespace qv {

TAdvDirStations::~TAdvDirStations() {
    // The main window is the dialog's parent and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete FDialog.data();
}

TfrmRS_NewItem& TAdvDirStations::Make() {
    if (FDialog)
        return *FDialog;
    TStationDialogServices services;
    services.prefs = Core->Prefs();
    services.st = &F.st;
    services.ms = [this](const QString& key) { return F.PlayerEnv().lang(key); };
    services.message = [this](const QString& text) { QMessageBox::information(FDialog, "Qorvane", text); };
    services.askYesNo = [this](const QString& caption, const QString& text) {
        return QMessageBox::question(FDialog, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    services.folder = this;
    FDialog = new TfrmRS_NewItem(services, &F);
    return *FDialog;
}

void TAdvDirStations::NewStation(const QString& url) {
    TfrmRS_NewItem& dialog = Make();
    // The dialog is shared, so changing its address or state while it is open would disturb the
    // user's input.
    if (dialog.isVisible()) {
        dialog.raise();
        dialog.activateWindow();
        return;
    }
    dialog.NameUrlAdvDir = url;
    Run(2);
}

void TAdvDirStations::EditStation() {
    if (Make().isVisible())
        return;
    Run(3);
}

void TAdvDirStations::Run(int state) {
    TfrmRS_NewItem& dialog = *FDialog;
    // The state must be set before AdvDirSet, which prepares the dialog: 2 for a new station, 3
    // for editing.
    dialog.State = state;
    dialog.AdvDirSet();
    dialog.exec();
}

QString TAdvDirStations::Folder() const {
    return D.Dir().Folder();
}

QString TAdvDirStations::SelectedFile() const {
    return D.Dir().FileName();
}

QStringList TAdvDirStations::Files() const {
    QStringList paths;
    for (int row = 0; row < D.Dir().Files().size(); ++row)
        paths << D.Dir().PathOf(row);
    return paths;
}

void TAdvDirStations::SelectFile(const QString& path) {
    D.Dir().SelectFN(path);
    D.Refresh();
}

void TAdvDirStations::Refresh() {
    // Reads the folder again before the panel redraws, so a file just written or renamed shows up.
    D.Dir().FileUpdate();
    D.Refresh();
}

}  // namespace qv
