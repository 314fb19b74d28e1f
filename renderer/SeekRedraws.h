#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

// mpv draws its picture again a tenth of a second into a seek that is still decoding: a whole pass of the
// video, on the cores the seek decodes on (at 1080p it put a paused seek a frame later on the screen),
// for the picture that is already there. Such a redraw is left out. One that may show something new is
// drawn: when anything but a seek was asked of the core (a message, a zoom, a subtitle choice) that the
// picture on the screen may not hold, or while another of the core's clients draws over the picture (the
// statistics page). The engine tells when seeks go and end; the render thread tells each draw it begins
// and asks about each redraw. Any thread.
class SeekRedraws {
public:
    struct Requests {
        // How many requests that may change the picture were asked of the core so far.
        std::function<uint64_t()> asked;
        // The same count when the core has run every one of them, else nothing.
        std::function<std::optional<uint64_t>()> allRun;
    };
    explicit SeekRedraws(Requests requests) : requests_(std::move(requests)) {}

    void seekSent();
    // No seek is on its way: landed, refused, or the file closed.
    void seeksOver();
    void setOtherClientDraws(bool draws);

    // The render thread begins to draw a picture on the screen.
    void drawing();
    // Whether a redraw mpv asks for now would show what is on the screen already.
    bool redrawShowsNothingNew();

private:
    const Requests requests_;
    std::mutex mutex_;
    std::optional<uint64_t> drawnWith_;  // requests the last draw surely holds
    bool seeking_ = false;
    bool otherClientDraws_ = false;
};
