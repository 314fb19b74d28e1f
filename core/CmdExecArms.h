// The executor's arms by category, in units of their own.
#pragma once

namespace qv {

// Hands a code whose arm belongs to a window another subsystem builds to the host; logs when nothing
// runs it yet.
void Delegate(int code);

bool VideoArm(int code);
bool SubtitleArm(int code);
bool SoundArm(int code);
bool NavigationArm(int code);
// Code 1800: the renderer lays the picture out again and the on-screen display follows.
void UpdateVideoArm();
// 156/157: playback jumps to the next or the previous subtitle line and says where it is.
void SubtitleLineArm(bool next);

}  // namespace qv
