#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cerrno>
#include <functional>

#include <unistd.h>

#include "FakeCoreHost.h"
#include "browse/PickerHandover.h"
#include "core/Alert.h"
#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/QVProxyWnd.h"
#include "foundation/KeptFiles.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/SysHlp.h"
#include "foundation/XML.h"
#include "kit/BadFiles.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"
#include "platform/MonitorPower.h"
#include "platform/OpticalDrives.h"
#include "platform/PowerControl.h"
#include "playlist/PlayListText.h"

using namespace qv;

namespace {

void WriteFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream(&file) << text;
}

void ProcessPostedEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class CoreTest : public ::testing::Test {
protected:
    QTemporaryDir program, user, runtime, media;
    FakeCoreHost host;

    QByteArray savedHome = qgetenv("HOME");

    void SetUp() override {
        qputenv("HOME", user.path().toUtf8());  // first starts create folders under the user's home
        ShuttingDown = false;
        TerminateEventSigned = false;
        NeedAppReload = false;
        PlayerInitialized = false;
        isShuffleActivated = false;
        JustUnpress = false;
        WriteFile(program.path() + "/Langs/English.txt", "LangName=English\n");
    }

    // A core that shut down leaves the process's shutdown flags set; later tests of this process get them
    // as a new process has them.
    void TearDown() override {
        qputenv("HOME", savedHome);
        ShuttingDown = false;
        TerminateEventSigned = false;
    }

    TCoreOptions Options(const QStringList& args = {}) {
        TCoreOptions options;
        options.ProgramPath = program.path() + "/qorvane";
        options.ProgramFolder = program.path() + "/";
        options.UserDataFolder = user.path() + "/";
        options.Arguments = args;
        options.CurrentDir = media.path();
        options.RuntimeDir = runtime.path();
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        options.LangText = [](const QString& key) { return key; };
        return options;
    }

    // Start-up up to the running state, as the main block does it.
    std::unique_ptr<TCore> Start(const QStringList& args = {}) {
        auto core = std::make_unique<TCore>(Options(args), &host);
        core->PostCreate();
        if (core->Terminated())
            return core;
        core->ShowGUI();
        core->LoadModules();
        core->ProcessCmdLine({args, media.path()});
        core->AfterStart();
        return core;
    }

    void Stop(std::unique_ptr<TCore>& core) {
        core->BeforeShutdown();
        core->HideGUI();
        core->FreeModules();
        core.reset();
    }

    QString Media(const QString& name) {
        WriteFile(media.path() + "/" + name, "x");
        return media.path() + "/" + name;
    }
};

TEST_F(CoreTest, StartupAndShutdownRunInTheirFixedOrder) {
    WriteFile(user.path() + "/QV.qvp", Media("a.mkv") + "\n" + Media("b.mkv") + "\n");
    auto core = Start({Media("c.mkv")});
    const QStringList expectedCalls = {"CreateMainWindow",
                                       "LoadSkin <QVOmega>",
                                       "ShowMainWindow",
                                       "Initialize",
                                       "RegisterGlobalKeys",
                                       "PlAddKept QV.qvp",
                                       "Add " + media.path() + "/c.mkv",
                                       "PlayEntry " + media.path() + "/c.mkv"};
    int last = -1;
    for (const QString& call : expectedCalls) {
        const int at = host.IndexOfCall(call);
        EXPECT_GT(at, last) << call.toStdString() << " in " << host.calls.join(", ").toStdString();
        last = at;
    }
    EXPECT_TRUE(PlayerInitialized);
    EXPECT_EQ(host.entries.size(), 3);
    host.calls.clear();
    Stop(core);
    const QStringList shutdownCalls = {"Stop",           "HideMainWindow", "PlSave QV.qvp",
                                       "FreeGlobalKeys", "Finalize",       "DestroyMainWindow"};
    last = -1;
    for (const QString& call : shutdownCalls) {
        const int at = host.IndexOfCall(call);
        EXPECT_GT(at, last) << call.toStdString() << " in " << host.calls.join(", ").toStdString();
        last = at;
    }
    EXPECT_TRUE(ShuttingDown);
    EXPECT_EQ(Center, nullptr);

    // The saved state comes back at the next start.
    TXMLCorePrefs saved;
    ASSERT_TRUE(saved.LoadFromFile(user.path() + "/QV.xml"));
    EXPECT_EQ(saved.ReadString("Playlist.LatestActivePlaylist"), user.path() + "/QV.qvp");
    EXPECT_EQ(saved.ReadInteger("Last.PlayListIdx"), 2);
}

TEST_F(CoreTest, StepsAreLoggedInOrder) {
    auto core = Start();
    const QStringList order = {"+Core.Create",
                               "+TCore.PostCreate",
                               " TCore.PostCreate: LoadPrefs",
                               " TCore.PostCreate: CheckAppProxy",
                               "+TCore.UpgradePrefs",
                               " TCore.PostCreate: TCommandCenter",
                               "-TCore.PostCreate",
                               "+TCore.ShowGUI",
                               "-TCore.ShowGUI",
                               "+Core.LoadModules",
                               "Models Linkage1",
                               "Main.Initialize",
                               "GlobalKeys",
                               "PlayList",
                               "-Core.LoadModules",
                               "+TCore.ProcessCmdLine",
                               "-TCore.ProcessCmdLine",
                               "=== Application is responsible"};
    int last = -1;
    for (const QString& step : order) {
        const int at = core->Steps.indexOf(step, last + 1);
        EXPECT_GT(at, last) << step.toStdString();
        last = std::max(at, last);
    }
    Stop(core);
}

TEST_F(CoreTest, FirstStartWritesDefaultsAndBrokenFileIsKept) {
    {
        // A home of the test's own: the first start names the screenshot folder but makes nothing there.
        const QByteArray home = qgetenv("HOME");
        QTemporaryDir fakeHome;
        qputenv("HOME", fakeHome.path().toUtf8());
        auto core = Start();
        qputenv("HOME", home);
        EXPECT_TRUE(core->FirstStart());
        EXPECT_EQ(core->Prefs()->ReadString("FrontEnd.Language"), "English");
        const QString shots = TSystemHelper::HexStrToStr(core->Prefs()->ReadString("App.ScreenShotDir"));
        EXPECT_TRUE(shots.startsWith(fakeHome.path()) && shots.endsWith("/Qorvane")) << shots.toStdString();
        EXPECT_TRUE(QDir(fakeHome.path()).isEmpty())
            << "made at the first screenshot, not at the first start";
        // The radio folder lives with the preferences, never in the program folder.
        EXPECT_EQ(
            QDir::cleanPath(TSystemHelper::HexStrToStr(core->Prefs()->ReadString("Radio.Play.PlayPath"))),
            QDir::cleanPath(user.path() + "/Radio"));
        EXPECT_TRUE(QFileInfo(user.path() + "/Radio").isDir());
        Stop(core);
    }
    ASSERT_TRUE(QFile::exists(user.path() + "/QV.xml"));
    WriteFile(user.path() + "/QV.xml", "<APP version=\"4.9.2\"><Playlist Repeat=\"1\"");
    auto core = Start();
    EXPECT_TRUE(QFile::exists(user.path() + "/QV.xml.broken"));
    // The value the cut-off file still holds is laid over the defaults: not a first start.
    EXPECT_FALSE(core->FirstStart());
    EXPECT_TRUE(core->Prefs()->ReadBool("Playlist.Repeat"));
    EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space");
    Stop(core);
}

