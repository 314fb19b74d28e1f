// What a menu can change of the loaded media's playback: the video renderer (a switch reloads the media
// at the same place), the filters with their properties and selectable streams, the audio and subtitle
// streams, the sound output device and the hardware colour adjustment.
#pragma once

#include <QString>

class QMenu;

namespace qv {

class TFullPopupMenu;
class TMenuItem;

constexpr int kRendererCount = 9;
// The renderer's caption in the renderer list.
QString RendererCaption(int number);
// Whether the renderer can be chosen here.
bool RendererAvailable(int number);
// Why a renderer of the list cannot be chosen here; empty for one that can.
QString RendererMissingReason(int number);

void SetQuickVideo_Rend(TFullPopupMenu& m, QMenu* parent);
void SetQuickVideo_Filter(TFullPopupMenu& m, QMenu* parent);
// Clears parent (the top level when none) and lists the renderers, then the filters.
void SetQuickVideo(TFullPopupMenu& m, QMenu* parent);
// The filters button's quick menu: filters, subtitle streams and audio streams of the loaded media.
void SetQuickMenu(TFullPopupMenu& m);
// The stream lists of the main menu's subtitle and sound submenus.
void AddSubsStreamLists(TFullPopupMenu& m, QMenu* parent);
void AddAudioStreamList(TFullPopupMenu& m, QMenu* parent);

void SwitchRend(TFullPopupMenu& m, TMenuItem& item);
void SwitchAudioDevice(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
