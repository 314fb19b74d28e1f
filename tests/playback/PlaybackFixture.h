/*
 * Gives the playback tests a real TPlayer whose renderer and host are fakes they can steer and
 * read back. SetUp resets the globals, points the host at the temporary folder and then builds the
 * player; TearDown goes the other way. Tests normally create a file, add it as an entry and play
 * it, which Open does in one step.
 */
#pragma once
// A player bound to the fake renderer, with a temporary folder for media files and settings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "FakeHost.h"
#include "FakeRenderer.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "playback/Player.h"

// These globals outlive a fixture, so one test's values would otherwise leak into the next.
inline void ResetPlaybackGlobals() {
    FOpeningInProgress = false;
    GlobalBri = 0;
    GlobalCon = 100;
    GlobalSat = 150;
    MAX_VOLUME = 300;
    max_Boost = 20;
    SwitchedAudioStream = -1;
    PreviousFileName.clear();
    SubtitleToLoad.clear();
    PreviousSubtitle.clear();
    PreviousExternalAudio.clear();
    LoadedExternalAudioStream.clear();
    FJustLoadedExtSubs = false;
    subsApplyStylesOnce_Red = subsApplyStylesOnce_Blue = false;
    RegAvaCached = UseIniCached = false;
    PostponedSeekToLastPos_Value = -1;
    PostponedSeekToLastPos_Enabled = false;
    SubsFontSzChange = 0;
}

class PlaybackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlaybackGlobals();
        host.prefsFolder = dir.path();
        host.programFolder = dir.path();
        player = std::make_unique<TPlayer>(host, fake.Resolver());
        ASSERT_TRUE(player->Init());
    }
    void TearDown() override {
        // The player goes first, so that nothing it changes while being destroyed survives the
        // reset.
        player.reset();
        ResetPlaybackGlobals();
    }

    // Does not make folders: a test naming a subfolder creates it beforehand.
    QString MakeFile(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return path;
    }

    // Adds a media file as the playing entry and opens it.
    QString Open(const QString& name) {
        const QString path = MakeFile(name);
        host.AddEntry(path);
        player->PlayFile(path);
        return path;
    }

    CQVPlayerVideo& video() { return *player->Video; }

    QTemporaryDir dir;
    FakeRenderer fake;
    FakeHost host;
    std::unique_ptr<TPlayer> player;
};
