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

// ---- The picture model ----

TVideoPropsModel* TfrMain::VideoModel() const {
    return FVideoModel.get();
}

std::optional<std::pair<int, int>> TfrMain::VideoRatio() const {
    if (!FVideoModel)
        return std::nullopt;
    return std::make_pair(FVideoModel->Ratio.x(), FVideoModel->Ratio.y());
}

// The open media gets a picture model in its first state.
void TfrMain::PrepareVideoModel() {
    if (!FPlayer)
        return;
    if (!FVideoModel)
        FVideoModel = std::make_unique<TVideoPropsModel>(Core ? Core->MdlMgr() : nullptr, *this, *FPlayer);
    FVideoModel->ResetStates();
}

void TfrMain::applyZoom(int x, int y) {
    if (!FVideoModel)
        return;
    FVideoModel->SetZoom(QPoint(x, y));
    FVideoModel->GeometryChanged();
}

void TfrMain::applyAspectRatio(int x, int y) {
    if (!FVideoModel)
        return;
    FVideoModel->Ratio = QPoint(x, y);
    FVideoModel->GeometryChanged();
}

QPair<int, int> TfrMain::currentZoom() const {
    return FVideoModel ? QPair<int, int>(FVideoModel->Zoom.x(), FVideoModel->Zoom.y())
                       : QPair<int, int>(100, 100);
}

QPair<int, int> TfrMain::currentAspectRatio() const {
    return FVideoModel ? QPair<int, int>(FVideoModel->Ratio.x(), FVideoModel->Ratio.y())
                       : QPair<int, int>(0, 0);
}

// ---- Screenshots and thumbnails ----

bool TfrMain::ScreenShotEnabled() const {
    return !LoadedFileName().isEmpty() && FHasVideo;
}

void TfrMain::ScreenShot(bool toClipboard) {
    const TPlayEntry* e = PlayingEntry();
    if (!FPlayer || !e)
        return;
    const QString flag = toClipboard ? QStringLiteral("True") : QStringLiteral("False");
    Log("+TfrMain.ScreenShot(" + flag + ")");
    const qint64 position = FTimers->FGlobalPos;
    QString title = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    // A title that is only the file name again (the renderer's fallback) is no tag.
    if (!e->Title.isEmpty() && e->Title != title && st.stScreenShotUseTags)
        title = TSystemHelper::GetValidFileName(e->Title, true);
    Log(" ->Pos: " + QString::number(position));
    TScreenshotSettings settings = FPlayer->Video->ScreenshotSettings();
    settings.PositionMs = position;
    // A picture for the clipboard goes through a private temporary folder, never the user's.
    QTemporaryDir scratch;
    if (toClipboard)
        settings.Folder = scratch.path();
    settings.RelatedFolder = settings.RelatedFolder && !toClipboard;
    const QString file =
        DetermineScreenshotDir(title, e->FileName, true, toClipboard, true, false, true, settings);
    Log(" ->SSFN: " + file);
    const bool saved = FPlayer->Video->SaveScreenshot(file, toClipboard);
    if (toClipboard) {
        const QImage picture(file);
        if (saved && !picture.isNull()) {
            QApplication::clipboard()->setImage(picture);
            Info(lang("OSD.ScreenshotClipbrd"));
        } else {
            Info(lang("Screenshot.Err.CB"));
        }
        QFile::remove(file);
    } else if (!saved) {
        Info(lang("Screenshot.Err.Save"));
    }
    pnVideo->update();
    FPlayer->Video->UpdateVideo();
    Log("-TfrMain.ScreenShot(" + flag + ")");
}

void TfrMain::SaveThumbnails() {
    const TPlayEntry* e = PlayingEntry();
    if (LoadedFileName().isEmpty() || !e || !FPlayer)
        return;
    if (!Dialogs().ThumbnailOptions())
        return;
    QString title = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    if (!e->Title.isEmpty())
        title = TSystemHelper::GetValidFileName(e->Title, true);
    // A new user's folders may not exist yet: they are made, as for a screenshot.
    QString folder = st.stScreenShotDir;
    if (!EnsureFolder(folder))
        folder = TSystemHelper().GetMyDocsFolder();
    EnsureFolder(folder);
    const int format = st.stScreenShotFormat;
    const QString file =
        QDir(folder).filePath(ConfineFileName(title, true) + "_thumbnail" + ScreenshotExtension(format));
    // The player announces the sheet, or why it was not written.
    FPlayer->Video->SaveThumbs(file);
    Dialogs().ThumbnailMade();
}

// ---- Windows other parts of the program open from here ----

void TfrMain::VideoProps() {
    Dialogs().VideoProps();
}

void TfrMain::SubtitleProps() {
    Dialogs().SubtitleProps();
}

void TfrMain::AudioProps() {
    Dialogs().AudioProps();
}

void TfrMain::CustomAspectRatioDialog() {
    Dialogs().CustomAspectRatio();
}

void TfrMain::ShowSubsPicker() {
    if (!LoadedFileName().isEmpty())
        Browse().ShowRemotePicker(TfrmOpenExDialog::Kind::Subtitles);
}

// ---- The window and the picture's scale ----

