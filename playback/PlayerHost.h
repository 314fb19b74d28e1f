#pragma once
// What the playback engine needs of the rest of the program, one role per concern. Nothing here may
// include a header of an upper layer.
#include "playback/PlayerEnv.h"
#include "playback/PlayerList.h"
#include "playback/PlayerMemory.h"
#include "playback/PlayerView.h"

class TPlayerHost;

// The roles the player and its parts hold, each implemented by the part of the program that owns it.
struct TPlayerRoles {
    TPlayerEnv& Env;
    TPlayerView& View;
    TPlayerList& List;
    TPlayerMemory& Memory;
    // Every role from one object.
    TPlayerRoles(TPlayerHost& all);
    TPlayerRoles(TPlayerEnv& env, TPlayerView& view, TPlayerList& list, TPlayerMemory& memory)
        : Env(env), View(view), List(list), Memory(memory) {}
};

// Every role in one object: what small hosts and the fakes of tests implement.
class TPlayerHost : public TPlayerEnv, public TPlayerView, public TPlayerList, public TPlayerMemory {};

inline TPlayerRoles::TPlayerRoles(TPlayerHost& all) : Env(all), View(all), List(all), Memory(all) {}
