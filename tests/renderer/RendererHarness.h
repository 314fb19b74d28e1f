// Loads the real renderer module and generates small media files for its tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "kit/WaitUntil.h"
#include "renderer/WZRTypes.h"

struct RendererApi {
#define QV_FIELD(field, name) T##field field = nullptr;
    WZR_EXPORTS(QV_FIELD)
    WZR_EXTRA_EXPORTS(QV_FIELD)
#undef QV_FIELD
    void* module = nullptr;
};

// The module, loaded once per process with RTLD_NOW; null fields mean a missing export.
RendererApi& renderer();

// Media written once per process into a temporary folder.
struct TestMedia {
    QString folder;
    QString mkv;              // 3 s, 160x120 video, two audio and two subtitle streams, two chapters
    QString wav;              // 1 s of sine
    QString keyFrames;        // 4 s, 160x120 video alone, a key frame every second
    QString sparseKeyFrames;  // 40 s, 160x120 video alone, a key frame every ten seconds
    QString evenKeyFrames;    // 30 s, 160x120 video alone, a key frame every two seconds
    QString widePixels;       // 1 s, 320x240 stored with pixels 4:3 wide (shown 16:9), video alone
    QString fullHd;           // 1 s, 1920x1080 video alone
    QString sparseFullHd;     // 24 s, 1920x1080 video alone (one colour), a key frame every ten seconds
    QString srt;              // external subtitles for the mkv, in a folder of their own
    QString subtitleFolder;   // a folder holding "movie.srt"
    QString mp3;              // 6 s of sine, for the radio server
    QString truncated;        // the first 200 bytes of the mkv, cut inside its headers
    QString headersOnly;      // the first 3000 bytes: headers but no frames
    QString corrupt;          // random bytes named .mkv
};
const TestMedia& testMedia();

// Runs ffmpeg quietly with these arguments (its output overwritten); whether it made its output.
bool RunFfmpeg(const QStringList& args);

// Writes the settings file (null outputs plus `extraLines`) and hands it to the module.
void configureRenderer(const QString& extraLines = QString());

// UTF-16 helpers.
std::u16string u16(const QString& text);
QString fromBuffer(const char16_t* buffer);

// Opens a file and starts playing it; the status of the open.
WZRResult openAndPlay(const QString& path, const QString& subtitle = QString());

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    RendererApi& api = renderer();
};
