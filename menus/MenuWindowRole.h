// What the menus read and change of the window: where the right click was, the panels shown, staying on
// top, the skin and the caption, the recent media, the timers a menu starts and the folder view.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "foundation/NotBuilt.h"

class QWidget;

namespace qv {

class TvirtAdvDir;

// What lies under the cursor of a right click.
struct TPopupTarget {
    enum TKind {
        None,            // nothing (the tray, an empty spot)
        PlayListBottom,  // the playlist's bottom bar
        PlayListArea,    // the playlist grid, the playlist panel or the search box
        Control,         // any other control: a skin button carries its command, others their hint
    };
    TKind Kind = None;
    bool IsHoverButton = false;
    int ButtonCommand = 0;
    QString Hint;
};

class TMenuWindowRole {
public:
    virtual ~TMenuWindowRole() = default;

    // ---- State at the right click ----
    // The main window is hidden or minimised: the menu comes from the tray.
    virtual bool TrayMode() = 0;
    virtual bool PlayListVisible() = 0;
    virtual TPopupTarget Target(QWidget* underCursor) = 0;

    // ---- The recent-media list, and the same reloaded from its file ----
    virtual QStringList MediaHistory() = 0;
    virtual QStringList ReloadMediaHistory() = 0;

    // ---- Panels, skin and caption ----
    virtual void UpdateOnTopState(int mode) = 0;
    virtual void ApplyMinTimeLine(bool on) = 0;
    virtual QImage SkinImage(const QString& id) = 0;
    // Loads the skin "FrontEnd.Skin" names.
    virtual void ReloadSkin() = 0;
    // After a skin was chosen: the grid takes its font again when the video skin changed and the rows
    // are compact; the audio skin gets its playlist width.
    virtual void SkinChosen(bool newVideoSkin) = 0;
    virtual void RefreshCaption() = 0;
    virtual void LoadCover() = 0;

    // ---- Timers and tool windows ----
    virtual void SetSchedulerModel(int value) = 0;
    virtual void StartPowerOffTimer() = 0;
    // The folder-bookmarks window loads the favourites file now chosen.
    virtual void LoadFavorite() { NotBuilt(QStringLiteral("TMenuWindowRole::LoadFavorite")); }
    // The auto-seek intervals dialog of the loaded file.
    virtual void ShowAutoSeek() { NotBuilt(QStringLiteral("TMenuWindowRole::ShowAutoSeek")); }
    // The directory panel's logic (nullptr before the panel exists), its settings dialog, and showing
    // what a menu entry changed in it.
    virtual TvirtAdvDir* AdvDir() = 0;
    virtual void ShowAdvDirSettings() = 0;
    virtual void RefreshAdvDir() = 0;
};

}  // namespace qv
