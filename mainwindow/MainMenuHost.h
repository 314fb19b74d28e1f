// The main window as its context menu sees it: the settings, texts and commands, and the window's state
// and panels (the playlist's and playback's roles are their collaborators' own); what lies under the
// cursor of a right click, and the parts a right click tells apart.
#pragma once

#include "mainwindow/MainPopup.h"
#include "mainwindow/QuickSettingsHost.h"
#include "menus/MenuSettingsRole.h"
#include "menus/MenuWindowRole.h"

namespace qv {

class TfrMain;

// The places of the main window a right click tells apart.
struct TPopupAreas {
    QWidget* PlayListPanel = nullptr;  // the grid, the search box and the bottom bar lie inside it
    QWidget* PlayListBottom = nullptr;
    QWidget* Window = nullptr;  // where the search for a control ends
};

// What lies under the cursor: a skin button with its command, a skinned control with its hint, the
// playlist area, or a plain part of the window.
TPopupTarget PopupTargetOf(QWidget* underCursor, const TPopupAreas& areas);

class TMainMenuHost : public TMenuSettingsRole, public TMenuWindowRole, public TPopupWindow {
public:
    explicit TMainMenuHost(TfrMain& form);
    ~TMainMenuHost() override;

    // TMenuSettingsRole
    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    void UpdateSettings() override;
    void LoadExpertHotKeys() override;
    TQuickSettingsHost& QuickSettings() override { return FQuick; }
    QString PrefsDir() override;
    QString ProgramDir() override;
    QString Lang(const QString& key) override;
    QString CommandKey(int code) override;
    bool IsCMDActive(int code) override;
    void PostCommand(int code) override;
    void Cmd(int code) override;
    void Info(const QString& text) override;
    void Log(const QString& line) override;

    // TMenuWindowRole
    bool TrayMode() override;
    bool PlayListVisible() override;
    TPopupTarget Target(QWidget* underCursor) override;
    QStringList MediaHistory() override;
    QStringList ReloadMediaHistory() override;
    void UpdateOnTopState(int mode) override;
    void ApplyMinTimeLine(bool on) override;
    QImage SkinImage(const QString& id) override;
    void ReloadSkin() override;
    void SkinChosen(bool newVideoSkin) override;
    void RefreshCaption() override;
    void LoadCover() override;
    void SetSchedulerModel(int value) override;
    void StartPowerOffTimer() override;
    void LoadFavorite() override;
    void ShowAutoSeek() override;
    TvirtAdvDir* AdvDir() override;
    void ShowAdvDirSettings() override;
    void RefreshAdvDir() override;

    // TPopupWindow
    QWidget& Widget() override;
    TMenuRoles MenuRoles() override;
    QWidget* VideoArea() const override;
    QWidget* PlayListArea() const override;
    QWidget* PlayListBottom() const override;
    QWidget* FolderViewArea() const override;
    bool BookmarksShown() const override;

private:
    TfrMain& F;
    TMainQuickSettings FQuick;
};

}  // namespace qv
