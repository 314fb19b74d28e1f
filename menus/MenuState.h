// The state a menu build reads once: whether media is loaded and has a picture, the playlist's size
// and selected row.
#pragma once

#include <QString>

#include "menus/MenuHost.h"

namespace qv {

struct TMenuState {
    bool Loaded = false;  // a media file is loaded
    bool Video = false;   // the loaded media has a picture
    int Count = 0;        // playlist entries
    int Sel = -1;         // the grid's selected row
    bool List() const { return Count > 0; }
    bool Selected() const { return Count > 0 && Sel >= 0; }

    static TMenuState Read(const TMenuRoles& host) {
        TMenuState s;
        s.Loaded = !host.Playback.LoadedFileName().isEmpty();
        s.Video = s.Loaded && host.Playback.HasVideo();
        s.Count = host.List.PlCount();
        s.Sel = host.List.PlSelIndex();
        return s;
    }
};

// The greyed heading "- name -" of a composite code.
QString HeadingText(const TMenuRoles& host, int code);

}  // namespace qv
