// The player's surroundings on their own, against a small fake of the window and the settings: a
// preference written by its key reaches the store and the settings the player reads next, the program
// folder the window was given, and the skin's message colours picked from its colour strip.
#include <gtest/gtest.h>

#include <QWidget>

#include "MapPrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/DialogRows.h"
#include "foundation/QVFolders.h"
#include "mainwindow/MainPlayerEnv.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

MapPrefs* EnvPrefsNow = nullptr;
TCorePrefs* EnvTestPrefs() {
    return EnvPrefsNow;
}

// The window: its program folder and the skin's colour strip; the settings snapshot.
struct EnvFake : TPlayerEnvWindow, TSettingsRole {
    QWidget widget;
    QString programFolder;
    QImage skinColors;
    TSettingsSnapshot st;

    QWidget* Widget() override { return &widget; }
    QString ProgramFolder() const override { return programFolder; }
    QStringList RendererExtras() const override { return {}; }
    void Info(const QString&, int, int) override {}
    QString LastInfo() const override { return {}; }
    void Command(int) override {}
    QString FormatInfo(const QString& templ, bool) override { return templ; }
    QImage SkinImage(const QString& id) const override { return id == "Color.OSD" ? skinColors : QImage(); }
    TSettingsSnapshot& Snapshot() override { return st; }
};

struct EnvRig {
    MapPrefs prefs;
    EnvFake fake;
    TMainPlayerEnv env{fake, {fake}, &EnvTestPrefs};

    EnvRig() { EnvPrefsNow = &prefs; }
    ~EnvRig() { EnvPrefsNow = nullptr; }
};

}  // namespace

// A value the player writes by its key goes to the store and to the snapshot at once, so the settings it
// reads next carry it; before the preferences exist nothing is written.
TEST(MainPlayerEnv, APreferenceWrittenByItsKeyReachesTheSettingsReadNext) {
    EnvRig rig;
    rig.fake.st.stSpeedPlayRate = 13;
    rig.env.setPrefText("Video.SpeedPlayRate", "40");
    EXPECT_EQ(rig.prefs.ReadString("Video.SpeedPlayRate"), "40");
    EXPECT_EQ(rig.fake.st.stSpeedPlayRate, 40);
    EXPECT_EQ(rig.env.playerSettings().SpeedPlayRate, 40);

    EnvPrefsNow = nullptr;
    rig.env.setPrefInt("Video.SpeedPlayRate", 20);
    EXPECT_EQ(rig.env.playerSettings().SpeedPlayRate, 40);
}

// The program folder the window was given, ending in a slash; the executable's own without one.
TEST(MainPlayerEnv, TheProgramFolderIsTheWindowsOrTheExecutables) {
    const struct {
        QString given, expected;
    } cases[] = {
        {"/opt/qorvane", "/opt/qorvane/"},
        {"/opt/qorvane/", "/opt/qorvane/"},
        {"", QVProgramFolder()},
    };
    for (const auto& c : cases) {
        EnvRig rig;
        rig.fake.programFolder = c.given;
        EXPECT_EQ(rig.env.programDir(), c.expected) << c.given.toStdString();
    }
}

// The skin's colour strip gives the text, the background and the outline of on-screen messages (its
// first, second and fourth rows); a skin without a strip of four rows, or no skin loaded, gives none.
TEST(MainPlayerEnv, MessageColoursComeFromTheSkinsStrip) {
    QImage strip(1, 4, QImage::Format_RGB32);
    const QColor rows[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < 4; ++y)
        strip.setPixelColor(0, y, rows[y]);
    const bool loaded = SkinState::Get().stLoadQvs;
    const struct {
        const char* name;
        bool skinLoaded;
        QImage image;
        bool colours;
    } cases[] = {
        {"a skin's strip", true, strip, true},
        {"a strip too short", true, strip.copy(0, 0, 1, 3), false},
        {"no strip", true, QImage(), false},
        {"no skin loaded", false, strip, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvRig rig;
        SkinState::Get().stLoadQvs = c.skinLoaded;
        rig.fake.skinColors = c.image;
        const std::optional<TOsdMessageColors> colours = rig.env.skinOsdColors();
        ASSERT_EQ(colours.has_value(), c.colours);
        if (colours) {
            EXPECT_EQ(colours->Text, ColorToRef(rows[0]));
            EXPECT_EQ(colours->Background, ColorToRef(rows[1]));
            EXPECT_EQ(colours->Outline, ColorToRef(rows[3]));
        }
    }
    SkinState::Get().stLoadQvs = loaded;
}
