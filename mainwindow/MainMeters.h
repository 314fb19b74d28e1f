// The main window's meters wired to the window, the player and the playlist: it owns the CPU, battery
// and chapter timers.
#pragma once

#include <memory>

#include "mainwindow/MeterTimers.h"

class CQVPlayerVideo;
class TSystemHelper;

namespace qv {

class TfrMain;

class TMainMeters {
public:
    explicit TMainMeters(TfrMain& form);
    ~TMainMeters();

    TMeterTimers& Meters() { return *FMeters; }

    // The window was created: the CPU meter as the preferences say, and the battery timer.
    void Create();
    // The window is finalised: the timers stop and the CPU meter ends.
    void Finalize();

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
    std::unique_ptr<TMeterAdapter> FMeterEnv;
    std::unique_ptr<TMeterTimers> FMeters;
};

}  // namespace qv
