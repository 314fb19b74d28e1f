/*
 * Answers what the quick settings ask and carries out their changes by forwarding to the main
 * form, its layout and playback, the core, or the shared skin and visual mode. It works on the
 * live objects, so a change made through it takes effect there directly.
 */
#include "mainwindow/QuickSettingsHost.h"
#include "mainwindow/MainLayout.h"

#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/ConfigHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/VideoMouse.h"
#include "settings/uHiddenSet.h"
#include "skin/SkinState.h"

namespace qv {

// Usable only once Core and its preferences exist, because the result is a reference.
TCorePrefs& TMainQuickSettings::Prefs() {
    return *Core->Prefs();
}

// The form's own snapshot, not a copy: what the caller writes here the form sees.
TSettingsSnapshot& TMainQuickSettings::Snapshot() {
    return F.st;
}

bool TMainQuickSettings::MediaHasVideo() const {
    return F.Playback().HasVideo();
}

QString TMainQuickSettings::LoadedSkin() const {
    return SkinState::Get().SkinName;
}

void TMainQuickSettings::ReloadSkin() {
    Core->ReloadSkin();
}

void TMainQuickSettings::SetVisualMode(int mode) {
    // The cast keeps the low eight bits, so only 0 to 255 pass unchanged.
    curVisualMode = quint8(mode);
}

bool TMainQuickSettings::PlayListVisible() const {
    return F.PlayListVisible();
}

bool TMainQuickSettings::FullScreen() const {
    return F.Layout().FullScreen();
}

int TMainQuickSettings::WindowWidth() const {
    return F.width();
}

int TMainQuickSettings::VideoWidthMargin() const {
    return F.Layout().VideoWidthMargin();
}

int TMainQuickSettings::PlayListWidth() const {
    return F.PlayListWidth();
}

void TMainQuickSettings::SetPlayListWidth(int width) {
    F.Layout().PlayListWidths().Set(width);
}

void TMainQuickSettings::HideZoneFrame() {
    // The form may have no mouse handler, in which case there is nothing to hide.
    if (TVideoMouse* mouse = F.VideoMouse())
        mouse->HideZoneFrame();
}

void TMainQuickSettings::LoadAreaSettings() {
    // The area settings are part of the snapshot.
    F.UpdateSettings();
}

void TMainQuickSettings::UpdateSettings() {
    F.UpdateSettings();
}

void TMainQuickSettings::ReloadMediaInPlace() {
    F.Playback().ReloadInPlace({});
}

bool TMainQuickSettings::OpenHiddenSettings() {
    TMainConfigHost host(F);
    // The qualifier is needed: the plain name would find this method itself. The host lives on the
    // stack, so it lasts only for this call.
    return qv::OpenHiddenSettings(host, &F);
}

void TMainQuickSettings::CloseForRestart() {
    F.close();
}

}  // namespace qv
