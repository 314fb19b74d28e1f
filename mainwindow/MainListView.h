// The playlist's view in the main window. It owns the playlist panel's grid, the hooks the panel asks the
// window through, and the model manager the grid is attached to; the window builds the panel through it
// and hands it over. It is the core's TListViewRole: the editing commands act on the grid's selection as
// its own keys do. It asks the window for the playlist driver, playback and the rest through
// TListViewWindow.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/CoreHost.h"

class QWidget;
class TfrAdvPList;
class TModelManager;
class TPlayGrid;
class TPlayListPanel;
class TPlayListPanelHooks;
struct PlaylistSkinSettings;

namespace qv {

class TCorePrefs;
class TMainPlayList;
class TPlayListWindows;

// What the playlist's view needs of the main window that no role of the core offers.
class TListViewWindow {
public:
    virtual ~TListViewWindow() = default;
    // The playlist driver and the playback collaborator; both are made after the view, which they hold.
    virtual TMainPlayList& List() const = 0;
    virtual TPlaybackRole& Playback() const = 0;
    // The panel's questions about the window's look, sizes and keys.
    virtual std::unique_ptr<TPlayListPanelHooks> MakePanelHooks() = 0;
    // The model manager of the running core; null without a core.
    virtual TModelManager* RunningModels() const = 0;
    virtual bool FullScreen() const = 0;
    // The file loaded has a picture.
    virtual bool LoadedHasVideo() const = 0;
    // The loaded file takes a dropped sound track or subtitle file.
    virtual void SoundLoadExternal(const QString& path) = 0;
    virtual void SubsLoadExternal(const QString& path) = 0;
    // The on-screen note of the file playing.
    virtual void FileOSDInfo() = 0;
    // The separate playlist windows while they are made; null before.
    virtual TPlayListWindows* PlayListWindowsIfMade() const = 0;
    // The advanced playlist window, the playlist windows made on first need; null while it is not open.
    virtual TfrAdvPList* AdvancedPlayList() = 0;
};

class TMainListView : public TListViewRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
    };
    TMainListView(TListViewWindow& window, TRoles roles, TCorePrefs* (*prefs)());
    ~TMainListView() override;

    // The playlist panel in `parent`, with its grid attached to the running core's models; the view owns
    // both from now on.
    TPlayListPanel* MakePanel(QWidget* parent);
    // The core owns the model manager and may end before the window.
    void DetachFromModels();
    // The skin's playlist element sets the grid's font and row metrics; its colours follow.
    void ApplySkinPlaylistSettings(const PlaylistSkinSettings& s);
    void ApplySkinColors();
    // The separate playlist window marks and selects the playing entry.
    void FollowInSeparateWindow();
    // The grid's file extension column, switched in the store.
    void ToggleExtensionColumn();

    // Null until the panel is made.
    TPlayListPanel* PlayListPanel() const { return FPanel; }
    TPlayGrid* Grid() const { return FGrid; }
    TPlayListPanelHooks* PanelHooks() const { return FPanelHooks.get(); }

    // TListViewRole
    bool SelectedEntrySkipped() const override;
    void PlDeleteSelected() override;
    void PlShuffle() override;
    void PlRepaint() override;
    void PlRowsAppended() override;
    void PlSettingsRead() override;
    void PlMoveUp() override;
    void PlMoveDown() override;
    void PlSortByTitle() override;
    void PlVisualShuffle() override;
    void PlSetSkippedSelected() override;
    void PlSelectAll() override;
    void PlSetCurrentBookmark() override;
    void PlSearchFilesSelected() override;
    QStringList PlSelectedPaths() const override;
    // The command stores the answer; the snapshot takes it here.
    bool ShowSearchBox(bool show) override;
    bool SearchBoxInUse() const override;
    // At start and from the command that stores the switch.
    void SetShowBookmarks(bool on) override;
    bool PlGridExists() const override { return FGrid != nullptr; }
    void PlGridClear() override;
    void RefreshPlaylistButtons() override;

private:
    void WirePanelHooks();

    TListViewWindow& Window;
    TRoles Roles;
    TCorePrefs* (*FPrefs)();
    std::unique_ptr<TPlayListPanelHooks> FPanelHooks;
    TPlayListPanel* FPanel = nullptr;      // a child of the window
    TPlayGrid* FGrid = nullptr;            // the panel's grid
    TModelManager* FGridModels = nullptr;  // what the grid is attached to
};

}  // namespace qv
