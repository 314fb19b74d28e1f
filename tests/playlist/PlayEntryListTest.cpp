// The entry list's path index: which paths count as the same (a..z case only), whatever the keys of the
// index, and after entries go, move or change their paths.
#include "playlist/PlayEntryList.h"

#include <gtest/gtest.h>

#include "foundation/QVSysStringsHelper.h"

namespace {

std::unique_ptr<TPlayEntry> EntryAt(const QString& path) {
    auto e = std::make_unique<TPlayEntry>();
    e->PathFileName = path;
    return e;
}

// Every path under one key: each lookup has to tell the paths apart by comparing them.
size_t OneKeyForAll(QStringView) {
    return 7;
}

// The answer a scan of the list gives: the first entry whose path is the same text (a..z case ignored).
int FirstByScan(const TPlayEntryList& list, const QString& path) {
    for (int i = 0; i < list.Count(); ++i) {
        if (QVSameText(list[i]->PathFileName, path))
            return i;
    }
    return -1;
}

int CountByScan(const TPlayEntryList& list, const QString& path) {
    int n = 0;
    for (int i = 0; i < list.Count(); ++i)
        n += QVSameText(list[i]->PathFileName, path) ? 1 : 0;
    return n;
}

const QString kQueries[] = {"/m/Film.avi",   "/M/FILM.AVI", "/m/film.avi",  "/m/film.avi ",
                            "/m/film.av",    "/m/b/c.avi",  "/M/B/C.avi",   "/m/b\\c.avi",
                            "\\m\\d.avi",    "/m/d.avi",    "/m/ä.avi",     "/m/Ä.avi",
                            "/m/e.avi",      "/m/E.avi",    "/m/ｆilm.avi", "",
                            "/m/renamed.avi"};

// Every query answered as a scan answers it: FindPath, HoldsPath and EntriesWithPath.
void ExpectLookupsAsScan(const TPlayEntryList& list, const char* step) {
    for (const QString& q : kQueries) {
        SCOPED_TRACE(std::string(step) + ": " + q.toStdString());
        const int first = FirstByScan(list, q);
        EXPECT_EQ(list.FindPath(q), first);
        EXPECT_EQ(list.HoldsPath(q, list.PathKey(q)), first >= 0);
        const QList<TPlayEntry*> all = list.EntriesWithPath(q);
        EXPECT_EQ(all.size(), CountByScan(list, q));
        for (const TPlayEntry* e : all)
            EXPECT_TRUE(QVSameText(e->PathFileName, q)) << e->PathFileName.toStdString();
    }
}

TEST(PlayEntryListTest, PathsMatchByTextWhateverTheirKeys) {
    const struct {
        const char* name;
        TPlayEntryList::TPathKey key;
    } keys[] = {{"folded hash", FoldedPathKey}, {"one key for all", OneKeyForAll}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        TPlayEntryList list(k.key);
        for (const char* path :
             {"/m/Film.avi", "/m/film.avi", "/m/b/c.avi", "\\m\\d.avi", "/m/ä.avi", "/m/E.avi"})
            list.Append(EntryAt(path));
        // The table of cases that matter, then every query against a scan.
        const struct {
            const char* query;
            int index;
        } cases[] = {{"/M/FILM.AVI", 0},   {"/m/B/C.AVI", 2}, {"/m/b\\c.avi", -1}, {"/m/d.avi", -1},
                     {"\\M\\D.AVI", 3},    {"/m/Ä.avi", -1},  {"/m/ä.avi", 4},     {"/m/e.avi", 5},
                     {"/m/film.avi ", -1}, {"", -1}};
        for (const auto& c : cases)
            EXPECT_EQ(list.FindPath(c.query), c.index) << c.query;
        ExpectLookupsAsScan(list, "appended");

        list.Delete(0);  // the first of two entries of one path: the other now answers
        EXPECT_EQ(list.FindPath("/M/FILM.avi"), 0);
        ExpectLookupsAsScan(list, "first of a path deleted");
        list.Move(0, list.Count() - 1);
        ExpectLookupsAsScan(list, "moved");
        list.SetPath(list[0], "/m/E.AVI");  // now two entries of that path
        EXPECT_EQ(list.FindPath("/m/e.avi"), 0);
        ExpectLookupsAsScan(list, "path set");
        list.SetEntry(1, EntryAt("/m/Film.avi"));
        list.Insert(0, EntryAt("/m/e.avi"));
        ExpectLookupsAsScan(list, "replaced and inserted");
        std::unique_ptr<TPlayEntry> out = list.Extract(list.FindPath("/m/e.avi"));
        ASSERT_TRUE(out);
        ExpectLookupsAsScan(list, "extracted");
        list.Clear();
        ExpectLookupsAsScan(list, "cleared");
        list.Append(EntryAt("/m/film.avi"));
        EXPECT_EQ(list.FindPath("/M/Film.Avi"), 0);
    }
}

TEST(PlayEntryListTest, AnEntryRenamedBehindTheIndexLeavesItWhenItGoes) {
    for (const TPlayEntryList::TPathKey key : {&FoldedPathKey, &OneKeyForAll}) {
        TPlayEntryList list(key);
        list.Append(EntryAt("/m/a.avi"));
        list.Append(EntryAt("/m/b.avi"));
        list[0]->PathFileName = "/m/renamed.avi";  // not through SetPath: its key is stale
        list.Delete(0);
        EXPECT_EQ(list.FindPath("/m/a.avi"), -1);
        EXPECT_EQ(list.FindPath("/m/b.avi"), 0);
        ExpectLookupsAsScan(list, "stale entry deleted");
    }
}

TEST(PlayEntryListTest, KeysFoldOnlyTheCaseOfAToZ) {
    EXPECT_EQ(FoldedPathKey(u"/M/Film.AVI"), FoldedPathKey(u"/m/film.avi"));
    EXPECT_NE(FoldedPathKey(u"/m/Ä.avi"), FoldedPathKey(u"/m/ä.avi"));
    EXPECT_NE(FoldedPathKey(u"/m/b/c.avi"), FoldedPathKey(u"/m/b\\c.avi"));
    // Past the folded copy kept on the stack.
    const QString longPath = "/m/" + QString(3000, u'X') + ".avi";
    EXPECT_EQ(FoldedPathKey(longPath), FoldedPathKey(longPath.toLower()));
    EXPECT_NE(FoldedPathKey(longPath), FoldedPathKey(longPath + "x"));
}

}  // namespace
