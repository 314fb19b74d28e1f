#pragma once
// Where a screenshot goes and what it is called: the screenshot folder (or the Pictures folder), an
// optional subfolder named after the media, and a name made from the media's name or title, the
// position and the picture format. Names from media titles and tags never leave the folder.
#include <QString>
#include <functional>

struct TScreenshotSettings {
    int Format = 1;              // "App.ScreenShotFormat": 0 BMP, 1 JPEG, other PNG
    QString Folder;              // "App.ScreenShotDir", decoded; empty for the Pictures folder
    bool RelatedFolder = false;  // "Video.CreateRelatedDirectoryName"
    QString PicturesFolder;      // the user's Pictures folder
    qint64 PositionMs = 0;       // the playback position for the stamp
    std::function<void(const QString&)> Log;
};

// Whether the folder exists, made with its parents when it was missing.
bool EnsureFolder(const QString& folder);

// The extension of a picture format, with its dot.
QString ScreenshotExtension(int format);

// A name made safe for one folder entry: no path separators, no control characters, not "." or "..",
// never empty, at most 128 characters; with windowsRules also none of \ / : * " < > | ? (each "_").
QString ConfineFileName(const QString& name, bool windowsRules);

// The folder with a trailing "/", followed by the file name when addFileName is set. Folders that are
// missing are created; a screenshot folder that cannot be created falls back to the Pictures folder.
QString DetermineScreenshotDir(const QString& FileName, const QString& OriginalFileName,
                               bool AddFileNameToResult, bool DoBMP, bool SpecifyStamp, bool DropExt,
                               bool ValidFN, const TScreenshotSettings& settings);
