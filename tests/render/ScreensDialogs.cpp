// Dialogs of the main window in the tour.
#include "core/CmdCodes.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

ScreenRows dialogs{
    {"settings", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_PREFERENCES); }, "frConfig"},
    {"shutdown-countdown", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_POWER_OFF); }, "frShutdown"},
    {"scheduler", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_SCHEDULER); }, "frScheduler"},
    {"about", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_ABOUT); }, "frsAbout"},
};

}  // namespace
}  // namespace qv
