// The recording renderer of the playback tests, so the window of the pictures can play a file.
#include "playback/FakeRenderer.cpp"
