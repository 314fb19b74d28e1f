// What the skin's controls ask of the program around them, one role per concern, and the context that
// holds the roles of the running window.
#pragma once

#include <QColor>
#include <QObject>
#include <optional>

#include "skin/SkinBarsRole.h"
#include "skin/SkinCaptionRole.h"
#include "skin/SkinEnvRole.h"
#include "skin/SkinIntervalsRole.h"
#include "skin/SkinOSDRole.h"
#include "skin/SkinPointerRole.h"
#include "skin/SkinPreviewRole.h"

// One reference per role, each implemented by the part of the main window that owns that concern.
struct TSkinRoles {
    TSkinEnvRole& Env;
    TSkinCaptionRole& Caption;
    TSkinPointerRole& Pointer;
    TSkinBarsRole& Bars;
    TSkinIntervalsRole& Intervals;
    TSkinPreviewRole& Preview;
    TSkinOSDRole& OSD;
};

// Every role in one object: what tests and small hosts implement, the parts they exercise. Every call has
// a harmless default so a partial host still builds a skin.
class SkinHost : public TSkinEnvRole,
                 public TSkinCaptionRole,
                 public TSkinPointerRole,
                 public TSkinBarsRole,
                 public TSkinIntervalsRole,
                 public TSkinPreviewRole,
                 public TSkinOSDRole {
public:
    // This object for every role.
    TSkinRoles Roles();
};

// The roles the skin's controls ask, and the 100 ms tick of the controls.
class SkinContext : public QObject {
    Q_OBJECT
public:
    static SkinContext& Instance();
    // The running window's roles; nullopt takes them off.
    static void SetRoles(std::optional<TSkinRoles> roles);
    // One object for every role (tests, tools); null takes the roles off.
    static void SetHost(SkinHost* host);
    // Whether the roles set are those of the given on-screen display's owner.
    static bool Holds(const TSkinOSDRole& osd);

    // Each role of the roles set; without them, defaults that report themselves as not built.
    static TSkinEnvRole& Env();
    static TSkinCaptionRole& Caption();
    static TSkinPointerRole& Pointer();
    static TSkinBarsRole& Bars();
    static TSkinIntervalsRole& Intervals();
    static TSkinPreviewRole& Preview();
    static TSkinOSDRole& OSD();

signals:
    // The core's timer notifier: fired every 100 ms by the application.
    void Tick();

private:
    static const TSkinRoles& Current();
    std::optional<TSkinRoles> Set;
};

// A Windows colour value (red in the low byte) as a colour.
QColor fromColorRef(quint32 ref);
// A colour as a Windows colour value.
quint32 toColorRef(const QColor& color);
