// The playback dialogs in the tour, each opened by its command with a film playing.
#include "core/CmdCodes.h"
#include "mainwindow/ConfigHost.h"
#include "mainwindow/MainForm.h"
#include "playback/LongNamedChain.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

// Adds rows to the tour's table for dialogs that open over a playing film. The static ScreenRows
// object does this before main runs. For a row, the Screen test makes a window, runs the Arrange
// helper to start the film, then runs Open and waits for a window whose name or class is Expect.
// Open either sends a command or calls a hook of a short-lived TMainConfigHost. The helpers fill
// in the renderer's fields first and open the film last.
void FilmPlaying(WholeWindow& w) {
    w.Renderer().videoWidth = 640;
    w.Renderer().videoHeight = 360;
    w.Open({w.MakeFile("film.mkv")});
}

void FilmWithChain(WholeWindow& w) {
    // The chain is in place before the film opens, as the picture size is in FilmPlaying, so
    // whatever reads it from then on finds these nine elements.
    w.Renderer().filterChain = {
        "Source: matroska",          "Video decoder: h264",        "Audio decoder: aac",
        "Subtitle renderer",         "Video filter: lavfi @vflip", "Audio filter: lavfi @eq",
        "Audio filter: scaletempo2", "Video output: gpu",          "Audio output: pulse"};
    FilmPlaying(w);
}

// Element names as long as the renderer's outputs and filters with options give them.
void FilmWithLongNames(WholeWindow& w) {
    w.Renderer().filterChain = LongNamedChain();
    FilmPlaying(w);
}

// The list editors open from the buttons of the settings pages, which call these hooks of the window.
void EditList(WholeWindow& w, bool (TMainConfigHost::*edit)(QWidget*)) {
    // The host lives until this function returns, so the hook must be done with it by then. Its
    // bool result is dropped: the test judges by the window that appeared.
    TMainConfigHost host(w.Form());
    (host.*edit)(&w.Form());
}

// The fields are name, opener, expected window, preferences, real renderer and scene. The name
// also becomes the test's name with other characters turned to underscores, so two names must not
// differ in punctuation alone.
ScreenRows playbackDialogs{
    {"list-subtitle-folders",
     [](WholeWindow& w) { EditList(w, &TMainConfigHost::EditSubtitleFolders); },
     "frSubsDirs",
     {},
     false,
     FilmPlaying},
    {"list-subtitle-languages",
     [](WholeWindow& w) { EditList(w, &TMainConfigHost::EditSubtitleLanguages); },
     "frDefSubsLang",
     {},
     false,
     FilmPlaying},
    {"list-audio-languages",
     [](WholeWindow& w) { EditList(w, &TMainConfigHost::EditAudioLanguages); },
     "frDefAudioLang",
     {},
     false,
     FilmPlaying},
    {"list-audio-folders",
     [](WholeWindow& w) { TMainConfigHost(w.Form()).EditExternalAudioFolders(&w.Form()); },
     "frASDirs",
     {},
     false,
     FilmPlaying},
    {"filters", [](WholeWindow& w) { w.Cmd(QVC_PLAYBACK_FILTERS); }, "frFilters", {}, false, FilmWithChain},
    {"filters-long-names",
     [](WholeWindow& w) { w.Cmd(QVC_PLAYBACK_FILTERS); },
     "frFilters",
     {},
     false,
     FilmWithLongNames},
    {"video-properties",
     [](WholeWindow& w) { w.Cmd(QVC_VIDEO_PROPERTIES); },
     "frVideoProps",
     {},
     false,
     FilmPlaying},
    {"subtitle-settings",
     [](WholeWindow& w) { w.Cmd(QVC_SUBTITLES_PROPERTIES); },
     "frSubtitles",
     {},
     false,
     FilmPlaying},
    {"audio-properties",
     [](WholeWindow& w) { w.Cmd(QVC_SOUND_PROPERTIES); },
     "frAudioProps",
     {},
     false,
     FilmPlaying},
    {"auto-seek",
     [](WholeWindow& w) { w.Cmd(QVC_SEEK_SHOW_OE_PROPS); },
     "frmAutoSeek",
     {},
     false,
     FilmPlaying},
    {"custom-aspect-ratio",
     [](WholeWindow& w) { w.Cmd(QVC_VIDEO_RATIO_CUSTOM_SET); },
     "frmCustomAR",
     {},
     false,
     FilmPlaying},
    {"thumbnail-sheet-options",
     [](WholeWindow& w) { w.Cmd(QVC_VIDEO_SAVE_THUMBNAILS); },
     "frmSaveThumbs",
     {},
     false,
     FilmPlaying},
};

}  // namespace
}  // namespace qv
