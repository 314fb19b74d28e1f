/*
 * Checks how typed or pasted text becomes an address that can be played, first through
 * CheckOpenUrl alone and then through the dialog around it. The function gives back either an
 * address or the key of a reason. The dialog adds and plays the address, or stays open and shows
 * the reason. The clipboard tests use the application's real clipboard and call TakeClipboard() by
 * hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include "browse/OpenURLDialog.h"
#include "core/CmdCodes.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

TEST(OpenUrl, TypedTextBecomesAPlayableAddressOrAReason) {
    FakeBrowseHost host;
    // Addresses of local files are accepted only if the file exists, so two are created, one with
    // a blank in its name.
    QFile media(host.Dir.filePath("clip.mkv"));
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.close();
    QFile blanks(host.Dir.filePath("a clip.mkv"));
    ASSERT_TRUE(blanks.open(QIODevice::WriteOnly));
    blanks.close();
    struct Row {
        QString typed;
        QString address;
        QString error;
    };
    // Text without a scheme gets http, and rtsp and mms are turned into http, while udp stays as
    // it is. A blank inside an address becomes %20, but plain words are refused. A file address
    // comes back as a plain path with its blank kept.
    const Row rows[] = {
        {"radio.example.org:8000/live", "http://radio.example.org:8000/live", ""},
        {"   https://example.org/a.mp4  ", "https://example.org/a.mp4", ""},
        {"rtsp://cam.local/stream", "http://cam.local/stream", ""},
        {"MMS://old.example/x", "http://old.example/x", ""},
        {"udp://@:1234", "udp://@:1234", ""},
        {"www.youtube.com/watch?v=abc", "http://www.youtube.com/watch?v=abc", ""},
        {"", "", "OpenURL.Error.Empty"},
        {"hello world", "", "OpenURL.Error.NotAddress"},
        {"http://127.0.0.1:8000/a film.mkv", "http://127.0.0.1:8000/a%20film.mkv", ""},
        {"example.org/Ölfilm été.avi", "http://example.org/Ölfilm%20été.avi", ""},
        {QUrl::fromLocalFile(host.Dir.path()).toString() + "/a clip.mkv", host.Dir.filePath("a clip.mkv"),
         ""},
        {"http://a\nhttp://b", "", "OpenURL.Error.NotAddress"},
        {"javascript://x.org/alert", "", "OpenURL.Error.Scheme"},
        {"http://", "", "OpenURL.Error.NotAddress"},
        {QUrl::fromLocalFile(media.fileName()).toString(), media.fileName(), ""},
        {"file:///no/such/file.mkv", "", "OpenURL.Error.NoFile"},
        {"http://example.org/" + QString(kMaxUrlLength, 'a'), "", "OpenURL.Error.TooLong"},
    };
    for (const Row& row : rows) {
        const TUrlCheck check = CheckOpenUrl(row.typed);
        // The text is cut to 60 characters for the message, as the last row is longer than
        // kMaxUrlLength.
        EXPECT_EQ(check.Address, row.address) << row.typed.left(60).toStdString();
        EXPECT_EQ(check.Error, row.error) << row.typed.left(60).toStdString();
    }
}

TEST(OpenUrl, AcceptingAddsAndPlaysTheAddressAndKeepsIt) {
    FakeBrowseHost host;
    host.Playlist = {"/m/a.mkv"};
    TfrOpenURL dialog(host);
    dialog.show();
    dialog.cbbURL->setEditText("  example.org/live.mp3 ");
    dialog.btnOkClick();
    EXPECT_EQ(host.Playlist, QStringList({"/m/a.mkv", "http://example.org/live.mp3"}));
    // The address is appended after a.mkv, so it stands at row 1 and that row plays.
    EXPECT_EQ(host.Played, QList<int>{1});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.cbbURL->itemText(0), "http://example.org/live.mp3");  // offered at the next showing
    // Closing stores the watch box, which was left unchecked.
    EXPECT_EQ(host.FPrefs.ReadString("Nastr.MonitoringUrls"), "0");
}

TEST(OpenUrl, BadTextKeepsTheWindowOpenWithTheReason) {
    FakeBrowseHost host;
    TfrOpenURL dialog(host);
    dialog.show();
    dialog.cbbURL->setEditText("not an address");
    dialog.btnOkClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(host.Playlist.isEmpty());
    EXPECT_EQ(dialog.lblError->text(), "[OpenURL.Error.NotAddress]");
    EXPECT_FALSE(dialog.lblError->isHidden());
}

TEST(OpenUrl, RadioLinkClosesWithoutAdding) {
    FakeBrowseHost host;
    TfrOpenURL dialog(host);
    dialog.show();
    dialog.cbbURL->setEditText("example.org");
    dialog.lblRadioClick();
    // The flag stays readable after closing and tells the caller that the link was chosen,
    // although the box held a usable address.
    EXPECT_TRUE(dialog.flRadio);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(host.Playlist.isEmpty());
}

TEST(OpenUrl, ClipboardFillsTheBoxOnlyWhenWatchedAndAddressLike) {
    FakeBrowseHost host;
    TfrOpenURL dialog(host);
    QGuiApplication::clipboard()->setText("  youtu.be/xyz ");
    dialog.cbbURL->setEditText("typed");
    dialog.TakeClipboard();
    EXPECT_EQ(dialog.cbbURL->currentText(), "typed");  // the watch is off

    // With the watch on, the address replaces the typed text and loses its blanks. It gets no
    // scheme yet, as the box holds the text and not the checked address.
    dialog.cbWatchForURLinCB->setChecked(true);
    dialog.TakeClipboard();
    EXPECT_EQ(dialog.cbbURL->currentText(), "youtu.be/xyz");
    // Refused text must leave the box alone, so the earlier address is expected after the plain
    // words and again after the overlong address.
    QGuiApplication::clipboard()->setText("just some words");
    dialog.TakeClipboard();
    EXPECT_EQ(dialog.cbbURL->currentText(), "youtu.be/xyz");
    QGuiApplication::clipboard()->setText("http://x.org/" + QString(100000, 'a'));
    dialog.TakeClipboard();
    EXPECT_EQ(dialog.cbbURL->currentText(), "youtu.be/xyz");
    dialog.reject();
    // The watch setting is stored on cancelling too, not only when an address is accepted.
    EXPECT_EQ(host.FPrefs.ReadString("Nastr.MonitoringUrls"), "1");
}
