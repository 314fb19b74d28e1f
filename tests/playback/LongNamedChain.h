#pragma once
// A renderer chain whose element names are as long as the renderer's outputs and filters with options
// give them.
#include <QStringList>

inline QStringList LongNamedChain() {
    return {"Source: matroska",
            "Video decoder: h264 (High 4:4:4 Predictive, hardware copy-back)",
            "Audio decoder: aac (Advanced Audio Coding, low complexity)",
            "Subtitle renderer",
            "Video filter: lavfi @vflip",
            "Audio filter: lavfi @eq=f=1000:t=q:w=1:g=-3",
            "Audio filter: scaletempo2=search-interval=40:window-size=12",
            "Video output: gpu (OpenGL render API on the window's own surface)",
            "Audio output: pulse (Built-in Audio Analog Stereo, 48000 Hz)"};
}