// After the defaults were asked for, the run's settings are not saved again: only what changes from then
// on is laid over the defaults a new start makes. Nothing changed (or changed back) leaves no file, so
// the next start makes the defaults itself; an exit that starts the program again adds nothing.
TEST_F(CoreTest, OnlyValuesChangedAfterAResetAreSavedOverTheDefaults) {
    const struct {
        const char* What;
        std::function<void(TCore&)> After;
        bool Restart;
        QString Volume;  // in the file afterwards; empty: no file
    } rows[] = {
        {"nothing changed", [](TCore&) {}, false, {}},
        {"the volume changed", [](TCore& c) { c.Prefs()->WriteInteger("Sound.Volume", 37); }, false, "37"},
        {"changed, saved, changed back",
         [](TCore& c) {
             c.Prefs()->WriteInteger("Sound.Volume", 37);
             c.SavePrefs(false);
             c.Prefs()->WriteInteger("Sound.Volume", 20);
         },
         false,
         {}},
        {"changed, then a restart", [](TCore& c) { c.Prefs()->WriteInteger("Sound.Volume", 37); }, true, {}},
    };
    TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    const QString file = user.path() + "/QV.xml";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        {
            auto core = Start();
            core->Prefs()->WriteBool("Playlist.Repeat", true);
            core->Prefs()->WriteInteger("Sound.Volume", 20);
            Stop(core);
        }
        auto core = Start();
        ASSERT_TRUE(core->ResetPrefs());
        row.After(*core);
        NeedAppReload = row.Restart;
        Stop(core);
        NeedAppReload = false;
        ASSERT_EQ(QFile::exists(file), !row.Volume.isEmpty());
        if (!row.Volume.isEmpty()) {
            TXMLCorePrefs saved;
            ASSERT_TRUE(saved.LoadFromFile(file));
            EXPECT_EQ(saved.ReadString("Sound.Volume"), row.Volume);
            EXPECT_EQ(saved.ReadString("Playlist.Repeat"), defaults.ReadString("Playlist.Repeat"));
            // Made as a new start makes its defaults.
            EXPECT_EQ(QDir::cleanPath(TSystemHelper::HexStrToStr(saved.ReadString("Radio.Play.PlayPath"))),
                      QDir::cleanPath(user.path() + "/Radio"));
            ASSERT_TRUE(QFile::remove(file));
        }
        TXMLCorePrefs before;
        ASSERT_TRUE(before.LoadFromFile(file + ".bak"));
        EXPECT_EQ(before.ReadString("Sound.Volume"), "20");
    }
}

// A valid preference file with its elements on one line (as another program or a hand edit leaves it)
// loads with its values, and is not taken for broken.
TEST_F(CoreTest, PreferencesWrittenOnOneLineLoad) {
    {
        auto core = Start();
        core->Prefs()->WriteInteger("Sound.Volume", 37);
        Stop(core);
    }
    const QString prefs = user.path() + "/QV.xml";
    QFile file(prefs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace("\r\n", "").replace("\n", "");
    WriteFile(prefs, text);
    auto core = Start();
    EXPECT_FALSE(core->FirstStart());
    EXPECT_EQ(core->Prefs()->ReadInteger("Sound.Volume"), 37);
    EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space");
    EXPECT_TRUE(QDir(user.path()).entryList({"*.broken*"}, QDir::Files).isEmpty());
    Stop(core);
}

// A preference file named on the command line is the one used and written; the user's QV.xml is never
// touched, whether the named file is missing, cannot be parsed or cannot be read. A relative name is
// taken from where the program was started, never from the program folder.
TEST_F(CoreTest, ANamedPreferenceFileNeverTouchesQVxml) {
    const QString mine = user.path() + "/QV.xml";
    const QString other = media.path() + "/other.xml";
    auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(missing)");
    };
    {
        auto core = Start();
        core->Prefs()->WriteString("Media.MaxCount", "123");
        Stop(core);
    }
    const QString before = contents(mine);
    ASSERT_TRUE(before.contains("MaxCount=\"123\""));
    const QString broken = "<APP version=\"4.9.2\">\n<Media MaxCount=\"55\"/>\n<Playlist";

    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString keptCopy;  // expected content of other.xml.broken
    };
    const Case cases[] = {
        {"missing", [&] { QFile::remove(other); }, "(missing)"},
        {"broken", [&] { WriteFile(other, broken); }, broken},
    };
    for (const Case& c : cases) {
        QFile::remove(other + ".broken");
        c.prepare();
        auto core = Start({"other.xml"});
        EXPECT_EQ(core->PrefsFile(), other) << c.name;
        EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space") << c.name;
        Stop(core);
        EXPECT_EQ(contents(mine), before) << c.name;
        TXMLCorePrefs written;
        EXPECT_TRUE(written.LoadFromFile(other)) << c.name;
        EXPECT_EQ(contents(other + ".broken"), c.keptCopy) << c.name;
        EXPECT_FALSE(QFile::exists(program.path() + "/other.xml")) << c.name;
    }

    // A named file that cannot be read is left alone, and so is QV.xml.
    WriteFile(other, broken);
    QFile::setPermissions(other, QFileDevice::WriteOwner);
    if (!QFileInfo(other).isReadable()) {
        auto core = Start({"other.xml"});
        Stop(core);
        QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(contents(other), broken);
        EXPECT_EQ(contents(mine), before);
    }
}

// A named .xml file that is not a preference document (the user's notes, another program's XML, an empty
// file) is never written: the start says so and keeps the settings in the preference folder's QV.xml.
TEST_F(CoreTest, ANamedFileThatIsNotAPreferenceDocumentIsNeverWritten) {
    const QString mine = user.path() + "/QV.xml";
    const QString notes = media.path() + "/notes.xml";
    const QStringList foreign{
        "<?xml version=\"1.0\"?>\n<!-- mine -->\n<notes><note>buy milk</note></notes>\n",
        "<APPLICATION name=\"other\"/>",
        "",
        "plain text, not XML at all",
    };
    for (const QString& text : foreign) {
        SCOPED_TRACE(text.toStdString());
        WriteFile(notes, text);
        host.calls.clear();
        auto core = Start({"notes.xml"});
        EXPECT_EQ(core->PrefsFile(), mine);
        EXPECT_TRUE(host.calls.join('\n').contains("Info Error.NotPrefsFile"))
            << host.calls.join('\n').toStdString();
        core->Prefs()->WriteString("Media.MaxCount", "77");
        Stop(core);
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
        EXPECT_FALSE(QFile::exists(notes + ".broken"));
        TXMLCorePrefs saved;
        ASSERT_TRUE(saved.LoadFromFile(mine));
        EXPECT_EQ(saved.ReadString("Media.MaxCount"), "77");
    }
    // A preference document with a declaration and a comment before its head element is one.
    WriteFile(notes,
              "<?xml version=\"1.0\"?>\r\n<!-- saved -->\r\n<APP version=\"1\">\r\n<Media "
              "MaxCount=\"55\"/>\r\n</APP>\r\n");
    auto core = Start({"notes.xml"});
    EXPECT_EQ(core->PrefsFile(), notes);
    Stop(core);
}

// Preferences past the size a preference file can have are not read: kept aside whole, defaults used.
TEST_F(CoreTest, OversizedPreferencesAreKeptAsideAndTheDefaultsUsed) {
    const QString prefs = user.path() + "/QV.xml";
    const QString huge = "<APP version=\"4.9.2\">\n<Media MaxCount=\"99\"/>\n<!-- " +
                         QString(int(kMaxStateDocumentBytes), QChar('p')) + " -->\n</APP>\n";
    WriteFile(prefs, huge);
    auto core = Start();
    EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space");
    EXPECT_NE(core->Prefs()->ReadString("Media.MaxCount"), "99");
    Stop(core);
    EXPECT_EQ(QFileInfo(prefs + ".broken").size(), huge.toUtf8().size());
    EXPECT_LT(QFileInfo(prefs).size(), 1024 * 1024);
}

// Preferences the disk may hold instead of a preference document: the start goes on at once with the
// defaults and what can be read, keeps a copy of what could not be, and the exit saves a whole document.
TEST_F(CoreTest, BadPreferenceFilesGiveWayToTheDefaultsAndAreKept) {
    const QString prefs = user.path() + "/QV.xml";
    const QByteArray head = "<APP version=\"4.9.2\">\n<Media MaxCount=\"99\"/>\n";
    struct Case {
        const char* what;
        QByteArray text;
        qint64 sparseSize;  // > 0: text is the head of a file of this size (zeros after)
        bool salvaged;      // the value before the fault is read
    } cases[] = {
        {"empty", "", 0, false},
        {"binary", BinaryBytes(), 0, false},
        {"100,000 levels deep", NestedXml(head, 100000), 0, true},
        {"100 MB, mostly zeros", head, kAbsurdFileBytes, false},
    };
    const auto write = [&](const QByteArray& text, qint64 sparseSize) {
        for (const QString& name : QDir(user.path()).entryList({"QV.xml*"}))
            QFile::remove(user.path() + "/" + name);
        WriteBadFile(prefs, text, sparseSize);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadingGoesOnAtOnce(c.text, c.sparseSize, write, [&] {
            auto core = Start();
            Stop(core);
        });
        write(c.text, c.sparseSize);
        auto core = Start();
        EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space");
        EXPECT_EQ(core->Prefs()->ReadString("Media.MaxCount") == "99", c.salvaged);
        Stop(core);
        QFile kept(prefs + ".broken");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.size(), BadFileSize(c.text, c.sparseSize));
        EXPECT_EQ(kept.read(c.text.size()), c.text);
        TXMLCorePrefs saved;
        EXPECT_TRUE(saved.LoadFromFile(prefs));
    }
}

