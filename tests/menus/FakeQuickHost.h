// The main window as the quick settings see it, for tests: the real default preferences, a settings
// snapshot, and counts of what the entries asked for.
#pragma once

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/QuickSettings.h"

namespace qv {

// Keeps its own preference store and snapshot. Most requests just raise a counter, so a test can
// check that an entry asked for something once and not twice.
class FakeQuickHost : public TQuickSettingsHost {
public:
    // The snapshot is taken from the store, so the defaults have to be loaded first.
    FakeQuickHost() {
        Store.LoadDefaults();
        qv::UpdateSettings(St, Store, {});
    }
    TCorePrefs& Prefs() override { return Store; }
    TSettingsSnapshot& Snapshot() override { return St; }
    bool MediaHasVideo() const override { return Video; }
    QString LoadedSkin() const override { return Skin; }
    void ReloadSkin() override {
        // The loaded skin follows the store at this moment and not at the time of writing: a
        // stored skin shows in LoadedSkin after a reload.
        Skin = Store.ReadString("FrontEnd.Skin");
        ++SkinLoads;
    }
    void SetVisualMode(int mode) override { VisualMode = mode; }
    bool PlayListVisible() const override { return true; }
    bool FullScreen() const override { return false; }
    // The window width and the margin are fixed, so width calculations come out the same on each
    // machine; the list width can be changed.
    int WindowWidth() const override { return 600; }
    int VideoWidthMargin() const override { return 13; }
    int PlayListWidth() const override { return ListWidth; }
    void SetPlayListWidth(int width) override { ListWidth = width; }
    void LoadAreaSettings() override { ++AreaLoads; }
    void HideZoneFrame() override { ++FrameHides; }
    void UpdateSettings() override { ++Updates; }
    void ReloadMediaInPlace() override { ++Reloads; }
    // Reports EditorChanges, by which a test decides whether the hidden settings came back
    // changed.
    bool OpenHiddenSettings() override { return EditorChanges; }
    void CloseForRestart() override { ++Closes; }

    TXMLCorePrefs Store;
    TSettingsSnapshot St;
    bool Video = false, EditorChanges = false;
    QString Skin = "<QVOmega>";
    int VisualMode = 0, ListWidth = 160, SkinLoads = 0, AreaLoads = 0, FrameHides = 0, Updates = 0,
        Reloads = 0, Closes = 0;
};

}  // namespace qv
