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
    // The first colour scheme of its look dialog: the bars and the bottom bar's buttons coloured.
    {"classic-add-files-coloured",
     [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN); },
     "frmOpenWin",
     {{"Nastr.GlobalOpenWinNew", "1"},
      {"OpenWin.OpenWinColor1", "14811135"},
      {"OpenWin.OpenWinColor2", "16776166"},
      {"OpenWin.OpenWinColor3", "8421120"},
      {"OpenWin.OpenWinColor1f", "0"},
      {"OpenWin.OpenWinColor2f", "0"},
      {"OpenWin.OpenWinColor3f", "16777215"},
      {"OpenWin.ShowTop", "1"}},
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