TEST_F(CoreTest, BrokenPreferencesAreSalvagedAndEveryBrokenCopyIsKept) {
    const QString prefs = user.path() + "/QV.xml";
    const QString first =
        "<APP version=\"4.9.2\">\n<Playlist Repeat=\"1\"/>\n<Media MaxCount=\"99\"/>\n"
        "<FrontEnd Language=\"English\" Skin=\"cut off";
    const QString second = "<APP version=\"4.9.2\">\n<Media MaxCount=\"77\"/>\n<Playlist";
    WriteFile(prefs, first);
    {
        auto core = Start();
        EXPECT_FALSE(core->FirstStart());  // the user's values came back
        EXPECT_TRUE(core->Prefs()->ReadBool("Playlist.Repeat"));
        EXPECT_EQ(core->Prefs()->ReadInteger("Media.MaxCount"), 99);
        EXPECT_EQ(core->Prefs()->ReadString("Command.c102"), "Space");  // the rest from the defaults
        Stop(core);
    }
    TXMLCorePrefs saved;
    ASSERT_TRUE(saved.LoadFromFile(prefs));
    EXPECT_EQ(saved.ReadInteger("Media.MaxCount"), 99);

    WriteFile(prefs, second);
    auto core = Start();
    EXPECT_EQ(core->Prefs()->ReadInteger("Media.MaxCount"), 77);
    Stop(core);
    auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(missing)");
    };
    EXPECT_EQ(contents(prefs + ".broken"), second);
    EXPECT_EQ(contents(prefs + ".broken.1"), first);
}

// A kept list that cannot be read (binary, or past the size a list may have) is moved aside whole, so
// that the empty list of this run is never saved over it.
TEST_F(CoreTest, AnUnreadablePlaylistIsKeptAsideAndStaleTemporariesAreRemoved) {
    const QString list = user.path() + "/QV.qvp";
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    const QByteArray text = "\xEF\xBB\xBF/music/a.mp3\r\n";
    struct Case {
        const char* name;
        QByteArray head;
        qint64 size;  // past the head: a sparse file of this size
    } const cases[] = {{"binary", binary, binary.size()},
                       {"too large", text, PlayListText::kMaxListFileBytes + 1}};
    for (const Case& c : cases) {
        {
            QFile file(list);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.head);
            ASSERT_TRUE(file.resize(c.size));
        }
        QFile::remove(list + ".broken");
        WriteFile(user.path() + "/QV.qvp.a1B2c3", "half a save");
        WriteFile(user.path() + "/ms.xml.Zz9Yy8", "half a save");
        WriteFile(user.path() + "/QV.xml.broken", "the user's kept copy");
        WriteFile(user.path() + "/notes.qvp.txt", "not ours");

        auto core = Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(list + ".broken"); }, kHangMs)) << c.name;
        EXPECT_TRUE(host.entries.isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(list)) << c.name;
        EXPECT_FALSE(QFile::exists(user.path() + "/QV.qvp.a1B2c3"));
        EXPECT_FALSE(QFile::exists(user.path() + "/ms.xml.Zz9Yy8"));
        EXPECT_TRUE(QFile::exists(user.path() + "/QV.xml.broken"));
        EXPECT_TRUE(QFile::exists(user.path() + "/notes.qvp.txt"));
        QFile kept(list + ".broken");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.size(), c.size) << c.name;
        EXPECT_EQ(kept.read(c.head.size()), c.head) << c.name;
        Stop(core);
    }
}

// A kept list cut short (in a line, or inside a character), holding a line that is no text, or empty is
// read as far as it is whole: the entries before the cut come back but not the fragment the cut left, a bad
// line costs only itself, nothing is kept aside.
TEST_F(CoreTest, AKeptPlaylistCutShortWithABadLineOrEmptyIsReadAsFarAsItIsWhole) {
    const QString list = user.path() + "/QV.qvp";
    const QByteArray two = "\xEF\xBB\xBF/music/K\xC3\xA4se.mp3\r\n\r\n/music/b.mp3\r\n\r\n";
    struct Case {
        const char* what;
        QByteArray text;
        QStringList entries;
    } const cases[] = {
        {"cut in a line", two + "/music/c.m", {"/music/Käse.mp3", "/music/b.mp3"}},
        {"cut inside a character", two + "/music/\xC3", {"/music/Käse.mp3", "/music/b.mp3"}},
        {"a title holding NUL",
         two + "/music/c.mp3\r\n>N Ti" + QByteArray(1, '\0') + "tle\r\n>D 5000\r\n\r\n",
         {"/music/Käse.mp3", "/music/b.mp3", "/music/c.mp3"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(list, c.text);
        host.entries.clear();
        auto core = Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.entries.size() >= c.entries.size(); }, kHangMs));
        ProcessPostedEvents();
        EXPECT_EQ(host.entries, c.entries);
        EXPECT_FALSE(QFile::exists(list + ".broken"));
        Stop(core);
    }
}

TEST_F(CoreTest, UpgradeCarriesSettingsOverOnlyFromSupportedVersions) {
    struct Case {
        const char* version;
        QString build;
        bool kept;
    };
    const QString current = ProgramBuild();
    const Case cases[] = {{"4.9.2", current, true}, {"4.9.2", "2480", true}, {"4.9.1", "2400", false}};
    for (const Case& c : cases) {
        QTemporaryDir folder;
        WriteFile(folder.path() + "/QV.xml",
                  QString("<APP>\n<App version=\"%1\" build=\"%2\"/>\n<Playlist Repeat=\"1\" Gone=\"7\"/>\n"
                          "<FrontEnd Language=\"English\"/>\n</APP>\n")
                      .arg(c.version, c.build));
        TCoreOptions options = Options();
        options.UserDataFolder = folder.path() + "/";
        TCore core(options, &host);
        core.PostCreate();
        TCorePrefs& prefs = *core.Prefs();
        EXPECT_EQ(prefs.ReadBool("Playlist.Repeat"), c.kept) << c.version << "/" << c.build.toStdString();
        if (c.build != current) {
            EXPECT_FALSE(prefs.KeyExists("Playlist.Gone"))
                << c.build.toStdString();                          // dropped keys stay dropped
            EXPECT_EQ(prefs.ReadString("Command.c102"), "Space");  // new keys keep their defaults
            EXPECT_EQ(prefs.RootAttr("build"), current);
        }
        core.FreeModules();
    }
}

TEST_F(CoreTest, VersionIgnoreLists) {
    EXPECT_FALSE(TCore::ChekVerIgnore("", "4.9.2"));
    EXPECT_TRUE(TCore::ChekVerIgnore("<493", "4.9.2"));
    EXPECT_FALSE(TCore::ChekVerIgnore("<491", "4.9.2"));
    EXPECT_TRUE(TCore::ChekVerIgnore("480,492", "4.9.2"));
    EXPECT_FALSE(TCore::ChekVerIgnore("480,491", "4.9.2"));
}

