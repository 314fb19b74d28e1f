// The on-screen display in the tour: a message drawn by the window over the picture, on a see-through
// background, on a coloured one, and on a coloured one with the shadow and with smoothing.
#include "core/CmdCodes.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

void PlayFilmForMessages(WholeWindow& w) {
    w.Open({w.MakeFile("Film of the week.mkv")});
}

void SayTheVolume(WholeWindow& w) {
    w.Cmd(QVC_SOUND_VOLUME_INC);
    w.Pump(200);
}

const QMap<QString, QString> kOverVideo{{"OSD.WithVideo", "0"}, {"OSD.UseSkinColor", "0"}};

QMap<QString, QString> With(QMap<QString, QString> prefs, const QMap<QString, QString>& more) {
    for (auto it = more.begin(); it != more.end(); ++it)
        prefs[it.key()] = it.value();
    return prefs;
}

const QMap<QString, QString> kColoured = With(kOverVideo, {{"OSD.BG.IsColor", "1"},
                                                           {"OSD.BG.Color", QString::number(0x503010)},
                                                           {"OSD.Shadow.Color", QString::number(0x000000)}});

ScreenRows osd{
    {"osd-see-through", SayTheVolume, "main", kOverVideo, false, PlayFilmForMessages},
    {"osd-coloured", SayTheVolume, "main", kColoured, false, PlayFilmForMessages},
    {"osd-coloured-shadow", SayTheVolume, "main", With(kColoured, {{"OSD.Shadow.Use", "1"}}), false,
     PlayFilmForMessages},
    {"osd-coloured-smooth", SayTheVolume, "main", With(kColoured, {{"OSD.Info.Antialiasing", "1"}}), false,
     PlayFilmForMessages},
};

}  // namespace
}  // namespace qv
