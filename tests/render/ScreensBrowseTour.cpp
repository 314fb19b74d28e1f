// The open dialogs and pickers in the tour, each opened by its command as its key sends it.
#include "core/CmdCodes.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

ScreenRows browse{
    {"open-dialog",
     [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN); },
     "frmOpenDialog",
     {{"Nastr.GlobalOpenWinNew", "0"}},
     false,
     {}},
    {"classic-add-files",
     [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN); },
     "frmOpenWin",
     {{"Nastr.GlobalOpenWinNew", "1"}},
     false,
     {}},
    {"sofa-picker", [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN_TV); }, "frmOpenExDialog", {}, false, {}},
    {"subtitle-picker",
     [](WholeWindow& w) { w.Cmd(QVC_SUBTITLES_LOAD_TV); },
     "frmSubsExDialog",
     {},
     false,
     [](WholeWindow& w) {
         w.Open({w.MakeFile("film.mkv"), w.MakeFile("film.srt")});
     }},
    {"open-url", [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN_URL); }, "frOpenURL", {}, false, {}},
};

}  // namespace
}  // namespace qv