TEST_F(CoreTest, IgnorePlaylistAndBackupRules) {
    const QString list = user.path() + "/QV.qvp";
    WriteFile(list, Media("old.mkv") + "\n");
    WriteFile(list + ".bak", Media("fromBackup.mkv") + "\n");
    {
        auto core = Start({"IgnorePlaylist"});
        EXPECT_TRUE(host.entries.isEmpty());
        EXPECT_TRUE(QFile::exists(list + ".bak"));  // not restored either
        core->Prefs()->WriteString("Playlist.LatestActivePlaylist", list);
        core->Prefs()->WriteBool("FrontEnd.MultiInstance", true);
        core->Prefs()->WriteBool("PlayList.EraseOnExit", true);
        core->BeforeShutdown();
        core->HideGUI();
        host.entries.clear();  // nothing to save
        core->FreeModules();
    }
    host = FakeCoreHost();
    ShuttingDown = false;
    WriteFile(list + ".bak", Media("fromBackup.mkv") + "\n");
    auto core = Start();
    EXPECT_TRUE(host.entries.isEmpty());         // multi-instance with erase-on-exit loads nothing
    EXPECT_FALSE(QFile::exists(list + ".bak"));  // but the backup is restored
    QFile restored(list);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(restored.readAll().contains("fromBackup"));
    Stop(core);
}

// The last playlist restored from its backup: a copy longer than one part comes whole and the backup goes;
// a disk that fills during the copy leaves both files as they were and says so once.
TEST_F(CoreTest, ABackupGoesOnlyOnceTheListHoldsItWhole) {
    const QString list = user.path() + "/QV.qvp";
    QByteArray backupBytes = "\xEF\xBB\xBF";
    const QByteArray film = Media("a.mkv").toUtf8();
    for (int i = 0; backupBytes.size() < 3 * 1024 * 1024; ++i)
        backupBytes += film + "\r\n>N entry " + QByteArray::number(i) + "\r\n\r\n";
    const QByteArray listBytes = (Media("old.mkv") + "\r\n").toUtf8();
    const auto writeBytes = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto readBytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    {
        auto core = Start();
        core->Prefs()->WriteString("Playlist.LatestActivePlaylist", list);
        Stop(core);
    }
    for (const bool diskFills : {true, false}) {
        SCOPED_TRACE(diskFills ? "the disk fills" : "room enough");
        host = FakeCoreHost();
        ShuttingDown = false;
        TerminateEventSigned = false;
        writeBytes(list, listBytes);
        writeBytes(list + ".bak", backupBytes);
        qint64 restoreWritten = 0;
        if (diskFills) {
            // The first megabyte of the copy goes, then the disk is full (the copy is the only large save).
            TSaveCalls fills;
            fills.Write = [&](int fd, const char* data, qint64 size) -> qint64 {
                if (size >= 64 * 1024) {
                    if (restoreWritten >= 1024 * 1024) {
                        errno = ENOSPC;
                        return -1;
                    }
                    restoreWritten += size;
                }
                return ::write(fd, data, size_t(size));
            };
            SetSaveCallsForTests(fills);
        }
        auto core = Start();
        SetSaveCallsForTests({});
        const QStringList said = host.calls.filter("Error.PlaylistNotRestored");
        if (diskFills) {
            EXPECT_GT(restoreWritten, 0) << "the copy was not tried";
            EXPECT_EQ(readBytes(list + ".bak"), backupBytes);
            EXPECT_EQ(readBytes(list), listBytes);
            EXPECT_EQ(said.size(), 1) << host.calls.join('\n').toStdString();
            EXPECT_EQ(host.entries, QStringList{media.path() + "/old.mkv"});
        } else {
            EXPECT_FALSE(QFile::exists(list + ".bak"));
            EXPECT_EQ(readBytes(list), backupBytes);
            EXPECT_TRUE(said.isEmpty());
        }
        host.entries.clear();  // nothing to save
        Stop(core);
    }
}

TEST_F(CoreTest, CommandLineAddsPlaysOrSelects) {
    auto core = Start();
    const QString a = Media("a.mkv"), b = Media("b b.mkv");
    host.calls.clear();
    core->ProcessCmdLine({{a}, media.path()});
    EXPECT_EQ(host.loaded, a);
    core->ProcessCmdLine({{"b b.mkv", "/ADD"}, media.path()});  // relative, add mode
    EXPECT_EQ(host.entries.last(), b);
    EXPECT_EQ(host.loaded, a);  // added and selected, not played
    EXPECT_EQ(host.selIndex, 1);
    host.calls.clear();
    core->ProcessCmdLine({{media.path() + "/missing.mkv"}, media.path()});
    // "No params": only to the front, saying that the file is not there.
    EXPECT_EQ(host.calls, (QStringList{"PopupWindow", "Info Command.Category.0 \"" + media.path() +
                                                          "/missing.mkv\" Core.Alert.NotFound"}));
    core->ProcessCmdLine({{"http://127.0.0.1:1/DVDs/live.mkv"}, media.path()});
    EXPECT_EQ(host.loaded, "http://127.0.0.1:1/DVDs/live.mkv");
    core->Prefs()->WriteInteger("PlayList.AddReplacing", 1);
    core->ProcessCmdLine({{a}, media.path()});
    EXPECT_EQ(host.entries, QStringList{a});  // replace mode clears first
    Stop(core);
}

// Several files, as a file manager's "Open with" passes them: all queued in order under one add or
// replace decision; in replace mode the first is played, in add mode it is selected.
TEST_F(CoreTest, CommandLineQueuesSeveralFilesInOrder) {
    auto core = Start();
    const QStringList files{Media("a.flac"), Media("b.webm"), Media("c.mp4"), Media("d.mp3")};
    const QString old = Media("old.mkv");
    core->ProcessCmdLine({{old}, media.path()});
    core->Prefs()->WriteInteger("PlayList.AddReplacing", 1);
    core->ProcessCmdLine({files, media.path()});
    EXPECT_EQ(host.entries, files);
    EXPECT_EQ(host.loaded, files[0]);
    EXPECT_EQ(host.playPos, 0);

    core->Prefs()->WriteInteger("PlayList.AddReplacing", 0);
    const QStringList more{Media("e.ogg"), Media("f.wav")};
    core->ProcessCmdLine({more + QStringList{"/ADD"}, media.path()});
    EXPECT_EQ(host.entries, files + more);
    EXPECT_EQ(host.loaded, files[0]);  // added, not played
    EXPECT_EQ(host.selIndex, 4);
    Stop(core);
}

TEST_F(CoreTest, ShutdownResetsSchedulerUnlessKept) {
    for (const bool keep : {false, true}) {
        host = FakeCoreHost();
        ShuttingDown = false;
        auto core = Start();
        core->Prefs()->WriteBool("Scheduler.SaveState", keep);
        core->Prefs()->WriteBool("Scheduler.PowerOff.Enabled", true);
        core->Prefs()->WriteInteger("Playlist.OnPlayListEnd", 2);
        Stop(core);
        TXMLCorePrefs saved;
        ASSERT_TRUE(saved.LoadFromFile(user.path() + "/QV.xml"));
        EXPECT_EQ(saved.ReadBool("Scheduler.PowerOff.Enabled"), keep);
        EXPECT_EQ(saved.ReadInteger("Playlist.OnPlayListEnd"), keep ? 2 : -1);
    }
}

TEST_F(CoreTest, DirectoryModeSavesThePlaylistItReplaced) {
    for (const bool erase : {false, true}) {
        host = FakeCoreHost();
        ShuttingDown = false;
        auto core = Start();
        host.entries = {Media("listing.mkv")};  // what the directory panel showed
        WriteFile(user.path() + "/QV.dir", Media("kept.mkv") + "\n");
        core->Prefs()->WriteBool("PLDir.AdvDir", true);
        core->Prefs()->WriteBool("PlayList.EraseOnExit", erase);
        Stop(core);
        QFile saved(user.path() + "/QV.qvp");
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        EXPECT_EQ(text.contains("kept.mkv"), !erase);
        EXPECT_FALSE(text.contains("listing.mkv"));
        EXPECT_EQ(QFile::exists(user.path() + "/QV.dir"), !erase);
    }
}

