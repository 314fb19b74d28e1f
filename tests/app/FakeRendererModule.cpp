// The recording renderer module, so the whole program can run over it here.
#include "playback/FakeRenderer.cpp"
