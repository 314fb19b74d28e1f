// The playlist wired to the running program: preferences, file types and per-file durations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeCoreHost.h"
#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVXMLPrefs.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// Puts a real playlist and real media settings behind the fake core host, so that what the core or
// the playlist host does can be read back from these two members.
class PlaylistWindowHost : public FakeCoreHost {
public:
    TPlayList list;
    TMediaSettings mediaSettings;

    TPlayList* PlayListModel() override { return &list; }
    // AddFromQVP() reports failure by a negative number; zero still counts as loaded.
    bool PlLoad(const QString& file) override { return list.AddFromQVP(file) >= 0; }
    bool PlAddKept(const QString& file, const TQvpRead& read, int count) override {
        return list.AddKeptQVP(file, read, count);
    }
    TMediaSettings* MediaSettings() override { return &mediaSettings; }
};

// As the running program does: the preferences through the snapshot into the list.
void ApplySettingsFrom(TCorePrefs& prefs, TPlayList& list) {
    // The list never reads preferences itself: they fill a snapshot, and the part meant for the
    // playlist is taken from that. Limits applied on this way therefore show in the list's
    // settings.
    TSettingsSnapshot st;
    UpdateSettings(st, prefs, TSnapshotContext());
    list.ApplySettings(PlayListSettingsOf(st));
}

// Members are destroyed in reverse order, so the host, declared last, goes before the models, the
// window and the preferences it was given.
class CorePlayListHostTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    TXMLCorePrefs prefs;
    PlaylistWindowHost window;
    TModelManager models;
    std::unique_ptr<TCorePlayListHost> host;

    void SetUp() override {
        prefs.LoadDefaults();
        // The text function only wraps the key in angle brackets, so a test can tell that a text
        // came through it.
        host = std::make_unique<TCorePlayListHost>(prefs, window.Roles(), &models, folder.path() + "/",
                                                   [](const QString& key) { return "<" + key + ">"; });
    }

    // The host goes in first, so the settings update that follows already works with it.
    void Install() {
        window.list.SetHost(host.get());
        ApplySettings();
    }
    void ApplySettings() { ApplySettingsFrom(prefs, window.list); }

    QString MakeFile(const QString& name, const QByteArray& bytes) {
        QFile file(folder.path() + "/" + name);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file
        // is closed, and its bytes written out, when the QFile goes out of scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Returns the live node of the preference document, so edits to it are edits to the
    // preferences. The path is built from the root's own tag and does not depend on its name.
    TXMLNode* FileTypesNode() {
        TXMLTree& doc = prefs.Store().Document();
        return doc.FindNode("/" + doc.Root->Tag + "/FileTypes");
    }
};

TEST_F(CorePlayListHostTest, PreferenceValuesReachThePlaylistClampedThroughTheSnapshot) {
    struct Case {
        const char* Key;
        const char* Text;
        std::function<bool(const TPlayListSettings&)> Holds;
    };
    // Each row writes one preference as text and tests the setting it ends up in. Values out of
    // range move to the nearest limit: TypSearch 7 becomes 2 and -3 becomes 0, a font size of 0
    // becomes 1, an audio font size of 99 becomes 30, a time-out of 50 becomes 100 ms and 10 bytes
    // become 1024.
    const Case cases[] = {
        {"Playlist.ExtPrecise", "0", [](const TPlayListSettings& s) { return !s.ExtPrecise; }},
        {"Playlist.AddDoublet", "1", [](const TPlayListSettings& s) { return s.AddDoublet; }},
        {"Playlist.Tags", "1", [](const TPlayListSettings& s) { return s.Tags; }},
        {"Playlist.NotDeletePlayFile", "0", [](const TPlayListSettings& s) { return !s.NotDeletePlayFile; }},
        {"OnOpen.SearchForSimilarFiles", "2",
         [](const TPlayListSettings& s) { return s.SearchForSimilarFiles == 2; }},
        {"OnOpen.TypSearch", "7", [](const TPlayListSettings& s) { return s.TypSearch == 2; }},
        {"OnOpen.TypSearch", "-3", [](const TPlayListSettings& s) { return s.TypSearch == 0; }},
        {"Nastr.PL.PlayListTypLoad", "9", [](const TPlayListSettings& s) { return s.TypLoad == 2; }},
        {"Playlist.Font.Size", "0", [](const TPlayListSettings& s) { return s.FontSize == 1; }},
        {"Playlist.Font.Name", "Serif", [](const TPlayListSettings& s) { return s.FontName == "Serif"; }},
        {"Playlist.SelectionColor", "clRed",
         [](const TPlayListSettings& s) { return s.SelectionColor == "clRed"; }},
        {"Nastr.Pl.PlayListAudioFontSize", "99",
         [](const TPlayListSettings& s) { return s.AudioFontSize == 30; }},
        {"Codecs.SC_Conn_TimeOut", "50",
         [](const TPlayListSettings& s) { return s.ConnectTimeoutMs == 100; }},
        {"Media.UseBytes", "10", [](const TPlayListSettings& s) { return s.UseBytes == 1024; }},
        {"FrontEnd.DoNotAcrossWorkArea", "1", [](const TPlayListSettings& s) { return s.InsideWorkArea; }},
    };
    for (const Case& c : cases) {
        // Starts every row from the defaults, so a value written by an earlier row cannot make a
        // later one pass.
        prefs.LoadDefaults();
        prefs.WriteString(c.Key, c.Text);
        ApplySettings();
        EXPECT_TRUE(c.Holds(window.list.Settings())) << c.Key << " = " << c.Text;
    }
}

