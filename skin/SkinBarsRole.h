// What the skin's seek bar and volume slider show and change: the player's position, length, buffer and
// bookmarks, the volume and its boost, and the menus a click on them opens.
#pragma once

#include <QVector>
#include <QtGlobal>
#include "foundation/NotBuilt.h"

class QPoint;

class TSkinBarsRole {
public:
    virtual ~TSkinBarsRole() = default;

    // The seek bar.
    virtual bool PlayerExists() {
        NotBuilt(QStringLiteral("TSkinBarsRole::PlayerExists"));
        return false;
    }
    virtual bool FileLoaded() {
        NotBuilt(QStringLiteral("TSkinBarsRole::FileLoaded"));
        return false;
    }
    virtual bool ControlPanelVisible() {
        NotBuilt(QStringLiteral("TSkinBarsRole::ControlPanelVisible"));
        return true;
    }
    virtual qint64 PositionMs() {
        NotBuilt(QStringLiteral("TSkinBarsRole::PositionMs"));
        return 0;
    }
    virtual qint64 DurationMs() {
        NotBuilt(QStringLiteral("TSkinBarsRole::DurationMs"));
        return 0;
    }
    virtual void SeekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TSkinBarsRole::SeekTo")); }
    virtual int SeekerSkipPaints() {
        NotBuilt(QStringLiteral("TSkinBarsRole::SeekerSkipPaints"));
        return 2;
    }
    virtual QVector<qint64> PlayingBookmarks() {
        NotBuilt(QStringLiteral("TSkinBarsRole::PlayingBookmarks"));
        return {};
    }
    virtual int BufferPercent() {
        NotBuilt(QStringLiteral("TSkinBarsRole::BufferPercent"));
        return 0;
    }
    // The time-line menu of a right click on the seek bar.
    virtual void ShowTimelineMenu(const QPoint& /*globalPos*/) {
        NotBuilt(QStringLiteral("TSkinBarsRole::ShowTimelineMenu"));
    }

    // The volume slider.
    virtual int Volume() {
        NotBuilt(QStringLiteral("TSkinBarsRole::Volume"));
        return 0;
    }
    virtual void SetVolume(int /*percent*/) { NotBuilt(QStringLiteral("TSkinBarsRole::SetVolume")); }
    virtual void ApplyBoost(bool /*on*/) { NotBuilt(QStringLiteral("TSkinBarsRole::ApplyBoost")); }
    // A middle click on the slider.
    virtual void SliderMiddle() { NotBuilt(QStringLiteral("TSkinBarsRole::SliderMiddle")); }
};
