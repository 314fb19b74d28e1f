/*
 * Passes the menus' calls on to the video it wraps and adapts the signatures where the two differ.
 * Values that the video returns through reference arguments are gathered into small structs, and
 * arguments the menus need not know, such as stream counts and filter flags, are added here.
 * Nothing is cached, so each call asks the video again.
 */
#include "mainwindow/MainMenuPlayer.h"

#include "playback/QVPlayerVideo.h"

namespace qv {

int TMainMenuPlayer::GetAudioStreamsCount() {
    return V.GetAudioStreamsCount();
}
int TMainMenuPlayer::GetAudioStreamIndex() {
    return V.GetAudioStreamIndex();
}
QString TMainMenuPlayer::GetAudioStreamName(int idx) {
    return V.GetAudioStreamName(idx);
}
int TMainMenuPlayer::GetSubsStreamsCount() {
    return V.GetSubsStreamsCount();
}
int TMainMenuPlayer::GetSubsStreamIndex() {
    return V.GetSubsStreamIndex();
}
TSubsStreamName TMainMenuPlayer::GetSubsStreamName(int idx) {
    TSubsStreamName s;
    bool ass = false;
    // The video returns the name and writes the type through its reference argument. The last flag
    // is required by the call but is not passed on to the menus.
    s.Name = V.GetSubsStreamName(idx, false, s.Type, ass);
    return s;
}
int TMainMenuPlayer::GetSubsStreamsCount2() {
    return V.GetSubsStreamsCount2();
}
int TMainMenuPlayer::GetSubsStreamIndex2() {
    return V.GetSubsStreamIndex2();
}
TSubsStreamName TMainMenuPlayer::GetSubsStreamName2(int idx) {
    TSubsStreamName s;
    bool ass = false;
    // As for the first subtitle stream, but asked of the second set, whose indexes and count are
    // separate.
    s.Name = V.GetSubsStreamName2(idx, false, s.Type, ass);
    return s;
}
bool TMainMenuPlayer::SubsHasExternalVobSub() {
    return V.SubsHasExternalVobSub();
}
void TMainMenuPlayer::SetSubsStream(int idx) {
    // The video wants the number of streams beside the index; it is counted at the call, so it
    // fits the streams present now.
    V.SetSubsStream(idx, V.GetSubsStreamsCount());
}
void TMainMenuPlayer::SetSubsStream2(int idx) {
    // The count must come from the second set too, to belong to the same list as the index.
    V.SetSubsStream2(idx, V.GetSubsStreamsCount2());
}
// The filter list counts the filters the renderer skips elsewhere, as the property call does.
int TMainMenuPlayer::GetFiltersCount() {
    return V.GetFiltersCount(true);
}
QString TMainMenuPlayer::GetFilterName(int idx) {
    // The flag has to be the same as in GetFiltersCount, so that an index from that count names
    // the same filter here and in FilterHasPropertyPage.
    return V.GetFilterName(idx, true);
}
bool TMainMenuPlayer::FilterHasPropertyPage(int idx) {
    return V.FilterHasPropertyPage(idx, true);
}
int TMainMenuPlayer::FiltersSubProps_GetCount(int filter) {
    return V.FiltersSubProps_GetCount(filter);
}
TFilterStream TMainMenuPlayer::FiltersSubProps_GetName(int filter, int stream) {
    TFilterStream s;
    // All three fields are filled through reference arguments.
    V.FiltersSubProps_GetName(filter, stream, s.Name, s.Group, s.State);
    return s;
}
int TMainMenuPlayer::DvdGetTitlesCount() {
    return V.DvdGetTitlesCount();
}
int TMainMenuPlayer::DvdGetChaptersCount(int title) {
    return V.DvdGetChaptersCount(title);
}
int TMainMenuPlayer::DvdSelectedChapter(TNavType kind) {
    return V.DvdSelectedChapter(kind);
}
QString TMainMenuPlayer::DvdGetChapterName(int chapter, int title) {
    return V.DvdGetChapterName(chapter, title);
}
QString TMainMenuPlayer::BDGetPlaylistName(int idx) {
    return V.BDGetPlaylistName(idx);
}
void TMainMenuPlayer::DvdGetAngles(int& count, int& current) {
    V.DvdGetAngles(count, current);
}
QString TMainMenuPlayer::DvdGetAngleName(int idx) {
    return V.DvdGetAngleName(idx);
}
double TMainMenuPlayer::GetPlaybackRate() {
    return V.GetPlaybackRate();
}
void TMainMenuPlayer::SwitchAudioStream(int idx) {
    V.SwitchAudioStream(idx);
}
void TMainMenuPlayer::SwitchSubsStream(int idx) {
    V.SwitchSubsStream(idx);
}
void TMainMenuPlayer::SwitchSubs2Stream(int idx) {
    V.SwitchSubs2Stream(idx);
}
void TMainMenuPlayer::FiltersShowProps(int filter) {
    V.FiltersShowProps(filter);
}
void TMainMenuPlayer::SwitchSubProps(int stream, int filter) {
    // The stream comes first and the filter second, the reverse of FiltersSubProps_GetName; both
    // are plain ints, so the compiler would not notice a swap.
    V.SwitchSubProps(stream, filter);
}
void TMainMenuPlayer::SwitchPlaybackSpeed(int tenths) {
    V.SwitchPlaybackSpeed(tenths);
}
void TMainMenuPlayer::SwitchBDPL(int value) {
    V.SwitchBDPL(value);
}
void TMainMenuPlayer::SwitchToBDPL(int playlist) {
    V.SwitchToBDPL(playlist);
}
void TMainMenuPlayer::SwitchToChapter(int chapter, int title) {
    V.SwitchToChapter(chapter, title);
}
void TMainMenuPlayer::SwitchToAngle(int angle) {
    V.SwitchToAngle(angle);
}
void TMainMenuPlayer::SetNormalizeMethod(int method) {
    // The whole set is read, one field changed and the set written back, so that the other sound
    // parameters keep their values.
    TAudioSetupVelko prms = V.SoundGetParams();
    prms.normalize_method = method;
    V.SoundSetPrms(prms);
}

}  // namespace qv
