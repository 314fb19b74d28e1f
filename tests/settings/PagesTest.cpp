// The settings pages on their own: what they read from the store comes back unchanged when applied,
// their rules between controls, and what each asks of the dialog and the running program.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "FakeConfigHost.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "settings/CfgPgAviSynth.h"
#include "settings/CfgPgDVD.h"
#include "settings/CfgPgDirectShow.h"
#include "settings/CfgPgEvents.h"
#include "settings/CfgPgInterface.h"
#include "settings/CfgPgOSD.h"
#include "settings/CfgPgPlayList.h"
#include "settings/CfgPgSound.h"
#include "settings/CfgPgSystem.h"
#include "settings/CfgPgVideo.h"
#include "settings/CodecsIni.h"

namespace qv {
namespace {

// Tests each settings page alone over a fake host: MakePage creates the page, which loads the
// stored preferences, a test changes its controls, and ApplyChanges() writes them back. The checks
// then look at the store, at the page's NeedReloadMedia and NeedReloadApp flags, and at the host's
// call counters, messages and files. Preferences must be written before MakePage for the page to
// show them. ExpectRoundTrip covers loading and storing for many pages at once, and the tests
// below it take the pages' special rules one by one. Some of them change process-wide state, such
// as NeedAppReload or the shared TRowAsker, and restore it before they end.
template <typename TPage>
std::unique_ptr<TPage> MakePage(FakeConfigHost& host, TConfigState& state) {
    auto page = std::make_unique<TPage>(host, state);
    page->Create();
    return page;
}

// Writes the values, reads them into a new page, applies the page unchanged and expects the store to
// hold the same values again (other keys stay as they were too).
template <typename TPage>
void ExpectRoundTrip(const QList<std::pair<const char*, QString>>& values, bool expert = false) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", expert);
    for (const auto& [key, value] : values) {
        // A misspelt key would pass the round trip without testing anything, since no page would
        // touch it. Requiring that the key already exists catches that. The assertion leaves this
        // helper but not the test that called it.
        ASSERT_TRUE(host.Prefs().KeyExists(key)) << key;
        host.Prefs().WriteString(key, value);
    }
    // Taken after the writes, so the comparison covers the whole store and not just the listed
    // values: a page that disturbs some other key fails too.
    const QStringList keys = host.Prefs().Keys();
    QHash<QString, QString> before;
    for (const QString& key : keys)
        before[key] = host.Prefs().ReadString(key);
    TConfigState state;
    auto page = MakePage<TPage>(host, state);
    page->ApplyChanges();
    for (const QString& key : keys) {
        // The one key that may differ after applying.
        if (key == "Config.ActivePage")
            continue;
        EXPECT_EQ(host.Prefs().ReadString(key), before[key]) << key.toStdString();
    }
    // Applying a page nobody changed must not ask for a reload or a restart.
    EXPECT_FALSE(page->NeedReloadMedia);
    EXPECT_FALSE(page->NeedReloadApp);
}

TEST(SettingsPages, ReadAndApplyLeaveTheStoreAsItWas) {
    // The one page here that is read without the expert setting; the calls below pass true for it.
    ExpectRoundTrip<TCPEvents>({{"OnStart.Resize", "2"},
                                {"OnStart.AlwaysPrMonitor", "0"},
                                {"OnStart.Monitor", "1"},
                                {"OnOpen.Resize", "1"},
                                {"OnOpen.Center", "4"},
                                {"OnOpen.MaxWidthResize", "800"},
                                {"OnMinimize.Pause", "0"},
                                {"MediaHistory.Enabled", "1"},
                                {"OnDone.PlayDoneOnFileEnd", "0"}});
    ExpectRoundTrip<TCPDvd>({{"DVD.Dir.LastUsed", "0"},
                             {"DVD.Dir.src", "/media/dvd"},
                             {"DVD.Langs.Audio", "German"},
                             {"DVD.Langs.Subs", "Default"},
                             {"OnOpen.DoDVD", "1"},
                             {"DVD.Dir.DefDeviceBD", "/dev/sr1"},
                             {"DVD.Dir.DefDeviceACD", "E:\\"},
                             {"DVD.PlayInsertDisk", "1"}},
                            true);
    ExpectRoundTrip<TCPSound>({{"Sound.VolumeMaster", "1"},
                               {"Sound.AddSound", "0"},
                               {"Sound.DefaultStream", "3"},
                               {"Sound.VolumeStep", "12"},
                               {"Nastr.ProcVolSpeed", "35"},
                               {"Sound.OutDevice", "pulse/speakers"},
                               {"Radio.Recording.SavePath", "L3RtcC9yZWM="},
                               {"Radio.Recording.FNTemplate", "{TITLE}"},
                               {"Codecs.SC_Conn_TimeOut", "7000"}},
                              true);
    ExpectRoundTrip<TCPSystem>({{"Core.EnableLogs", "0"},
                                {"Core.Battery.Pos", "2"},
                                {"Core.Battery.Trans", "60"},
                                {"Core.Battery.Colors.Low", "255"},
                                {"FrontEnd.MultiInstance", "1"},
                                {"Core.UpdateCheckEnabled", "0"}},
                               true);
    ExpectRoundTrip<TfrDirectShow>(
        {{"Codecs.Video.H264", "0"}, {"Codecs.Splitters.OGG", "0"}, {"Codecs.UseFastOpen", "1"}}, true);
    // The Items value holds a quoted entry with a semicolon inside, next to plain numbers. It has
    // to come back character for character, so the quotes must survive both the splitting and the
    // joining.
    ExpectRoundTrip<TCPInterface>({{"FrontEnd.NeverFullScrCaption", "1"},
                                   {"FrontEnd.RememberPanelsState", "2"},
                                   {"Nastr.GlobalOpenWinNew", "0"},
                                   {"FrontEnd.Sticky", "0"},
                                   {"FrontEnd.AspectRatioVF", "1"},
                                   {"FrontEnd.Bmks_PlayingOnly", "0"},
                                   {"Mouse.Area.MinTLHeight", "17"},
                                   {"Mouse.Area.MinTLColorLeft", "255"},
                                   {"FrontEnd.CaptionTagsFmt", "%T <b>"},
                                   {"FrontEnd.MinimizeToTray", "0"},
                                   {"FrontEnd.Tray.LeftDbl", "2"},
                                   {"FrontEnd.Tray.Middle_Wheel", "1"},
                                   {"Popup.EnableCustomPL", "1"},
                                   {"Popup.ElementItemIndex", "24"},
                                   {"Popup.QVC_PLAYLIST_PREV.Items", "100;-1;\"a;b\";9999"},
                                   {"Popup.QVC_SOUND_MUTE.Enabl", "0"}},
                                  true);
    // Colours are stored as decimal numbers: 4210752 is 0x404040. The template has a real line
    // break, because a written \r\n would be turned into one and the stored text would no longer
    // match.
    ExpectRoundTrip<TCPOSD>({{"OSD.WithVideo", "0"},
                             {"OSD.BG.IsColor", "1"},
                             {"OSD.BG.Color", "4210752"},
                             {"OSD.Info.Font.Family", "DejaVu Sans"},
                             {"OSD.Info.Font.Size", "31"},
                             {"OSD.Info.Font.Bold", "0"},
                             {"OSD.Shadow.Use", "1"},
                             {"OSD.Outline.Color", "255"},
                             {"OSD.UseSkinColor", "0"},
                             {"OSD.Info.Pos", "4"},
                             {"OSD.Info.MinDuration", "17"},
                             {"OSD.ShowChapterPos", "1"},
                             {"Subtitles.PicSize.Resolution", "1"},
                             {"Subtitles.PicSize.W", "720"},
                             {"Subtitles.Texture.MaxRes", "9"},
                             {"Subtitles.Texture.BufSz", "40"},
                             {"OSD.InfoStrEnabled", "1"},
                             {"OSD.InfoStr", "{TITLE}\n{SIZE}"}},
                            true);
    // The screenshot folder is stored in encoded form, so the test encodes the path the same way
    // before writing it.
    ExpectRoundTrip<TCPVideo>({{"Video.Renderer.Type", "4"},
                               {"Video.AspectRatio", "5"},
                               {"Video.AspectRatioForced", "1"},
                               {"Video.AspectRatioCustom", "21:9"},
                               {"Seek.KeySeek", "7"},
                               {"Seek.KeyJump", "45"},
                               {"Seek.KeyFrame", "0"},
                               {"Video.SpeedPlayRate", "30"},
                               {"Video.OnTop.Index", "3"},
                               {"Mouse.WheelChange.DeltaZoom", "12"},
                               {"Codecs.Tubes.Youtube.PreferQuality", "45"},
                               {"App.ScreenShotFormat", "2"},
                               {"App.ScreenShotQuality", "55"},
                               {"App.ScreenShotTimestamp", "1"},
                               {"App.ScreenShotTimestampInfo", "{TITLE}\n{SIZE}"},
                               {"Thumbnails.ShowOptions", "0"},
                               {"App.ScreenShotDir", TSystemHelper::StrToHexStr(QDir::tempPath())}},
                              true);
    ExpectRoundTrip<TCPAviSynth>({{"Modules.AviSynth.Enabled", "1"}}, true);
    ExpectRoundTrip<TCPPlayList>({{"PlayList.UseSkinColor", "0"},
                                  {"PlayList.BackgroundColor", "3355443"},
                                  {"Playlist.Font.Color", "12632256"},
                                  {"Playlist.BookmarkColor", "12632256"},
                                  {"Playlist.PlayingFileColor", "65535"},
                                  {"Playlist.BookmarkActiveColor", "65535"},
                                  {"PlayList.DragToPL", "1"},
                                  {"Playlist.AskOnDropFiles", "0"},
                                  {"Playlist.PlayOnAddFromCmdLine", "0"},
                                  {"PlayList.AddReplacing", "2"},
                                  {"OnOpen.SearchForSimilarFiles", "1"},
                                  {"OnOpen.SearchForNewFiles", "0"},
                                  {"OnOpen.TypSearch", "2"},
                                  {"PlayList.EraseOnExit", "1"},
                                  {"Playlist.SortFilesOnAdd", "3"}},
                                 true);
}

TEST(SettingsPages, ReadingTwiceIsReadingOnce) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPEvents>(host, state);
    // Puts the control at odds with the store, so the reads have to reset it. The second read
    // would reveal a load that adds to what the first one left behind.
    page->cbEvOpenHidePanels->setChecked(true);
    page->ReadPrefs();
    page->ReadPrefs();
    EXPECT_FALSE(page->cbEvOpenHidePanels->isChecked());
    EXPECT_EQ(page->cbDefaultSz->currentIndex(), 1);
}

