#pragma once
// The black bars around a film's picture: a filter at the head of the video chain watches the decoded
// frames for them, and a crop after it shows the picture alone.
#include <QString>
#include <QVariantMap>
#include <optional>

#include "renderer/MpvCore.h"
#include "renderer/WZRTypes.h"

namespace BlackBars {

// Starts watching unless it already runs (the crop stays after the watch, which sees whole frames).
void watch(MpvCore& core);
// The picture part of a width x height frame as the watch reports it; none before a frame was looked
// at, or for a report no film gives (a picture less than a quarter of the frame each way).
std::optional<TRect> picture(const QVariantMap& metadata, int width, int height);
std::optional<TRect> picture(MpvCore& core, int width, int height);
// The crop filter for a picture rectangle; empty for an empty rectangle or the whole frame.
QString cropSpec(const TRect& picture, int width, int height);
// Shows only `spec` of the frame (empty: the whole frame), changing the chain only when it differs.
void crop(MpvCore& core, const QString& spec);
// Each media starts whole and unwatched.
void reset(MpvCore& core);

}  // namespace BlackBars
