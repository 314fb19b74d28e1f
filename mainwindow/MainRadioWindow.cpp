/*
 * Passes the radio's requests on to the main form: a command runs within the call, and each Make
 * method builds a new host around the form and gives its ownership to the caller.
 */
#include "mainwindow/MainRadioWindow.h"

#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"

namespace qv {

void TMainRadioWindow::Command(int code) {
    F.onQvCommand(code);
}

std::unique_ptr<TRadioBrowserHost> TMainRadioWindow::MakeBrowserHost() {
    return std::make_unique<TRadioBrowserHost>(F);
}

std::unique_ptr<TMainRadioFolderHost> TMainRadioWindow::MakeFolderHost() {
    return std::make_unique<TMainRadioFolderHost>(F);
}

std::unique_ptr<TMainAdvDirHost> TMainRadioWindow::MakeAdvDirHost() {
    return std::make_unique<TMainAdvDirHost>(F);
}

}  // namespace qv