// ---- PlayList ----

TEST(PlayListPage, ChoicesStoreTheirDependentKeys) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    // A colour stored by name. The page leaves this control alone below, and the name must not
    // come back as a number.
    host.Prefs().WriteString("PlayList.SelectionColor", "clHighlight");
    host.Prefs().WriteString("PlayList.UseSkinColor", "0");
    TConfigState state;
    // A global that applying the page can set. It starts out false here so that the check below
    // proves this page set it.
    NeedAppReload = false;
    auto page = MakePage<TCPPlayList>(host, state);
    EXPECT_TRUE(page->bbFont->isEnabled());
    EXPECT_TRUE(page->cbDeletePreviousFile->isEnabled());  // looking for the next file is the default

    page->cbOnDragFiles->setCurrentIndex(3);
    // This box is stored the other way round: checked here, the key is expected to be false below.
    page->cbPlayOnAddFromCmdLine->setChecked(true);
    // Checked before "never" is chosen, so the click has to clear the box as well as disable it; a
    // box left checked would still be stored.
    page->cbDeletePreviousFile->setChecked(true);
    page->rbNever->click();
    EXPECT_FALSE(page->cbDeletePreviousFile->isEnabled());
    EXPECT_FALSE(page->cbDeletePreviousFile->isChecked());
    EXPECT_FALSE(page->cbNumberSearch->isEnabled());
    page->cbBackgroundColor->SetColorRef(0x00112233);
    page->rgExternal->button(1)->click();
    page->ApplyChanges();
    TCorePrefs& prefs = host.Prefs();
    EXPECT_EQ(prefs.ReadInteger("PlayList.DragToPL"), 3);
    EXPECT_TRUE(prefs.ReadBool("Playlist.AskOnDropFiles"));
    EXPECT_FALSE(prefs.ReadBool("Playlist.PlayOnAddFromCmdLine"));
    // Choosing "never" stores 0 for the search and also switches off the two keys that depend on
    // it.
    EXPECT_EQ(prefs.ReadInteger("OnOpen.SearchForSimilarFiles"), 0);
    EXPECT_FALSE(prefs.ReadBool("OnOpen.SearchForNewFiles"));
    EXPECT_FALSE(prefs.ReadBool("Playlist.OnlyOneFile"));
    EXPECT_EQ(prefs.ReadString("PlayList.SelectionColor"), "clHighlight");  // untouched: still a name
    EXPECT_EQ(prefs.ReadInteger("PlayList.BackgroundColor"), 0x00112233);
    EXPECT_TRUE(prefs.ReadBool("PlayList.External"));
    EXPECT_TRUE(NeedAppReload);  // the window the playlist lives in changes at the next start
    EXPECT_EQ(host.PlaylistLookCalls, 1);
    NeedAppReload = false;

    // In the skin's colours the fixed colours and the font are not offered, and not written.
    page->rgColor->button(1)->click();
    EXPECT_FALSE(page->bbFont->isEnabled());
    EXPECT_FALSE(page->cbBackgroundColor->isEnabled());
    // The control is disabled but still takes a colour from code. The store keeping 0x00112233
    // shows that applying skips the colours while the skin's are in use, so the user's own ones
    // are there when the skin is switched off again.
    page->cbBackgroundColor->SetColorRef(0x00445566);
    page->ApplyChanges();
    EXPECT_EQ(prefs.ReadInteger("PlayList.BackgroundColor"), 0x00112233);
    EXPECT_EQ(prefs.ReadInteger("PlayList.UseSkinColor"), 1);
}

