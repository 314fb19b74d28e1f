#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <memory>
#include "foundation/NotBuilt.h"

#include "skin/OptiBuilder.h"

class TBrandBorder;
class TQVCaption;
class COSDManager;

// The playlist settings a skin hands to the playlist grid.
struct PlaylistSkinSettings {
    bool DurBold = true;
    QString Font;
    int FontSize = 0;  // 0: the skin gives none, the playlist's own size holds
    int LineSpacing = 5;
    QString LineHeightCalc = QStringLiteral("auto");
    int TextOutAdd = 0;
    int BmkMarkerPos = 4;
};

// The parts of the main window a skin dresses. The main window implements it.
class SkinWindow {
public:
    virtual ~SkinWindow() = default;
    virtual QWidget* CaptionPanel() = 0;
    virtual QWidget* ControlPanel() = 0;
    virtual QWidget* PlayListBottom() = 0;
    virtual TBrandBorder* Border() {
        NotBuilt(QStringLiteral("SkinWindow::Border"));
        return nullptr;
    }
    virtual TQVCaption* CaptionBar() {
        NotBuilt(QStringLiteral("SkinWindow::CaptionBar"));
        return nullptr;
    }
    // Hides (true) or shows again the legacy controls a skin replaces.
    virtual void HideLegacy(bool) { NotBuilt(QStringLiteral("SkinWindow::HideLegacy")); }
    virtual void SetMinSize(int, int) { NotBuilt(QStringLiteral("SkinWindow::SetMinSize")); }
    // Default panel heights (99 control, 21 caption, 48 playlist bottom) unless a quick reload.
    virtual void ResetPanelSizes() { NotBuilt(QStringLiteral("SkinWindow::ResetPanelSizes")); }
    // The three panels take the heights of the skin's panels and fill their parents.
    virtual void ApplyPanelHeights(int caption, int control, int playListBottom);
    virtual void ApplyPlaylistSettings(const PlaylistSkinSettings&) {
        NotBuilt(QStringLiteral("SkinWindow::ApplyPlaylistSettings"));
    }
    virtual void SetSkinLogo(const QImage&) { NotBuilt(QStringLiteral("SkinWindow::SetSkinLogo")); }
    virtual void SetMenuImages(const QImage&, const QImage&) {
        NotBuilt(QStringLiteral("SkinWindow::SetMenuImages"));
    }
    virtual void SetHintImages(const QImage&, const QImage&) {
        NotBuilt(QStringLiteral("SkinWindow::SetHintImages"));
    }
    // Colours of the skin state changed: playlist, splitter, search box, hint window.
    virtual void ApplyColors() { NotBuilt(QStringLiteral("SkinWindow::ApplyColors")); }
    virtual bool FullScreen() {
        NotBuilt(QStringLiteral("SkinWindow::FullScreen"));
        return false;
    }
    virtual bool ShowSkinLogo() {
        NotBuilt(QStringLiteral("SkinWindow::ShowSkinLogo"));
        return true;
    }
    virtual bool MinAudioList() {
        NotBuilt(QStringLiteral("SkinWindow::MinAudioList"));
        return false;
    }
    // Everything is in place: repaint the window.
    virtual void SkinApplied() { NotBuilt(QStringLiteral("SkinWindow::SkinApplied")); }
};

// Puts a skin on the main window and takes it off again.
//
// What the main window does to wear skins: implement SkinWindow and the skin's roles (setting
// TSkinEnvRole::Models to its model manager) and hand the roles to SkinContext::SetRoles;
// emit SkinContext::Tick every 100 ms; create the hover buttons (SetButtons) and give
// THoverButton a command poster; create the COSDManager and hand it to the setter's OSD;
// then LoadSkin with the chosen skin, and SetBorder on window-state changes.
class TSkinSetter {
public:
    static inline const QString BuiltinName = QStringLiteral("<QVOmega>");
    static inline const QString BuiltinPath = QStringLiteral(":/builtin/skin");

    explicit TSkinSetter(SkinWindow* window);
    ~TSkinSetter();

    void LoadSkin(const QString& id);
    bool LoadQVS(const QString& fileName);
    void RemoveQVS();
    void SetBorder(bool on);

    TOptiBuilder* OptiBld() const { return Builder.get(); }
    QImage GetImage(const QString& ref) const;
    COSDManager* OSD = nullptr;

    TOptiWrapper* BrdOW = nullptr;
    TOptiWrapper* CapOW = nullptr;
    TOptiWrapper* CPOW = nullptr;
    TOptiWrapper* PlOW = nullptr;
    // The package the user asked for; SkinName says what is shown.
    QString RequestedSkin;

private:
    bool LoadPackage(const QString& fileName);
    bool BuildDefinitions();
    void ApplyInfo();
    void ScanControlPanel();
    void ApplyPlaylist();
    void ApplyImages();
    void ApplyColorColumns();
    void ApplyWindowBorder();
    void ForgetWrappers();

    SkinWindow* Window;
    std::unique_ptr<TOptiBuilder> Builder;
};

class TTimeTrackBar;
class TVolumeTrackBar;

// The parts of the main window that skins dress, made once before the first skin.
struct SkinControls {
    TQVCaption* QVCaption = nullptr;
    TTimeTrackBar* tbPos = nullptr;
    TVolumeTrackBar* tbVolume = nullptr;
};
// Sizes the panels (control 99, legacy rows 29, playlist bottom 48), puts the caption bar (20 high)
// at the top of the form, the position bar over the control panel (disabled) and the volume bar
// at 28,6 (65 by 17) of the advanced row with the given volume.
SkinControls AddControls(QWidget* form, QWidget* pnControl, QWidget* pnStandard, QWidget* pnAdvanced,
                         QWidget* pnPlayListBottom, int volume, int maxVolume);

// The information file of a package (key=value lines); empty fields when absent.
struct SkinInfoFile {
    QString SkinTitle, SkinAuthor, SkinVer, SkinWWW, SkinCmt;
    bool SkinAudio = false;
    // The "SkinAudio" value as written: "0" or empty a normal skin, "1" an audio skin, else neither.
    QString SkinAudioValue;
};
SkinInfoFile ReadSkinInfo(const QString& packagePath);
