#pragma once
// A renderer module made of plain functions that record every call and answer from a small model
// of the open media. One instance is active at a time (the functions are C function pointers).
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "playback/GraphBuilder.h"

struct FakeRenderer {
    FakeRenderer();
    ~FakeRenderer();

    // Resolves every export; names in `missing` resolve to null.
    TSymbolResolver Resolver();
    QSet<QString> missing;
    // Exports looked up through the resolver so far.
    std::atomic<int> lookups{0};

    // Calls in order, as "Name(arg, arg)".
    QStringList calls;
    int Count(const QString& prefix) const;
    QString Last(const QString& prefix) const;

    // The model.
    qint64 duration = 600000;
    qint64 position = 0;
    int state = 0;
    float rate = 1.0f;
    bool videoConnected = true;
    QStringList audioNames{"English", "Russian"};
    int audioIndex = 0;
    int externalAudioIndex = 0;
    QStringList subsNames{"eng", "rus"};
    QList<int> subsTypes{0, 0};
    int subsIndex = 0;
    int subs2Index = -1;
    // The subtitle files an open was given or a load added: the next open lets them go.
    QStringList loadedSubtitleFiles;
    int subsCountOverride = -1;
    QString line1, line2;
    int menuActive = 0;
    int bufferProgress = -1;
    QString streamTitle;
    QString streamArtist;
    // Radio: a SHOUTcast stream, the station's name and the file being recorded.
    bool shoutcast = false;
    QString stationName;
    QString recordingFile;
    int recStartResult = 0;
    int volume = 100;
    QList<int> chaptersOfTitle{1, 1, 5};
    QStringList chapterNames;  // by the title number the renderer is asked with
    int discTitle = 2, discChapter = 3, discH = 0, discM = 12, discS = 34;
    qint64 discId = 0x1234;
    // Chapter names by title (or Blu-ray playlist), used instead of chapterNames when set; the
    // playlists; the playing playlist.
    QList<QStringList> chapterNamesByTitle;
    QStringList playlistNames;
    int bdPlaylist = -1;
    // Video events waiting to be fetched (code, parameter), of the current open.
    QList<QPair<int, int>> videoEvents;
    // Radio events waiting to be fetched (event, text), of the current open.
    QList<QPair<int, QString>> radioEvents;
    int angles = 1, angle = 1;

    // Picture size, sound outputs (name, description) and the result of the picture exports.
    int videoWidth = 0, videoHeight = 0;
    QList<QPair<QString, QString>> devices;
    int screenshotResult = 0;
    // A thumbnail sheet's making: its pictures and the time each takes.
    int thumbnailPictures = 4;
    int thumbnailPictureMs = 5;
    // The captions of the last sheet's header: file name, size, duration, video, audio, note.
    QStringList thumbnailCaptions;

    // Results to answer.
    int openResult = 0;
    // Where the next open starts (the module's extra export): the position it opens at, once.
    qint64 nextStart = -1;
    // The subtitles the next open shows (the module's extra export: a stream or WZR_SUBS_*), once.
    int nextSubtitle = WZR_SUBS_OWN_CHOICE, nextSubtitle2 = WZR_SUBS_OWN_CHOICE;
    int openDelayMs = 0;  // how long an open takes
    // Set: an open waits inside the renderer until this is cleared (a hang's time at most), so that it is
    // still on its way for as long as a test needs, however busy the machine.
    std::atomic<bool> holdOpens{false};
    // The opens inside the module now; an abort ends a held one, as the module's abort ends an open.
    std::atomic<int> opensInside{0};
    std::atomic<bool> openAborted{false};
    // Aborts an open does not hear yet (it is still making its video window), before one ends it.
    std::atomic<int> abortsUnheard{0};
    int setStateResult = 0;
    int soundSetParamsResult = 0;
    int subsLoadResult = 0;
    int menuResult = 0;  // of the disc menu calls
    // How far a forward jump really gets (-1: exactly to the target).
    qint64 jumpLandsAt = -1;

    // Last records and texts received.
    int audioShift = 0;
    int boost = 0;
    QString audioDevice;
    int subsDelay = 0;
    quint32 subsTextColor = 0, subsBorderColor = 0;
    bool subsPreferXy = false, subsOverride = false;
    QString subsFont;
    TSubsSetup subsSetup{};                    // the last style received (its font name pointer is not kept)
    bool subsStyled = false;                   // the subtitle streams are styled (ASS/SSA)
    int subsOverrideReported = 0;              // what the renderer says of a forced style
    QStringList filterChain;                   // the elements reported for the open media
    int filterPropertyResult = WZR_E_NOTIMPL;  // of a request for an element's own settings
    float aspect = 0, xZoom = 1, yZoom = 1;
    int prefAspect = 0, xPan = 0, yPan = 0;
    QString openName, openSubs, openDirs;
    // Set: the module says when its video output is ready (always at once), so that the player opens
    // a local file on a worker as with the real module; unset, the module cannot say and opens block.
    bool opensAside = false;
    // Set with opensAside: the video output is still loading (its OpenGL driver) until cleared.
    std::atomic<bool> videoLoading{false};
    // Set: the module makes a plain widget as the video surface of the panel it is given.
    bool surface = false;
    // Called inside each open, as the renderer opens the file.
    std::function<void()> onOpen;
    QString settingsPath;
    // The values of the settings file as the last setup found them, by "section/name".
    QHash<QString, QString> setupValues;
};

// The active fake, for the functions.
extern FakeRenderer* g_fake;
