// The renderer's settings file from the stored preferences: through the settings' load and its checks,
// as the player writes it before an open.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "playback/RendererSettings.h"

using namespace qv;

namespace {

// Each call fills a new snapshot from the preferences, so a value written between two calls shows
// up in the second result.
QStringList FileLines(TCorePrefs& prefs) {
    TSettingsSnapshot st;
    UpdateSettings(st, prefs, TSnapshotContext());
    return RendererSettings::BuildLines(PlayerSettingsOf(st).RendererFile, {}, false);
}

// The '=' is part of the prefix, so a name that merely begins another name does not match it. The
// first match wins, and an absent line gives "<missing>", which stays distinct from a line with an
// empty value.
QString ValueOf(const QStringList& lines, const QString& name) {
    for (const QString& line : lines)
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1);
    return QStringLiteral("<missing>");
}

}  // namespace

TEST(RendererFileSettings, EachStoredValueReachesItsLineWithinItsLimits) {
    struct Case {
        const char* key;
        const char* stored;
        const char* name;
        const char* written;
    };
    // Numbers outside a setting's range come out as the nearest limit: for QVBB_BufSz 50 becomes
    // 1000 and 99999999 becomes 600000, while the non-numeric "plenty" ends at 1000 as well. The
    // colour keeps its low 24 bits: 33488896 - 16777216 = 16711680.
    const Case cases[] = {
        {"Codecs.Video.H264DXVA", "0", "TRA_DXVA_H264", "0"},
        {"Codecs.Video.SCRREC", "0", "FFM_SCRREC", "0"},
        {"Codecs.Video.DV", "0", "FFM_DV", "0"},
        {"Codecs.Audio.AC3", "0", "TRA_AC3", "0"},
        {"Codecs.Audio.IAC", "0", "TRA_IAC", "0"},
        {"Radio.Net.QVBB_BuffSz", "20000", "QVBB_BufSz", "20000"},
        {"Radio.Net.QVBB_BuffSz", "50", "QVBB_BufSz", "1000"},
        {"Radio.Net.QVBB_BuffSz", "99999999", "QVBB_BufSz", "600000"},
        {"Radio.Net.QVBB_BuffSz", "plenty", "QVBB_BufSz", "1000"},
        {"Radio.Net.QVBB_PrebufSz", "-5", "QVBB_PreBufSz", "0"},
        {"Codecs.SC_Conn_TimeOut", "100", "SC_Conn_TimeOut", "500"},
        {"Codecs.SC_Read_TimeOut", "90000", "SC_Read_TimeOut", "60000"},
        {"Core.Battery.Colors.Hight", "33488896", "battery_hight", "16711680"},
        {"Core.Battery.LowLevel", "150", "battery_low_lvl", "100"},
        {"Core.Battery.HighLevel", "10", "battery_high_lvl", "25"},  // never below the low level
        {"Video.Renderer.Common.Resizer", "9", "dx9_resizer", "5"},
        {"Video.Renderer.Sync.Disp", "1", "sync_display", "1"},
        {"Video.Renderer.Type", "12", "rendType", "8"},
        {"Sound.AddSound", "0", "LoadExternalAudio", "0"},
        {"FrontEnd.ShowCover", "0", "show_cover", "0"},
        {"Codecs.UseFastOpen", "0", "use_fast_open", "0"},
        {"AudioSw.RateCompensation", "0", "RateCompensation", "0"},
    };
    for (const Case& c : cases) {
        // Several rows write the same key, so each starts from fresh defaults and no earlier row's
        // value carries over.
        TXMLCorePrefs prefs;
        prefs.LoadDefaults();
        // Used only in the failure message, where it tells a value that never moved from its
        // default from one that was limited wrongly.
        const QString before = ValueOf(FileLines(prefs), c.name);
        prefs.WriteString(c.key, c.stored);
        EXPECT_EQ(ValueOf(FileLines(prefs), c.name), c.written)
            << c.key << " " << c.stored << " (before " << before.toStdString() << ")";
    }
}

TEST(RendererFileSettings, TheFileHoldsEveryDecoderSwitchInOrderAndNothingTheRendererCannotUse) {
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    const QStringList lines = FileLines(prefs);
    const QStringList decoders = lines.filter(QRegularExpression("^(FFM|TRA)_"));
    // A decoder switch added to or dropped from the file changes this total.
    EXPECT_EQ(decoders.size(), 24 + 25);
    // With a regular expression, indexOf matches the whole string, hence the trailing ".*". A
    // missing FFM_DV line gives -1, which can never equal the right side, as that is at least 0.
    EXPECT_EQ(lines.indexOf(QRegularExpression("^FFM_DV=.*")),
              lines.indexOf(QRegularExpression("^FFM_SCRREC=.*")) + 1);
    EXPECT_TRUE(lines[1].startsWith("FFM_H265=")) << lines[1].toStdString();
    // Entries ending in '=' rule out one exact name, the others every name with that beginning.
    // Comparing with an empty list makes a failure print the offending lines.
    for (const char* storedOnly :
         {"SRC_", "CacheLen=", "UDP_", "MKV_", "QVBB_MidiSfPath=", "AltNorm", "sync_nearest=", "evr_", "sp_",
          "useZelvicRender=", "PreviewRenderer=", "UseBassForMusic="})
        EXPECT_EQ(lines.filter(QRegularExpression("^" + QRegularExpression::escape(storedOnly))),
                  QStringList())
            << storedOnly;
}
