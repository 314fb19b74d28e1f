// The main window as its radio sees it: the command handler and the window's sides of the radio browser,
// the radio folder and the directory panel.
#pragma once

#include "mainwindow/MainRadio.h"

namespace qv {

class TfrMain;

class TMainRadioWindow : public TRadioWindow {
public:
    explicit TMainRadioWindow(TfrMain& form) : F(form) {}

    void Command(int code) override;
    std::unique_ptr<TRadioBrowserHost> MakeBrowserHost() override;
    std::unique_ptr<TMainRadioFolderHost> MakeFolderHost() override;
    std::unique_ptr<TMainAdvDirHost> MakeAdvDirHost() override;

private:
    TfrMain& F;
};

}  // namespace qv
