// The settings snapshot: integer text parsing, the two text helpers, and the clamps, conversions and
// write-backs of the load.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "core/CoreHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/StartUpSettings.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MapPrefs.h"

using namespace qv;

namespace {

// The window side of the load, recording what the load asks of it.
class FakeSnapshotHost : public TSnapshotHost {
public:
    QStringList Calls;
    QSize Window{800, 600};
    bool Full = false;
    int StripHeight = 0;
    QRect Placed;
    int Left = -1, Right = -1;
    QString Clipboard;
    bool HookWorks = true;
    bool SearchBox = true;

    void CreateRegMin() override { Calls << "RegMin"; }
    void CreateReg() override { Calls << "Reg"; }
    void SetSearchBoxVisible(bool visible) override { SearchBox = visible; }
    QSize WindowSize() const override { return Window; }
    bool FullScreenMode() const override { return Full; }
    int MinTimeLineHeight() const override { return StripHeight; }
    void PlaceMinTimeLine(const QRect& rect, int colorLeft, int colorRight) override {
        Placed = rect;
        StripHeight = rect.height();
        Left = colorLeft;
        Right = colorRight;
    }
    void HideMinTimeLine() override { Calls << "HideTL"; }
    QString ClipboardText() const override { return Clipboard; }
    bool SetTrayHook() override {
        Calls << "SetHook";
        return HookWorks;
    }
    void RemoveTrayHook() override { Calls << "RemoveHook"; }
    void Log(const QString& line) override { Calls << line; }
};

void LoadInto(TSettingsSnapshot& st, MapPrefs& prefs, TSnapshotHost* host = nullptr,
              const QString& prefsDir = "/prefs") {
    TSnapshotContext context;
    context.PrefsDir = prefsDir;
    context.Lang = [](const QString& key) { return "<" + key + ">"; };
    context.CurrentHour = 13;
    context.Host = host;
    UpdateSettings(st, prefs, context);
}

TSettingsSnapshot Load(MapPrefs& prefs, const QString& prefsDir = "/prefs") {
    TSettingsSnapshot st;
    TSnapshotContext context;
    context.PrefsDir = prefsDir;
    context.Lang = [](const QString& key) { return "<" + key + ">"; };
    context.CurrentHour = 13;
    UpdateSettings(st, prefs, context);
    return st;
}

}  // namespace

