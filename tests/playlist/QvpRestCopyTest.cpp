// The exit's copy of a qvp's rest straight from its file, taken only from the file its entries were read
// from, as it was read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>

#include "kit/HiddenEdit.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/ListPaths.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"

namespace {

class QvpRestCopyTest : public ::testing::Test {
protected:
    FakePlayListHost host;
    static constexpr int kEntries = TPlayList::kLinesPerPart + 500;

    // A qvp of kEntries films in the folder, every line as long in any folder of one letter.
    static QByteArray ListText(char folder, QStringList* paths = nullptr) {
        QByteArray text = "\xEF\xBB\xBF";
        for (int i = 0; i < kEntries; ++i) {
            const QString path = QString("/%1/film %2.mkv").arg(QChar(folder)).arg(i);
            text += (path + QString("\r\n>N Film %1\r\n\r\n").arg(i)).toUtf8();
            if (paths)
                *paths << path;
        }
        return text;
    }
};

}  // namespace

// A handed-over qvp still added at the exit, and the kept list still added: the rest goes from the file's
// own lines only while the file is the one read, unchanged. Edited in place to the same size with its
// times put back, or replaced by a link to such a copy, it is not: the rest comes from the entries read.
// Either way the saved list is every entry read, in its order, and no name the player never read.
TEST_F(QvpRestCopyTest, TheRestIsCopiedOnlyFromTheFileAsItWasRead) {
    enum class Road { Handed, Kept };
    const struct {
        const char* what;
        std::function<void(const QString& folder, const QString& list)> change;
        bool copiedFromFile;
    } changes[] = {
        {"untouched", [](const QString&, const QString&) {}, true},
        {"edited in place, its size and times kept",
         [](const QString&, const QString& list) { EditInPlaceKeepingTimes(list, ListText('z')); }, false},
        {"a link to an edited copy swapped in",
         [](const QString& folder, const QString& list) {
             SwapInLinkKeepingTimes(list, WriteFile(folder, "elsewhere/copy.qvp", ListText('z')));
         },
         false},
    };
    for (const Road road : {Road::Handed, Road::Kept}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(road == Road::Handed ? "handed over, " : "kept, ") + c.what);
            host.log.clear();
            const QTemporaryDir place;
            QStringList read;
            const QString list = WriteFile(place.path(), "lists/long.qvp", ListText('q', &read));
            const TQvpRead items = ReadQvpFile(list);
            ASSERT_EQ(items.Items.size(), kEntries);
            std::unique_ptr<TPlayList> pl = host.NewList();
            if (road == Road::Handed) {
                pl->AddEntry("/held/before.mkv", true, "", true, false, false, false, false, "");
                read.prepend("/held/before.mkv");
                const QStringList handed{list};
                pl->KeepReadQvp(list, items);
                pl->AddList(&handed, -1, "", false);
                ASSERT_TRUE(pl->ListPartsPending());
            } else {
                ASSERT_FALSE(pl->AddKeptQVP(list, items, 100));
            }
            ASSERT_LT(pl->Count(), read.size()) << "the list was added whole";
            c.change(place.path(), list);
            ASSERT_FALSE(testing::Test::HasFatalFailure());

            const QString saved = place.path() + "/saved.qvp";
            if (road == Road::Handed) {
                ASSERT_TRUE(pl->SaveToQVPWithListRest(saved));
            } else if (!pl->SaveToQVPWithKeptRest(saved, {}, list, items)) {
                // Refused, it leaves the exit to add the rest and save the list, as the core does then.
                EXPECT_FALSE(QFile::exists(saved));
                ASSERT_TRUE(pl->AddKeptQVP(list, items, INT_MAX));
                ASSERT_TRUE(pl->SaveToQVP(saved, false));
            }
            EXPECT_EQ(host.Logged("copied from its file as it stands"), c.copiedFromFile);
            EXPECT_FALSE(ReadBytes(saved).contains("/z/")) << "names that were never read";
            std::unique_ptr<TPlayList> next = host.NewList();
            next->AddFromQVP(saved);
            EXPECT_EQ(ListPaths(*next), read);
        }
    }
}