// "/SKIN=" makes a package of the Skins folder the skin and opens nothing else; a package that is not
// there is said.
TEST_F(CoreTest, SkinSwitchLoadsThePackageOrSaysItIsMissing) {
    WriteFile(program.path() + "/Skins/Dark.qvs", "x");
    auto core = Start();
    const QString film = Media("film.mkv");
    host.calls.clear();
    core->ProcessCmdLine({{"/SKIN=Dark.qvs", film}, media.path()});
    EXPECT_TRUE(host.calls.contains("LoadSkin Dark.qvs"));
    EXPECT_TRUE(host.loaded.isEmpty());
    EXPECT_EQ(core->Prefs()->ReadString("FrontEnd.Skin"), "Dark.qvs");
    host.calls.clear();
    core->ProcessCmdLine({{"/SKIN=Missing.qvs"}, media.path()});
    EXPECT_EQ(host.calls.filter("Info"), QStringList{"Info Command.Category.0 \"" + program.path() +
                                                     "/Skins/Missing.qvs\" Core.Alert.NotFound"});
    EXPECT_EQ(core->Prefs()->ReadString("FrontEnd.Skin"), "Dark.qvs");
    Stop(core);
}

// A second start hands "/FULLSCREEN" over with its file: the running window plays it in full screen,
// and stays there when it already was.
TEST_F(CoreTest, HandedOverFullScreenSwitchFillsTheScreenOnce) {
    auto core = Start();
    const QString film = Media("film.mkv");
    THandoverRecord record;
    record.CurrentDir = media.path();
    record.Arguments = {"/FULLSCREEN", film};
    core->OnHandover(record);
    EXPECT_EQ(host.loaded, film);
    EXPECT_TRUE(host.fullScreen);
    core->OnHandover(record);
    EXPECT_TRUE(host.fullScreen);
    EXPECT_EQ(host.calls.filter("Resize"), QStringList{"ResizeFullScreen"});
    Stop(core);
}

// A subtitle file picked in the file dialog with a film goes to the film that plays, not into the list;
// picked alone with nothing playing, it is said that nothing plays.
TEST_F(CoreTest, OpenDialogGivesAPickedSubtitleToTheFilm) {
    auto core = Start();
    const QString film = Media("film.mkv"), subs = Media("other.SRT");
    host.nextOpenFiles = {film, subs};
    core->AppLogic()->PlayListOpenFiles();
    ProcessPostedEvents();
    EXPECT_EQ(host.entries, QStringList{film});
    EXPECT_EQ(host.loaded, film);
    EXPECT_TRUE(host.calls.contains("SubsLoadExternal " + subs));
    host.nextOpenFiles = {subs};
    host.calls.clear();
    core->AppLogic()->PlayListAddFiles();
    ProcessPostedEvents();
    EXPECT_EQ(host.entries, QStringList{film});
    EXPECT_TRUE(host.calls.contains("SubsLoadExternal " + subs));
    host.PlClear();
    host.loaded.clear();
    host.calls.clear();
    core->AppLogic()->PlayListOpenFiles();
    ProcessPostedEvents();
    EXPECT_TRUE(host.entries.isEmpty());
    EXPECT_EQ(host.calls.filter(QRegularExpression("Subs|Info")), QStringList{"Info Nav.LoadAny"});
    Stop(core);
}

TEST_F(CoreTest, RadioRoutes) {
    auto core = Start({"/ONRADIO"});
    EXPECT_TRUE(host.calls.contains("RadioOnOff 1"));  // the start-up switch only switches on
    host.calls.clear();
    EXPECT_TRUE(ExecuteQVCommand(QVC_FILE_RADIO_ON_OFF));
    EXPECT_TRUE(ExecuteQVCommand(QVC_FILE_OPEN_RADIOVIEWER));
    EXPECT_EQ(host.calls.filter("Radio"), (QStringList{"RadioOnOff 0", "OpenRadioBrowser"}));
    core->Prefs()->WriteBool("Playlist.External", true);  // the separate playlist window has no browser
    host.calls.clear();
    EXPECT_TRUE(ExecuteQVCommand(QVC_FILE_OPEN_RADIOVIEWER));
    EXPECT_FALSE(host.calls.contains("OpenRadioBrowser"));
}

TEST_F(CoreTest, DispatchByCode) {
    auto core = Start();
    for (quint32 code : {0u, 10u, 109u, 332u, 854u, 1000u, 1500u, 2000u, 2001u, 100166u, 509u}) {
        EXPECT_FALSE(ExecuteQVCommand(code)) << code;
    }
    host.calls.clear();
    for (quint32 code : {213u, 463u, 464u, 300u, 405u, 857u, 879u})
        EXPECT_TRUE(ExecuteQVCommand(code)) << code;
    EXPECT_TRUE(host.calls.contains("VideoProps"));
    EXPECT_TRUE(host.calls.contains("SoundMute"));

    host.entries = {Media("a.mkv")};
    host.playPos = 0;
    host.loaded = host.entries[0];
    host.state = psPlaying;
    Center->ProcessKey("Space");
    EXPECT_EQ(host.state, psPaused);
    Center->ProcessKey("space");
    EXPECT_EQ(host.state, psPlaying);
    Center->ProcessKey("PageDown");
    EXPECT_TRUE(host.calls.contains("Next"));
    EXPECT_TRUE(NextByHotkey);

    ExecuteQVCommand(268);  // repeat toggles the button, the preference and the model
    EXPECT_TRUE(host.repeat);
    EXPECT_TRUE(core->Prefs()->ReadBool("Playlist.Repeat"));
    EXPECT_EQ(core->MdlMgr()->GetSInt32("PList.Repeat"), 1);

    // A restart is asked for, and the alert box says the program starts again.
    QString alert;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<TfrAlert*>(QApplication::activeModalWidget())) {
            alert = box->lbText()->text();
            box->reject();
        }
    });
    closer.start(20);
    ExecuteQVCommand(2002);
    closer.stop();
    EXPECT_TRUE(alert.contains("Core.Alert.Restart.String1")) << alert.toStdString();
    EXPECT_TRUE(core->RestartRequested());
    NeedAppReload = false;
    Stop(core);
}

TEST_F(CoreTest, WindowCommands) {
    auto core = Start();
    host.calls.clear();
    ExecuteQVCommand(205);  // in full screen: back to the window first
    EXPECT_EQ(host.calls, QStringList{"ResizeOriginal"});
    host.calls.clear();
    ExecuteQVCommand(204);
    ExecuteQVCommand(205);
    EXPECT_EQ(host.calls, QStringList({"ResizeFullScreen", "ShowVideoSize", "ResizeUser", "ShowVideoSize",
                                       "ResizeOriginal"}));
    // Each mode's kept width is stored as the window leaves it.
    EXPECT_EQ(core->Prefs()->ReadInteger("Nastr.Size.WidthPLOkno"), 230);
    EXPECT_EQ(core->Prefs()->ReadInteger("Nastr.Size.WidthPLFS"), 210);

    // The user's size is taken only from the window, and applied after leaving full screen.
    ExecuteQVCommand(204);
    host.calls.clear();
    ExecuteQVCommand(211);
    EXPECT_TRUE(host.calls.isEmpty());
    ExecuteQVCommand(212);
    EXPECT_EQ(host.calls, QStringList({"ResizeUser", "ShowVideoSize", "SetUserSize"}));
    host.calls.clear();
    ExecuteQVCommand(211);
    EXPECT_EQ(host.calls, QStringList{"GetUserSize"});

    host.calls.clear();
    hideFromBoss = 1;
    ExecuteQVCommand(202);  // hidden from the boss: nothing
    EXPECT_TRUE(host.calls.isEmpty());
    ExecuteQVCommand(213);  // shows again
    EXPECT_EQ(hideFromBoss, 2);
    ExecuteQVCommand(202);
    EXPECT_EQ(host.calls, QStringList({"ToggleMinimize", "ToggleMinimize"}));
    hideFromBoss = 0;

    host.calls.clear();
    ExecuteQVCommand(201);
    EXPECT_TRUE(host.onTop);
    EXPECT_TRUE(core->Prefs()->ReadBool("FrontEnd.StayOnTop"));
    EXPECT_EQ(core->MdlMgr()->GetSInt32("App.StayOnTop"), 1);
    EXPECT_TRUE(host.calls.contains("Info OSD.StayOnTop.On"));
    core->Prefs()->WriteInteger("Video.OnTop.Index", 1);  // another mode: only the model follows
    host.onTop = false;
    host.calls.clear();
    ExecuteQVCommand(201);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(core->MdlMgr()->GetSInt32("App.StayOnTop"), 0);
    Stop(core);
}

