// The playback facade as the menus use it: the streams, filters, titles, chapters and angles of the
// loaded media, and the switches a menu item makes.
#pragma once

#include <QString>

#include "renderer/WZRTypes.h"

namespace qv {

// One selectable sub-stream of a filter (a program of a transport stream and the like).
struct TFilterStream {
    QString Name;    // empty: not listed
    int Group = -1;  // -1: not grouped
    int State = 0;   // -1 not selectable, 1 active, else selectable
};

struct TSubsStreamName {
    QString Name;
    int Type = 0;  // 0 embedded, 1 external
};

class TMenuPlayer {
public:
    virtual ~TMenuPlayer() = default;

    virtual int GetAudioStreamsCount() = 0;
    virtual int GetAudioStreamIndex() = 0;
    virtual QString GetAudioStreamName(int idx) = 0;
    virtual int GetSubsStreamsCount() = 0;
    virtual int GetSubsStreamIndex() = 0;
    virtual TSubsStreamName GetSubsStreamName(int idx) = 0;
    virtual int GetSubsStreamsCount2() = 0;
    virtual int GetSubsStreamIndex2() = 0;
    virtual TSubsStreamName GetSubsStreamName2(int idx) = 0;
    virtual bool SubsHasExternalVobSub() = 0;
    virtual void SetSubsStream(int idx) = 0;
    virtual void SetSubsStream2(int idx) = 0;

    virtual int GetFiltersCount() = 0;
    virtual QString GetFilterName(int idx) = 0;
    virtual bool FilterHasPropertyPage(int idx) = 0;
    virtual int FiltersSubProps_GetCount(int filter) = 0;
    virtual TFilterStream FiltersSubProps_GetName(int filter, int stream) = 0;

    virtual int DvdGetTitlesCount() = 0;
    virtual int DvdGetChaptersCount(int title) = 0;
    virtual int DvdSelectedChapter(TNavType kind) = 0;
    virtual QString DvdGetChapterName(int chapter, int title) = 0;
    virtual QString BDGetPlaylistName(int idx) = 0;
    // Angle count and the current angle (1-based).
    virtual void DvdGetAngles(int& count, int& current) = 0;
    virtual QString DvdGetAngleName(int idx) = 0;

    virtual double GetPlaybackRate() = 0;

    // The item switches (each takes what the clicked item carries).
    virtual void SwitchAudioStream(int idx) = 0;
    virtual void SwitchSubsStream(int idx) = 0;
    virtual void SwitchSubs2Stream(int idx) = 0;
    virtual void FiltersShowProps(int filter) = 0;
    virtual void SwitchSubProps(int stream, int filter) = 0;
    virtual void SwitchPlaybackSpeed(int tenths) = 0;
    virtual void SwitchBDPL(int value) = 0;
    virtual void SwitchToBDPL(int playlist) = 0;
    virtual void SwitchToChapter(int chapter, int title) = 0;
    virtual void SwitchToAngle(int angle) = 0;
    // The normalization method of the current audio setup, handed to the renderer at once.
    virtual void SetNormalizeMethod(int method) = 0;
};

}  // namespace qv
