/*
 * Drives TSkinSetter from a skin name to a dressed window. LoadSkin finds the package in the
 * program's Skins folder, builds its controls into the window's panels, and leaves colours,
 * positions and text settings in the shared SkinState. When a package cannot be used, the log says
 * why and the built-in skin is applied in its place. The tests therefore look at three things:
 * what the fake window received, what SkinState holds, and what was logged. SkinState outlives a
 * single test, so it is reset before a setter is made.
 */
#include <gtest/gtest.h>

#include "SkinTestKit.h"
#include "TestPaths.h"
#include "skin/BrandBorder.h"
#include "skin/OptiText.h"
#include "skin/SkinSetter.h"
#include "skin/TrackBars.h"

using namespace skintest;

namespace {
// Has real widgets as panels, since the setter resizes them and puts controls inside, and merely
// records the other values it is handed. Caption and control panel start at 21 and 99 pixels,
// unlike the 27 and 72 of the built-in skin, so a height that was never applied is noticed.
class FakeWindow : public SkinWindow {
public:
    FakeWindow() {
        Form.resize(640, 480);
        // The panels are children of Form, which deletes them.
        Caption = new QWidget(&Form);
        Control = new QWidget(&Form);
        Bottom = new QWidget(&Form);
        Caption->setGeometry(0, 0, 640, 21);
        Control->setGeometry(0, 380, 640, 99);
        Bottom->setGeometry(0, 300, 200, 48);
    }
    QWidget* CaptionPanel() override { return Caption; }
    QWidget* ControlPanel() override { return Control; }
    QWidget* PlayListBottom() override { return Bottom; }
    void SetMinSize(int w, int h) override { MinSize = QSize(w, h); }
    void HideLegacy(bool hide) override { LegacyHidden = hide; }
    void ApplyPlaylistSettings(const PlaylistSkinSettings& s) override { Playlist = s; }
    void SetSkinLogo(const QImage& img) override { Logo = img; }

    QWidget Form;
    QWidget *Caption, *Control, *Bottom;
    QSize MinSize;
    bool LegacyHidden = false;
    PlaylistSkinSettings Playlist;
    QImage Logo;
};

// The order of the members matters. Setter keeps company with Window through a pointer, so Window
// is built before it and destroyed after it. Log comes last and thus catches what happens from
// LoadSkin on.
struct Rig {
    QTemporaryDir Program;
    FakeHost Host;
    FakeWindow Window;
    TSkinSetter Setter{&Window};
    LogCatcher Log;
    Rig() {
        // The state is shared by the whole process, so values from an earlier test would otherwise
        // show through.
        SkinState::Get().Reset();
        Host.ProgramFolder = Program.path();
        QDir(Program.path()).mkpath("Skins");
    }
    QString Skins(const QString& name) const { return Program.filePath("Skins/" + name); }
    int ControlCount() const { return int(Setter.OptiBld()->Controls().size()); }
};

// Adds up to 35. A skin that gains or loses a control changes this sum, and the fallback tests
// compare with it too.
constexpr int kBuiltinControls = 1 + 1 + 7 + 1 + 19 + 1 + 5;  // definitions and their children
}  // namespace

