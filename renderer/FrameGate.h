#pragma once

#include <chrono>
#include <functional>
#include <mutex>

// Keeps new video frames off the screen while a jump is not yet where it goes. A key-frame jump that
// lands far from its target is finished by a precise seek; mpv shows the key frame it landed on before
// that is known, so the frames of the jump are taken from mpv but not shown until it is done: the
// picture goes from the frame before the jump straight to the one at its target.
// Any thread may close and open the gate; the render thread asks it per frame.
class FrameGate {
public:
    using Clock = std::chrono::steady_clock;
    // A gate whose jump never began (mpv refused it without a word) lets frames through after this long.
    // Once the jump has begun it stays closed until opened, however long the decoding takes.
    static constexpr std::chrono::milliseconds kLongest{2000};

    explicit FrameGate(std::chrono::milliseconds longest = kLongest) : longest_(longest) {}

    void close();
    // The jump the gate was closed for has begun: it ends by opening the gate (landed, failed, or the
    // file ended or closed).
    void jumpBegan();
    // Opens the gate; the listener, when there is one and the gate was closed, draws the frame it
    // held back.
    void open();
    bool isOpen();
    // The render thread's wake-up for open(); an empty function ends the listening.
    void listen(std::function<void()> opened);

private:
    const std::chrono::milliseconds longest_;
    std::mutex mutex_;
    bool closed_ = false;
    bool begun_ = false;
    Clock::time_point closedAt_;
    std::function<void()> opened_;
};
