// The directory panel inside the main window: the window's side of the panel's logic (playlist, player,
// preferences, messages), the panel widget laid over the playlist grid once it is first needed, and the
// panel's commands.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "browse/AdvDir.h"
#include "browse/AdvDirPanel.h"

namespace qv {

class TfrMain;
class TAdvDirPanel;
class TfrmAdvDirSetings;
class TAdvDirKeys;
class TDirPanelKeys;
class TAdvDirStations;

class TMainAdvDirHost : public TAdvDirHost {
public:
    explicit TMainAdvDirHost(TfrMain& form);
    ~TMainAdvDirHost() override;

    TvirtAdvDir& Dir() { return FDir; }
    TAdvDirPanel* Panel() const { return FPanel; }
    bool Built() const { return FPanel != nullptr; }
    // Builds the panel widget once; later calls do nothing.
    void Build();
    // At start in directory mode: the panel is shown at once.
    void StartUp();
    // The commands the panel may take.
    static bool Takes(int code);
    // Runs a command of the panel; false for a command it does not take now.
    bool Command(int code);
    // Paints the panel in the playlist's or its own colours.
    void ApplyLook();
    void ShowSettings();
    // Stores the panel's state at shutdown.
    void Close();
    // The panel shows now what its logic holds.
    void Refresh();
    // Shows the file's folder, selects the file and plays it there.
    void PlayFile(const QString& path);
    // The station dialog on the folder shown.
    TAdvDirStations& Stations();
    // The rename command on a station file of the folder view edits it in the station dialog; false when the
    // folder view is not shown or the selected file is no station file.
    bool EditSelectedStation();
    // The middle button on a skin slider: the panel's bottom strip (search and mask boxes) hides or
    // comes back; nothing outside the folder view.
    void SliderMiddle();
    // Commands 211 and 212: the window's rectangle, the playlist's and the folder pane's widths are
    // stored as the user's size, and applied again.
    void GetUserSize();
    void SetUserSize();
    // The panel's keys in the window's key road; none while the panel is not built.
    TDirPanelKeys* Keys();
    // Every ten minutes from the first switch to the panel, the shown folder is read again.
    const QTimer& RefreshTimer() const { return FRefreshTimer; }
    void PeriodicRefresh();

    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    QString MS(const QString& key) const override;
    void Log(const QString& line) override;
    QString PrefsDir() const override;
    int PlCount() const override;
    int PlPlayPos() const override;
    void PlSetPlayPos(int index) override;
    QString PlPath(int index) const override;
    void PlClear() override;
    int PlAddList(const QStringList& paths) override;
    int PlIndexOf(const QString& path) const override;
    void PlPlayEntry(int index, TOpenStart start = {}) override;
    bool PlWhenListIn(TNetListWait wait) override;
    void ProbeStation(const QString& url, std::function<void(bool answers)> done) override;
    int GridSelIndex() const override;
    void GridSelect(int index) override;
    bool PlSaveQVP(const QString& fileName) override;
    void PlLoadQVP(const QString& fileName) override;
    void FirstAdd() override;
    QString LoadedFileName() const override;
    bool Opening() const override;
    bool PlaylistExternal() const override;
    bool PlayListVisible() const override;
    void TogglePlayList() override;
    void PlayLoaded() override;
    void Stop() override;
    bool Repeat() const override;
    bool RepeatOneFile() const override;
    bool Shuffle() const override;
    void PlayListDone(bool ended) override;
    QString Background() const override;
    void SetBackground(const QString& path) override;
    void ModeChanged(bool advDir) override;
    bool Confirm(const QString& caption, const QString& text) override;
    void Alert(const QString& text) override;
    void Info(const QString& text) override;
    bool MoveToTrash(const QString& path) override;
    void RefreshCaption() override;
    void RepaintFiles() override;
    void FolderChanged(const QString& folder) override;
    int Random(int n) override;

private:
    void Show(bool on);
    void ToggleCompact();
    void CheckMinWidth();
    void Grab(const QPoint& globalPos);
    void DragWindow(const QPoint& globalPos);

    TfrMain& F;
    TvirtAdvDir FDir;
    int FAddMark = 0;  // the playlist's network lists asked for before the last add
    QPointer<TAdvDirPanel> FPanel;
    std::unique_ptr<TfrmAdvDirSetings> FSettings;
    int FPredW = 0;
    std::unique_ptr<TAdvDirKeys> FKeys;
    std::unique_ptr<TAdvDirStations> FStations;
    QTimer FRefreshTimer;
    QPoint FGrab;  // the cursor's offset from the window's corner when a list was pressed
};

}  // namespace qv
