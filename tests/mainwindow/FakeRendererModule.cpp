// The recording renderer of the playback tests, so the main window can run a player here too.
#include "playback/FakeRenderer.cpp"