void TfrMain::ResizeScaled(int percent, bool showInfo) {
    if (LoadedFileName().isEmpty() || !FHasVideo || !FPlayer)
        return;
    Log("TfrMain.ResizeScaled");
    if (Layout().FullScreen())
        Layout().ResizeUser();
    if (showInfo)
        Info(lang("Video.Zoom") + ' ' + QString::number(percent) + '%');
    const TVideoFormat format = FPlayer->Video->GetVideoImageInfo();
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
    const bool limited = stOpenFile || !st.stOnOpen_CenterExpert;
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
    if (Layout().FullScreen() || !st.stDelBlackBorder || !FPlayer || !FHasVideo || LoadedFileName().isEmpty())
        return;
    const TVideoFormat format = FPlayer->Video->GetVideoImageInfo();
    if (format.width <= 0 || format.height <= 0)
        return;
    const QRect picture = FPlayer->Video->DetectBlackBars();
    if (picture.isEmpty() && tries > 0) {
        // No frame was looked at yet: again shortly, for this media only.
        const int generation = FMediaGeneration;
        QTimer::singleShot(250, this, [this, generation, tries] {
            if (generation == FMediaGeneration)
                DelBlackBorder(tries - 1);
        });
        return;
    }
    Log("TfrMain.DelBlackBorder");
    const QSize frame(format.width, format.height);
    const double frameAspect = format.ar > 0 ? format.ar : double(format.width) / format.height;
    FPictureCrop = picture;
    FPlayer->Video->SetPictureCrop(picture);
    const double aspect = PictureAspect(frame, frameAspect, picture);
    setGeometry(FitToPictureRect(geometry(), pnVideo->size(), aspect, st.stOnOpenCenter != 0));
}

void TfrMain::FollowBlackBars() {
    if (FPictureCrop.isEmpty() || !FPlayer || LoadedFileName().isEmpty())
        return;
    const QRect picture = FPlayer->Video->DetectBlackBars();
    if (picture.isEmpty() || picture == FPictureCrop || !picture.contains(FPictureCrop))
        return;
    Log("TfrMain.FollowBlackBars: the picture grew");
    FPictureCrop = picture;
    FPlayer->Video->SetPictureCrop(picture);
}

void TfrMain::MapOSD() {
    Log("+MapOSD");
    if (FPlayer)
        FPlayer->Video->UpdateMessage();
    if (OSDMgr)
        OSDMgr->UpdateOSD();
    update();
    Log("-MapOSD");
}

// ---- Volume and mute ----

TSoundGlobal& TfrMain::SoundGlobal() {
    if (!FSoundGlobal)
        FSoundGlobal = std::make_unique<TSoundGlobal>(*this, SystemVolumeService::Get());
    FSoundGlobal->SetFacade(FPlayer ? FPlayer->Video.get() : nullptr);
    return *FSoundGlobal;
}

void TfrMain::SetVolumeMuted(bool muted) {
    FMuted = muted;
    ApplyVolume(false);
    SetModel("Audio.Mute", muted ? 1 : 0);
}

void TfrMain::SoundMute() {
    FMuted = !FMuted;
    if (THoverButton* button = HoverButtons[hiMute])
        button->SetDown(FMuted);
    if (TCorePrefs* prefs = RunningPrefs())
        StoreSetting(*prefs, "FrontEnd.Mute", st.stVolumeMute, FMuted);
    ApplyVolume(true);
    SetModel("Audio.Mute", FMuted ? 1 : 0);
}

bool TfrMain::PickerStepDrive(int) {
    // No remote-control picker is open in this window.
    return false;
}

// ---- What the player asks of the playlist ----

void TfrMain::playListStep(bool forward) {
    if (forward)
        PlNext();
    else
        PlPrev();
}

void TfrMain::replayPlayingEntry() {
    OpenEntry(PlPlayPos());
}

void TfrMain::addSimilarFiles(const QString& folder, const QStringList& names, const QString& playingName) {
    const QStringList add = TPlayer::SimilarFilesToAdd(
        names, playingName, FPlayList->Settings().ProcessAudioFiles,
        [this](const QString& name) { return FPlayList->IsVideoFile(name); },
        [this](const QString& name) { return FPlayList->IsAudioFile(name, false, false); });
    if (add.isEmpty())
        return;
    for (const QString& name : add)
        FPlayList->AddEntry(QDir(folder).filePath(name), true, QString(), false, false, false, false, true,
                            QString());
    PlRepaint();
}

void TfrMain::MHPlaySel(int index) {
    DisableMouseHide = false;
    const QStringList recent = FMH ? FMH->Items() : QStringList();
    if (index < 0 || index >= recent.size())
        return;
    const QString path = recent[index];
    // The folder view plays it in its folder; a file that is gone is left alone there.
    if (st.stAdvDir && FRadio->AdvDirHost().Built()) {
        if (LocalIsFile(path))
            FRadio->AdvDirHost().PlayFile(path);
        return;
    }
    for (int i = 0; i < PlCount(); ++i) {
        if (PlPath(i).compare(path, Qt::CaseInsensitive) == 0) {
            PlPlayEntry(i);
            return;
        }
    }
    if (FPlayList->AddEntry(path, true, QString(), true, false, false, false, true, QString()) < 0)
        return;
    PlRepaint();
    PlPlayEntry(PlCount() - 1);
}

}  // namespace qv
