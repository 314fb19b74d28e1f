// The preview of the on-screen information line: its template filled from a fixed sample media entry,
// so that the user sees every tag's effect whatever is playing.
#pragma once

#include <QString>
#include <QTime>

class TPlayEntry;

namespace qv {

// The sample entry the preview fills from, built anew on each call.
TPlayEntry InfoPreviewSample();
// The sample's playback position, in milliseconds.
inline constexpr qint64 kInfoPreviewPosition = 13365;

// The template with its tags filled from the sample, ignoring the tags' letter case. The conditional
// markers are removed and their contents kept; text in braces that is no tag stays as typed. "{TIME}"
// shows now.
QString FormatInfoPreview(const QString& fmt, const QTime& now = QTime::currentTime());

}  // namespace qv
