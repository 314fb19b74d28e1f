// Loading an external subtitle or audio file into the playing media through the open dialog.
#pragma once

#include <QString>

namespace qv {

// Asks for a subtitle file and makes it the current subtitle stream; false when cancelled or refused.
bool AddSubtitles();
// Asks for an audio file and loads it as an extra audio stream (not one already among the media's
// streams unless "Nastr.EnadleDuplicateSound"); false when cancelled or refused.
bool AddSound();

// The open dialog's filters of the two loaders.
QString SubtitleFilter();
QString SoundFilter();

}  // namespace qv
