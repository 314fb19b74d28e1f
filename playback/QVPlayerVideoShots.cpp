// The playback facade's pictures: a screenshot of the current picture, a pack of screenshots spread
// over the media, and a thumbnail sheet with a caption block.
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "foundation/SysHlp.h"
#include "platform/DesktopShell.h"
#include "playback/FacadeSupport.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"

using namespace facade;

namespace {

// Halves go to the even neighbour.
int RoundHalfEven(double value) {
    // The rounding follows the current floating-point mode, which is to nearest even unless
    // changed. 8.5 becomes 8 and 9.5 becomes 10, while std::round would give 9 and 10.
    return int(std::nearbyint(value));
}

}  // namespace

// Any preference other than 0 and 1, negative or too large included, ends up as PNG, so a damaged
// setting still yields a usable format.
TImageFormat CQVPlayerVideo::ScreenshotFormat(int formatPref) {
    switch (formatPref) {
        case 0:
            return ifBMP;
        case 1:
            return ifJPEG;
        default:
            return ifPNG;
    }
}

// For PNG the quality setting is brought down to a small level, while other formats take it
// unchanged. 100 gives 10 - 1 = 9; 85 gives 8.5, rounded to 8, so 7; 0 would give -1 and is held
// at 0. The format passed in must be the one really written, or the scale will not fit it.
int CQVPlayerVideo::ScreenshotQuality(TImageFormat format, int quality) {
    if (format != ifPNG)
        return quality;
    return std::max(RoundHalfEven(quality / 10.0) - 1, 0);
}

// Gathers what DetermineScreenshotDir needs to work out a path. The playing position is a snapshot
// taken at this call. The log function captures this, so the settings must not outlive the facade.
TScreenshotSettings CQVPlayerVideo::ScreenshotSettings() {
    const TShotSettings shots = Host.Env.playerSettings().Shots;
    TScreenshotSettings s;
    s.Format = shots.Format;
    s.Folder = shots.Folder;
    s.RelatedFolder = shots.RelatedFolder;
    s.PicturesFolder = TSystemHelper().GetMyPicturesFolder();
    s.PositionMs = GetPlayingPos();
    s.Log = [this](const QString& line) { Log(line); };
    return s;
}

// The stamp's template with its typed "\r\n" made line breaks, filled for the playing entry; the
// renderer fills the position and the duration.
QString CQVPlayerVideo::StampText() {
    QString templ = Host.Env.playerSettings().Shots.TimestampInfo;
    // The typed line breaks are converted before the template is filled, so a backslash sequence
    // inside a filled-in value, such as a file name, is not turned into a break.
    templ.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    return Host.Env.formatInfo(templ, true);
}

// CB forces BMP whatever the preference says and keeps the message off the screen; the file name
// is handed to the renderer either way. Results of 0 and above count as success.
bool CQVPlayerVideo::SaveScreenshot(const QString& FileName, bool CB) {
    if (!GrBuilder)
        return false;
    const TShotSettings shots = Host.Env.playerSettings().Shots;
    const TImageFormat format = CB ? ifBMP : ScreenshotFormat(shots.Format);
    const int quality = ScreenshotQuality(format, shots.Quality);
    // The stamp is kept in a named local because Txt gives the library access to its text, which
    // has to stay alive until the call returns.
    const QString stamp = StampText();
    const WZRResult result = GrBuilder->Video_SaveScreenshot(Txt(FileName), format, B32(shots.Timestamp),
                                                             Txt(stamp), quality, B32(shots.WithSubtitles));
    if (result >= 0 && !CB)
        Info(Lang("OSD.ScreenShot") + ' ' + FileName, 3);
    return result >= 0;
}

qint64 CQVPlayerVideo::TakeScreenshot() {
    // The function pointer is tested as well as the renderer, since a renderer library may lack
    // this entry. Every failure gives -1, and so does a call that succeeds without writing a frame
    // time.
    if (!GrBuilder || !GrBuilder->Video_TakeScreenshot)
        return -1;
    int64_t frameTime = -1;
    const bool withSubs = Host.Env.playerSettings().Shots.WithSubtitles;
    if (GrBuilder->Video_TakeScreenshot(B32(withSubs), &frameTime) < 0)
        return -1;
    return frameTime;
}

void CQVPlayerVideo::SaveScreenshotsPack(const QString& FileName) {
    Log("+CQVPlayerVideo.SaveScreenshotsPack(" + FileName + ")");
    if (!GrBuilder) {
        Log("-CQVPlayerVideo.SaveScreenshotsPack");
        return;
    }
    const QString loaded = Player ? Player->LoadedFileName : QString();
    // One settings object serves both path lookups below, so the two work from the same playing
    // position even if playback moves between them.
    const TScreenshotSettings settings = ScreenshotSettings();
    const QString target = DetermineScreenshotDir(FileName, loaded, true, false, false, true, true, settings);
    Log("FN: " + target);
    const TImageFormat format = ScreenshotFormat(settings.Format);
    const TShotSettings shots = Host.Env.playerSettings().Shots;
    const int quality = ScreenshotQuality(format, shots.Quality);
    // The position is noted before the pack is made and restored at the end whether or not the
    // pack succeeded, because collecting pictures across the media can leave playback somewhere
    // else.
    const qint64 position = GetPlayingPos();
    const QString stamp = StampText();
    const WZRResult result =
        GrBuilder->Video_SaveScreenshotsPack(Txt(target), format, shots.PackCount, B32(shots.Timestamp),
                                             Txt(stamp), quality, B32(shots.WithSubtitles));
    if (result >= 0 && shots.OpenPackFolder) {
        // The second lookup has all its switches off and is used as a folder, where the first gave
        // the target for the pictures. It is opened only if it exists as a directory.
        const QString folder =
            DetermineScreenshotDir(FileName, loaded, false, false, false, false, false, settings);
        Log("CQVPlayerVideo.SaveScreenshotsPack: path - " + folder);
        if (QFileInfo(folder).isDir())
            ShellService::Get().ShowFolder(folder);
    }
    SetPosition(position);
    Log("-CQVPlayerVideo.SaveScreenshotsPack");
}