TEST_F(CoreTest, PlaylistWindowCommands) {
    auto core = Start();
    host.calls.clear();
    for (int code : {207, 209, 271, 273, 274})
        ExecuteQVCommand(code);
    EXPECT_EQ(host.calls, QStringList({"AdvancedPlaylist", "TogglePlaylistSize", "JumpToFile",
                                       "RenameFileName", "PlaylistManager"}));
    // In directory mode the separate window is not the one shown, unless it is the playlist.
    core->Prefs()->WriteBool("PLDir.AdvDir", true);
    host.calls.clear();
    ExecuteQVCommand(207);
    EXPECT_EQ(host.calls, QStringList{"Other 207"});  // the directory panel's
    core->Prefs()->WriteBool("Playlist.External", true);
    host.calls.clear();
    ExecuteQVCommand(207);
    EXPECT_EQ(host.calls, QStringList{"AdvancedPlaylist"});
    Stop(core);
}

// Monitor off toggles the monitor; hibernate and sleep reach the power layer and end a pending timed
// power action.
TEST_F(CoreTest, PowerCommands) {
    FakePowerControl power;
    FakeMonitorPower monitor;
    PowerService::Override(&power);
    MonitorService::Override(&monitor);
    auto core = Start();
    host.calls.clear();
    ExecuteQVCommand(457);
    ExecuteQVCommand(462);
    EXPECT_EQ(power.Calls, QStringList({"Hibernate", "Suspend"}));
    EXPECT_EQ(host.calls.count("StopPowerOffTimer"), 2);
    ExecuteQVCommand(454);
    EXPECT_EQ(monitor.Calls, 1);
    EXPECT_FALSE(monitor.LastOn);
    ExecuteQVCommand(454);
    EXPECT_EQ(monitor.Calls, 2);
    EXPECT_TRUE(monitor.LastOn);
    Stop(core);
    PowerService::Override(nullptr);
    MonitorService::Override(nullptr);
}

TEST_F(CoreTest, CheckedStateOfCommands) {
    struct Host : FakeCoreHost {
        std::optional<std::pair<int, int>> ratio;
        bool CommandButtonDown(int code) const override { return code == 268 || code == 352; }
        std::optional<std::pair<int, int>> VideoRatio() const override { return ratio; }
    } local;
    auto core = std::make_unique<TCore>(Options(), &local);
    core->PostCreate();
    HideSubs = true;
    EXPECT_TRUE(IsCMDActive(268));   // from its button
    EXPECT_FALSE(IsCMDActive(352));  // subtitles hidden wins over the button
    EXPECT_FALSE(IsCMDActive(461));
    core->Prefs()->WriteBool("Scheduler.Alarma.Enabled", true);
    EXPECT_TRUE(IsCMDActive(461));
    SHibernateOnPlayListDone = true;
    EXPECT_TRUE(IsCMDActive(458));
    SHibernateOnPlayListDone = false;
    struct Case {
        std::pair<int, int> ratio;
        int checked;
    };
    const Case cases[] = {{{0, 0}, 310}, {{16, 9}, 311}, {{4, 3}, 312},   {{1, 0}, 313},
                          {{0, 1}, 314}, {{5, 4}, 315},  {{-1, -1}, 317}, {{-10, -10}, 318}};
    for (const Case& c : cases) {
        local.ratio = c.ratio;
        for (int code : {310, 311, 312, 313, 314, 315, 317, 318}) {
            EXPECT_EQ(IsCMDActive(code), code == c.checked)
                << c.ratio.first << ":" << c.ratio.second << " " << code;
        }
    }
    HideSubs = false;
    core->FreeModules();
}

TEST_F(CoreTest, RadioRecordingOnlyForShoutcastStreams) {
    struct Host : FakeCoreHost {
        bool shoutcast = false, down = false;
        bool RadioIsShoutcast() const override { return shoutcast; }
        void RadioRecStart() override { calls << "RecStart"; }
        void RadioRecStop() override { calls << "RecStop"; }
        bool RadioRecordDown() const override { return down; }
        void SetRadioRecordDown(bool value) override { down = value; }
    } local;
    auto core = std::make_unique<TCore>(Options(), &local);
    core->PostCreate();
    core->ShowGUI();
    core->LoadModules();
    local.loaded = "http://127.0.0.1:1/stream";
    ExecuteQVCommand(67);
    ProcessPostedEvents();
    EXPECT_FALSE(local.calls.contains("RecStart"));  // not a SHOUTcast stream
    local.shoutcast = true;
    ExecuteQVCommand(67);
    ProcessPostedEvents();
    EXPECT_TRUE(local.down);
    EXPECT_TRUE(RecordRadioStatus);
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Player.RadioRecord"), 1);
    ExecuteQVCommand(67);
    ProcessPostedEvents();
    EXPECT_EQ(local.calls.filter("Rec"), QStringList({"RecStart", "RecStop"}));
    EXPECT_FALSE(RecordRadioStatus);
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Player.RadioRecord"), 0);
    core->BeforeShutdown();
    core->FreeModules();
}

TEST_F(CoreTest, WidePlaylistPanelGivesRoomAtStart) {
    struct Host : FakeCoreHost {
        int width = 300;
        int PlayListWidth() const override { return width; }
        void SetPlayListWidth(int w) override { width = w; }
        int MainWindowWidth() const override { return 400; }
    };
    for (const int resize : {1, 0}) {
        Host local;
        auto core = std::make_unique<TCore>(Options(), &local);
        core->PostCreate();
        core->Prefs()->WriteInteger("OnStart.Resize", resize);
        core->Prefs()->WriteInteger("Nastr.Size.MinWidthPL", 160);
        core->ShowGUI();
        core->LoadModules();
        core->AfterStart();
        EXPECT_EQ(local.width, resize == 1 ? 300 - 160 - 13 : 300);
        EXPECT_EQ(local.calls.contains("ResizeOriginal"), resize == 1);
        core->BeforeShutdown();
        core->FreeModules();
        ShuttingDown = false;
    }
}

TEST_F(CoreTest, ClearKeepsThePlayingEntryWhenAsked) {
    auto core = Start();
    host.entries = {Media("a.mkv"), Media("b.mkv"), Media("c.mkv")};
    host.playPos = 1;
    host.loaded = host.entries[1];
    core->Prefs()->WriteBool("Playlist.NotDeletePlayFile", true);
    ExecuteQVCommand(260);
    EXPECT_EQ(host.entries, QStringList{media.path() + "/b.mkv"});
    EXPECT_EQ(host.selIndex, 0);
    host.loaded.clear();
    ExecuteQVCommand(260);
    EXPECT_TRUE(host.entries.isEmpty());
    Stop(core);
}

TEST_F(CoreTest, NamedCommandsPostTheirCodes) {
    auto core = Start();
    host.calls.clear();
    core->MdlMgr()->Execute("PlayList.Next");
    EXPECT_FALSE(host.calls.contains("Next"));  // posted: runs after the current event
    ProcessPostedEvents();
    EXPECT_TRUE(host.calls.contains("Next"));

    // A skin toggle flips the model, 206 hides the panel, and the mirror write posts nothing more.
    ASSERT_TRUE(host.playlistVisible);
    ASSERT_EQ(core->MdlMgr()->GetSInt32("Window.PlayList"), 1);
    host.calls.clear();
    core->MdlMgr()->Execute("Window.PlayList");
    ProcessPostedEvents();
    EXPECT_EQ(host.calls.filter("ShowPlayList"), QStringList{"ShowPlayList 0"});
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Window.PlayList"), 0);

    host.calls.clear();
    core->MdlMgr()->Execute("Video.FullScreen");       // registered without a handler
    core->MdlMgr()->SetSInt32("Player.SpeedPlay", 1);  // nothing loaded: back to 0
    ProcessPostedEvents();
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Player.SpeedPlay"), 0);

    JustUnpress = true;
    core->MdlMgr()->SetSInt32("Subtitles.Show", 0);
    JustUnpress = false;
    ProcessPostedEvents();
    EXPECT_TRUE(host.calls.isEmpty());

    int quits = 0;
    QObject::connect(core.get(), &TCore::QuitRequested, [&] { ++quits; });
    core->MdlMgr()->Execute("Application.Exit");
    EXPECT_EQ(quits, 1);
    Center->ProcessKey("Esc");
    EXPECT_EQ(quits, 2);
    Stop(core);
}

