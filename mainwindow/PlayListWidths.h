// The playlist panel's width, set here and nowhere else. The width the list has in the video look is
// kept for the skin worn, in a window and in full screen, and comes back with that skin and with the
// look; the audio look's list fills the window, and that width is never kept.
#pragma once

#include <QHash>
#include <QString>

namespace qv {

// What the width's owner sees of the window.
class TPlayListWidthHost {
public:
    virtual ~TPlayListWidthHost() = default;
    virtual int WindowWidth() const = 0;
    virtual bool FullScreen() const = 0;
    // The audio look in a window: the list fills the window.
    virtual bool ListFillsWindow() const = 0;
    virtual void SetPanelWidth(int width) = 0;
};

class TPlayListWidths {
public:
    // `least`: the list's least width when it comes back.
    TPlayListWidths(TPlayListWidthHost& host, int least) : FHost(host), FLeast(least) {}

    // The widths stored by the last session, in a window and in full screen.
    void Start(int window, int fullScreen);
    // The list takes this width; in the video look it is kept for the skin worn.
    void Set(int width);
    // A skin was put on: in the video look the list takes back the width it had with it.
    void Wear(const QString& skin);
    // The look or the mode may have changed: in the video look the list takes its kept width.
    void Restore();
    // The width the list has in the video look with the skin worn, in the mode now: the one it comes
    // back with and the one stored.
    int Kept() const;
    // The user resized the window: the list keeps its share of it, leaving the rest at least `reserved`.
    void FollowWindow(int reserved);

private:
    struct TKept {
        int Window = 0;
        double Share = 0;  // of the window's width, when the width was given
    };
    TKept KeptForSkin() const;
    void Keep(int width);
    void Apply(int width);

    TPlayListWidthHost& FHost;
    const int FLeast;
    QString FSkin;
    QHash<QString, TKept> FBySkin;
    TKept FLast;  // the last video look's: for a skin worn the first time
    int FFullScreen = 0;
};

}  // namespace qv