// Why the renderer wrote no thumbnail sheet, for the user.
QString CQVPlayerVideo::ThumbnailFailure(WZRResult result) const {
    if (result == WZR_E_NOTIMPL)
        return Lang("SaveThumbs.NoPicture");
    if (result == WZR_E_ABORT)
        return Lang("SaveThumbs.NotSeekable");
    return Lang("SaveThumbs.NotWritten");
}

// All routes of SaveThumbs end here: a preparation that failed, a sheet finished by the worker,
// and the single blocking call. A failure is shown with its reason and the file; a success shows
// the path and, if the setting asks for it, opens the folder once the file is really there.
void CQVPlayerVideo::ThumbsMade(const QString& fn, WZRResult result) {
    if (result < 0) {
        Info(ThumbnailFailure(result) + ": " + fn, 2);
        return;
    }
    Info(fn, 2);
    if (Host.Env.playerSettings().Shots.OpenSheetFolder && QFileInfo::exists(fn))
        ShellService::Get().ShowItems({fn});
}

// The worker object is made with the first sheet prepared, so until then there is nothing to ask
// and the answer is 0.
int CQVPlayerVideo::ThumbnailSheetsMaking() const {
    return FSheets ? FSheets->Running() : 0;
}

void CQVPlayerVideo::SaveThumbs(const QString& fn) {
    Log("+CQVPlayerVideo.SaveThumbs(" + fn + ")");
    const bool hasMenu = DvdGetTitlesCount() > 0 || DvdGetChaptersCount(0) > 0;
    const int subtitles = GetSubsStreamsCount();
    const TShotSettings shots = Host.Env.playerSettings().Shots;
    const TImageFormat format = ScreenshotFormat(shots.Format);
    const CVersionInfo version;
    const QString versionText = version.FormatInfo("{MAJ}.{MIN}{RI}");
    QString advanced;
    if (hasMenu)
        advanced = Lang("SaveThumbs.HasMenu");
    // The notes are joined with a comma only when there are two: a menu and 3 subtitle streams
    // give the menu text, then ", 3 " and the subtitle text. With neither, the note stays empty.
    if (subtitles > 0) {
        const QString subs = QString::number(subtitles) + ' ' + Lang("SaveThumbs.HasSubs");
        advanced = advanced.isEmpty() ? subs : advanced + ", " + subs;
    }
    const auto caption = [this](const char* key) { return Lang(QString::fromLatin1(key)) + ':'; };
    // These captions are locals on purpose. The parameter block below holds only what Txt returns,
    // so each string must live until the renderer has read the block.
    const QString fileNameText = caption("Info.FileName"), fileSizeText = caption("Info.FileSize"),
                  durationText = caption("Info.Duration"), videoText = caption("Info.TypeVideo"),
                  audioText = caption("Info.TypeAudio"), advancedText = caption("Config.OSD.Info.Addition");
    TPreviewParams params{};
    params.file_name = Txt(fn);
    params.format = format;
    params.rows = shots.SheetRows;
    params.cols = shots.SheetCols;
    params.width = shots.SheetWidth;
    params.quality = ScreenshotQuality(format, shots.Quality);
    params.version = Txt(versionText);
    params.build = int32_t(version.bld);
    params.advanced = Txt(advanced);
    params.file_name_text = Txt(fileNameText);
    params.file_size_text = Txt(fileSizeText);
    params.duration_text = Txt(durationText);
    params.video_text = Txt(videoText);
    params.audio_text = Txt(audioText);
    params.advanced_text = Txt(advancedText);
    if (GrBuilder && GrBuilder->Video_PrepareThumbnails && GrBuilder->Video_MakeThumbnails) {
        // The pictures are made on a worker; the window shows how many are done and answers meanwhile.
        void* job = nullptr;
        // The parameters and their strings are read during this call; the worker later gets only
        // the job, so nothing local to this method is needed after it returns.
        const WZRResult prepared = GrBuilder->Video_PrepareThumbnails(&params, &job);
        if (prepared < 0) {
            ThumbsMade(fn, prepared);
        } else {
            if (!FSheets)
                FSheets = std::make_unique<TThumbnailSheets>();
            // The worker's function copies the entry point and the job and does not go through
            // this object. The two message callbacks do capture this, and the file name is
            // captured by copy because the caller's string may be gone by the time the result
            // arrives.
            FSheets->Start(
                [make = GrBuilder->Video_MakeThumbnails, job](WZRThumbnailsProgress progress, void* context) {
                    return make(job, progress, context);
                },
                [this](int done, int total) { Info(Lang("SaveThumbs.Making").arg(done).arg(total)); },
                [this, fn](WZRResult result) { ThumbsMade(fn, result); });
        }
    } else if (GrBuilder) {
        // A renderer lacking either of the two entries makes the sheet in one call, which holds up
        // the caller until it is done and shows no progress.
        ThumbsMade(fn, GrBuilder->Video_SaveThumbnails(&params));
    }
    Log("-CQVPlayerVideo.SaveThumbs");
}
