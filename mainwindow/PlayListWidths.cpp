/*
 * Chooses the playlist panel's width from a width kept per skin, one full-screen width and the
 * window's mode, and passes it to the host through Apply. A windowed width is stored with its
 * share of the window, so FollowWindow can rescale it.
 */
#include "mainwindow/PlayListWidths.h"

#include <algorithm>

#include "mainwindow/PlaylistSize.h"

namespace qv {

void TPlayListWidths::Start(int window, int fullScreen) {
    FBySkin.clear();
    // Share 0 means unknown: FollowWindow leaves such a width alone until Restore or Keep works
    // out a share.
    FLast = {window, 0};
    FFullScreen = fullScreen;
}

void TPlayListWidths::Set(int width) {
    width = std::max(width, 0);
    Apply(width);
    if (!FHost.ListFillsWindow())
        Keep(width);
}

void TPlayListWidths::Wear(const QString& skin) {
    FSkin = skin;
    Restore();
}

void TPlayListWidths::Restore() {
    if (FHost.ListFillsWindow())
        return;
    const int width = std::max(Kept(), FLeast);
    Apply(width);
    if (FHost.FullScreen()) {
        FFullScreen = width;
        return;
    }
    // The share the width was given with stays: the window may have changed since.
    TKept kept = KeptForSkin();
    // A width of 300 given in a window of 1200 has share 0.25. Recomputing it after the window
    // grew to 1500 would give 0.2 and lose the list's proportion.
    if (kept.Window != width || kept.Share <= 0)
        kept = {width, FHost.WindowWidth() > 0 ? double(width) / FHost.WindowWidth() : 0};
    FBySkin.insert(FSkin, kept);
    FLast = kept;
}

int TPlayListWidths::Kept() const {
    if (FHost.FullScreen())
        return FFullScreen;
    return FHost.ListFillsWindow() ? FLast.Window : KeptForSkin().Window;
}

void TPlayListWidths::FollowWindow(int reserved) {
    if (FHost.ListFillsWindow() || FHost.FullScreen())
        return;
    TKept kept = KeptForSkin();
    if (kept.Share <= 0)
        return;
    kept.Window = PlaylistWidthForWindow(kept.Share, FHost.WindowWidth(), FLeast, reserved);
    FBySkin.insert(FSkin, kept);
    FLast = kept;
    Apply(kept.Window);
}

TPlayListWidths::TKept TPlayListWidths::KeptForSkin() const {
    return FBySkin.value(FSkin, FLast);
}

void TPlayListWidths::Keep(int width) {
    if (FHost.FullScreen()) {
        FFullScreen = width;
        return;
    }
    const TKept kept{width, FHost.WindowWidth() > 0 ? double(width) / FHost.WindowWidth() : 0};
    FBySkin.insert(FSkin, kept);
    FLast = kept;
}

void TPlayListWidths::Apply(int width) {
    FHost.SetPanelWidth(width);
}

}  // namespace qv