TEST(PlayListPage, StoredColoursAreNamesOrNumbers) {
    // Numbers have red in the lowest byte: 255 is pure red, and 16711680, which is 0xFF0000, is
    // blue. A leading $ marks hexadecimal, and text that is neither a known name nor a number
    // gives black.
    const struct {
        const char* stored;
        QColor color;
    } cases[] = {{"clBlack", Qt::black},          {"clWhite", Qt::white},         {"255", QColor(255, 0, 0)},
                 {"16711680", QColor(0, 0, 255)}, {"$00FF00", QColor(0, 255, 0)}, {"junk", Qt::black}};
    for (const auto& c : cases)
        EXPECT_EQ(PlaylistColor(c.stored), c.color) << c.stored;
}

// ---- Events ----

TEST(EventsPage, FullScreenAndFittingExcludeEachOther) {
    struct Case {
        const char *FullScreen, *Resize;
        bool ShowFull, ShowResize;
    };
    // The first row stores both settings as on. Fitting wins, so the page shows full screen as
    // off.
    for (const Case& c :
         {Case{"1", "1", false, true}, Case{"1", "0", true, false}, Case{"0", "1", false, true}}) {
        FakeConfigHost host;
        host.Prefs().WriteString("OnOpen.FullScreen", c.FullScreen);
        host.Prefs().WriteString("OnOpen.Resize", c.Resize);
        TConfigState state;
        auto page = MakePage<TCPEvents>(host, state);
        EXPECT_EQ(page->cbEvOpenFullScreen->isChecked(), c.ShowFull);
        EXPECT_EQ(page->cbEvOpenResize->isChecked(), c.ShowResize);
        EXPECT_EQ(page->edMaxWidthResize->isEnabled(), c.ShowResize);
        // Nothing was changed by hand, yet the first row's stored full screen goes from 1 to 0:
        // applying writes what the page settled on, not what it read.
        page->ApplyChanges();
        EXPECT_EQ(host.Prefs().ReadBool("OnOpen.FullScreen"), c.ShowFull);
    }
}