TEST(MyStrToInt, ParsesClampsAndRejectsAsSpecified) {
    struct Case {
        const char* text;
        int min, max, expected;
    } cases[] = {
        {"abc", 100, 500, 100},   {"150abc", 0, 100, 100},
        {"50abc", 0, 100, 0},     {" 42", 0, 100, 42},
        {"42 ", 0, 100, 0},       {"$1F", 0, 100, 31},
        {"", 1, 10, 1},           {"7", 10, 5, 5},
        {"-5x", -10, 10, 0},      {"-5x", 6, 10, 6},
        {"0x10", 0, 100, 16},     {"X10", 0, 100, 16},
        {"+12", 0, 100, 12},      {"-12", -100, 100, -12},
        {"$FFFFFFFF", -5, 5, -1}, {"2147483648", 0, 100, 100},
        {"-", -5, 5, 0},          {"$", -5, 5, 0},
        {"1 2", 0, 100, 0},       {"\t5", 0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyStrToInt(c.text, c.min, c.max), c.expected)
            << c.text << " [" << c.min << "," << c.max << "]";
}

TEST(MyStrToInt, SixtyFourBitsAndHelpers) {
    EXPECT_EQ(MyStrToInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(MyStrToInt64("-12"), -12);
    EXPECT_EQ(MyStrToInt64("12x"), 0);
    EXPECT_EQ(MyStrToInt64("9223372036854775808"), 0);
    EXPECT_EQ(MyStrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(VedNol(""), "00");
    EXPECT_EQ(VedNol("7"), "07");
    EXPECT_EQ(VedNol("123"), "123");
    EXPECT_EQ(MyPath(""), "");
    EXPECT_EQ(MyPath("/music"), "/music/");
    EXPECT_EQ(MyPath("/"), "/");
}

// One preference set, the member it lands in, and what the store holds afterwards ("" = untouched).
struct SnapshotCase {
    const char* key;
    const char* value;
    std::function<int(const TSettingsSnapshot&)> member;
    int expected;
    const char* stored;
};

class SnapshotClamps : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotClamps, ValueIsClampedAndWrittenBackWhenRequired) {
    const SnapshotCase& c = GetParam();
    MapPrefs prefs;
    prefs.WriteString(c.key, c.value);
    const TSettingsSnapshot st = Load(prefs);
    EXPECT_EQ(c.member(st), c.expected) << c.key << "=" << c.value;
    const QString expectedStore = *c.stored ? QString(c.stored) : QString(c.value);
    EXPECT_EQ(prefs.ReadString(c.key), expectedStore) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotClamps,
    ::testing::Values(
        SnapshotCase{"Nastr.SizeSleep", "0", [](auto& s) { return s.SizeSleep; }, 1000, ""},
        SnapshotCase{"Nastr.SizeSleep", "10000", [](auto& s) { return s.SizeSleep; }, 10000, ""},
        SnapshotCase{"Nastr.SizeSleep", "10001", [](auto& s) { return s.SizeSleep; }, 1000, ""},
        SnapshotCase{"OSD.Info.MinDuration", "0", [](auto& s) { return s.stMinDuration; }, 60000, ""},
        SnapshotCase{"OSD.Info.MinDuration", "5", [](auto& s) { return s.stMinDuration; }, 300000, ""},
        SnapshotCase{"OSD.Info.MinDuration", "90", [](auto& s) { return s.stMinDuration; }, 3600000, ""},
        SnapshotCase{"OSD.Info.MinDuration", "99999999", [](auto& s) { return s.stMinDuration; }, 3600000,
                     ""},
        SnapshotCase{"History.PlayTimeHistory", "5", [](auto& s) { return s.stPlayTimeHistory; }, 10, "10"},
        SnapshotCase{"History.PlayTimeHistory", "7200", [](auto& s) { return s.stPlayTimeHistory; }, 3600,
                     "3600"},
        SnapshotCase{"History.PlayTimeHistory", "30", [](auto& s) { return s.stPlayTimeHistory; }, 30, ""},
        SnapshotCase{"Nastr.DeltaPos", "12", [](auto& s) { return s.stDeltaPos; }, 10000, "10"},
        SnapshotCase{"Nastr.DeltaPos", "-3", [](auto& s) { return s.stDeltaPos; }, 0, ""},
        SnapshotCase{"Nastr.DeltaPos", "4", [](auto& s) { return s.stDeltaPos; }, 4000, ""},
        SnapshotCase{"AudioSw.Shift", "40000", [](auto& s) { return s.stAudioSw_Shift; }, 32767, ""},
        SnapshotCase{"AudioSw.Shift", "-300", [](auto& s) { return s.stAudioSw_Shift; }, -300, ""},
        SnapshotCase{"Nastr.CyclicRestart", "5", [](auto& s) { return s.CyclicRestart; }, 10, ""},
        SnapshotCase{"Nastr.CyclicRestart", "0", [](auto& s) { return s.CyclicRestart; }, 0, ""},
        SnapshotCase{"Nastr.CyclicRestart", "4000", [](auto& s) { return s.CyclicRestart; }, 1800, ""},
        SnapshotCase{"History.Razdel.MaxShortTime", "5:00", [](auto& s) { return s.stShortDur; }, 1800000,
                     "30:00"},
        SnapshotCase{"History.Razdel.MaxShortTime", "01:30", [](auto& s) { return s.stShortDur; }, 90000, ""},
        SnapshotCase{"History.Razdel.MaxShortTime", "ab:10", [](auto& s) { return s.stShortDur; }, 10000, ""},
        SnapshotCase{"Nastr.Skin.NumActiveSkin", "0", [](auto& s) { return int(s.stNumActiveSkin); }, 1, ""},
        SnapshotCase{"Nastr.Skin.NumActiveSkin", "3", [](auto& s) { return int(s.stNumActiveSkin); }, 1, ""},
        SnapshotCase{"Nastr.Skin.NumActiveSkin", "2", [](auto& s) { return int(s.stNumActiveSkin); }, 2, ""},
        SnapshotCase{"Nastr.Size.InitWidth", "100", [](auto& s) { return s.FInitWidth; }, 220, ""},
        SnapshotCase{"Nastr.Size.InitWidth", "9999", [](auto& s) { return s.FInitWidth; }, 800, ""},
        SnapshotCase{"Nastr.Size.InitWidth", "abc", [](auto& s) { return s.FInitWidth; }, 220, ""},
        SnapshotCase{"Nastr.Size.InitHeightA", "5", [](auto& s) { return s.FInitHeightA; }, 30, ""},
        SnapshotCase{"Nastr.Size.WidthPLOkno", "40", [](auto& s) { return s.predWidthPLOkno; }, 50, ""},
        SnapshotCase{"Nastr.Pl.PlayListAudioFontSize", "300",
                     [](auto& s) { return int(s.stPlayListAudioFontSize); }, 30, ""},
        SnapshotCase{"Nastr.PL.PlayListTypLoad", "-4", [](auto& s) { return s.stPlayListTypLoad; }, 0, ""},
        SnapshotCase{"History.SortTyp", "999", [](auto& s) { return s.stSortTyp; }, 12, ""},
        SnapshotCase{"History.SortTyp", "0", [](auto& s) { return s.stSortTyp; }, 1, ""},
        SnapshotCase{"History.HFontSize", "40", [](auto& s) { return s.stHistoryFontSize; }, 24, ""},
        SnapshotCase{"History.TypFilter", "14", [](auto& s) { return s.stHistoryTypFilter; }, 0, ""},
        SnapshotCase{"History.HWidth", "100", [](auto& s) { return s.stHistoryWidth; }, 400, ""},
        SnapshotCase{"Nastr.MaxSpeedMiddle", "5000", [](auto& s) { return s.MaxSpeedMiddle; }, 1990, ""},
        SnapshotCase{"Mouse.Preview.AltDeltaPreview", "1", [](auto& s) { return s.stAltDeltaPreview; }, 10,
                     ""},
        SnapshotCase{"Mouse.Preview.CtrlDeltaPreview", "900000", [](auto& s) { return s.stCtrlDeltaPreview; },
                     300000, ""},
        SnapshotCase{"Sound.max_Volume", "50", [](auto& s) { return s.MAX_VOLUME; }, 100, ""},
        SnapshotCase{"Sound.max_Volume", "900", [](auto& s) { return s.MAX_VOLUME; }, 500, ""},
        SnapshotCase{"Sound.max_Boost", "abc", [](auto& s) { return s.max_Boost; }, 0, ""},
        SnapshotCase{"Sound.max_Boost", "75", [](auto& s) { return s.max_Boost; }, 50, ""},
        SnapshotCase{"Media.UseBytes", "10", [](auto& s) { return s.stUseBytes; }, 1024, ""},
        SnapshotCase{"PLDir.MinCountItemDir", "150", [](auto& s) { return s.stMinCountItemDir; }, 99, ""},
        SnapshotCase{"PLDir.MinCountItemDir", "-3", [](auto& s) { return s.stMinCountItemDir; }, 0, ""},
        SnapshotCase{"PLDir.PnLeftW", "0", [](auto& s) { return s.stAdvDirPnLeftW; }, 1, ""},
        SnapshotCase{"PLDir.LastDays2", "5000", [](auto& s) { return s.stAdvDirLastDays[1]; }, 3660, ""},
        SnapshotCase{"Nastr.PlusDelay", "300", [](auto& s) { return s.stPlusDelay; }, 255, ""},
        SnapshotCase{"History.Razdel.DefaultAudioComent", "9", [](auto& s) { return s.stDefaultAudioComent; },
                     6, ""},
        SnapshotCase{"FrontEnd.MinimizeToTray", "7", [](auto& s) { return s.stMinimizeToTray; }, 3, ""},
        SnapshotCase{"FrontEnd.Hints.Pause", "-5", [](auto& s) { return s.stHintsPause; }, 0, ""},
        SnapshotCase{"MediaHistory.Max", "-1", [](auto& s) { return s.stMediaHistoryMax; }, 0, ""},
        SnapshotCase{"Mouse.WheelChange.MaxZoom", "1000", [](auto& s) { return s.stWheelMaxZoom; }, 500, ""},
        SnapshotCase{"Mouse.WheelChange.MinZoom", "10", [](auto& s) { return s.stWheelMinZoom; }, 50, ""},
        SnapshotCase{"Mouse.WheelCtrlShift", "7",
                     [](auto& s) { return s.stWheelAction[WheelIndex(false, true, true)]; }, 7, ""},
        SnapshotCase{"Sound.VolumeStep", "0", [](auto& s) { return s.stVolumeStep; }, 1, ""},
        SnapshotCase{"Sound.VolumeStep", "500", [](auto& s) { return s.stVolumeStep; }, 100, ""},
        SnapshotCase{"Codecs.SC_Conn_TimeOut", "9", [](auto& s) { return s.stCodecs_SCConnTimeOut; }, 100,
                     ""},
        SnapshotCase{"OnOpen.TypSearch", "7", [](auto& s) { return s.stTypSearch; }, 2, ""},
        SnapshotCase{"Nastr.GlobalOpenWinNew", "-1", [](auto& s) { return s.stGlobalOpenWinNew; }, 0, ""},
        SnapshotCase{"PLDir.Filtr", "x", [](auto& s) { return s.stAdvDirFilter; }, 0, ""},
        SnapshotCase{"PLDir.Filtr", "9", [](auto& s) { return s.stAdvDirFilter; }, 4, ""},
        SnapshotCase{"RadioStations.rsFontSize", "40", [](auto& s) { return s.stRadioFontSize; }, 18, ""},
        SnapshotCase{"Mouse.Preview.WinW", "10", [](auto& s) { return s.stMousePreviewWinW; }, 50, ""},
        SnapshotCase{"Mouse.Preview.WinH", "99999", [](auto& s) { return s.stMousePreviewWinH; }, 4096, ""},
        SnapshotCase{"Mouse.Preview.Time.FontSize", "1", [](auto& s) { return s.stPreviewFontSize; }, 4, ""},
        SnapshotCase{"OpenDialog.Width", "300", [](auto& s) { return s.stOpenDialogWidth; }, 800, ""},
        SnapshotCase{"OpenDialog.Highlight.LastDays", "5000", [](auto& s) { return s.stOpenDialogLastDays; },
                     999, ""},
        SnapshotCase{"OpenDialog.SL_Font_Size", "abc", [](auto& s) { return s.stOpenDialogFontSize; }, 6, ""},
        SnapshotCase{"OpenDialog.Filters", "-2", [](auto& s) { return s.stOpenDialogFilter; }, 0, ""},
        SnapshotCase{"OpenWin.OpenWinW", "100", [](auto& s) { return s.stOpenWinWidth; }, 520, ""},
        SnapshotCase{"OpenWin.PnDriveLeftW", "900", [](auto& s) { return s.stOpenWinDrivesWidth; }, 600, ""},
        SnapshotCase{"OpenWin.OpenWinFontSize", "30", [](auto& s) { return s.stOpenWinFontSize; }, 24, ""},
        SnapshotCase{"RadioStations.Net.IndyConnTimeOut", "5", [](auto& s) { return s.stRadioConnTimeOut; },
                     1000, ""},
        SnapshotCase{"RadioStations.Size.FWidth", "100", [](auto& s) { return s.stRadioWidth; }, 700, ""},
        SnapshotCase{"RadioStations.Size.ColN", "500", [](auto& s) { return s.stRadioColWidth[0]; }, 100, ""},
        SnapshotCase{"RadioStations.Size.ColStatus", "-7", [](auto& s) { return s.stRadioColWidth[8]; }, -1,
                     ""},
        SnapshotCase{"OpenWin.Favorites.FLeft", "-5000", [](auto& s) { return s.stFavoritesLeft; }, -200, ""},
        SnapshotCase{"Video.PitchDelta", "0", [](auto& s) { return s.stPitchDelta; }, 1, ""},
        SnapshotCase{"Video.PitchDelta", "500", [](auto& s) { return s.stPitchDelta; }, 100, ""}));

TEST(Snapshot, QuickMenuListsWheelChoicesAndStationBrowserTexts) {
    MapPrefs prefs;
    prefs.WriteString("Popup.QVC_SOUND_MUTE.Items", "3050;-1;400");
    prefs.WriteString("Popup.QVC_SOUND_MUTE.Enabl", "1");
    prefs.WriteString("Popup.PlayList.Items", "256");
    prefs.WriteString("Popup.PlayList.Enabl", "0");
    prefs.WriteString("Popup.Odd.Name.Items", "1");  // not a list name of one word
    prefs.WriteString("Mouse.WheelOpts.Wheel14", "1");
    prefs.WriteString("RadioStations.FlagMT", "111");
    prefs.WriteString("RadioStations.Razdel.Text_h3", TSystemHelper::StrToHexStr("Jazz"));
    prefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(" /radio "));
    const TSettingsSnapshot st = Load(prefs);
    EXPECT_EQ(st.stPopupItems.value("QVC_SOUND_MUTE"), "3050;-1;400");
    EXPECT_EQ(st.stPopupItems.value("PLAYLIST"), "256") << "names in capitals: the store's keys have no case";
    EXPECT_EQ(st.stPopupItems.size(), 2) << "\"Odd.Name\" is no list name";
    EXPECT_EQ(st.stPopupEnabled, QSet<QString>{"QVC_SOUND_MUTE"});
    EXPECT_TRUE(st.stWheelOpts[14]);
    EXPECT_FALSE(st.stWheelOpts[13]);
    EXPECT_EQ(st.stRadioFlagMT, "11111") << "a format row of the wrong length shows every format";
    EXPECT_EQ(st.stRadioRazdelText[3], "Jazz");
    EXPECT_EQ(st.stRadioPlayPath, "/radio/");

    prefs.WriteString("Popup.QVC_SOUND_MUTE.Enabl", "0");
    EXPECT_TRUE(Load(prefs).stPopupEnabled.isEmpty()) << "a reload forgets a list switched off";
}

// A key the store lacks takes its own fallback, not the bottom of its range; the volume stays within the
// range the settings give.
TEST(Snapshot, MissingZoomStepsAndAVolumeAboveTheRange) {
    MapPrefs prefs;
    prefs.WriteString("Sound.max_Volume", "150");
    prefs.WriteString("Sound.Volume", "400");
    const TSettingsSnapshot st = Load(prefs);
    EXPECT_EQ(st.stWheelDeltaZoom, 5);
    EXPECT_EQ(st.stWheelMaxZoom, 300);
    EXPECT_EQ(st.stWheelMinZoom, 100);
    EXPECT_EQ(st.stVolume, 150);
}

TEST(Snapshot, DerivedTextsAndSwitches) {
    MapPrefs prefs;
    prefs.WriteString("Scheduler.Alarma.Hour", "7");
    prefs.WriteString("Scheduler.Alarma.Min", "11");
    prefs.WriteString("Mouse.AreaSize.DxL", "10");
    prefs.WriteString("Mouse.AreaSize.DyB", "15");
    prefs.WriteString("Radio.Recording.FNTemplate", "[{TIME}] {title}");
    prefs.WriteString("Nastr.Skin.MinAudioList", "1");
    prefs.WriteString("FrontEnd.MultiInstance", "1");
    prefs.WriteString("Mouse.AreaTL.Shema", "1");
    prefs.WriteString("Mouse.AreaTL.Shema1_Delta2", "150");
    prefs.WriteString("Mouse.AreaTL.Shema0_Delta2", "30");
    prefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr("/radio"));
    prefs.WriteString("Scheduler.Alarma.EveryHour", "1");
    const TSettingsSnapshot st = Load(prefs, "/home/u/.local/share/Qorvane");
    EXPECT_EQ(st.stTimeAlarma, " 07:55");
    EXPECT_EQ(st.mx[1], "10%");
    EXPECT_EQ(st.my[2], "-15%");
    EXPECT_EQ(st.mx[3], "-1");
    EXPECT_EQ(st.stRrFNTemplate, "[{TIME}] {TITLE}");
    EXPECT_FALSE(st.stMinAudioList);
    EXPECT_EQ(prefs.ReadString("Nastr.Skin.MinAudioList"), "0");
    EXPECT_EQ(st.stTLDelta2, 150);
    EXPECT_EQ(st.stGetPrefsDir, "/home/u/.local/share/Qorvane/");
    EXPECT_EQ(st.stRrSavePath, st.stGetPrefsDir);  // empty recording folder falls back
    EXPECT_EQ(st.stRadioPlayPath, "/radio/");
    EXPECT_EQ(st.stSkinV, "<QVOmega>");
    EXPECT_EQ(st.oldH, 13);
    EXPECT_EQ(st.stSearchDemoText, "<Forms.SearchDemoText>");
    EXPECT_EQ(prefs.ReadString("OnOpen.OnlyOneOpenFile"), "0");  // written back as read

    prefs.WriteString("Scheduler.Alarma.Hour", "23");
    prefs.WriteString("Scheduler.Alarma.Min", "0");
    EXPECT_EQ(Load(prefs).stTimeAlarma, " 23:00");
}