TEST(SkinSetter, BuiltinSkinIsAppliedCompletely) {
    Rig rig;
    // An empty name asks for the built-in skin, which then reports itself under its own name.
    rig.Setter.LoadSkin("");
    const SkinState& st = SkinState::Get();
    EXPECT_EQ(st.SkinName, "<QVOmega>");
    EXPECT_TRUE(st.QvsOK);
    EXPECT_EQ(rig.ControlCount(), kBuiltinControls);
    EXPECT_EQ(rig.Window.MinSize, QSize(630, 350));
    EXPECT_EQ(rig.Window.Control->height(), 72);
    EXPECT_EQ(rig.Window.Caption->height(), 27);
    EXPECT_EQ(st.MSeeker.topLeft(), QPoint(1, 5));
    EXPECT_EQ(st.MSlider.topLeft(), QPoint(212, 46));
    EXPECT_EQ(st.BtnSpeed, QRect(128, 40, 24, 24));
    EXPECT_FALSE(rig.Window.Playlist.DurBold);
    EXPECT_EQ(rig.Window.Playlist.Font, "Segoe UI");
    EXPECT_EQ(rig.Window.Playlist.LineSpacing, 6);
    EXPECT_EQ(rig.Window.Logo.size(), QSize(960, 240));  // drawn large: shown smaller, never enlarged much
    EXPECT_TRUE(rig.Window.LegacyHidden);
    EXPECT_TRUE(rig.Log.Has(" - Image: Color.PL found"));
    EXPECT_TRUE(rig.Log.Has(" - Image: Hint.Lclick AND Hint.Rclick are found, width/height: 22/22"));
    rig.Setter.RemoveQVS();
    EXPECT_FALSE(rig.Window.LegacyHidden);
    // The skin's widgets have left the panel by the time RemoveQVS returns. Widgets merely queued
    // with deleteLater would still be counted, as no event loop runs in between.
    EXPECT_EQ(rig.Window.Control->findChildren<QWidget*>().size(), 0);
}

