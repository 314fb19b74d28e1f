// The main window's small on-screen meters: the CPU text of the caption, the battery mark on the video
// and the chapter name shown when playback enters a chapter.
#pragma once

#include <QString>
#include <QTimer>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"

#include "renderer/WZRTypes.h"

namespace qv {

class TMeterEnv {
public:
    virtual ~TMeterEnv() = default;
    virtual void Log(const QString& line) { ::Log(line); }

    // CPU meter.
    virtual bool CpuUsageEnabled() const = 0;  // "Core.CpuUsage"
    virtual void StartCpuWatch() = 0;
    virtual QString CpuUsage() = 0;
    virtual bool CaptionFromPlayFile() const {
        NotBuilt(QStringLiteral("TMeterEnv::CaptionFromPlayFile"));
        return false;
    }
    virtual void RefreshCaption() = 0;

    // Battery.
    virtual bool FileLoaded() const = 0;
    virtual bool BatteryEnabled() const = 0;  // "Core.Battery.Enabled"
    virtual bool PlaylistBusy() const = 0;
    virtual qint8 BatteryLevel() = 0;
    virtual void SetBatteryCharge(qint8 level) = 0;

    // Chapters.
    virtual bool EntryExists() const = 0;
    virtual bool EntryIsBluRay() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    virtual int TitlesCount() = 0;
    virtual int SelectedPart(TNavType kind) = 0;
    virtual int ChaptersCount(int title) = 0;
    virtual QString ChapterName(int chapter, int title) = 0;
    virtual qint64 Position() = 0;
    virtual int PlusDelay() const = 0;  // "Nastr.PlusDelay"
    virtual void ShowInfo(const QString& text, int addDur, int addToFontSize) = 0;
};

// The start of a chapter written at the front of its name as [H:MM:SS], in milliseconds; 0 otherwise.
qint64 ChapterStartFromName(const QString& name);

class TMeterTimers {
public:
    explicit TMeterTimers(TMeterEnv& env);

    // Starts or stops the CPU meter as "Core.CpuUsage" says.
    void RefreshCPUUsage();
    // The caption's CPU part: empty while the meter is off.
    QString CPUText() const { return tmrCPU.isActive() ? CPUUsage_Str : QString(); }
    // "OSD.ShowChapterPos": the chapter timer runs while it is set and a file is loaded.
    void SetShowChapterPos(bool on);
    // A file was loaded or released: the battery's and the chapters' timers run only while one is.
    void FollowMedia(bool loaded);
    // At shutdown.
    void Stop();

    // The timers' handlers.
    void TmrCPU_Timer();
    void TmrBattery_OnTimer();
    void tmrPosChapterTimer();

    QString CPUUsage_Str;
    int predIndChapter = -1;

    QTimer tmrCPU;
    QTimer tmrBattery;
    QTimer tmrPosChapter;

private:
    void FollowChapters();

    TMeterEnv& Env;
    bool FShowChapterPos = false;
    bool FMediaLoaded = false;
};

}  // namespace qv