TEST(Snapshot, VolumeAboveHundredNeedsTheSwitcherAndBoost) {
    struct Case {
        const char* maxVolume;
        const char* switcher;
        const char* boost;
        bool ext;
    } cases[] = {{"200", "1", "1", true},
                 {"200", "0", "1", false},
                 {"200", "1", "0", false},
                 {"100", "1", "1", false}};
    for (const Case& c : cases) {
        MapPrefs prefs;
        prefs.WriteString("Sound.max_Volume", c.maxVolume);
        prefs.WriteString("AudioSw.Enabled", c.switcher);
        prefs.WriteString("Sound.Enable_Boost", c.boost);
        EXPECT_EQ(Load(prefs).VolumeExt, c.ext) << c.maxVolume << c.switcher << c.boost;
    }
}

TEST(Snapshot, EveryCopiedKeyIsInTheBuiltInDefaultsAndLandsInItsMember) {
    TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    const QStringList keys = SnapshotCopyKeys();
    ASSERT_GT(keys.size(), 300);
    for (const QString& key : keys)
        EXPECT_TRUE(defaults.KeyExists(key)) << key.toStdString();
    // A few copies of each kind, against values that differ from the members' initial values.
    MapPrefs prefs;
    prefs.WriteString("Codecs.Splitters.MATROSKA", "0");
    prefs.WriteString("Subtitles.View.Font.Size", "31");
    prefs.WriteString("DVD.Langs.Audio", "fr");
    prefs.WriteString("Video.Renderer.Sync.CycleDelta", "0.5");
    prefs.WriteString("Radio.Recording.AutoRec", "1");
    prefs.WriteString("Video.PitchList", "1500");
    const TSettingsSnapshot st = Load(prefs);
    EXPECT_FALSE(st.stCodSpMkv);
    EXPECT_EQ(st.stSubsFntSz, 31);
    EXPECT_EQ(st.stDvdLangsAudio, "fr");
    EXPECT_EQ(st.stRendVidSyncCycleDelta, "0.5");
    EXPECT_TRUE(st.stRrAutoRec);
    EXPECT_EQ(st.stRendPitchList, 1500);
    EXPECT_EQ(st.pitchList, 1500);
}