TEST(SkinSetter, PanelsTakeTheSkinsHeightsWhenTheResetResizesTheControls) {
    // A window whose reset also brings the freshly built controls to the default panel heights.
    struct ResettingWindow : FakeWindow {
        // Stretches the skin's top-level controls to 99 pixels, as a real reset might. Panel
        // heights read back from the controls afterwards would come out as 99 instead of 27, 72
        // and 36.
        void ResetPanelSizes() override {
            for (QWidget* panel : {Caption, Control, Bottom})
                for (QWidget* skin : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    skin->resize(panel->width(), 99);
        }
    };
    // Rig always holds a plain FakeWindow, so its set-up is repeated here by hand around the
    // special window.
    SkinState::Get().Reset();
    FakeHost host;
    QTemporaryDir program;
    host.ProgramFolder = program.path();
    ResettingWindow window;
    TSkinSetter setter(&window);
    setter.LoadSkin("");
    EXPECT_EQ(window.Caption->height(), 27);
    EXPECT_EQ(window.Control->height(), 72);
    EXPECT_EQ(window.Bottom->height(), 36);
}

TEST(SkinSetter, FallsBackToTheBuiltinSkinAndSaysWhy) {
    struct Case {
        const char* name;
        // Puts the package on disk. It runs after Rig's constructor, which has created the Skins
        // folder it writes to.
        std::function<void(Rig&)> make;
        const char* reason;
    } cases[] = {
        {"missing.qvs", [](Rig&) {}, "Skin NOT exists"},
        {"junk.qvs",
         [](Rig& r) {
             QFile f(r.Skins("junk.qvs"));
             f.open(QIODevice::WriteOnly);
             f.write("not a zip");
         },
         "Failed on loading skin, using DEFNEWSKIN"},
        {"NoPList", [](Rig& r) { WriteFolder(r.Skins("NoPList"), TestMembers(TestXml("pics.png", false))); },
         "Failed on loading skin (cannot build PListPanel control), using DEFNEWSKIN"},
        {"BadXml",
         [](Rig& r) {
             WriteFolder(r.Skins("BadXml"), {{"interface.xml", "<SKIN>\n<CTLDEF id=\"x\">\n"}});
         },
         "TOptiResource.LoadFromDir: Bad interface.xml"},
        {"NoPicture",
         [](Rig& r) {
             // The description names pics.png, but no such file is written.
             WriteFolder(r.Skins("NoPicture"), {{"interface.xml", TestXml().toUtf8()}});
         },
         "Failed on loading skin, using DEFNEWSKIN"},
        {"../escape", [](Rig&) {}, "Skin name refused: ../escape"},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.make(rig);
        rig.Setter.LoadSkin(QString::fromLatin1(c.name));
        EXPECT_TRUE(rig.Log.Has(QString::fromLatin1(c.reason))) << c.name << "\n"
                                                                << rig.Log.Lines.join('\n').toStdString();
        EXPECT_EQ(SkinState::Get().SkinName, "<QVOmega>") << c.name;
        // The name that was asked for survives the fallback, while SkinName tells what is really
        // shown.
        EXPECT_EQ(rig.Setter.RequestedSkin, QString::fromLatin1(c.name));
        EXPECT_EQ(rig.ControlCount(), kBuiltinControls) << c.name;
        // Nothing of the broken package is left in the window.
        EXPECT_EQ(rig.Window.Control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1) << c.name;
    }
}

TEST(SkinSetter, BuiltinNameWithBlanksNeedsNoFallback) {
    Rig rig;
    // Blanks around the name are ignored. Without that, the name would be taken for a package that
    // does not exist.
    rig.Setter.LoadSkin(" <QVOmega> ");
    EXPECT_FALSE(rig.Log.Has("Skin NOT exists"));
    EXPECT_TRUE(rig.Log.Has("+LoadQVS(-)"));
    EXPECT_EQ(SkinState::Get().SkinName, "<QVOmega>");
}

TEST(SkinSetter, OnlyTheMissingDefinitionIsReported) {
    Rig rig;
    WriteFolder(rig.Skins("NoPList"), TestMembers(TestXml("pics.png", false)));
    rig.Setter.LoadSkin("NoPList");
    // Counts the lines instead of looking for one, so complaints about definitions that are
    // present would fail the test as well.
    int cannot = 0;
    for (const QString& l : rig.Log.Lines)
        cannot += l.contains("cannot build");
    EXPECT_EQ(cannot, 1);
}

TEST(SkinSetter, ArchiveSkinIsAppliedWithItsValues) {
    Rig rig;
    ASSERT_TRUE(WriteZip(rig.Skins("Test.qvs"), TestMembers()));
    rig.Setter.LoadSkin("Test.qvs");
    const SkinState& st = SkinState::Get();
    EXPECT_EQ(st.SkinName, "Test.qvs");
    EXPECT_EQ(rig.Window.MinSize, QSize(300, 200));
    EXPECT_EQ(st.MSlider.topLeft(), QPoint(70, 30));  // the later of two sliders
    EXPECT_EQ(st.SplitterColor, QColor(9, 18, 27));
    EXPECT_EQ(st.TextSelColorGlobal, QColor(10, 20, 30));
    EXPECT_EQ(st.plColor, QColor(0, 0, 0));
    EXPECT_EQ(rig.Window.Control->height(), 50);
    EXPECT_TRUE(rig.Log.Has(" - Image: Color.Hint NOT found"));
    // The package has no Color.Hint, so this is the default. The constant is in COLORREF order,
    // blue first: red 0x36, green 0x45, blue 0x4D.
    EXPECT_EQ(st.stHintBg, fromColorRef(0x4D4536));
}

TEST(SkinSetter, MinimumSizeIsClamped) {
    struct Case {
        const char* minsize;
        // Each side is treated on its own. Zero or a negative number gives the default, 490 wide
        // or 404 high; otherwise 50 is raised to 100, 5000 is cut to 1000, and 700 passes
        // unchanged.
        QSize want;
    } cases[] = {{"50,5000", {100, 1000}}, {"0,0", {490, 404}}, {"-3,700", {490, 700}}};
    for (const Case& c : cases) {
        Rig rig;
        const QString root = QStringLiteral("<SKIN minsize=\"%1\">").arg(QLatin1String(c.minsize));
        WriteFolder(rig.Skins("S"), TestMembers(TestXml("pics.png", true, QString(), root)));
        rig.Setter.LoadSkin("S");
        EXPECT_EQ(rig.Window.MinSize, c.want) << c.minsize;
    }
}

TEST(SkinSetter, FallbackDoesNotKeepTheBrokenPackagesTextSettings) {
    Rig rig;
    const QString text =
        "<CONTROL type=\"Text\" pos=\"0,0\" size=\"50,10\" text=\"{TITLE}\" font=\"Broken\"/>\n";
    // The package carries a text control but lacks the playlist panel, so it fails although it has
    // text settings to offer.
    WriteFolder(rig.Skins("NoPList"), TestMembers(TestXml("pics.png", false, text)));
    rig.Setter.LoadSkin("NoPList");
    const auto& sets = SkinState::Get().txtSets;
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(sets.isEmpty());
    for (const CtlTextSettings& s : sets)
        EXPECT_NE(s.Font, "Broken");
}

TEST(SkinSetter, AudioSkinShipsWithTheProgram) {
    Rig rig;
    // The result of the copy needs no check: without the file LoadSkin would fall back, and the
    // name test below would fail.
    QFile::copy(QString(QV_TEST_SOURCE_DIR) + "/resources/Skins/Zudev Audio.qvs",
                rig.Skins("Zudev Audio.qvs"));
    rig.Setter.LoadSkin("Zudev Audio.qvs");
    EXPECT_EQ(SkinState::Get().SkinName, "Zudev Audio.qvs");
    EXPECT_TRUE(SkinState::Get().IsAudioSkin);
    EXPECT_EQ(SkinState::Get().curVisualMode, 1);
    // Reads the details straight from the package file, independently of the skin that is loaded.
    const SkinInfoFile info = ReadSkinInfo(rig.Skins("Zudev Audio.qvs"));
    EXPECT_TRUE(info.SkinAudio);
    // The shipped skin has no web page of its own, so the pickers show no link for it.
    EXPECT_TRUE(info.SkinWWW.isEmpty());
    EXPECT_FALSE(IsOpenableSkinUrl(info.SkinWWW));
}

TEST(SkinSetter, SkinsFolderElsewhereThroughALinkFile) {
    Rig rig;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(WriteZip(elsewhere.filePath("Far.qvs"), TestMembers()));
    // Rig has created the folder. It is still empty, which rmdir requires, and once it is gone
    // only the link file points to skins.
    QDir(rig.Program.path()).rmdir("Skins");
    QFile lnk(rig.Program.filePath("Skins.lnk"));
    ASSERT_TRUE(lnk.open(QIODevice::WriteOnly));
    // The link file is plain text holding a path, and the line break at its end must not become
    // part of the folder name.
    lnk.write(elsewhere.path().toUtf8() + "\n");
    lnk.close();
    rig.Setter.LoadSkin("Far.qvs");
    EXPECT_TRUE(rig.Log.Has("Using Skins.LNK"));
    EXPECT_EQ(SkinState::Get().SkinName, "Far.qvs");
}

TEST(SkinHost, ASwitchedValueIsStoredAsOneOrZero) {
    FakeHost host;
    host.SetPrefBool("g", true);
    host.SetPrefBool("h", false);
    // Stored as the text "1" or "0", not "true" or "false", so code reading the preference has to
    // expect these.
    EXPECT_EQ(host.Prefs.value("g"), "1");
    EXPECT_EQ(host.Prefs.value("h"), "0");
}

TEST(SkinSetter, AddControlsMakesTheDressedParts) {
    QWidget form, control, standard, advanced, bottom;
    form.resize(500, 400);
    // The last two arguments are the starting volume and its maximum, as the checks on tbVolume
    // show.
    const SkinControls c = AddControls(&form, &control, &standard, &advanced, &bottom, 80, 300);
    EXPECT_EQ(control.height(), 99);
    EXPECT_EQ(bottom.height(), 48);
    // The caption takes its width from the form, so the form is sized before the call.
    EXPECT_EQ(c.QVCaption->geometry(), QRect(0, 0, 500, 20));
    // The position bar starts out disabled, unlike a plain new widget, so something has to enable
    // it before it can be used.
    EXPECT_FALSE(c.tbPos->isEnabled());
    EXPECT_EQ(c.tbVolume->geometry(), QRect(28, 6, 65, 17));
    EXPECT_EQ(c.tbVolume->Position(), 80);
    EXPECT_EQ(c.tbVolume->Max(), 300);
}
