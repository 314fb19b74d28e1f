#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "browse/formOpenExDialog.h"
#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

class RemotePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = QDir(host.Dir.path()).canonicalPath() + "/tv";
        for (const char* dir : {"tv/Films/Old", "tv/films2", "tv/Series"})
            QDir(host.Dir.path()).mkpath(dir);
        for (const char* file :
             {"tv/b.mkv", "tv/A.MKV", "tv/c.mp", "tv/noext", "tv/film.srt", "tv/Films/x.mkv"}) {
            QFile f(QDir(host.Dir.path()).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    QStringList Names(const QStringList& entries) {
        QStringList names;
        for (const QString& e : entries)
            names << TRemotePickerState::RowText(e);
        return names;
    }

    FakeBrowseHost host;
    TPickerState picker;
    TRemotePickerState state;
    QString root;
};

}  // namespace

TEST_F(RemotePickerTest, ListingFoldersFirstThenFilesByWholeExtension) {
    EXPECT_EQ(Names(TRemotePickerState::FindInFolder(root + "/", "*.MKV;*.MP3;")),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "A.MKV", "b.mkv"}));
    EXPECT_EQ(Names(TRemotePickerState::FindInFolder(root + "/", "")),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "A.MKV", "b.mkv", "c.mp", "film.srt",
                           "noext"}));
    EXPECT_EQ(TRemotePickerState::FindInFolder("/", "").first(), "/bin") << "no parent row at the root";
    EXPECT_TRUE(TRemotePickerState::FindInFolder(root + "/gone/", "").size() <= 1);
}

TEST_F(RemotePickerTest, GoingUpSelectsTheFolderLeft) {
    state.ChangeCurrPath(root + "/Films/Old");
    EXPECT_EQ(state.CurrPath, root + "/Films/Old/");
    state.Up();
    EXPECT_EQ(state.CurrPath, root + "/Films/");
    EXPECT_EQ(state.SelectedEntry(), root + "/Films/Old");
    state.Up();
    EXPECT_EQ(state.SelectedEntry(), root + "/Films");
    state.ChangeCurrPath("/");
    state.Up();
    EXPECT_EQ(state.CurrPath, "/");
    EXPECT_EQ(state.FileRow, 0);
}

TEST_F(RemotePickerTest, CommandsMoveChooseAndClose) {
    host.Playlist = {"/m/old.mkv", root + "/b.mkv"};
    host.Selected = 1;
    picker.AddCommand();
    const QString supported = std::exchange(SupportedExts[1].Mask, "*.mkv;*.avi;");
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, MediaPickerState());
    dialog->ShowExDialog();
    const TRemotePickerState& s = dialog->State();
    EXPECT_EQ(s.CurrPath, root + "/");
    EXPECT_EQ(s.SelectedEntry(), root + "/b.mkv");  // the playlist's entry is selected
    EXPECT_TRUE(dialog->pnlAddToList->isVisibleTo(dialog));

    ASSERT_TRUE(dialog->Command(QVC_PLAYLIST_NEXT));
    EXPECT_EQ(s.SelectedEntry(), root + "/b.mkv");  // the last row stays
    for (int i = 0; i < 10; ++i)
        dialog->Command(QVC_PLAYLIST_PREV);
    EXPECT_EQ(s.FileRow, 0);
    dialog->Command(QVC_PLAYLIST_NEXT);  // [Films]
    dialog->Command(QVC_PLAYBACK_PLAY);
    EXPECT_EQ(s.CurrPath, root + "/Films/");
    EXPECT_EQ(dialog->lbOpenExList->count(), s.Files.size());

    // Backspace acts at every press, wherever the focus is.
    dialog->lbDriversList->setFocus();
    QTest::keyClick(dialog->lbDriversList, Qt::Key_Backspace);
    EXPECT_EQ(s.CurrPath, root + "/");
    QTest::keyClick(dialog->lbDriversList, Qt::Key_Backspace);
    EXPECT_EQ(s.CurrPath, QFileInfo(root).absolutePath() + "/");
    dialog->Command(QVC_PLAYBACK_PLAY);  // back into tv (the row of the folder left)
    EXPECT_EQ(s.CurrPath, root + "/");

    dialog->Command(QVC_PLAYLIST_NEXT);
    while (s.SelectedEntry() != root + "/A.MKV")
        dialog->Command(QVC_PLAYLIST_NEXT);
    EXPECT_TRUE(dialog->Command(QVC_PLAYLIST_ADD_FILES));
    EXPECT_EQ(host.Playlist.last(), root + "/A.MKV");
    EXPECT_TRUE(host.Played.isEmpty());
    EXPECT_FALSE(dialog->Command(QVC_SOUND_MUTE));

    dialog->Command(QVC_PLAYBACK_STOP_PLAY);
    EXPECT_EQ(host.Played, QList<int>{2});
    EXPECT_EQ(host.FPrefs.ReadString("OpenDialog_TV.LastDir"), root + "/");
    QTRY_VERIFY(dialog.isNull());
    SupportedExts[1].Mask = supported;
}

TEST_F(RemotePickerTest, OpenCommandHidesAddAndExitClosesOnlyThePicker) {
    picker.OpenCommand();
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, state);
    dialog->ShowExDialog();
    EXPECT_FALSE(dialog->pnlAddToList->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->Command(QVC_APPLICATION_EXIT));
    QTRY_VERIFY(dialog.isNull());
    EXPECT_TRUE(host.Played.isEmpty());
}

TEST_F(RemotePickerTest, SubtitlePickerLoadsIntoThePlayingFile) {
    host.Playlist = {root + "/b.mkv"};
    host.Played = {0};
    host.Loaded = root + "/b.mkv";
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Subtitles, host, picker, state);
    dialog->ShowExDialog();
    EXPECT_EQ(Names(dialog->State().Files),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "film.srt"}));
    EXPECT_FALSE(dialog->Command(QVC_PLAYLIST_ADD_FILES));
    while (!dialog->State().SelectedEntry().endsWith(".srt"))
        dialog->Command(QVC_PLAYLIST_NEXT);
    dialog->pnlPlay_OnClick();
    EXPECT_EQ(host.Subtitles, QStringList{root + "/film.srt"});
    EXPECT_EQ(host.Playlist.size(), 1);
    EXPECT_EQ(TSystemHelper::HexStrToStr(host.FPrefs.ReadString("Subtitles.LastDir")), root);
    QTRY_VERIFY(dialog.isNull());
}