TEST(Snapshot, HistoryCategoriesPathsAndTexts) {
    MapPrefs prefs;
    for (int i = 1; i <= 7; ++i)
        prefs.WriteString("History.Razdel.Text_h" + QString::number(i), TSystemHelper::StrToHexStr("#3"));
    prefs.WriteString("History.Razdel.Text_h1", TSystemHelper::StrToHexStr("Films"));
    prefs.WriteString("History.Razdel.Filter2", "0");
    prefs.WriteString("History.HistoryPath", " \t/data/hist\x01 ");
    prefs.WriteString("Sound.MidiSoundfontsPath", TSystemHelper::StrToHexStr("/sf/gm.sf2"));
    const TSettingsSnapshot st = Load(prefs);
    EXPECT_EQ(st.RazdelText[1], "Films");
    // Only the third category's own placeholder is replaced, and the name is stored back.
    EXPECT_EQ(st.RazdelText[3], "<History.DefaultRazdelName3>");
    EXPECT_EQ(TSystemHelper::HexStrToStr(prefs.ReadString("History.Razdel.Text_h3")),
              "<History.DefaultRazdelName3>");
    EXPECT_EQ(st.RazdelText[4], "#3");
    EXPECT_EQ(TSystemHelper::HexStrToStr(prefs.ReadString("History.Razdel.Text_h4")), "#3");
    EXPECT_EQ(st.FilterDir[2], 0);
    EXPECT_EQ(st.stHistoryPath, "/data/hist");
    EXPECT_EQ(st.stFavoriteName, "/prefs/Favorite.ini");
    EXPECT_EQ(st.stCodecs_QVBB_MidiSfPath, "/sf/gm.sf2");
    EXPECT_EQ(st.stRec, "<History.Record>");
    EXPECT_EQ(st.stIn, "<History.In>");

    prefs.WriteString("History.HistoryPath", " \x02 ");
    prefs.WriteString("OpenWin.Favorites.FavoriteName", "/x/fav.ini");
    const TSettingsSnapshot again = Load(prefs);
    EXPECT_EQ(again.stHistoryPath, "/prefs/");
    EXPECT_EQ(again.stFavoriteName, "/x/fav.ini");
}

