// The folder view's part in the main window's key road: the filter rows (Ctrl+Shift+1 to 5), a drive by
// its letter (Ctrl+Alt+Shift), the folder pane's and the file pane's sizes (Shift+] and Ctrl+]) and the
// go-to box's search with Down and Up.
#pragma once

#include "mainwindow/KeyInput.h"

namespace qv {

class TfrMain;
class TMainAdvDirHost;

class TAdvDirKeys : public TDirPanelKeys {
public:
    TAdvDirKeys(TfrMain& form, TMainAdvDirHost& host) : F(form), H(host) {}

    bool DiskInDrive(QChar letter) const override;
    void SelectDrive(QChar letter) override;
    void SelectFilter(int index) override;
    void SizePnDir() override;
    void SizeFileMax() override;
    bool Built() const override;
    bool IncrementalSearch() const override;
    void SearchNext(bool down) override;
    TControl FocusedControl() const override;

private:
    int DriveRow(QChar letter) const;

    TfrMain& F;
    TMainAdvDirHost& H;
    int FPredWLeft = 160;  // the folder pane's width before it took half the panel
};

}  // namespace qv
