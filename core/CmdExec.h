// The one executor every command code ends in. True when the code has an arm, whatever the arm then
// did; false (and no effect) for any other code.
#pragma once

#include <QtGlobal>

#include "playlist/OpenStart.h"

namespace qv {

bool ExecuteQVCommand(quint32 code);
// Whether a command shows as checked in menus.
bool IsCMDActive(int code);
// The play command: the selected entry when it is not the one at the play position, else playback plays
// (with nothing loaded, the playlist's entry). What it opens starts as `start` says.
void PlayCommand(const TOpenStart& start);

// Speed-play rate steps in tenths of normal speed.
int SpeedRateUp(int rate);
int SpeedRateDown(int rate);
// The next state of the A-B repeat at the given position (0 off, 1 A set, 2 loop active).
void StepABRepeat(qint64 position);
// Whether play/pause (102) pauses in this state.
bool PlayPauseChoosesPause(int state, bool alterSpeedPause, bool frameStepHeld, bool speedPlayHeld);

// State kept by the arms.
extern bool NextByHotkey;
extern bool flPauseSpeed;
extern int SeekVolume;
extern qint64 countSeek;
extern qint32 var_X1, var_X2;
// Set by a volume step; the key-down handler clears it, so in a disc menu a volume key always moves the
// menu selection, while other sources move it once and then change the volume.
extern bool dvdVolume;

}  // namespace qv
