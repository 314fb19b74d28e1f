// Pictures of the playlist's windows and dialogs: the separate playlist window, jump-to-file, rename,
// delete files and the playlist manager, written to $QV_SCREENS_DIR when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "TestPaths.h"
#include "playlist/AdvPList.h"
#include "playlist/DeleteFiles.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/JumpToFile.h"
#include "playlist/PlManager.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "playlist/RenameFile.h"
#include "render/ScreensTour.h"

namespace {

// Shows the playlist's windows on a real TPlayList of four tiny files in a temporary folder and
// keeps a picture of each. The fixture fills a new list for every test and takes its texts from
// the English language file. This host plays nothing: it reports a loaded, playing file at volume
// 70 of 100 and ignores commands, so the separate window looks as it does during playback. Besides
// the pictures, each test checks a result in a window, such as a row count or a label.
class NoPlayer : public TAdvPListHost {
public:
    void AddFiles() override {}
    void AddFolder() override {}
    void SaveAs() override {}
    void OpenFiles() override {}
    bool FileLoaded() override { return true; }
    bool Paused() override { return false; }
    bool Playing() override { return true; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void PlayEntry(int) override {}
    void Next() override {}
    void Prev() override {}
    bool Muted() override { return false; }
    QString KeptPos() const override { return {}; }
    QString KeptSize() const override { return {}; }
    void ToggleMute() override {}
    int Volume() override { return 70; }
    int VolumeMax() override { return 100; }
    void SetVolume(int) override {}
    void SeekTo(qint64) override {}
    bool Busy() override { return false; }
    int GridSelIndex() override { return 1; }
    void SetGridSelIndex(int) override {}
    void LoadSubtitles(const QString&) override {}
    bool LoadedHasVideo() override { return true; }
    bool RunKeyCommand(int, Qt::KeyboardModifiers) override { return false; }
    void ContextMenu(const QPoint&) override {}
    void ToggleWindow() override {}
    void ListChanged() override {}
    void WritePref(const QString&, const QString&) override {}
};

// The English texts, as the program shows them.
class EnglishHost : public FakePlayListHost {
public:
    EnglishHost() {
        QFile file(QString(QV_TEST_SOURCE_DIR) + "/resources/Langs/English.txt");
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                // The line is cut at its first equals sign, so later ones stay in the text.
                // Without one the index is -1 and with an empty key 0, and both are skipped, as
                // are lines starting with a semicolon. Trimming also removes the carriage return
                // of a Windows line ending.
                const qsizetype eq = line.indexOf('=');
                if (eq > 0 && !line.startsWith(';'))
                    texts.insert(line.left(eq), line.mid(eq + 1).trimmed());
            }
    }
    // An unknown key comes back as itself, so a missing text, or a language file that could not be
    // opened, shows as bare keys and not as blanks.
    QString MS(const QString& key) override { return texts.value(key, key); }
    QHash<QString, QString> texts;
};

// May be called again for a window already on screen, as the search in the jump dialog does: show
// then changes nothing and the new state is grabbed. A failed ASSERT leaves only this function,
// and the test goes on.
void KeepShown(QWidget& w, const QString& name) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(30);
    const QImage picture = w.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    qv::KeepScreen(picture, name);
}

class PlayListScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // The closing slash is needed, because file names are joined straight onto this folder, as
        // in the playlist manager's test.
        host.prefsDir = dir.path() + "/";
        list = std::make_unique<TPlayList>(&host);
        const char* names[] = {"Morning Walk.mkv", "Harbour Lights.mp4", "City at Night.mkv",
                               "Old Radio.mp3"};
        for (const char* name : names) {
            const QString path = WriteFile(dir.path(), QString("media/") + name, "x");
            const int i = list->AddEntry(path, true, "", true, false, false, false, false, "");
            // Gives each row its own length: index 0 gets 60000 * 3 + 1234 = 181234, index 3 gets
            // 361234.
            list->Entries[i]->Duration = 60000 * (i + 3) + 1234;
        }
        list->Entries[1]->Title = "Harbour Lights";
        // The same entry that NoPlayer reports as selected in the grid, so the playing row and the
        // selected row agree.
        list->SetPlayPos(1);
    }
    // Members are destroyed from last to first, so the list goes before the host it points to, and
    // the folder is removed at the end.
    QTemporaryDir dir;
    EnglishHost host;
    std::unique_ptr<TPlayList> list;
};

}  // namespace

TEST_F(PlayListScreens, SeparatePlaylistWindow) {
    NoPlayer player;
    TfrAdvPList window(*list, player);
    window.UpdateSelected(true);
    KeepShown(window, "playlist-window");
    EXPECT_EQ(window.PlayView->model()->rowCount(), 4);
}

TEST_F(PlayListScreens, JumpToFile) {
    TfrJumpToFile dialog(*list, nullptr, [](int) {});
    KeepShown(dialog, "jump-to-file");
    dialog.edtSearch->setText("night");
    KeepShown(dialog, "jump-to-file-search");
    // Of the four names only "City at Night.mkv" contains the search text, and it is found
    // although the case differs.
    EXPECT_EQ(dialog.Rows().Count(), 1);
}

TEST_F(PlayListScreens, RenameAndDeleteFiles) {
    auto ms = [this](const QString& key) { return host.MS(key); };
    TfrmRename rename(3, true, ms);
    rename.lblIn->setText(list->Entries[0]->PathFileName);
    rename.edtOut->setText("Morning Walk.mkv");
    rename.lblTitle->setText(ms("Info.Title") + ": Morning Walk");
    rename.edtNewTitle->setText("Morning Walk");
    KeepShown(rename, "rename");

    TfrmDelFiles remove(*list, {});
    QStringList files;
    for (int i = 0; i < list->Count(); ++i)
        files << list->Entries[i]->PathFileName;
    files << files;  // eight names: three, the dots and the last
    remove.PrepareFiles(files);
    KeepShown(remove, "delete-files");
    // The four names were doubled, so the eighth is the fourth one again. The last label keeps its
    // place in the whole list, 8, and shows the name without its folder.
    EXPECT_EQ(remove.lbl4->text(), "8. Old Radio.mp3");
}

TEST_F(PlayListScreens, PlaylistManager) {
    // Both playlists are written to the folder that PrefsDir names, before the manager is built on
    // it.
    WriteFile(dir.path(), "Films.qvp", "");
    WriteFile(dir.path(), "Music.qvp", "");
    TPlManagerEnv env;
    env.PrefsDir = host.prefsDir;
    // Names the second file by alphabet, so "Music" in the name field at the end shows that the
    // window starts on the active playlist and not simply on the first.
    env.ActivePath = [this] { return host.prefsDir + "Music.qvp"; };
    env.SetActivePath = [](const QString&) {};
    env.StopIfLoaded = [] {};
    env.Changed = [] {};
    env.Warn = [](const QString&) {};
    env.MS = [this](const QString& key) { return host.MS(key); };
    TPlaylistManager manager(*list, env);
    TfrPlManager window(manager, env);
    KeepShown(window, "playlist-manager");
    EXPECT_EQ(window.edtName->text(), "Music");
}