TEST(EventsPage, SizeLimitsAndOutOfRangeChoices) {
    // Zero stays zero, but other values under 50 are raised to 50, negative ones included. Text
    // that is no number counts as 0, and $40 is read as hexadecimal, giving 64.
    const std::pair<const char*, int> limits[] = {{"30", 50},     {"-20", 50}, {"0", 0},
                                                  {"letters", 0}, {"$40", 64}, {"1200", 1200}};
    for (const auto& [text, value] : limits)
        EXPECT_EQ(CorrectSizeLimit(text), value) << text;

    FakeConfigHost host;
    // The two choices treat a value out of range differently: monitor 5 falls back to the first
    // entry and stores 0, while centring 9 leaves nothing selected and stores -1.
    host.Prefs().WriteInteger("OnStart.Monitor", 5);
    host.Prefs().WriteInteger("OnOpen.Center", 9);
    host.Prefs().WriteBool("OnMinimize.Pause", false);
    host.Prefs().WriteString("OnOpen.MaxHeightResize", "20");
    TConfigState state;
    auto page = MakePage<TCPEvents>(host, state);
    EXPECT_EQ(page->cbDefaultDisp->currentIndex(), 0);
    EXPECT_EQ(page->cbMoveWindow->currentIndex(), -1);
    EXPECT_FALSE(page->cbRestorePlayback->isEnabled());
    // Restoring playback makes sense just when minimizing pauses it, so its box follows this one
    // at once, before anything is applied.
    page->cbOnMinimizePause->setChecked(true);
    EXPECT_TRUE(page->cbRestorePlayback->isEnabled());
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadInteger("OnStart.Monitor"), 0);
    EXPECT_EQ(host.Prefs().ReadInteger("OnOpen.Center"), -1);
    EXPECT_EQ(host.Prefs().ReadString("OnOpen.MaxHeightResize"), "50");
    EXPECT_EQ(host.UpdateSettingsCalls, 1) << "the page refreshes the snapshot itself";
}

// ---- DVD ----

TEST(DvdPage, LanguagesMatchWithoutCaseAndUnknownOnesAreKept) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    // Matched without regard to case, then stored again as the list spells it.
    host.Prefs().WriteString("DVD.Langs.Audio", "gErMaN");
    // A language the list does not have leaves nothing selected. Applying must then keep the
    // stored name and not overwrite it with an empty one.
    host.Prefs().WriteString("DVD.Langs.Subs", "Klingon");
    // Beyond the last choice, so it is limited to 2, both on the page and in the store.
    host.Prefs().WriteInteger("OnOpen.DoDVD", 7);
    TConfigState state;
    auto page = MakePage<TCPDvd>(host, state);
    EXPECT_EQ(page->cbAudios->currentText(), "German");
    EXPECT_EQ(page->cbSubsos->currentIndex(), -1);
    EXPECT_TRUE(page->rgEvents->button(2)->isChecked());
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadString("DVD.Langs.Audio"), "German") << "stored in the module's letter case";
    EXPECT_EQ(host.Prefs().ReadString("DVD.Langs.Subs"), "Klingon");
    EXPECT_EQ(host.Prefs().ReadInteger("OnOpen.DoDVD"), 2);
}

TEST(DvdPage, DrivesAndFolder) {
    // A Windows path is cut down to its root, so E:\VIDEO_TS becomes E:\. A letter and colon
    // without the backslash give an empty text, and a device path such as /dev/sr0 passes
    // unchanged.
    const std::pair<const char*, const char*> drives[] = {
        {"E:\\", "E:\\"}, {"E:\\VIDEO_TS", "E:\\"}, {"E:", ""}, {"", ""}, {"/dev/sr0", "/dev/sr0"}};
    for (const auto& [text, stored] : drives)
        EXPECT_EQ(CutDiskLetter(text), stored) << text;

    FakeConfigHost host;
    host.Prefs().WriteBool("DVD.Dir.LastUsed", false);
    host.Prefs().WriteString("DVD.Dir.src", host.Dir.path() + "/no such folder");
    TConfigState state;
    auto page = MakePage<TCPDvd>(host, state);
    EXPECT_TRUE(page->edtPath->isEnabled());
    EXPECT_FALSE(page->edtPath->Exists());
    // Disables the folder edit but does not empty it: the path must still be in the store after
    // applying, so that switching back finds it.
    page->rbLastUsed->setChecked(true);
    EXPECT_FALSE(page->edtPath->isEnabled());
    // Has no backslash, so it is cut to nothing and an empty drive is stored.
    page->edtCDDVD->setCurrentText("D:");
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadString("DVD.Dir.src"), host.Dir.path() + "/no such folder");
    EXPECT_EQ(host.Prefs().ReadString("DVD.Dir.DefDeviceCDDVD"), "");
}

