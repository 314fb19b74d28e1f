#pragma once

#include "Skins.h"

// The icon sets of the file types page: per set a strip of 32 x 32 icons (program, video, sound,
// playlist, disc) and its description.
QList<TSkinMember> IconSetMembers();