TEST(Snapshot, TrayWheelHookIsInstalledOnceRetriedAfterAFailureAndRemovedForModeThree) {
    MapPrefs prefs;
    FakeSnapshotHost host;
    TSettingsSnapshot st;
    prefs.WriteString("FrontEnd.Tray.Middle_Wheel", "1");
    host.HookWorks = false;
    LoadInto(st, prefs, &host);
    EXPECT_FALSE(st.TrayHook);
    EXPECT_TRUE(host.Calls.contains("ERROR: Unable to set TrayHook!!!"));
    host.HookWorks = true;
    host.Calls.clear();
    LoadInto(st, prefs, &host);  // retried
    LoadInto(st, prefs, &host);  // kept
    EXPECT_EQ(host.Calls.filter("Hook"), QStringList({"SetHook"}));
    EXPECT_TRUE(st.TrayHook);
    prefs.WriteString("FrontEnd.Tray.Middle_Wheel", "3");
    LoadInto(st, prefs, &host);
    LoadInto(st, prefs, &host);
    EXPECT_EQ(host.Calls.filter("Hook"), QStringList({"SetHook", "RemoveHook"}));
    EXPECT_FALSE(st.TrayHook);
    prefs.WriteString("FrontEnd.Tray.Middle_Wheel", "0");
    LoadInto(st, prefs, &host);
    EXPECT_EQ(host.Calls.filter("Hook").size(), 3);
    EXPECT_TRUE(st.TrayHook);
}

