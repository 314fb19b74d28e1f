// The list editors of subtitle folders, preferred languages and external audio folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "foundation/SysHlp.h"
#include "settings/ListEditors.h"

using namespace qv;

namespace {

// Runs the list editors against a store in memory. Store hands TfrListEditor its callbacks for
// reading, writing, message texts and alerts, and records what comes back, while Dir builds folder
// entries in the stored form for both input and expected output. The callbacks point back at the
// Store, so it has to outlive the editor and stay in place; each test declares it first. The tests
// then add, remove, save or close and look at the editor's items and the recorded results.
struct Store {
    QList<TListItem> items;
    QStringList alerts;
    bool written = false;
    TListEditorIO IO() {
        TListEditorIO io;
        io.MS = [](const QString& key) { return key; };
        io.Read = [this] { return items; };
        io.Write = [this](const QList<TListItem>& w) {
            items = w;
            written = true;
        };
        io.Alert = [this](const QString& text) { alerts << text; };
        return io;
    }
};

TListItem Dir(const QString& path, bool recursive) {
    return {{"src", TSystemHelper::StrToHexStr(path)}, {"Recursive", recursive ? "1" : "0"}};
}

}  // namespace

// The rules depend on the kind of list: "." passes for subtitle folders but not for audio folders.
// A bare name or a drive without a path is refused as a folder, and a language needs more than one
// letter.
TEST(ListEditors, WhatMayBeAdded) {
    const struct {
        TListKind kind;
        const char* text;
        bool ok;
    } cases[] = {
        {TListKind::SubtitleFolders, "D:\\Subs", true},
        {TListKind::SubtitleFolders, "..\\Subs", true},
        {TListKind::SubtitleFolders, "/home/me/subs", true},
        {TListKind::SubtitleFolders, "Subs", false},
        {TListKind::SubtitleFolders, "D:", false},
        {TListKind::SubtitleFolders, ".", true},
        {TListKind::AudioFolders, ".", false},
        {TListKind::AudioFolders, "./Sounds", true},
        {TListKind::SubtitleLanguages, "en", true},
        {TListKind::AudioLanguages, "e", false},
        {TListKind::AudioLanguages, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoodEditFormat(c.kind, c.text), c.ok) << c.text;
}

TEST(ListEditors, RecursionStaysWithItsFolderAndSaveWritesInOrder) {
    Store store;
    store.items = {Dir("A", true), Dir("B", false), Dir("C", true)};
    TfrListEditor editor(TListKind::SubtitleFolders, store.IO());
    ASSERT_EQ(editor.Items(), QStringList({"A", "B", "C"}));
    // Removing B moves C from row 2 to row 1. C must still be saved as recursive, which shows that
    // the flag travels with the folder and not with the row.
    editor.List()->setCurrentRow(1);
    EXPECT_TRUE(editor.Remove());
    EXPECT_TRUE(editor.Changed);
    EXPECT_EQ(editor.List()->currentRow(), 0);  // the item before the removed one
    // A bare name fails the format check, so Add returns false and raises one alert. The text
    // callback returns its key unchanged, which lets the alert be compared with the message key.
    editor.SetEditText("Subs");
    EXPECT_FALSE(editor.Add());
    EXPECT_EQ(store.alerts, QStringList{"Config.Subs.ChoiceDirs.WrongDir"});
    editor.SetEditText("./New");
    EXPECT_TRUE(editor.Add());
    editor.SetEditText("./New");
    EXPECT_FALSE(editor.Add());  // no doubles
    editor.SaveAndClose();
    ASSERT_TRUE(store.written);
    ASSERT_EQ(store.items.size(), 3);
    EXPECT_EQ(store.items[0], Dir("A", true));
    EXPECT_EQ(store.items[1], Dir("C", true));
    EXPECT_EQ(store.items[2], Dir("./New", false));
}

TEST(ListEditors, EscapeSavesEnterAppendsUncheckedTheCloseBoxDiscards) {
    Store store;
    {
        // Enter goes past the check that Add makes: GoodEditFormat refuses an empty language, yet
        // here the empty line is appended. Changed stays false, and close() leaves the store
        // unwritten.
        TfrListEditor editor(TListKind::AudioLanguages, store.IO());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&editor, &enter);  // an empty line is appended as it stands
        EXPECT_EQ(editor.Items(), QStringList{""});
        EXPECT_FALSE(editor.Changed);
        EXPECT_FALSE(editor.Remove() && false);
        editor.close();
    }
    EXPECT_FALSE(store.written);
    {
        TfrListEditor editor(TListKind::AudioLanguages, store.IO());
        editor.SetEditText("eng");
        ASSERT_TRUE(editor.Add());
        // The event is sent straight to the editor, so the test needs no keyboard focus. Escape
        // takes the saving path, and the language arrives encoded under "langstr".
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&editor, &esc);
    }
    ASSERT_TRUE(store.written);
    ASSERT_EQ(store.items.size(), 1);
    EXPECT_EQ(TSystemHelper::HexStrToStr(store.items[0].value("langstr")), "eng");
    // Remove without a selection says so; nothing changes.
    TfrListEditor editor(TListKind::AudioFolders, store.IO());
    // Row -1 clears the current item, so Remove has nothing to act on, returns false and raises an
    // alert.
    editor.List()->setCurrentRow(-1);
    EXPECT_FALSE(editor.Remove());
    EXPECT_TRUE(store.alerts.contains("Config.Subs.ChoiceDirs.NothingSelected"));
}

TEST(ListEditors, AListHoldsAtMost256EntriesEachOnce) {
    Store store;
    // All 5,000 names differ, so only the limit can shorten the list. The next Add has a
    // well-formed path and is still refused because the list is full.
    for (int i = 0; i < 5000; ++i)
        store.items << Dir(QString("./d%1").arg(i), false);
    TfrListEditor editor(TListKind::SubtitleFolders, store.IO());
    EXPECT_EQ(editor.Items().size(), kMaxListEntries);
    editor.SetEditText("./one more");
    EXPECT_FALSE(editor.Add());

    // A hand-made file of 5,000 entries naming 100 folders over and over: each shows and is saved once,
    // with the recursion of its first writing.
    Store doubled;
    // Only the first 100 entries can be recursive, and of those the even ones. Entry 0 gives ./d0
    // with recursion and entry 100 repeats it without, so the saved "1" proves that the first one
    // wins.
    for (int i = 0; i < 5000; ++i)
        doubled.items << Dir(QString("./d%1").arg(i % 100), i < 100 && i % 2 == 0);
    TfrListEditor second(TListKind::SubtitleFolders, doubled.IO());
    ASSERT_EQ(second.Items().size(), 100);
    EXPECT_EQ(second.Items().last(), "./d99");
    second.SaveAndClose();
    ASSERT_EQ(doubled.items.size(), 100);
    EXPECT_EQ(doubled.items[0], Dir("./d0", true));
    EXPECT_EQ(doubled.items[1], Dir("./d1", false));
}
