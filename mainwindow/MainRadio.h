// The main window's radio. It owns the recording switch and the timer that starts a split recording a
// second after a stream opened, names the files recordings go to, and keeps the window's sides of the
// radio browser, the radio folder and the directory panel, each made on first need. Nothing else holds
// that state: the window and the core reach it through this class.
#pragma once

#include <QString>
#include <QTimer>
#include <memory>

#include "core/CoreHost.h"

namespace qv {

class TMainAdvDirHost;
class TMainRadioFolderHost;
class TRadioBrowserHost;
class TRadioFolder;

// What the radio needs of the main window that no role of the core offers.
class TRadioWindow {
public:
    virtual ~TRadioWindow() = default;
    // Runs a command now, as the window's own command handler does.
    virtual void Command(int code) = 0;
    // The window's sides of the radio browser, the radio folder and the directory panel.
    virtual std::unique_ptr<TRadioBrowserHost> MakeBrowserHost() = 0;
    virtual std::unique_ptr<TMainRadioFolderHost> MakeFolderHost() = 0;
    virtual std::unique_ptr<TMainAdvDirHost> MakeAdvDirHost() = 0;
};

class TMainRadio : public TRadioRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TListRole& List;
    };
    TMainRadio(TRadioWindow& window, TRoles roles);
    ~TMainRadio() override;

    // TRadioRole
    bool RadioIsShoutcast() const override;
    void RadioRecStart() override;
    void RadioRecStop() override;
    bool RadioRecordDown() const override { return FRecordDown; }
    void SetRadioRecordDown(bool down) override;
    void OpenRadioBrowser() override;
    void RadioOnOff(bool onRadio) override;
    bool AdvDirTakesPath(const QString& path) override;
    void AdvDirStart() override;

    // The file a recording of the stream title st in the stream kind ext goes to.
    QString RecordName(const QString& st, const QString& ext) const;
    // A file opened: with automatic recording on, a stream's recording starts now, or a second later
    // when every stream title gets a file of its own.
    void StreamOpened();
    // The timer of that later start.
    const QTimer& SplitRecordTimer() const { return FSplitRecord; }

    // The radio browser's side, made on first use.
    TRadioBrowserHost& RadioBrowser();
    // The radio folder of the directory panel; null until radio mode was first asked for.
    TRadioFolder* RadioFolder() const;
    // The directory panel, made on first use; AdvDirIfMade does not make it.
    TMainAdvDirHost& AdvDirHost();
    TMainAdvDirHost* AdvDirIfMade() const { return FAdvDir.get(); }

    // The program ends: an open radio browser stores its stations, as its Close button would.
    void CloseBrowser();
    // The window is finalised: the directory panel stores its state.
    void Finalize();

private:
    TMainRadioFolderHost& FolderHost();

    TRadioWindow& Window;
    TRoles Roles;
    bool FRecordDown = false;
    QTimer FSplitRecord;
    // In this order: the directory panel goes first, the browser last.
    std::unique_ptr<TRadioBrowserHost> FBrowser;
    std::unique_ptr<TMainRadioFolderHost> FFolder;
    std::unique_ptr<TMainAdvDirHost> FAdvDir;
};

}  // namespace qv
