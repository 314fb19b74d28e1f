// The station dialog as the folder view opens it: a new station file in the folder shown ("Add *.qvu",
// or a station address handed over on the command line), or the selected station file edited, and
// renamed when its name changes.
#pragma once

#include <QPointer>

#include "radio/StationDialog.h"

namespace qv {

class TfrMain;
class TMainAdvDirHost;

class TAdvDirStations : public TStationFolder {
public:
    TAdvDirStations(TfrMain& form, TMainAdvDirHost& dir) : F(form), D(dir) {}
    ~TAdvDirStations() override;

    // A new station file; url fills the address (empty: the clipboard's address). A dialog that is open
    // already only comes to the front.
    void NewStation(const QString& url);
    // The selected station file in the dialog.
    void EditStation();
    TfrmRS_NewItem* Dialog() const { return FDialog; }

    QString Folder() const override;
    QString SelectedFile() const override;
    QStringList Files() const override;
    void SelectFile(const QString& path) override;
    void Refresh() override;

private:
    TfrmRS_NewItem& Make();
    void Run(int state);

    TfrMain& F;
    TMainAdvDirHost& D;
    QPointer<TfrmRS_NewItem> FDialog;
};

}  // namespace qv