TEST(Snapshot, MinimalTimeLineRegulatorClipboardAndSearchBox) {
    MapPrefs prefs;
    FakeSnapshotHost host;
    TSettingsSnapshot st;
    prefs.WriteString("Mouse.Area.MinTL", "1");
    prefs.WriteString("Mouse.Area.MinTLHeight", "5");
    prefs.WriteString("Mouse.Area.MinTLColorLeft", "33023");
    prefs.WriteString("Mouse.Area.MinTLColorRight", "8421504");
    prefs.WriteString("Playlist.SearchBoxVisible", "0");
    host.Clipboard = "http://127.0.0.1/a.mp4";
    LoadInto(st, prefs, &host);
    // The top is measured from the strip's height before this load, 8 pixels higher in a window.
    EXPECT_EQ(host.Placed, QRect(0, 592, 800, 5));
    EXPECT_EQ(host.Left, 33023);
    EXPECT_EQ(host.Right, 8421504);
    EXPECT_FALSE(host.SearchBox);
    EXPECT_EQ(st.predUrl, "http://127.0.0.1/a.mp4");
    EXPECT_EQ(host.Calls.filter("Reg"), QStringList({"RegMin"}));

    host.Full = true;
    host.Window = QSize(1280, 720);
    host.Clipboard = "just words";
    prefs.WriteString("Mouse.Area.MinTLHeight", "9");
    prefs.WriteString("Mouse.Reg.EnableReg", "1");
    prefs.WriteString("Mouse.Reg.SpeedScale", "7");
    prefs.WriteString("Mouse.Reg.JumpTmrInterval", "20");
    prefs.WriteString("Mouse.Reg.DeltaTime", "x");
    prefs.WriteString("Mouse.Reg.Background", "42");
    LoadInto(st, prefs, &host);
    EXPECT_EQ(host.Placed, QRect(0, 715, 1280, 9));
    EXPECT_EQ(st.predUrl, "http://127.0.0.1/a.mp4");  // kept
    EXPECT_EQ(host.Calls.filter("Reg"), QStringList({"RegMin", "RegMin", "Reg"}));
    EXPECT_EQ(st.RegSpeedScale, 2);
    EXPECT_EQ(st.RegJumpTmrInterval, 100);
    EXPECT_EQ(st.RegMaxTick, 5);
    EXPECT_EQ(st.RegSlots[4].color2, 42);

    prefs.WriteString("Mouse.Area.MinTL", "0");
    LoadInto(st, prefs, &host);
    EXPECT_TRUE(host.Calls.contains("HideTL"));
    EXPECT_FALSE(IsClipboardLink(QString(1024, 'a') + "://"));
}

