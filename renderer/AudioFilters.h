#pragma once

#include <QString>

#include "renderer/MpvCore.h"
#include "renderer/WZRTypes.h"

// The module's labelled audio and video filters on the main core, each replaced or removed as a unit.
namespace AudioFilters {

// Replaces the filter with this label ("bal", "norm", ...) by `spec`, or removes it when `spec` is empty.
// A removal is sent only for a filter that was added: a removal waits for the core, which is busy for
// tens of ms after a stop, and the removals of filters never added were most of an open's waits.
bool setFilter(MpvCore& core, const char* chain, const QString& label, const QString& spec);

QString balanceSpec(int balance);  // -10000 (left) .. 10000 (right), 0 none
QString normalizeSpec(const TAudioSetup& setup);
QString boostSpec(int boostPercent);  // per cent above full volume, 0 none
QString equalizerSpec(const TEQParams& eq);
QString pitchSpec(int pitchPerMille);  // 1000 unchanged

}  // namespace AudioFilters
