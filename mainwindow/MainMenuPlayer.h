// The loaded media's facade as the menus use it, over the player's video.
#pragma once

#include "menus/MenuPlayer.h"

// Declared outside the namespace on purpose: inside qv it would name a different class from the
// player's global one.
class CQVPlayerVideo;

namespace qv {

// Borrows the video and does not own it, so the video must outlive this object.
class TMainMenuPlayer : public TMenuPlayer {
public:
    explicit TMainMenuPlayer(CQVPlayerVideo& video) : V(video) {}
    // Compares addresses, not contents: true only for the very object given to the constructor. A
    // caller can use it to tell whether this facade still belongs to the video at hand.
    bool Wraps(const CQVPlayerVideo& video) const { return &V == &video; }

    int GetAudioStreamsCount() override;
    int GetAudioStreamIndex() override;
    QString GetAudioStreamName(int idx) override;
    int GetSubsStreamsCount() override;
    int GetSubsStreamIndex() override;
    TSubsStreamName GetSubsStreamName(int idx) override;
    int GetSubsStreamsCount2() override;
    int GetSubsStreamIndex2() override;
    TSubsStreamName GetSubsStreamName2(int idx) override;
    bool SubsHasExternalVobSub() override;
    // Takes the index alone; the stream count the video also asks for is added in the
    // implementation.
    void SetSubsStream(int idx) override;
    void SetSubsStream2(int idx) override;
    int GetFiltersCount() override;
    QString GetFilterName(int idx) override;
    bool FilterHasPropertyPage(int idx) override;
    int FiltersSubProps_GetCount(int filter) override;
    TFilterStream FiltersSubProps_GetName(int filter, int stream) override;
    int DvdGetTitlesCount() override;
    int DvdGetChaptersCount(int title) override;
    int DvdSelectedChapter(TNavType kind) override;
    QString DvdGetChapterName(int chapter, int title) override;
    QString BDGetPlaylistName(int idx) override;
    // Both results come back through the arguments.
    void DvdGetAngles(int& count, int& current) override;
    QString DvdGetAngleName(int idx) override;
    double GetPlaybackRate() override;
    void SwitchAudioStream(int idx) override;
    void SwitchSubsStream(int idx) override;
    void SwitchSubs2Stream(int idx) override;
    void FiltersShowProps(int filter) override;
    void SwitchSubProps(int stream, int filter) override;
    void SwitchPlaybackSpeed(int tenths) override;
    void SwitchBDPL(int value) override;
    void SwitchToBDPL(int playlist) override;
    void SwitchToChapter(int chapter, int title) override;
    void SwitchToAngle(int angle) override;
    void SetNormalizeMethod(int method) override;

private:
    // A reference cannot be pointed elsewhere later, so another video needs a new facade.
    CQVPlayerVideo& V;
};

}  // namespace qv