TEST(Snapshot, AreaSettingsLoadOnlyWhileTheAreasAreOn) {
    MapPrefs prefs;
    TSettingsSnapshot st;
    prefs.WriteString("Mouse.Area.AllRejim", "1");
    prefs.WriteString("Mouse.Area.AreaRightTopN", "2");
    prefs.WriteString("Mouse.Area.AreaTop", "0");
    prefs.WriteString("Mouse.Area.AreaLeft", "-1");
    prefs.WriteString("Mouse.AreaStyle.StyleArea", "0");
    prefs.WriteString("Mouse.AreaHint.HintTop", "1");
    LoadInto(st, prefs);
    EXPECT_FALSE(st.stArea6);  // the areas are off: nothing is loaded
    prefs.WriteString("Mouse.Area.Global", "1");
    LoadInto(st, prefs);
    EXPECT_FALSE(st.stGlobalAllRejim);
    EXPECT_TRUE(st.stArea6);
    EXPECT_FALSE(st.stArea2);
    EXPECT_FALSE(st.stArea1);
    EXPECT_TRUE(st.stHintTop);
    EXPECT_EQ(st.stStyleArea, Qt::DashLine);
    prefs.WriteString("Mouse.AreaStyle.StyleArea", "3");  // out of range: the style stays
    prefs.WriteString("Mouse.Area.AllRejim", "0");
    LoadInto(st, prefs);
    EXPECT_EQ(st.stStyleArea, Qt::DashLine);
    EXPECT_TRUE(st.stGlobalAllRejim);
}

