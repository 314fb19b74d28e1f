// The sub-lists the quick-menu codes generate from the state of the moment: sound devices, audio
// streams, playback speeds, keypad modes, Blu-ray playlists, recent media and the two subtitle tracks.
#pragma once

#include <QList>
#include <QString>

class QMenu;

namespace qv {

class TFullPopupMenu;
struct TMenuRoles;

// Longest generated list; the rest of a longer list is not shown.
constexpr int kMaxListItems = 255;

void AddSoundDevices(TFullPopupMenu& m, QMenu* mi);
void AddAudioStreams(TFullPopupMenu& m, QMenu* mi);
// The rates in tenths of one speed group (3100, 3110, 3120 or 3125); empty for another code.
QList<int> SpeedTenths(int group);
// Whether the caption names the rate (the rate written as "x%1.1f").
bool DetermineCheckStatusSpeed(const QString& caption, double rate);
void AddSpeeds(TFullPopupMenu& m, QMenu* mi, int group);
// Whether the entry of keypad mode rej is enabled.
bool GetExtHotEnabl(int rej, bool expertKeys, bool loaded);
void AddKeypadModes(TFullPopupMenu& m, QMenu* mi);
void AddBDPlaylists(TFullPopupMenu& m, QMenu* mi);
void AddMediaHistory(TFullPopupMenu& m, QMenu* mi);
void SubList1(TFullPopupMenu& m, QMenu* mi);
void SubList2(TFullPopupMenu& m, QMenu* mi);
// " [external]" after an external subtitle stream, " [embedded]" after an embedded one when the
// settings ask for it, nothing otherwise.
QString SubsSuffix(const TMenuRoles& host, int type);

// The language number of a command category's name.
constexpr int kCategoryFile = 1;
constexpr int kCategorySubtitles = 7;
constexpr int kCategorySound = 8;
constexpr int kCategoryApplication = 9;

}  // namespace qv
