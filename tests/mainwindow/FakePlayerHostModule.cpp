// The player's fake host of the playback tests, so a player can be made here without a window.
#include "playback/FakeHost.cpp"
