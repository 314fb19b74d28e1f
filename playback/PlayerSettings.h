// The settings the player acts on when it seeks, opens and sets the volume: plain checked values that
// the running program takes from its settings snapshot each time the player asks.
#pragma once

struct TPlayerSettings {
    // Seeking
    int SeekStepIndex = 4;     // the frame-step menu's choice; 0, 1 and others: SeekStepSeconds
    int SeekStepSeconds = 10;  // 1..3600
    int JumpSeconds = 60;      // 1..36000
    bool KeyFrame = true;      // the arrow keys seek to key frames
    bool KeyFrameTimeLine = false;
    bool KeyDouble = false;  // a second press in a row seeks twice as far
    bool KeyMaxTest = false;
    // Opening
    int ConnectTimeoutMs = 5000;   // 500..60000
    int ReadTimeoutMs = 10000;     // 500..60000
    int MinMediaDurSeconds = 300;  // 0..86400: shorter files do not resume
    bool SeekLastPos = true;
    bool RewindAtEnd = false;
    bool ApplyFileSettings = true;
    bool SaveBCS = false;
    int DoDVD = 0;
    bool ExternalSoundFolders = false;
    bool ExternalSubtitlesActive = false;
    bool RememberStreamSwitch = true;
    // Sound
    bool AdvSpeedVolume = false;  // speed play lowers the volume
    int ProcVolSpeed = 50;        // percent of the volume while fast
    bool VolumeMaster = false;    // the volume up to 100 is the system's
    // On-screen
    bool ShowTotalTime = true;
};
