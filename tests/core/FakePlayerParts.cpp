// The recording renderer and the player's host of the playback tests, for commands that reach a player.
#include "playback/FakeHost.cpp"
#include "playback/FakeRenderer.cpp"
