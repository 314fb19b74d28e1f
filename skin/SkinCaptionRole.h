// What the skin's texts show: their templates filled from what plays, and the caption's active state.
#pragma once

#include <QString>
#include <optional>
#include "foundation/NotBuilt.h"

class TSkinCaptionRole {
public:
    virtual ~TSkinCaptionRole() = default;

    // A text template ("%title%", times, the caption) filled from what plays and the settings.
    virtual QString SysText(const QString& tmpl) {
        NotBuilt(QStringLiteral("TSkinCaptionRole::SysText"));
        return tmpl;
    }
    // Caption state for skinned texts: nothing without a window border, else whether it is active.
    virtual std::optional<bool> BorderActive() {
        NotBuilt(QStringLiteral("TSkinCaptionRole::BorderActive"));
        return std::nullopt;
    }
    // A caption text painted in the active or inactive colour.
    virtual void NoteActivePaint() { NotBuilt(QStringLiteral("TSkinCaptionRole::NoteActivePaint")); }
    virtual void NoteInactivePaint() { NotBuilt(QStringLiteral("TSkinCaptionRole::NoteInactivePaint")); }
    // Minimal audio list with the audio skin loaded.
    virtual bool MinAudioListWithAudioSkin() {
        NotBuilt(QStringLiteral("TSkinCaptionRole::MinAudioListWithAudioSkin"));
        return false;
    }
};
