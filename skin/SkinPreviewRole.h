// The windows over the seek bar: the time hint and the seek preview (whether the media has video, the
// preview near the cursor or above the control panel, a new frame without moving it, and a reload in place).
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include "foundation/NotBuilt.h"

class QPoint;

class TSkinPreviewRole {
public:
    virtual ~TSkinPreviewRole() = default;

    virtual void ShowTimeHint(const QPoint& /*globalPos*/, const QString& /*text*/) {
        NotBuilt(QStringLiteral("TSkinPreviewRole::ShowTimeHint"));
    }
    virtual void HideTimeHint() { NotBuilt(QStringLiteral("TSkinPreviewRole::HideTimeHint")); }
    virtual bool HasVideo() {
        NotBuilt(QStringLiteral("TSkinPreviewRole::HasVideo"));
        return false;
    }
    virtual bool ApplicationActive() {
        NotBuilt(QStringLiteral("TSkinPreviewRole::ApplicationActive"));
        return true;
    }
    virtual void ShowPreview(qint64 /*posMs*/, const QPoint& /*globalCursor*/, bool /*nearCursor*/) {
        NotBuilt(QStringLiteral("TSkinPreviewRole::ShowPreview"));
    }
    virtual void UpdatePreview(qint64 /*posMs*/) {
        NotBuilt(QStringLiteral("TSkinPreviewRole::UpdatePreview"));
    }
    // The playing file opens again where it is; `reopened` runs once it is back (not when its open fails).
    virtual void ReloadMediaInPlace(std::function<void()> /*reopened*/) {
        NotBuilt(QStringLiteral("TSkinPreviewRole::ReloadMediaInPlace"));
    }
};