// A folder edit shouts only about a place it is asked to use that does not exist: empty or switched off,
// it looks like any other edit.
TEST(DvdPage, TheFolderEditIsRedOnlyForAMissingFolderInUse) {
    FakeConfigHost host;
    host.Prefs().WriteBool("DVD.Dir.LastUsed", false);
    TConfigState state;
    auto page = MakePage<TCPDvd>(host, state);
    // Read from the page and not written as a fixed colour, so the comparison holds under any
    // desktop theme.
    const QColor plain = page->palette().color(QPalette::Active, QPalette::Base);
    const QColor red(0xC0, 0x00, 0x00), green(0x00, 0x80, 0x00);
    struct Case {
        QString text;
        bool lastUsed;
        QColor base;
    };
    // The rows run in order on one page, so each must also undo the colour of the row before it.
    // The last two have the same text and differ just in the radio button, which shows that
    // switching the edit on or off recolours it without any typing.
    const Case cases[] = {
        {host.Dir.path() + "/no such folder", false, red},
        {host.Dir.path(), false, green},
        {QString(), false, plain},
        {host.Dir.path() + "/no such folder", true, plain},
        {host.Dir.path() + "/no such folder", false, red},  // switched on again
    };
    for (const Case& c : cases) {
        // The text goes in before the radio button changes. In the fourth row the missing folder
        // is therefore set while the edit is still in use, and switching it off has to take the
        // red away again.
        page->edtPath->SetText(c.text);
        (c.lastUsed ? page->rbLastUsed : page->rbUserDefined)->setChecked(true);
        EXPECT_EQ(page->edtPath->Edit()->palette().color(QPalette::Active, QPalette::Base), c.base)
            << c.text.toStdString() << " last used: " << c.lastUsed;
    }
}

// ---- Sound ----

TEST(SoundPage, StreamChoiceAndReloadRules) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPSound>(host, state);
    EXPECT_EQ(page->cbDefAudioStream->currentIndex(), 0) << "-1 shows N/A";
    // The entries after N/A carry their own number: index 6 is stored as 6, while index 0 stands
    // for -1.
    page->cbDefAudioStream->setCurrentIndex(6);
    page->cbAddSound->setChecked(false);
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadInteger("Sound.DefaultStream"), 6);
    EXPECT_TRUE(page->NeedReloadMedia);
    EXPECT_FALSE(page->NeedReloadApp);
    EXPECT_EQ(host.VolumeLimitCalls, 0) << "the boost step is skipped when nothing of it changed";
    // The same page now asks for a restart too. The stream and the added sound needed no more than
    // a media reload.
    page->cbVolumeMaster->setChecked(true);
    page->ApplyChanges();
    EXPECT_TRUE(page->NeedReloadApp);
}

TEST(SoundPage, VolumeLimitsReachThePlayer) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPSound>(host, state);
    page->udMaxVol->setValue(150);
    // The box shows a tenth of what is stored: 3 here becomes 30, both in the preference and in
    // the call to the host. The maximum volume is passed on unscaled.
    page->udMaxBoost->setValue(3);
    page->ApplyChanges();
    EXPECT_EQ(host.VolumeLimitCalls, 1);
    EXPECT_EQ(host.MaxVolume, 150);
    EXPECT_EQ(host.MaxBoost, 30);
    EXPECT_EQ(host.Prefs().ReadInteger("Sound.max_Boost"), 30);
}

TEST(SoundPage, AnAbsentDeviceStaysChosen) {
    FakeConfigHost host;
    // Names a device that is not connected. The page has to keep it as the current choice, or
    // opening and applying the settings would silently move the sound to another device.
    host.Prefs().WriteString("Sound.OutDevice", "alsa/usb-headset");
    TConfigState state;
    auto page = MakePage<TCPSound>(host, state);
    EXPECT_EQ(page->cbSoundDevice->currentData().toString(), "alsa/usb-headset");
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadString("Sound.OutDevice"), "alsa/usb-headset");
    EXPECT_FALSE(page->NeedReloadMedia);
    // Index 1 is the connected pulse/speakers. Now the device really changes, and that does ask
    // for a media reload.
    page->cbSoundDevice->setCurrentIndex(1);
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadString("Sound.OutDevice"), "pulse/speakers");
    EXPECT_TRUE(page->NeedReloadMedia);
}

