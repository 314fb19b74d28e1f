// The main window's side of the settings load: the search box, the minimal time-line strip at the
// window's bottom, the clipboard and the tray wheel.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/SettingsSnapshot.h"

namespace qv {

class TfrMain;

class TMainSnapshotHost : public TSnapshotHost {
public:
    explicit TMainSnapshotHost(TfrMain& form) : F(form) {}

    void CreateRegMin() override;
    void CreateReg() override;
    void SetChapterPosTimer(bool on) override;
    void SetSearchBoxVisible(bool visible) override;
    QSize WindowSize() const override;
    bool FullScreenMode() const override;
    int MinTimeLineHeight() const override;
    void PlaceMinTimeLine(const QRect& rect, int colorLeft, int colorRight) override;
    void HideMinTimeLine() override;
    QString ClipboardText() const override;
    void Log(const QString& line) override;
    bool SetTrayHook() override;
    void RemoveTrayHook() override;

    // The strip: the played part on the left, the rest on the right.
    QWidget* pnTL() const { return FStrip; }
    QWidget* pnTL_Left() const { return FLeft; }
    QWidget* pnTL_Right() const { return FRight; }
    // The interface tick's update while something plays, the strip kept at the window's bottom;
    // nothing before the strip is placed.
    void UpdateMinTimeLine(int width, int leftWidth, bool visible);
    // New colours for the strip's two parts; nothing before the strip is placed.
    void RecolorMinTimeLine(int colorLeft, int colorRight);

private:
    void CreateStrip();

    TfrMain& F;
    QPointer<QWidget> FStrip;
    QPointer<QWidget> FLeft, FRight;
};

}  // namespace qv
