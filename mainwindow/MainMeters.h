// The main window's meters and power timers wired to the window, the player, the playlist and the
// preferences: it owns the CPU, battery and chapter timers and the monitor and scheduler timers.
#pragma once

#include <memory>

#include "mainwindow/MeterTimers.h"
#include "mainwindow/PowerActions.h"

class CQVPlayerVideo;
class TSystemHelper;

namespace qv {

class TfrMain;

class TMainMeters {
public:
    explicit TMainMeters(TfrMain& form);
    ~TMainMeters();

    TMeterTimers& Meters() { return *FMeters; }
    TPowerActions& Power() { return *FPower; }

    // The window was created: the CPU meter as the preferences say, the battery timer, and a schedule
    // kept across runs armed again.
    void Create();
    // The modules are loaded: the system's monitor time-out is read.
    void PostponedPowerInit();
    // The settings snapshot was refilled.
    void ApplySettings();
    // The window is finalised: the timers stop, the CPU meter ends and the screen saver is released.
    void Finalize();
    // The window is destroyed: a monitor this program turned off is switched on again.
    void Destroy();

    // The meters' view of the window.
    class TMeterAdapter : public TMeterEnv {
    public:
        explicit TMeterAdapter(TfrMain& form);
        ~TMeterAdapter() override;
        void Log(const QString& line) override;
        bool CpuUsageEnabled() const override;
        void StartCpuWatch() override;
        QString CpuUsage() override;
        void RefreshCaption() override;
        bool FileLoaded() const override;
        bool BatteryEnabled() const override;
        bool PlaylistBusy() const override;
        qint8 BatteryLevel() override;
        void SetBatteryCharge(qint8 level) override;
        bool EntryExists() const override;
        bool EntryIsBluRay() const override;
        TPlayerState PlayerState() const override;
        int TitlesCount() override;
        int SelectedPart(TNavType kind) override;
        int ChaptersCount(int title) override;
        QString ChapterName(int chapter, int title) override;
        qint64 Position() override;
        int PlusDelay() const override;
        void ShowInfo(const QString& text, int addDur, int addToFontSize) override;
        // The caption shows what the player itself wrote there (a message while an address is reached):
        // the CPU meter leaves it alone.
        bool CaptionFromPlayFile() const override;

    private:
        CQVPlayerVideo* Video() const;
        TfrMain& F;
        // One helper for every poll: making one lists the mounted volumes and logs.
        std::unique_ptr<TSystemHelper> FSysHlp;
    };

private:
    class TPowerAdapter;
    void RestoreScheduler();

    TfrMain& F;
    std::unique_ptr<TMeterAdapter> FMeterEnv;
    std::unique_ptr<TPowerAdapter> FPowerEnv;
    std::unique_ptr<TMeterTimers> FMeters;
    std::unique_ptr<TPowerActions> FPower;
};

}  // namespace qv