TEST(SoundPage, DecoderKeyDefaultsAndSampleFormatRule) {
    FakeConfigHost host;
    TConfigState state;
    {
        auto page = MakePage<TCPSound>(host, state);
        EXPECT_TRUE(page->cbFloat->isChecked());
        page->ApplyChanges();
    }
    // Read from disk by a new object, so these are the defaults that applying an untouched page
    // wrote to the file.
    TCodecsIni written(host.PrefsFolder());
    EXPECT_EQ(written.ReadDword(kAudioDecoderSection, "Mixer"), 0);
    EXPECT_EQ(written.ReadDword(kAudioDecoderSection, "SampleFormat_float"), 1);
    EXPECT_EQ(written.ReadDword(kAudioDecoderSection, "SampleFormat_int16"), 0);
    EXPECT_EQ(written.ReadText(kAudioDecoderSection, "MixerLayout"), "");

    TCodecsIni none(host.PrefsFolder());
    // Switches off all four sample formats, a state the page itself does not let the user reach.
    for (const char* f :
         {"SampleFormat_int16", "SampleFormat_int24", "SampleFormat_int32", "SampleFormat_float"})
        none.WriteDword(kAudioDecoderSection, f, 0);
    none.WriteDword(kAudioDecoderSection, "Mixer", 1);
    none.WriteText(kAudioDecoderSection, "MixerLayout", "5.1");
    ASSERT_TRUE(none.Save());
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    auto page = MakePage<TCPSound>(host, state);
    EXPECT_EQ(page->cbOutSpeaks->currentIndex(), 5);
    // Loading shows the file as it is. The rule that one format must stay on acts when the user
    // changes a box, not while the page reads.
    EXPECT_FALSE(page->cbFloat->isChecked());
    EXPECT_FALSE(page->NeedReloadMedia) << "loading is no change";
    // Checking and then unchecking this box leaves no format on. Float is checked in its place,
    // and the reload flag is already set before anything is applied.
    page->cbInt24->setChecked(true);
    page->cbInt24->setChecked(false);
    EXPECT_TRUE(page->cbFloat->isChecked()) << "unchecking the last format checks float";
    EXPECT_TRUE(page->NeedReloadMedia);
    page->cbFloat->setChecked(false);
    page->cbInt16->setChecked(false);
    page->ApplyChanges();
    // The layout is chosen by index but stored by name, so 5.1 selects entry 5 and must come back
    // as the same text.
    EXPECT_EQ(TCodecsIni(host.PrefsFolder()).ReadText(kAudioDecoderSection, "MixerLayout"), "5.1");
}

// ---- System ----

TEST(SystemPage, ReadsItsPreferencesBeforeItsTexts) {
    // Records the order of the two calls that Create() makes. Neither override calls the base
    // class, so nothing is loaded and the order is all this test can tell.
    class Probe : public TCPSystem {
    public:
        using TCPSystem::TCPSystem;
        QStringList Order;
        void ReadPrefs() override { Order << "read"; }
        void UpdateLang() override { Order << "lang"; }
    };
    FakeConfigHost host;
    TConfigState state;
    Probe page(host, state);
    page.Create();
    EXPECT_EQ(page.Order, (QStringList{"read", "lang"}));
}

TEST(SystemPage, BatteryPreview) {
    // The position is a percentage of 255, and halves go to the even neighbour: 10 gives 25.5 and
    // becomes 26, but 30 gives 76.5 and becomes 76. Plain rounding up would fail the second row.
    const std::pair<int, int> opacity[] = {{10, 26}, {30, 76}, {35, 89}, {100, 255}};
    for (const auto& [position, value] : opacity)
        EXPECT_EQ(BatteryOpacity(position), value) << position;
    // Colours have red in the lowest byte, so the border 0x000040 is a dark red. Level 20 lies
    // under the limit of 25 and takes the low colour, red; level 100 lies above 60 and takes the
    // high one, green.
    TBatteryLook look{0x000040, 0xC0C0C0, 0x0000FF, 0x00FFFF, 0x00FF00, 25, 60};
    const QImage full = DrawBattery(QSize(120, 64), 100, look, Qt::gray);
    EXPECT_EQ(full.pixelColor(60, 32), QColor(0, 255, 0)) << "high level colour";
    // A point outside the battery's outline, which keeps the surrounding colour passed as the last
    // argument.
    EXPECT_EQ(full.pixelColor(5, 5), QColor(Qt::gray));
    EXPECT_EQ(full.pixelColor(10, 10), QColor(0x40, 0, 0)) << "the border";
    // At 20 percent the bar covers x = 15 near the left end but does not reach the middle at x =
    // 60.
    const QImage low = DrawBattery(QSize(120, 64), 20, look, Qt::gray);
    EXPECT_EQ(low.pixelColor(15, 32), QColor(255, 0, 0));
    EXPECT_EQ(low.pixelColor(60, 32), QColor(0xC0, 0xC0, 0xC0)) << "empty part shows the background";
    // At level 0 even the leftmost part of the inside shows the background: there is no minimum
    // sliver of bar.
    const QImage empty = DrawBattery(QSize(120, 64), 0, look, Qt::gray);
    EXPECT_EQ(empty.pixelColor(13, 32), QColor(0xC0, 0xC0, 0xC0));

    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    // The timer's handler is called directly, so the test does not wait. The level counts down by
    // one and starts again at 100 after 0.
    page->iBatteryLevel = 0;
    page->tmrBatteryTimer();
    EXPECT_EQ(page->iBatteryLevel, 100);
    page->tmrBatteryTimer();
    EXPECT_EQ(page->iBatteryLevel, 99);
}

