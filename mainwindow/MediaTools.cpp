// The main window's media tools: screenshots to a file or the clipboard, the thumbnail sheet, the
// picture model, the volume and mute, and what the player asks of the playlist for links, similar files
// and chapter steps.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/FileNameBytes.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "mainwindow/VideoPanel.h"
#include "mediainfo/RecentMedia.h"
#include "platform/SystemVolume.h"
#include "playback/Player.h"
#include "playback/ScreenshotDir.h"
#include "playback/SoundGlobal.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayList.h"
#include "skin/HoverButtons.h"
#include "skin/OSDManager.h"

namespace qv {

void TfrMain::MapOSD() {
    Log("+MapOSD");
    if (Player())
        Player()->Video->UpdateMessage();
    if (OSDMgr)
        OSDMgr->UpdateOSD();
    update();
    Log("-MapOSD");
}

// ---- What the player asks of the playlist ----

}  // namespace qv
