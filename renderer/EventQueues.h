#pragma once

#include <QString>
#include <atomic>
#include <deque>
#include <mutex>

#include "renderer/WZRTypes.h"

// The two event queues the player reads: video events (code, parameter) and radio events
// (event, value, a copy of the text). Every event carries the generation of the open it belongs to.
// Filled by the module's event thread, read by the player's thread.
class EventQueues {
public:
    struct VideoEvent {
        int32_t code = 0;
        int32_t param = 0;
        int32_t generation = 0;
    };
    struct RadioEvent {
        int32_t event = 0;
        int32_t value = 0;
        QString text;
        int32_t generation = 0;
    };

    void setNotify(WZRNotifyCallback callback, void* context);
    void pushVideo(int32_t code, int32_t param, int32_t generation);
    void pushRadio(int32_t event, int32_t value, const QString& text, int32_t generation);
    // The next event of the current generation; older ones are dropped on the way.
    bool popVideo(int32_t currentGeneration, VideoEvent* out);
    bool popRadio(int32_t currentGeneration, RadioEvent* out);
    void clear();

private:
    void wake(int32_t channel);

    static constexpr size_t kMaxQueued = 4096;
    std::mutex mutex_;
    std::deque<VideoEvent> video_;
    std::deque<RadioEvent> radio_;
    std::mutex notifyMutex_;
    WZRNotifyCallback callback_ = nullptr;
    void* context_ = nullptr;
};