TEST(Snapshot, ExpertKeysClampStepsAndFollowTheNotebookSwitch) {
    MapPrefs prefs;
    TSettingsSnapshot st;
    prefs.WriteString("ExtHotKey.ExpertHotKey", "1");
    prefs.WriteString("ExtHotKey.HotKeyVolume.delta1", "99");
    prefs.WriteString("ExtHotKey.HotKeyVolume.delta2", "0");
    prefs.WriteString("ExtHotKey.HotKeyJump.delta1", "500000");
    prefs.WriteString("ExtHotKey.HotKeyAngle.delta1", "45");
    prefs.WriteString("ExtHotKey.User3", "300");
    prefs.WriteString("ExtHotKey.User4", "17");
    prefs.WriteString("ExtHotKey.KodNumPad.KeyPlus", "187");
    LoadInto(st, prefs);
    EXPECT_EQ(st.MasDelta[1][1], 50);
    EXPECT_EQ(st.MasDelta[1][2], 1);
    EXPECT_EQ(st.MasDelta[2][1], 300000);
    EXPECT_EQ(st.MasDelta[12][1], 300000);  // minutes share the seconds' steps
    EXPECT_EQ(st.MasDelta[14][1], 1);
    EXPECT_EQ(st.MasDelta[14][2], 1);
    EXPECT_EQ(st.MasDelta[16][1], 45);
    EXPECT_EQ(st.UserRejim[3], 0);
    EXPECT_EQ(st.UserRejim[4], 17);
    EXPECT_EQ(st.stKeyPlus, 187);
    EXPECT_EQ(st.NameRejim[5], "<ExtHotKey.5>");
    EXPECT_EQ(st.keyRej[1], '1');
    EXPECT_EQ(st.keyRej[10], '0');
    EXPECT_EQ(st.stKeyNumPad[0], 96);
    prefs.WriteString("ExtHotKey.Notebook", "1");
    LoadInto(st, prefs);
    EXPECT_EQ(st.stKeyNumPad[9], '9');
}

// The start reads what the snapshot does not hold through the same load: a value of the wrong type, out
// of range or missing comes out the same for every reader.
TEST(StartUpSettings, WrongOutOfRangeAndMissingValuesDecideOnceThroughTheClamps) {
    struct Case {
        const char* Key;
        const char* Text;  // nullptr: the key is missing
        std::function<bool(const TStartUpSettings&)> Holds;
    };
    const Case cases[] = {
        {"Video.BCS.B", "250", [](const TStartUpSettings& s) { return s.Brightness == 100; }},
        {"Video.BCS.B", "-300", [](const TStartUpSettings& s) { return s.Brightness == -100; }},
        {"Video.BCS.B", nullptr, [](const TStartUpSettings& s) { return s.Brightness == 0; }},
        {"Video.BCS.C", "abc", [](const TStartUpSettings& s) { return s.Contrast == 0; }},
        {"Video.BCS.C", nullptr, [](const TStartUpSettings& s) { return s.Contrast == 100; }},
        {"Video.BCS.S", "999", [](const TStartUpSettings& s) { return s.Saturation == 300; }},
        {"Video.BCS.S", nullptr, [](const TStartUpSettings& s) { return s.Saturation == 150; }},
        {"FrontEnd.Skin", "  Night.qvs ", [](const TStartUpSettings& s) { return s.Skin == "Night.qvs"; }},
        {"Nastr.Skin.SkinV", "", [](const TStartUpSettings& s) { return s.SkinV == "<QVOmega>"; }},
        {"FrontEnd.MultiInstance", "0", [](const TStartUpSettings& s) { return !s.MultiInstance; }},
        {"FrontEnd.MultiInstance", "yes", [](const TStartUpSettings& s) { return s.MultiInstance; }},
        {"Playlist.PlayOnAddFromCmdLine", nullptr,
         [](const TStartUpSettings& s) { return !s.PlayOnAddFromCmdLine; }},
    };
    for (const Case& c : cases) {
        MapPrefs prefs;
        if (c.Text)
            prefs.WriteString(c.Key, c.Text);
        const TStartUpSettings s = ReadStartUpSettings(prefs);
        EXPECT_TRUE(c.Holds(s)) << c.Key << " = " << (c.Text ? c.Text : "(missing)");
        // The snapshot, where it holds the same key, reads it the same way.
        TSettingsSnapshot st;
        UpdateSettings(st, prefs, {});
        EXPECT_EQ(st.stSkinV, s.SkinV) << c.Key;
        EXPECT_EQ(st.stMultiInstance, s.MultiInstance) << c.Key;
        EXPECT_EQ(st.stSkin.trimmed(), s.Skin) << c.Key;
    }
}

// The subtitle timing keeps the text the user typed beside its number, also when one unit writes it by
// its key alone.
TEST(Snapshot, SubtitleTimingKeepsItsTypedText) {
    MapPrefs prefs;
    prefs.WriteString("Subtitles.View.Timing.SpdSubs", "1000.0");
    TSettingsSnapshot st;
    UpdateSettings(st, prefs, {});
    EXPECT_EQ(st.stSubsSpdSubsText, "1000.0");
    EXPECT_EQ(st.stSubsDelayText, "0") << "nothing stored: the default";
    StoreSettingByKey(prefs, st, "Subtitles.View.Timing.Delay", "+40");
    EXPECT_EQ(st.stSubsDelayText, "+40");
    EXPECT_EQ(st.stSubsDelay, 40);
    EXPECT_EQ(prefs.ReadString("Subtitles.View.Timing.Delay"), "+40");
}