TEST_F(CoreTest, PlayAndPauseModelRules) {
    auto core = Start();
    host.entries = {Media("a.mkv")};
    host.playPos = 0;
    struct Case {
        const char* name;
        const char* model;
        int from, to;
        TPlayerState state;
        bool loaded;
        TPlayerState after;
    };
    const Case cases[] = {
        {"play pressed while stopped plays", "Playback.Play", 0, 1, psStopped, true, psPlaying},
        {"play released while playing pauses", "Playback.Play", 1, 0, psPlaying, true, psPaused},
        {"play released while paused plays", "Playback.Play", 1, 0, psPaused, true, psPlaying},
        {"pause pressed while playing pauses", "Playback.Stop", 0, 1, psPlaying, true, psPaused},
        {"pause released while paused plays", "Playback.Stop", 1, 0, psPaused, true, psPlaying},
        {"pause with nothing loaded does nothing", "Playback.Stop", 0, 1, psStopped, false, psStopped},
        {"combined button pressed while paused plays", "App.SuperPlay", 0, 1, psPaused, true, psPlaying},
        {"combined button released while playing pauses", "App.SuperPlay", 1, 0, psPlaying, true, psPaused},
    };
    for (const Case& c : cases) {
        JustUnpress = true;  // set the starting value without acting
        core->MdlMgr()->SetSInt32(c.model, c.from);
        JustUnpress = false;
        host.state = c.state;
        host.loaded = c.loaded ? host.entries[0] : QString();
        core->MdlMgr()->SetSInt32(c.model, c.to);
        ProcessPostedEvents();
        EXPECT_EQ(host.state, c.after) << c.name;
    }
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Playback.Stop"), 0);  // set back when nothing is loaded
    Stop(core);
}

TEST_F(CoreTest, OpenFilesPlaysByTheAddRule) {
    auto core = Start();
    host.entries = {Media("1.mkv"), Media("2.mkv"), Media("3.mkv")};
    host.nextOpenFiles = {Media("4.mkv"), Media("5.mkv")};
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.loaded, media.path() + "/4.mkv");  // entry 3
    EXPECT_EQ(host.playPos, 3);
    host.nextOpenFiles = {media.path() + "/2.mkv"};  // already there, nothing added
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.playPos, 1);
    host.nextOpenFiles.clear();  // cancelled
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.entries.size(), 5);

    // A list plays its first entry, whether the playlist held it already or not.
    const QString m3u = Media("list.m3u");
    host.lists[m3u] = {media.path() + "/3.mkv", Media("6.mkv")};
    host.nextOpenFiles = {m3u};
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.loaded, media.path() + "/3.mkv");
    EXPECT_EQ(host.playPos, 2);
    host.loaded.clear();
    core->AppLogic()->PlayListOpenFiles();  // every entry there already
    EXPECT_EQ(host.loaded, media.path() + "/3.mkv");
    EXPECT_EQ(host.entries.size(), 6);
    Stop(core);
}

// The open dialog starts where the last file came from; on a first start, or when that folder is gone, in
// the home folder.
TEST_F(CoreTest, OpenDialogStartsInTheLastMediaFolderOrAtHome) {
    auto core = Start();
    host.nextOpenFiles.clear();
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.openFolder, QDir::homePath()) << "first start";
    const struct {
        QString stored, expected;
    } cases[] = {
        {"", QDir::homePath()}, {media.path() + "/gone", QDir::homePath()}, {media.path(), media.path()}};
    for (const auto& c : cases) {
        // The window's own dialogs open there too (a save dialog opened at the root before).
        EXPECT_EQ(DialogStartFolder(c.stored), c.expected);
        core->Prefs()->WriteString("FrontEnd.MediaDir", c.stored);
        core->AppLogic()->PlayListOpenFiles();
        EXPECT_EQ(host.openFolder, c.expected) << c.stored.toStdString();
        core->AppLogic()->PlayListAddFiles();
        EXPECT_EQ(host.openFolder, c.expected) << c.stored.toStdString();
    }
    Stop(core);
}

TEST_F(CoreTest, AddFilesDialogNamesTheLoadedFileApart) {
    auto core = Start();
    host.entries = {Media("song.mp3")};
    host.loaded = host.entries[0];
    core->AppLogic()->PlayListAddFiles();
    EXPECT_EQ(host.openTitle, core->MS("Core.Title.Dialog.AddFile") + " " +
                                  core->MS("Forms.OpenDialog.CurrentLoaded") + " song.mp3");
    Stop(core);
}

// The video and audio filters of the open dialog are the file types of the preferences.
TEST_F(CoreTest, OpenDialogFiltersComeFromThePreferencesFileTypes) {
    auto core = Start();
    auto& prefs = dynamic_cast<TXMLCorePrefs&>(*core->Prefs());
    TXMLTree& doc = prefs.Store().Document();
    TXMLNodeList types;
    doc.FindNodes("/APP/FILETYPES", "EXT", types);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_TRUE(SupportedExts[2].Mask.startsWith("*.TS;*.AVI;*.AVS;")) << SupportedExts[2].Mask.toStdString();
    for (const TXMLNode* type : types) {
        const int row = type->Attr("type") == "V" ? 2 : type->Attr("type") == "A" ? 3 : -1;
        if (row > 0) {
            EXPECT_TRUE(SupportedExts[row].Mask.contains("*." + type->Attr("id") + ";")) << row;
        }
    }
    host.nextOpenFiles.clear();
    core->AppLogic()->PlayListOpenFiles();
    const QStringList filters = host.lastOpenFilter.split(";;");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[1].contains("*.ts *.avi *.avs")) << filters[1].toStdString();
    EXPECT_FALSE(filters[1].contains("*.mp3"));
    EXPECT_TRUE(filters[2].contains("*.mp3")) << filters[2].toStdString();
    EXPECT_FALSE(filters[2].contains("*.avi"));
    Stop(core);
}

// With the program's own open dialog the command starts playback only when the dialog handed files over
// and left the start to it.
TEST_F(CoreTest, OpenCommandWithOwnDialogStartsWhatTheDialogLeft) {
    auto core = Start();
    TPickerState& picker = ThePickerState();
    core->Prefs()->WriteInteger("Nastr.GlobalOpenWinNew", 0);
    host.entries = {Media("1.mkv")};
    host.ownOpenDialog = [&](bool openOrAdd) {
        EXPECT_TRUE(openOrAdd);
        EXPECT_TRUE(picker.flagVP && picker.OneAdd);
        EXPECT_EQ(picker.CountPlay, 0);
        picker.OneAdd = false;  // the dialog added two files and started nothing
        host.entries << Media("2.mkv") << Media("3.mkv");
    };
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.playPos, 1);
    EXPECT_FALSE(host.calls.filter("OpenDialog").isEmpty());

    host.playPos = -1;
    host.ownOpenDialog = [&](bool) { picker.OneAdd = false, picker.CountPlay = 1; };  // it took care of it
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.playPos, -1);
    host.ownOpenDialog = [](bool) {};  // closed without adding: what plays goes on playing
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.playPos, -1);

    // The Add command leaves the first add of an earlier Open command pending.
    picker.OneAdd = true;
    host.ownOpenDialog = [&](bool openOrAdd) {
        EXPECT_FALSE(openOrAdd);
        EXPECT_FALSE(picker.flagVP);
        EXPECT_TRUE(picker.OneAdd);
    };
    core->AppLogic()->PlayListAddFiles();
    EXPECT_EQ(host.calls.filter("OpenDialog 0").size(), 1);

    // The sofa picker is opened by its command and nothing waits for it.
    core->Prefs()->WriteInteger("Nastr.GlobalOpenWinNew", 2);
    host.calls.clear();
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_TRUE(picker.flagVP && picker.OneAdd);
    EXPECT_TRUE(host.calls.contains(QString("Other %1").arg(QVC_FILE_OPEN_TV)))
        << host.calls.join(", ").toStdString();
    EXPECT_TRUE(host.calls.filter("OpenDialog").isEmpty());

    // The classic window plays by itself; after an Add whose window started nothing, what played plays on.
    core->Prefs()->WriteInteger("Nastr.GlobalOpenWinNew", 1);
    host.playPos = -1;
    host.classicWindow = [&] {
        picker.OneAdd = false;
        host.entries << Media("4.mkv");
        return false;
    };
    core->AppLogic()->PlayListOpenFiles();
    EXPECT_EQ(host.calls.filter("ClassicWindow").size(), 1);
    EXPECT_EQ(host.playPos, -1);
    Stop(core);
}

