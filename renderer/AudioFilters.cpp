/*
 * Builds mpv audio filter strings from settings and swaps labelled filters in a core's chain. The
 * spec functions return an empty string when a setting needs no filter, and setFilter takes that
 * as remove only. A mutex-guarded record, tied to one core's serial, tells setFilter which labels
 * it has to remove first.
 */
#include "renderer/AudioFilters.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace AudioFilters {

namespace {

// The labelled filters added to a core's chains ("af@bal"), and which core that was.
struct Added {
    std::mutex mutex;
    uint64_t core = 0;
    QSet<QString> filters;
};

Added& added() {
    static Added state;
    return state;
}

// Whether the filter was added to this core, and it is taken off the list.
bool takeAdded(const MpvCore& core, const QString& key) {
    Added& state = added();
    std::lock_guard lock(state.mutex);
    // A new serial means the recorded filters belong to another core, so they are forgotten and no
    // remove is sent for them.
    if (state.core != core.serial()) {
        state.core = core.serial();
        state.filters.clear();
    }
    return state.filters.remove(key);
}

void noteAdded(const MpvCore& core, const QString& key) {
    Added& state = added();
    std::lock_guard lock(state.mutex);
    // The lock was released since takeAdded, so another core may own the record by now; its list
    // must not get this key.
    if (state.core == core.serial())
        state.filters.insert(key);
}

}  // namespace

bool setFilter(MpvCore& core, const char* chain, const QString& label, const QString& spec) {
    const QString tag = QLatin1Char('@') + label;
    const QString key = QLatin1String(chain) + tag;
    if (takeAdded(core, key))
        core.command({QLatin1String(chain), QStringLiteral("remove"), tag});
    if (spec.isEmpty())
        return true;
    // On failure the old filter is already gone and its key unrecorded, so the next call only
    // adds.
    if (core.command({QLatin1String(chain), QStringLiteral("add"), tag + QLatin1Char(':') + spec}) < 0)
        return false;
    noteAdded(core, key);
    return true;
}

QString balanceSpec(int balance) {
    balance = std::clamp(balance, -10000, 10000);
    if (balance == 0)
        return {};
    return QStringLiteral("lavfi=[stereotools=balance_out=%1]").arg(balance / 10000.0, 0, 'f', 3);
}

QString normalizeSpec(const TAudioSetup& setup) {
    switch (setup.normalize_method) {
        case nmMPC:
            return QStringLiteral("lavfi=[dynaudnorm]");
        case nmDynAmp:
            return QStringLiteral("lavfi=[loudnorm]");
        case nmCompressor:
            return QStringLiteral("lavfi=[acompressor]");
        case nmLeveler:
            return QStringLiteral("lavfi=[speechnorm]");
        default:
            return {};
    }
}

QString boostSpec(int boostPercent) {
    if (boostPercent <= 0)
        return {};
    // The percentage is added to full amplitude: 100 doubles it, giving 6.02 dB, and the cap of
    // 900 gives 20 dB.
    const double db = 20.0 * std::log10((100.0 + std::min(boostPercent, 900)) / 100.0);
    return QStringLiteral("lavfi=[volume=%1dB]").arg(db, 0, 'f', 2);
}

QString equalizerSpec(const TEQParams& eq) {
    static const int frequencies[10] = {60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000};
    if (!eq.enabled)
        return {};
    QStringList bands;
    for (int i = 0; i < 10; ++i) {
        // The sign is flipped: band -100 gives +12 dB, band 50 gives -6 dB.
        const double gain = -std::clamp(eq.band[i], -100, 100) / 100.0 * 12.0;
        bands << QStringLiteral("equalizer=f=%1:t=o:w=1:g=%2").arg(frequencies[i]).arg(gain, 0, 'f', 2);
    }
    return QStringLiteral("lavfi=[") + bands.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString pitchSpec(int pitchPerMille) {
    pitchPerMille = std::clamp(pitchPerMille, 100, 10000);
    // 1000 is unchanged pitch; 1500 would give a scale of 1.500.
    if (pitchPerMille == 1000)
        return {};
    return QStringLiteral("rubberband=pitch-scale=%1").arg(pitchPerMille / 1000.0, 0, 'f', 3);
}

}  // namespace AudioFilters
