#pragma once

#include "platform/PlatformService.h"

// The master volume of the desktop's default sound output.
class SystemVolume {
public:
    virtual ~SystemVolume() = default;
    // The level as a fraction 0..1 (above 1 when amplified); -1 when no sound server answers.
    virtual double MasterVolume() = 0;
    // Sets the level of every channel; false when no sound server answers or it refused.
    virtual bool SetMasterVolume(double level) = 0;
};

// The sound server's client API (PulseAudio, also served by PipeWire). Each call connects, acts on the
// default sink and disconnects, never waiting longer than its time-out; no server is ever started.
class PulseSystemVolume : public SystemVolume {
public:
    double MasterVolume() override;
    bool SetMasterVolume(double level) override;
    int TimeoutMs = 1500;
};

class FakeSystemVolume : public SystemVolume {
public:
    bool Present = true;
    double Level = 0.5;
    int SetCalls = 0;
    double MasterVolume() override { return Present ? Level : -1.0; }
    bool SetMasterVolume(double level) override {
        ++SetCalls;
        if (!Present)
            return false;
        Level = level;
        return true;
    }
};

using SystemVolumeService = PlatformService<SystemVolume, PulseSystemVolume>;
