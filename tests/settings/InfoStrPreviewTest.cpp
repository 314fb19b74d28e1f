// The information line's preview: every tag filled from the fixed sample, the markers dropped with
// their contents kept, and unknown words in braces left as typed.
#include <gtest/gtest.h>

#include "settings/InfoStrPreview.h"

namespace qv {
namespace {

// Compares the text FormatInfoPreview returns with literal strings. A table runs short templates
// through it, nearly all of them a single tag, and a second test renders a whole three-line
// template to show how tags, plain text and line breaks combine.
TEST(InfoStrPreview, EveryTagOnTheSample) {
    // Passing the time in keeps {TIME} independent of the clock. All three parts have one digit,
    // so 7, 5, 3 must come out padded as 07:05:03.
    const QTime now(7, 5, 3);
    // The sample's times agree with each other: position 0:00:13 plus remains 0:22:32 gives
    // duration 0:22:45.
    const std::pair<const char*, const char*> cases[] = {
        {"{IFHASVIDEO}", ""},
        {"{IFHASAUDIO}", ""},
        {"{/IFHASVIDEO}", ""},
        {"{/IFHASAUDIO}", ""},
        {"{ARTIST}", "Artist"},
        {"{TITLE}", "Title"},
        {"{FORMAT}", "avi"},
        {"{FILENAME}", "movie"},
        {"{CODECS}", "AVC (V_MPEG4/ISO/AVC) + AAC (A_AAC) + AAC (A_AAC)"},
        {"{DURATION}", "0:22:45"},
        {"{REMAINS}", "0:22:32"},
        {"{POSITION}", "0:00:13"},
        {"{TIME}", "07:05:03"},
        {"{SIZE}", "340.28 MB"},
        {"{COUNT}", "10"},
        {"{CURRENT}", "2"},
        {"{VideoFormat}", "AVC"},
        {"{VideoCodecID}", "V_MPEG4/ISO/AVC"},
        {"{VideoFormatInfo}", "AVC Info"},
        {"{VideoFormatProfile}", "Main@L4.1"},
        {"{VideoDuration}", ""},
        {"{VIDEOWIDTH}", "1024"},
        {"{VIDEOHEIGHT}", "520"},
        {"{VideoAspectRatio}", "16:9"},
        {"{VideoFPS}", "23.976 fps"},
        {"{VIDEOBITRATE}", "1000"},
        {"{VIDEOBITRATEMODE}", "VBR"},
        {"{AUDIOFORMAT}", "AAC"},
        {"{AUDIOFORMATINFO}", "AAC Info"},
        {"{AUDIOFORMATPROFILE}", "AAC Profile"},
        {"{AUDIODURATION}", "1h 34min"},
        {"{AUDIOBITRATE}", "1000"},
        {"{AUDIOBITRATEMODE}", "CBR"},
        {"{AUDIOSAMPLERATE}", "48.0 KHz"},
        {"{AUDIOCHANNELS}", "2"},
        {"{AUDIOCHANNELSPOS}", "L R"},
        {"{AUDIOLANGUAGE}", "Russian"},
        {"{AUDIOSTREAM}", "1"},
        {"{AUDIOSTREAMSCOUNT}", "2"},
        // Case does not matter; what is no tag stays.
        {"{codecs}", "AVC (V_MPEG4/ISO/AVC) + AAC (A_AAC) + AAC (A_AAC)"},
        {"{VIDEOFPS}/{VIDEOFORMAT}/{VIDEOASPECTRATIO}", "23.976 fps/AVC/16:9"},
        {"{ifhasvideo}x{/IFHASVIDEO}", "x"},
        {"{AUDIOMUXINGMODE} {Nothing} {TITLE", "{AUDIOMUXINGMODE} {Nothing} {TITLE"},
        {"<b>{TITLE}</b>", "<b>Title</b>"},
        {"", ""},
    };
    // EXPECT lets the loop run on after a mismatch, and the streamed template tells which row
    // failed.
    for (const auto& [templ, expected] : cases)
        EXPECT_EQ(FormatInfoPreview(QString::fromUtf8(templ), now), QString::fromUtf8(expected)) << templ;
}

TEST(InfoStrPreview, DefaultTemplateShowsThreeLines) {
    const QString templ =
        "{TITLE}{FORMAT} \n"
        "{IFHASVIDEO}Video: {VIDEOWIDTH}x{VIDEOHEIGHT}@{VIDEOFPS} ({VIDEOFORMAT}){/IFHASVIDEO}\n"
        "{IFHASAUDIO}Audio: {AUDIOSTREAM}/{AUDIOSTREAMSCOUNT}, {AUDIOLANGUAGE}, ({AUDIOFORMAT}){/IFHASAUDIO}";
    // No time is passed, and the template has no {TIME} that would need one. Nothing is put
    // between adjoining tags, so Title and avi join as "Titleavi", while the typed space before
    // the line break survives. The "fps" comes from the tag's value.
    EXPECT_EQ(FormatInfoPreview(templ),
              "Titleavi \nVideo: 1024x520@23.976 fps (AVC)\nAudio: 1/2, Russian, (AAC)");
}

}  // namespace
}  // namespace qv
