#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// mpv draws its picture again a tenth of a second into a seek that is still decoding: a whole pass of the
// video, on the cores the seek decodes on (at 1080p it put a paused seek a frame later on the screen),
// for the picture that is already there. Such a redraw is left out. One that may show something new is
// drawn: when anything but a seek was asked of the core (a message, a zoom, a subtitle choice) that
// the picture on the screen may not hold yet, or while another of the core's clients draws over the
// picture (the statistics page).
//
// The core runs what it is asked in order, so when it answers a seek everything that went to it before
// that seek has run, and a draw begun after that holds it. The engine tells each seek it sends (with the
// count of requests gone to the core before it), each seek the core answered, and when no seek is on its
// way any more; the render thread tells each draw it begins and asks about each redraw. Any thread.
class SeekRedraws {
public:
    // `requestsAsked`: how many requests that may change the picture were asked of the core so far, those
    // on their way included.
    explicit SeekRedraws(std::function<uint64_t()> requestsAsked)
        : requestsAsked_(std::move(requestsAsked)) {}

    // A seek goes to the core, after `requestsGone` requests went to it; seekNotSent() if it did not.
    void seekSent(uint64_t requestsGone);
    void seekNotSent();
    // The core answered the oldest seek not yet answered.
    void seekAnswered();
    // No seek is on its way: landed, refused, or the file closed.
    void seeksOver();
    // The core is gone: the seeks it had not answered never will be.
    void forgetSeeks();
    void setOtherClientDraws(bool draws);

    // The render thread begins to draw a picture on the screen.
    void drawing();
    // Whether a redraw mpv asks for now would show what is on the screen already.
    bool redrawShowsNothingNew();

private:
    const std::function<uint64_t()> requestsAsked_;
    std::mutex mutex_;
    std::deque<uint64_t> unanswered_;  // for each seek on its way to the core, the requests gone before it
    uint64_t run_ = 0;                 // requests the core has surely run
    uint64_t drawnWith_ = 0;           // requests the core had surely run when the last draw began
    bool seeking_ = false;
    bool otherClientDraws_ = false;
};
