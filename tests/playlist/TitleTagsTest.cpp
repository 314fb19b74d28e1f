// Display titles from tag templates.
#include "playlist/TitleTags.h"

#include <gtest/gtest.h>

#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

// ParseIf takes the second argument when the first one's tag has a value, otherwise the third, and
// leaves the tags in the chosen text unexpanded. With A = "Art", "%IF(%A, %A - %T, %T)" gives "%A
// - %T" even though T is empty. A chosen text without tags gives an empty result, and a template
// with no closing bracket comes back unchanged.
TEST(TitleTagsTest, Conditionals) {
    const QList<TTagsPossibleValues> withArtist{{"A", "Art"}, {"T", ""}, {"F", "file"}};
    const QList<TTagsPossibleValues> noArtist{{"A", ""}, {"T", "Ti"}, {"F", "file"}};
    const struct {
        const char* templ;
        bool artist;
        const char* result;
    } cases[] = {{"%IF(%A, %A - %T, %T)", true, "%A - %T"},
                 {"%IF(%A, %A - %T, %T)", false, "%T"},
                 {"Now: %IF(%A, %A, %F)", true, "%A"},
                 {"%IF(%A, Artist known, %F)", true, ""},
                 {"%IF(%A, %A, %F) tail", false, "%F tail"},
                 {"%IF(%A, %A, %F", true, "%IF(%A, %A, %F"},
                 {"%T", true, "%T"},
                 {"plain text here", true, "plain text here"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIf(c.templ, c.artist ? withArtist : noArtist), c.result) << c.templ;
    }
    // The lookup ignores letter case. An unknown tag gives the same empty string as a known tag
    // without a value.
    EXPECT_EQ(GetTagData("a", withArtist), "Art");
    EXPECT_EQ(GetTagData("Z", withArtist), "");
}

class FormatTagsTest : public ::testing::Test {
protected:
    FakePlayListHost host;
    std::unique_ptr<TPlayList> pl;
    void SetUp() override {
        // Set before NewList so that the list starts with them; a test that changes the settings
        // later has to call ApplySettings.
        host.settings.Tags = true;
        host.settings.CaptionFromTags = true;
        pl = host.NewList();
    }
    // The list owns the entry, so the pointer is good only while the entry stays in it.
    TPlayEntry* Add(const QString& path) {
        return pl->Entries[pl->AddEntry(path, true, "", true, false, false, false, false, "")];
    }
};

// The first argument picks the caption (true) or the playlist row (false).
TEST_F(FormatTagsTest, TemplatesForPlaylistAndCaption) {
    TPlayEntry* e = Add("/m/F.Avi");
    e->Title = "T";
    EXPECT_EQ(pl->FormatTags(false, "", "", e), "T");
    e->Artist = "A";
    EXPECT_EQ(pl->FormatTags(true, "", "", e), "A - T");
    e->Title.clear();
    // Without a title the row falls back to the file name without its extension, while the caption
    // keeps the artist and says "Untitled".
    EXPECT_EQ(pl->FormatTags(false, "", "", e), "F");
    EXPECT_EQ(pl->FormatTags(true, "", "", e), "A - Untitled");
    e->Artist.clear();
    // With neither artist nor title the row shows the whole file name, and the caption takes the
    // two suggested strings.
    EXPECT_EQ(pl->FormatTags(false, "", "", e), "F.Avi");
    EXPECT_EQ(pl->FormatTags(true, "Sugg", "Song", e), "Sugg - Song");
    // %P keeps its closing slash and %E its dot; %t works like %T.
    host.settings.PlaylistTagFmt = "%P|%E|%F|%t";
    pl->ApplySettings(host.settings);
    e->Title = "x";
    EXPECT_EQ(pl->FormatTags(false, "", "", e), "/m/|.Avi|F|x");
}

TEST_F(FormatTagsTest, SpecialEntries) {
    TPlayEntry* radio = Add("http://h/radio");
    radio->HasRadioInfo = true;
    radio->icyName = "Station";
    radio->Artist = "tag";
    radio->Title = "Now";
    // The station name goes before the Artist tag.
    EXPECT_EQ(pl->FormatTags(true, "", "", radio), "Station - Now");
    TPlayEntry* bd = Add("/media/Disc/BDMV/index.bdmv");
    // For a Blu-ray index file the title is the disc's folder, two levels above the file.
    EXPECT_EQ(pl->FormatTags(false, "", "", bd), "Disc");
    host.settings.Tags = false;
    pl->ApplySettings(host.settings);
    EXPECT_EQ(pl->FormatTags(false, "", "", radio), "Now");
    host.settings.CaptionFromTags = false;
    pl->ApplySettings(host.settings);
    // With CaptionFromTags off the caption is the bare path, whatever the tags hold.
    EXPECT_EQ(pl->FormatTags(true, "", "", radio), "http://h/radio");
}

TEST_F(FormatTagsTest, CueAlbumShowsTheCurrentTrack) {
    TPlayEntry* album = Add("/m/album.flac");
    album->HasAudio = true;
    album->Artist = "Band";
    album->Title = "Album";
    album->AddTitledBookMark(0, "[ 0:00:00 ] One", "One", true);
    album->AddTitledBookMark(60000, "[ 0:01:00 ] Two", "Two", true);
    album->AddTitledBookMark(120000, "[ 0:02:00 ] Three", "Three", true);
    host.loadedFileName = "/m/album.flac";
    // Positions are in milliseconds: 130000 lies past the bookmark at 120000, so the third track
    // is the current one.
    host.globalPos = 130000;
    EXPECT_EQ(pl->FormatTags(true, "", "", album), "Band - Three");
    // The position counts only for the loaded file, so the album's own title returns.
    host.loadedFileName.clear();
    EXPECT_EQ(pl->FormatTags(true, "", "", album), "Band - Album");
}

// A bookmark the user made is only its time: the song keeps its title in the caption and the row.
TEST_F(FormatTagsTest, ASongWithItsOwnBookmarksKeepsItsTitle) {
    TPlayEntry* song = Add("/m/song.mp3");
    song->HasAudio = true;
    song->Artist = "Band";
    song->Title = "Song";
    song->AddTitledBookMark(30000, "[ 00:00:30 ]", "", false);
    song->AddTitledBookMark(40000, "[ 00:00:40 ] Chorus", "Chorus", true);
    host.loadedFileName = "/m/song.mp3";
    // 35000 falls between the untitled bookmark at 30000 and the titled one at 40000.
    host.globalPos = 35000;
    EXPECT_EQ(pl->FormatTags(true, "", "", song), "Band - Song");
    EXPECT_EQ(pl->FormatTags(false, "", "", song), "Song");
    host.globalPos = 45000;
    EXPECT_EQ(pl->FormatTags(true, "", "", song), "Band - Chorus");
}

}  // namespace