TEST_F(CorePlayListHostTest, TextsAndFolderComeFromTheCore) {
    EXPECT_EQ(host->MS("Caption.LookingIn"), "<Caption.LookingIn>");
    EXPECT_EQ(host->PrefsDir(), folder.path() + "/");
}

TEST_F(CorePlayListHostTest, FileTypesComeFromThePreferencesAndFollowTheirChanges) {
    TXMLNode* types = FileTypesNode();
    ASSERT_NE(types, nullptr);
    // Written before Install(), which brings it to the list; with the exact check on, "clip.xyz"
    // has no known type.
    prefs.WriteString("Playlist.ExtPrecise", "1");
    Install();
    const QList<TFileTypeDef>* list = host->FileTypes();
    ASSERT_NE(list, nullptr);
    // The host gives one definition for each node below FileTypes.
    EXPECT_EQ(list->size(), qsizetype(types->Nodes.size()));
    EXPECT_EQ(window.list.GetFT("clip.avi", false), FT_VIDEO);
    EXPECT_EQ(window.list.GetFT("clip.xyz", false), FT_UNKNOWN);

    // A type the user added, and one taken away, count after the next settings update.
    auto* added = new TXMLNode("EXT");
    // The id is in capitals while the file is "clip.xyz", so the match has to ignore letter case.
    // Type "A" makes it audio.
    added->SetAttr("id", "XYZ");
    added->SetAttr("type", "A");
    added->SetAttr("desc", "Test audio");
    // The node becomes part of the document's tree here; the test does not delete it.
    types->Nodes.emplace_back(added);
    // Another type takes QVP out of the playlist files. The m3u check below shows that the other
    // playlist types are untouched.
    for (const auto& node : types->Nodes)
        if (node->Attr("id") == "QVP")
            node->SetAttr("type", "X");
    // The edits to the document count only from this call on, when the list takes the file types
    // up anew.
    ApplySettings();
    EXPECT_EQ(window.list.GetFT("clip.xyz", false), FT_AUDIO);
    EXPECT_FALSE(window.list.IsPlaylistFile("list.qvp"));
    EXPECT_TRUE(window.list.IsPlaylistFile("list.m3u"));
}

TEST_F(CorePlayListHostTest, LearnedDurationsReachTheMediaSettingsFile) {
    // Set before Load() and Save(), as it decides where the file lies; the second object below
    // reads from the same folder.
    window.mediaSettings.PrefsFolder = folder.path() + "/";
    window.mediaSettings.Options.MediaHistory = true;
    window.mediaSettings.Load();
    Install();
    // Durations are kept under a hash of the file's content, not under its path, so the file needs
    // real bytes.
    const QString file = MakeFile("song.mp3", QByteArray(5000, 'a'));
    window.list.AddEntry(file, false, QString(), false, false, false, false, false, QString());
    ASSERT_EQ(window.list.Count(), 1);
    // Sets the entry's duration and passes it on through the installed host to the window's media
    // settings. Without the host only the entry would know it.
    window.list.UpdateDuration(window.list.Entries[0], 123456);
    EXPECT_EQ(window.list.Entries[0]->Duration, 123456);
    window.mediaSettings.Save();

    // A second object that knows only the folder: whatever it holds has come from the saved file.
    TMediaSettings reread;
    reread.PrefsFolder = folder.path() + "/";
    reread.Load();
    // The hash covers the number of bytes given by UseBytes, so the writer's value has to be used
    // again. The stored keys are in capitals, hence toUpper() in the lookup.
    const QString hash = TMediaSettings::ComputeMediaHash(file, window.mediaSettings.Options.UseBytes);
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_EQ(reread.Durations().value(hash.toUpper()), 123456);
}