TEST(SystemPage, WhatAsksForAReloadAndWhatForARestart) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    // The asker is shared by all pages in the process, so a copy is kept and put back at the end.
    const TRowAsker saved = TRowAsker::Instance();
    TRowAsker::Instance().Color = [](QWidget*, const QColor&) {
        return std::optional<QColor>(QColor(1, 2, 3));
    };
    page->shBatLow->Choose();
    page->ApplyChanges();
    EXPECT_TRUE(page->NeedReloadMedia);
    EXPECT_FALSE(page->NeedReloadApp);
    // Red is the lowest byte: QColor(1, 2, 3) is stored as 1 + 2 * 256 + 3 * 65536, which is
    // 0x030201.
    EXPECT_EQ(host.Prefs().ReadInteger("Core.Battery.Colors.Low"), 0x030201);
    page->cbMultiInstance->setChecked(true);
    page->ApplyChanges();
    EXPECT_TRUE(page->NeedReloadApp);
    TRowAsker::Instance() = saved;
}

// The launcher's progress is named as the desktop shows it, and follows its setting without a new start.
TEST(SystemPage, TheLauncherProgressIsNamedForTheDesktopAndNeedsNoRestart) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    // The wording may stand in the label or in the tooltip, so both are searched as one text.
    const QString text = page->cbShowTackBarState->text() + " " + page->cbShowTackBarState->toolTip();
    EXPECT_TRUE(text.contains("launcher")) << text.toStdString();
    EXPECT_FALSE(text.contains("taskbar", Qt::CaseInsensitive)) << text.toStdString();
    // Flipped from whatever was loaded, so the test makes a real change whichever default the
    // store has.
    page->cbShowTackBarState->setChecked(!page->cbShowTackBarState->isChecked());
    page->ApplyChanges();
    EXPECT_FALSE(page->NeedReloadApp);
    EXPECT_EQ(host.Prefs().ReadBool("Nastr.ShowTackBarState"), page->cbShowTackBarState->isChecked());
}

TEST(SystemPage, LoggingSwitches) {
    FakeConfigHost host;
    // The setting alone does not switch the box on: the page also looks for the log file, and
    // there is none yet.
    host.Prefs().WriteBool("Core.EnableLogs", true);
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    EXPECT_FALSE(page->cbEnableLogs->isChecked()) << "no log file in the preference folder";
    QFile log(host.Program() + "QV.log");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    // Applied with the box still off, this stores false over the earlier true, puts QV_log_del.txt
    // in the program folder and asks for a restart.
    page->ApplyChanges();
    EXPECT_FALSE(host.Prefs().ReadBool("Core.EnableLogs"));
    EXPECT_TRUE(QFile::exists(host.Program() + "QV_log_del.txt"));
    EXPECT_TRUE(page->NeedReloadApp);

    page->cbEnableLogs->setChecked(true);
    page->ApplyChanges();
    // Switching logging on creates the log file in the preference folder. The page shows the box
    // as checked just when that file exists, so the setting and the file have to be made together.
    EXPECT_TRUE(QFile::exists(host.PrefsFolder() + "QV.log"));
    EXPECT_TRUE(host.Prefs().ReadBool("Core.EnableLogs"));
}

TEST(SystemPage, SwitchingToPortableMovesTheFilesAndAsksToRestart) {
    FakeConfigHost host;
    // The preferences have to exist as a file, since the switch moves files and not just values in
    // memory.
    ASSERT_TRUE(host.SavePrefs());
    // An empty playlist in the user folder, there to show that the switch takes more along than
    // the preferences.
    QFile playlist(host.User() + "QV.qvp");
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.close();
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    EXPECT_FALSE(page->cbMultiUser->isChecked());
    page->cbMultiUser->setChecked(true);
    page->ApplyChanges();
    EXPECT_TRUE(page->NeedReloadApp);
    EXPECT_TRUE(QFile::exists(host.Program() + "QV.portable"));
    EXPECT_TRUE(QFile::exists(host.Program() + "QV.qvp"));
    // The host must follow the move at once. If it kept the old path, the next save would write to
    // the user folder again and the portable copy would fall behind.
    EXPECT_EQ(host.PrefsFile(), host.Program() + "QV.xml") << "later writes go to the moved file";
    EXPECT_TRUE(host.Prefs().ReadBool("App.Portable"));
    EXPECT_TRUE(host.Messages.isEmpty());
}

