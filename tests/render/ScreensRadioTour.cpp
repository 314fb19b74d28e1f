// The radio browser and its dialogs in the tour, opened through the command as Ctrl+F2 sends it.
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/RadioBrowserHost.h"
#include "radio/formRadioStations.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

// The browser opens at once; its dialogs are asked for before the tour's watch closes it again.
void FromBrowser(WholeWindow& w, void (TfrmAddRadio::*open)()) {
    w.Core().Cmd(QVC_FILE_OPEN_RADIOVIEWER);
    if (TfrmAddRadio* browser = w.Form().Radio().RadioBrowser().Browser())
        (browser->*open)();
}

ScreenRows radio{
    {"radio-browser", [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN_RADIOVIEWER); }, "frmAddRadio", {}, false, {}},
    {"radio-station",
     [](WholeWindow& w) { FromBrowser(w, &TfrmAddRadio::btnAdd_Click); },
     "frmRS_NewItem",
     {},
     false,
     {}},
    {"radio-settings",
     [](WholeWindow& w) { FromBrowser(w, &TfrmAddRadio::miSettingsClick); },
     "frmAddRadioSettings",
     {},
     false,
     {}},
    {"radio-filter",
     [](WholeWindow& w) { FromBrowser(w, &TfrmAddRadio::miFilterClick); },
     "frmRadioFilter",
     {},
     false,
     {}},
};

}  // namespace
}  // namespace qv
