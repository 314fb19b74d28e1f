// The main window as the settings entries of the quick menus change it.
#pragma once

#include "menus/QuickSettings.h"

namespace qv {

class TfrMain;

// Turns the quick menus' requests into work on the main form. It keeps only a reference, so
// settings changed through it are the form's own and not a copy, and TfrMain can stay a forward
// declaration here.
class TMainQuickSettings : public TQuickSettingsHost {
public:
    // The form must outlive this object, since the reference cannot be rebound or cleared.
    explicit TMainQuickSettings(TfrMain& form) : F(form) {}

    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    bool MediaHasVideo() const override;
    QString LoadedSkin() const override;
    void ReloadSkin() override;
    void SetVisualMode(int mode) override;
    bool PlayListVisible() const override;
    bool FullScreen() const override;
    int WindowWidth() const override;
    int VideoWidthMargin() const override;
    int PlayListWidth() const override;
    void SetPlayListWidth(int width) override;
    void LoadAreaSettings() override;
    void HideZoneFrame() override;
    void UpdateSettings() override;
    void ReloadMediaInPlace() override;
    bool OpenHiddenSettings() override;
    void CloseForRestart() override;

private:
    TfrMain& F;
};

}  // namespace qv