TEST_F(CorePlayListHostTest, ShuffleStateDrivesTheShuffleModel) {
    // The model starts at 0, so the 1 read below can only come from the host.
    models.SetModel("PList.Shuffle", new TSInt32Model(0));
    host->SetShuffleState(true);
    EXPECT_EQ(models.GetSInt32("PList.Shuffle"), 1);
    host->SetShuffleState(false);
    EXPECT_EQ(models.GetSInt32("PList.Shuffle"), 0);
}

// The core puts its host in place when it loads the playlist and takes it back when it goes.
TEST(CorePlayListHostInstall, CoreInstallsTheHostAndRemovesItOnDestruction) {
    QTemporaryDir program, user, runtime;
    // HOME points to a temporary folder while the core runs, so the test stays away from the real
    // home folder; the old value is put back at the end.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", user.path().toUtf8());
    QDir().mkpath(program.path() + "/Langs");
    {
        // The inner block closes the file, so its line is on disk before the core starts.
        QFile lang(program.path() + "/Langs/English.txt");
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
        lang.write("LangName=English\n");
    }
    // Declared before the core, which keeps a pointer to it.
    PlaylistWindowHost window;
    TCoreOptions options;
    options.ProgramPath = program.path() + "/qorvane";
    options.ProgramFolder = program.path() + "/";
    options.UserDataFolder = user.path() + "/";
    options.CurrentDir = user.path();
    options.RuntimeDir = runtime.path();
    // A factory, not an object: the core makes its own preferences, which the test reaches later
    // through Prefs().
    options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
    options.LangText = [](const QString& key) { return "[" + key + "]"; };
    // The last playlist names a file of a type the playlist would refuse once the program runs.
    const QString notes = user.path() + "/notes.txt";
    // Writes two files: notes.txt with some content, and QV.qvp with the path of notes.txt as its
    // only line.
    for (const QString& path : {notes, user.path() + "/QV.qvp"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path == notes ? "x" : (notes + "\n").toUtf8());
    }
    auto core = std::make_unique<TCore>(options, &window);
    // The preferences are used only after this call. If the core has given up by then, the
    // assertion ends the test before the following steps run on it.
    core->PostCreate();
    ASSERT_FALSE(core->Terminated());
    core->Prefs()->WriteString("Playlist.ExtPrecise", "1");
    core->Prefs()->WriteString("Nastr.PL.PlayListTypLoad", "1");
    // Turns the type check on in the list before the last playlist loads, so loading really has to
    // get round it.
    ApplySettingsFrom(*core->Prefs(), window.list);
    core->ShowGUI();
    // In place before the window builds its list view, which asks the list for its settings.
    auto* installed = dynamic_cast<TCorePlayListHost*>(&window.list.Host());
    // The cast tells the core's host from whatever host the list has by itself: it gives null for
    // any other kind.
    ASSERT_NE(installed, nullptr);
    core->LoadModules();
    // The address is compared, as a second host of the same type would pass the cast as well.
    EXPECT_EQ(&window.list.Host(), installed) << "the start keeps the one host";
    // Types are not checked while the last playlist loads, and are checked again afterwards.
    EXPECT_TRUE(window.list.Settings().ExtPrecise);
    // One entry means that notes.txt was accepted although the type check is on.
    EXPECT_EQ(window.list.Count(), 1);
    EXPECT_FALSE(installed->LoadingLastPlaylist());
    window.list.AddEntry(user.path() + "/more.txt", false, QString(), true, false, false, false, false,
                         QString());
    EXPECT_EQ(window.list.Count(), 1);
    EXPECT_EQ(installed->MS("Caption.LookingIn"), "[Caption.LookingIn]");
    // Compared with the core's own answer, not with a fixed path, as the core decides where its
    // preferences lie.
    EXPECT_EQ(installed->PrefsDir(), core->GetPrefsDir());

    // The shutdown steps run in this order before the core is destroyed. The window and its list
    // are still alive then, which the core needs to take its host out of the list.
    core->BeforeShutdown();
    core->HideGUI();
    core->FreeModules();
    core.reset();
    // Host() still gives an object, but no longer one of the core's kind, so the list is not left
    // with a destroyed host.
    EXPECT_EQ(dynamic_cast<TCorePlayListHost*>(&window.list.Host()), nullptr);
    qputenv("HOME", savedHome);
    // These two are global and outlive the test, so they are set back for the tests that run after
    // it in the same process.
    ShuttingDown = false;
    isShuffleActivated = false;
}

}  // namespace
