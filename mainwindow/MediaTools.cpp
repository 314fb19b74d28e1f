// The main window's media tools: screenshots to a file or the clipboard, the thumbnail sheet, the
// window scaled to the picture, the picture model, the volume and mute, and what the player asks of the
// playlist for links, similar files and chapter steps.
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

// ---- The window and the picture's scale ----

void TfrMain::ResizeScaled(int percent, bool showInfo) {
    if (FPlayback->LoadedFileName().isEmpty() || !FPlayback->HasVideo() || !Player())
        return;
    Log("TfrMain.ResizeScaled");
    if (Layout().FullScreen())
        Layout().ResizeUser();
    if (showInfo)
        Info(FPlayerEnv->lang("Video.Zoom") + ' ' + QString::number(percent) + '%');
    const TVideoFormat format = Player()->Video->GetVideoImageInfo();
    ResizeToVideo(QSize(format.width, format.height), percent);
}

void TfrMain::ResizeToVideo(const QSize& video, int percent) {
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(geometry(), monitors);
    if (near < 0) {
        Log("TfrMain.ResizeScaled: MONITOR IS NULL!!!");
        return;
    }
    TFitInput in;
    in.Video = video;
    in.Window = geometry();
    in.VideoPanel = pnVideo->size();
    in.Init = QSize(st.FInitWidth, st.FInitHeight);
    in.Monitor = monitors[near];
    // With the expert placement the size limits hold for opened files only.
    const bool limited = Layout().PlacingForOpen() || !st.stOnOpen_CenterExpert;
    in.MaxWidth = limited ? st.stMaxWidthResize : 0;
    in.MaxHeight = limited ? st.stMaxHeightResize : 0;
    in.LimitToDesktop = st.stResizeMaxInDesktop || st.stDoNotAcrossWA;
    const QRect target = ResizeScaledRect(in, percent);
    Log(QString(" => L: %1, T: %2, R.Right: %3, R.Bottom: %4")
            .arg(target.left())
            .arg(target.top())
            .arg(target.width())
            .arg(target.height()));
    setGeometry(target);
    BringFormsToFront();
}

void TfrMain::DelBlackBorder(int tries) {
    if (Layout().FullScreen() || !st.stDelBlackBorder || !Player() || !FPlayback->HasVideo() ||
        FPlayback->LoadedFileName().isEmpty())
        return;
    const TVideoFormat format = Player()->Video->GetVideoImageInfo();
    if (format.width <= 0 || format.height <= 0)
        return;
    const QRect picture = Player()->Video->DetectBlackBars();
    if (picture.isEmpty() && tries > 0) {
        // No frame was looked at yet: again shortly, for this media only.
        const int generation = FPlayback->MediaGeneration();
        QTimer::singleShot(250, this, [this, generation, tries] {
            if (generation == FPlayback->MediaGeneration())
                DelBlackBorder(tries - 1);
        });
        return;
    }
    Log("TfrMain.DelBlackBorder");
    const QSize frame(format.width, format.height);
    const double frameAspect = format.ar > 0 ? format.ar : double(format.width) / format.height;
    FPictureCrop = picture;
    Player()->Video->SetPictureCrop(picture);
    const double aspect = PictureAspect(frame, frameAspect, picture);
    setGeometry(FitToPictureRect(geometry(), pnVideo->size(), aspect, st.stOnOpenCenter != 0));
}

void TfrMain::FollowBlackBars() {
    if (FPictureCrop.isEmpty() || !Player() || FPlayback->LoadedFileName().isEmpty())
        return;
    const QRect picture = Player()->Video->DetectBlackBars();
    if (picture.isEmpty() || picture == FPictureCrop || !picture.contains(FPictureCrop))
        return;
    Log("TfrMain.FollowBlackBars: the picture grew");
    FPictureCrop = picture;
    Player()->Video->SetPictureCrop(picture);
}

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