TEST(SystemPage, AFailedMoveKeepsTheStoragePlace) {
    FakeConfigHost host;
    ASSERT_TRUE(host.SavePrefs());
    host.Prefs().WriteBool("App.Portable", true);
    QFile::remove(host.User());
    QDir(host.User()).removeRecursively();
    // A plain file takes the name of the user folder, so that folder cannot be created and the
    // move out of portable mode must fail.
    QFile blocker(host.Dir.path() + "/user");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TConfigState state;
    auto page = MakePage<TCPSystem>(host, state);
    page->cbMultiUser->setChecked(false);
    page->ApplyChanges();
    // A failed move puts the box back, keeps the stored setting, asks for no restart and tells the
    // user once. The program goes on using the files where they are.
    EXPECT_TRUE(page->cbMultiUser->isChecked());
    EXPECT_TRUE(host.Prefs().ReadBool("App.Portable"));
    EXPECT_FALSE(page->NeedReloadApp);
    EXPECT_EQ(host.Messages.size(), 1);
}

// ---- Decoders ----

TEST(DecoderPage, SignatureHeadersAndHardwareOptions) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakePage<TfrDirectShow>(host, state);
    // Loading records the state of the decoders as a string of digits. This is the opening state
    // that later changes are measured against.
    EXPECT_EQ(state.DecoderStatusIn, QString(70, '1') + "1000");
    QListWidget* decoders = page->chbIntDecoders;
    decoders->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(decoders->item(0)->checkState(), Qt::PartiallyChecked);
    // One digit for each row from the top: the header in row 0 is partly checked and counts as 0,
    // rows 1 and 2 are still on, and row 3 was just switched off.
    EXPECT_EQ(page->DecoderStatus().mid(0, 4), "0110");
    decoders->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(decoders->item(3)->checkState(), Qt::Checked) << "a grayed header checks its group";
    // The hardware rows act through the graphics driver; the Windows tuning of hardware decoding cannot,
    // whatever the rows say.
    for (int row : {2, 4, 6, 8}) {
        EXPECT_TRUE(decoders->item(row)->text().endsWith("(Hardware, GPU)")) << row;
        decoders->item(row)->setCheckState(row == 6 ? Qt::Checked : Qt::Unchecked);
    }
    for (QWidget* fixed :
         {static_cast<QWidget*>(page->cbDXVACompatCheck), static_cast<QWidget*>(page->cbDisDxvaSD)}) {
        EXPECT_FALSE(fixed->isEnabled());
        EXPECT_TRUE(fixed->toolTip().startsWith("Tuning of Windows hardware decoding"))
            << fixed->toolTip().toStdString();
    }
    // Switches every row on again, which brings back the opening state. The two strings are
    // compared as a whole, so the changes made in between leave no trace.
    page->CheckAll(decoders, true);
    page->ApplyChanges();
    EXPECT_EQ(state.DecoderStatusOut, state.DecoderStatusIn) << "a change undone asks for no reload";
    // Row 30 is the DTS decoder, as the preference checked below shows.
    decoders->item(30)->setCheckState(Qt::Unchecked);
    page->ApplyChanges();
    EXPECT_NE(state.DecoderStatusOut, state.DecoderStatusIn);
    EXPECT_FALSE(host.Prefs().ReadBool("Codecs.Audio.DTS"));
    // A second read must not record the opening state afresh. It would then equal the changed
    // state, and the need for a reload would be lost.
    page->ReadPrefs();
    EXPECT_EQ(state.DecoderStatusIn, QString(70, '1') + "1000") << "reading again keeps the opening state";
    // The box is disabled, yet applying still writes its value to the decoder's section.
    EXPECT_EQ(TCodecsIni(host.PrefsFolder()).ReadDword(kVideoDecoderSection, "DXVACheckCompatibility"), 1);
}

// ---- Scripts ----

TEST(AviSynthPage, OffersScriptsByExtensionAndKeepsTheChoice) {
    FakeConfigHost host;
    const QString folder = host.Program() + "Plugins/AviSynth/";
    QDir().mkpath(folder);
    // Two scripts whose extensions differ in case, one whose extension merely begins with avs, and
    // one of another kind. The first two alone may be offered.
    for (const char* name : {"b.avs", "A.AVS", "c.avsx", "d.txt"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name, so the text shown on the page tells which one was opened.
        f.write(QByteArray("# ") + name);
    }
    EXPECT_EQ(AviSynthScripts(folder), (QStringList{"A.AVS", "b.avs"}));
    // Differs from b.avs in letter case alone. File names are compared exactly, so the page finds
    // no match and selects the first script.
    host.Prefs().WriteString("Modules.AviSynth.Script", "B.AVS");
    TConfigState state;
    auto page = MakePage<TCPAviSynth>(host, state);
    EXPECT_EQ(page->lbScript->currentItem()->text(), "A.AVS")
        << "a name in other letter case is not the file";
    EXPECT_EQ(page->mmScript->toPlainText(), "# A.AVS");
    page->lbScript->setCurrentRow(1);
    // The edited text must not reach the file: applying stores the name of the chosen script, and
    // b.avs is read back below with its first content.
    page->mmScript->setPlainText("edited");
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadString("Modules.AviSynth.Script"), "b.avs");
    QFile script(folder + "b.avs");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(script.readAll(), "# b.avs");
}

}  // namespace
}  // namespace qv