TEST_F(CoreTest, SettingsDialogRestartAndReloadRules) {
    struct Host : FakeCoreHost {
        bool mediaReload = false, answer = false, askRestart = false;
        bool RunSettingsDialog() override {
            calls << "settings";
            NeedAppReload = askRestart;
            return mediaReload;
        }
        bool AskYesNo(const QString&, const QString&) override { return answer; }
    };
    struct Case {
        const char* name;
        bool askRestart, answer, mediaReload;
        TPlayerState state;
        bool quits, reopened, restartAfter;
        TPlayerState stateAfter;
    };
    const Case cases[] = {
        {"restart accepted", true, true, false, psPlaying, true, false, true, psPlaying},
        {"restart declined", true, false, false, psPlaying, false, false, false, psPlaying},
        {"media reload while paused keeps the pause", false, false, true, psPaused, false, true, false,
         psPaused},
        {"media reload while stopped does nothing", false, false, true, psStopped, false, false, false,
         psStopped},
    };
    for (const Case& c : cases) {
        Host local;
        local.askRestart = c.askRestart;
        local.answer = c.answer;
        local.mediaReload = c.mediaReload;
        auto core = std::make_unique<TCore>(Options(), &local);
        core->PostCreate();
        core->ShowGUI();
        core->LoadModules();
        local.entries = {Media("a.mkv")};
        local.playPos = 0;
        local.loaded = local.entries[0];
        local.state = c.state;
        int quits = 0;
        QObject::connect(core.get(), &TCore::QuitRequested, [&] { ++quits; });
        core->MdlMgr()->Execute("App.Prefs");
        EXPECT_EQ(quits > 0, c.quits) << c.name;
        EXPECT_EQ(local.calls.contains("PlayEntry " + local.entries[0]), c.reopened) << c.name;
        EXPECT_EQ(NeedAppReload, c.restartAfter) << c.name;
        EXPECT_EQ(local.state, c.stateAfter) << c.name;
        NeedAppReload = false;
        core->BeforeShutdown();
        core->FreeModules();
        ShuttingDown = false;
    }
}

TEST_F(CoreTest, DiscDrivesPlayByLetterAndKind) {
    QTemporaryDir mountPoint;
    WriteFile(mountPoint.path() + "/VIDEO_TS/VIDEO_TS.IFO", "x");
    FakeDiscDevices discs;
    discs.Optical = {"/dev/sr0"};
    discs.MountList = {{"/dev/sr0", mountPoint.path(), "udf"}};
    DiscService::Override(&discs);
    auto core = Start();
    EXPECT_TRUE(ExecuteQVCommand(858));  // drive E does not exist: nothing happens
    EXPECT_TRUE(host.entries.isEmpty());
    EXPECT_TRUE(ExecuteQVCommand(857));  // drive D is the first optical drive
    ASSERT_FALSE(host.loaded.isEmpty());
    EXPECT_TRUE(host.loaded.startsWith(mountPoint.path()));
    host.PlClear();
    host.loaded.clear();
    ExecuteQVCommand(52);  // any disc
    EXPECT_TRUE(host.loaded.endsWith("VIDEO_TS.IFO")) << host.loaded.toStdString();
    discs.Optical.clear();
    host.calls.clear();
    ExecuteQVCommand(52);
    EXPECT_TRUE(host.calls.contains("Info OSD.DVD.NotFound"));
    // "/DVD" alone looks in the drives; with a folder that holds no disc it says so, naming the folder.
    host.calls.clear();
    core->ProcessCmdLine({{"/DVD"}, media.path()});
    EXPECT_EQ(host.calls.filter("Info"), (QStringList{"Info OSD.DVD.Search", "Info OSD.DVD.NotFound"}));
    discs.Optical = {"/dev/sr0"};
    core->ProcessCmdLine({{"/DVD"}, media.path()});
    EXPECT_TRUE(host.loaded.endsWith("VIDEO_TS/VIDEO_TS.IFO")) << host.loaded.toStdString();
    host.calls.clear();
    core->ProcessCmdLine({{media.path(), "/DVD"}, media.path()});
    EXPECT_EQ(host.calls.filter("Info"), QStringList{"Info OSD.DVD.NotFound: " + media.path()});
    // One default drive set (a disc folder here), the others left empty: it is tried for its kind.
    discs.Optical.clear();
    QTemporaryDir copied;
    WriteFile(copied.path() + "/VIDEO_TS/VIDEO_TS.IFO", "x");
    core->Prefs()->WriteString("DVD.Dir.DefDeviceCDDVD", copied.path());
    host.loaded.clear();
    ExecuteQVCommand(QVC_FILE_PLAY_BD_DISC);
    EXPECT_TRUE(host.loaded.isEmpty());
    ExecuteQVCommand(QVC_FILE_PLAY_DVD_DISC);
    EXPECT_EQ(host.loaded, copied.path() + "/VIDEO_TS/VIDEO_TS.IFO");
    DiscService::Override(nullptr);
    Stop(core);
}

}  // namespace

TEST(CommandRules, SpeedRates) {
    const std::pair<int, int> up[] = {{10, 11},   {19, 20},   {20, 30},  {79, 119},
                                      {100, 160}, {200, 320}, {320, 320}};
    for (auto [from, to] : up)
        EXPECT_EQ(SpeedRateUp(from), to) << from;
    const std::pair<int, int> down[] = {{1, 1}, {0, 1}, {20, 19}, {40, 30}, {50, 50}, {80, 40}, {320, 160}};
    for (auto [from, to] : down)
        EXPECT_EQ(SpeedRateDown(from), to) << from;
}

TEST(CommandRules, ABRepeatCyclesAndOrdersPoints) {
    Seek_A_B = 0;
    StepABRepeat(5000);
    StepABRepeat(2000);  // B before A: swapped
    EXPECT_EQ(Seek_A_B, 2);
    EXPECT_EQ(Seek_A, 2000);
    EXPECT_EQ(Seek_B, 5000);
    StepABRepeat(9000);
    EXPECT_EQ(Seek_A_B, 0);
}

TEST(CommandRules, PlayPauseChoice) {
    EXPECT_TRUE(PlayPauseChoosesPause(psPlaying, false, false, false));
    EXPECT_FALSE(PlayPauseChoosesPause(psPlaying, false, true, false));  // frame step held: resume
    EXPECT_FALSE(PlayPauseChoosesPause(psPaused, false, false, false));
    EXPECT_FALSE(PlayPauseChoosesPause(psStopped, false, false, false));
    EXPECT_TRUE(PlayPauseChoosesPause(psSpeedPlay, false, false, true));
    EXPECT_FALSE(PlayPauseChoosesPause(psSpeedPlay, true, false, false));
    EXPECT_FALSE(PlayPauseChoosesPause(psPlaying, true, false, true));
}

TEST(CommandRules, ProposedPlaylistNameAndDiscFolders) {
    EXPECT_EQ(TAppLogic::ProposedPlaylistName(2017, 2, 12), "QV_Playlist_2017-2-12");
    QTemporaryDir dir;
    WriteFile(dir.path() + "/movie.iso", "x");
    EXPECT_EQ(TAppLogic::FindDiscStartFile(dir.path(), false), dir.path() + "/movie.iso");
    WriteFile(dir.path() + "/VIDEO_TS/VIDEO_TS.IFO", "x");
    EXPECT_EQ(TAppLogic::FindDiscStartFile(dir.path(), false), dir.path() + "/VIDEO_TS/VIDEO_TS.IFO");
    EXPECT_EQ(TAppLogic::FindDiscStartFile(dir.path(), true), "");
}
