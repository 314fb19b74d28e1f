/*
 * Hands the skin's controls the roles of the running window, kept as one set in the SkinContext
 * singleton. The accessors read Current on each call, so they follow a change of roles at once.
 */
#include "skin/SkinHost.h"

#include "foundation/DialogRows.h"

TSkinRoles SkinHost::Roles() {
    return TSkinRoles{*this, *this, *this, *this, *this, *this, *this};
}

SkinContext& SkinContext::Instance() {
    static SkinContext ctx;
    return ctx;
}

void SkinContext::SetRoles(std::optional<TSkinRoles> roles) {
    std::optional<TSkinRoles>& set = Instance().Set;
    // Reference members make TSkinRoles unassignable, so the old set is destroyed and a new one
    // built in place. The referred objects are not owned and must outlive their registration.
    set.reset();
    if (roles)
        set.emplace(*roles);
}

void SkinContext::SetHost(SkinHost* host) {
    SetRoles(host ? std::optional<TSkinRoles>(host->Roles()) : std::nullopt);
}

bool SkinContext::Holds(const TSkinOSDRole& osd) {
    const std::optional<TSkinRoles>& set = Instance().Set;
    return set && &set->OSD == &osd;
}

const TSkinRoles& SkinContext::Current() {
    static SkinHost fallback;
    static const TSkinRoles fallbackRoles = fallback.Roles();
    const std::optional<TSkinRoles>& set = Instance().Set;
    return set ? *set : fallbackRoles;
}

TSkinEnvRole& SkinContext::Env() {
    return Current().Env;
}
TSkinCaptionRole& SkinContext::Caption() {
    return Current().Caption;
}
TSkinPointerRole& SkinContext::Pointer() {
    return Current().Pointer;
}
TSkinBarsRole& SkinContext::Bars() {
    return Current().Bars;
}
TSkinIntervalsRole& SkinContext::Intervals() {
    return Current().Intervals;
}
TSkinPreviewRole& SkinContext::Preview() {
    return Current().Preview;
}
TSkinOSDRole& SkinContext::OSD() {
    return Current().OSD;
}

QColor fromColorRef(quint32 ref) {
    return qv::ColorFromRef(ref);
}

quint32 toColorRef(const QColor& color) {
    // Alpha is dropped: red 1, green 2, blue 3 gives 0x030201.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}
