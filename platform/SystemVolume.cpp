/*
 * Reads and sets the level of the default sink over a connection that lives for one call. Both
 * public methods build a PulseSession, which connects inside its constructor, then fetch the
 * sink's present volume before they answer or write. Replies arrive in callbacks that fill the
 * caller's locals through a void pointer while Finish turns the loop. One deadline, fixed at
 * construction, covers connecting and the operations that follow.
 */
#include "platform/SystemVolume.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/volume.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using PulseClock = std::chrono::steady_clock;

const char* const kDefaultSink = "@DEFAULT_SINK@";

// One short connection to the sound server, driven by hand so that no step waits past the deadline.
class PulseSession {
public:
    explicit PulseSession(int timeoutMs)
        : Deadline(PulseClock::now() + std::chrono::milliseconds(timeoutMs)) {
        // Any early return leaves Ready false and the pointers null or holding what was made so
        // far, which the destructor copes with. Callers must test IsReady before they use Ctx.
        Loop = pa_mainloop_new();
        if (!Loop)
            return;
        Context = pa_context_new(pa_mainloop_get_api(Loop), "Qorvane");
        if (!Context || pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(Context);
            if (state == PA_CONTEXT_READY) {
                Ready = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state) || !Iterate())
                return;
        }
    }

    ~PulseSession() {
        if (Context) {
            pa_context_disconnect(Context);
            pa_context_unref(Context);
        }
        if (Loop)
            pa_mainloop_free(Loop);
    }

    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    bool IsReady() const { return Ready; }
    pa_context* Ctx() const { return Context; }

    // Runs the operation to its end; false when it did not end before the deadline.
    bool Finish(pa_operation* op) {
        if (!op)
            return false;
        // An operation also stops running when it is cancelled, for instance by a lost connection,
        // so true means ended, not succeeded: callers check Found or accepted as well.
        bool done = true;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
            if (!Iterate()) {
                // Cancelling keeps the callback from running later, when the local behind its data
                // pointer may be gone.
                pa_operation_cancel(op);
                done = false;
                break;
            }
        }
        pa_operation_unref(op);
        return done;
    }

private:
    bool Iterate() {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(Deadline - PulseClock::now()).count();
        if (left <= 0)
            return false;
        // The wait is in microseconds and capped at 100000, so with 1500 ms left one poll still
        // blocks for 100 ms at most, and the value fits an int.
        if (pa_mainloop_prepare(Loop, int(std::min<long long>(left, 100000))) < 0)
            return false;
        if (pa_mainloop_poll(Loop) < 0)
            return false;
        return pa_mainloop_dispatch(Loop) >= 0;
    }

    PulseClock::time_point Deadline;
    pa_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    bool Ready = false;
};

struct SinkVolume {
    bool Found = false;
    pa_cvolume Volume{};
};

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* out = static_cast<SinkVolume*>(data);
    if (eol == 0 && info && !out->Found) {
        out->Found = true;
        out->Volume = info->volume;
    }
}

void OnSuccess(pa_context*, int success, void* data) {
    *static_cast<bool*>(data) = success != 0;
}

bool ReadSinkVolume(PulseSession& session, SinkVolume& sink) {
    return session.Finish(pa_context_get_sink_info_by_name(session.Ctx(), kDefaultSink, OnSinkInfo, &sink)) &&
           sink.Found;
}

}  // namespace

double PulseSystemVolume::MasterVolume() {
    PulseSession session(TimeoutMs);
    SinkVolume sink;
    if (!session.IsReady() || !ReadSinkVolume(session, sink))
        return -1.0;
    // The loudest channel stands for the sink: with PA_VOLUME_NORM at 65536, channels at 32768 and
    // 16384 give 0.5.
    return double(pa_cvolume_max(&sink.Volume)) / double(PA_VOLUME_NORM);
}

bool PulseSystemVolume::SetMasterVolume(double level) {
    PulseSession session(TimeoutMs);
    SinkVolume sink;
    if (!session.IsReady() || !ReadSinkVolume(session, sink))
        return false;
    const double clamped = std::clamp(level, 0.0, double(PA_VOLUME_MAX) / double(PA_VOLUME_NORM));
    pa_cvolume volume{};
    // The sink was read first for its channel count. One value goes to each channel, so a
    // difference between left and right is lost: a level of 0.25 writes 16384 to both.
    pa_cvolume_set(&volume, sink.Volume.channels, pa_volume_t(std::lround(clamped * PA_VOLUME_NORM)));
    bool accepted = false;
    return session.Finish(pa_context_set_sink_volume_by_name(session.Ctx(), kDefaultSink, &volume, OnSuccess,
                                                             &accepted)) &&
           accepted;
}
