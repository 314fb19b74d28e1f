// The file types page over temporary XDG folders: what it shows checked, what OK writes and gives back.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FakeConfigHost.h"
#include "platform/XdgAssociations.h"
#include "settings/CfgPgFileTypes.h"

namespace qv {
namespace {

struct FileTypesPage : ::testing::Test {
    QTemporaryDir Dir;
    FakeConfigHost Host;
    TConfigState State;
    void SetUp() override {
        const QString d = Dir.path();
        TCPFileTypes::MakeWriter = [d] { return XdgAssociations(d + "/config", d + "/data", d + "/b.ini"); };
    }
    void TearDown() override { TCPFileTypes::MakeWriter = nullptr; }
    std::unique_ptr<TCPFileTypes> Open() {
        auto page = std::make_unique<TCPFileTypes>(Host, State);
        page->Create();
        return page;
    }
    int Row(TCPFileTypes& page, const QString& ext) {
        for (int i = 0; i < page.clbFileTypes->count(); ++i)
            if (page.clbFileTypes->item(i)->text().startsWith(ext + " "))
                return i;
        return -1;
    }
};

TEST_F(FileTypesPage, ListsKnownTypesAndWritesOnlyWhatChanged) {
    const auto rows = FileTypeRows(Host.Prefs());
    ASSERT_GT(rows.size(), 10);
    for (const TFileTypeRow& r : rows)
        EXPECT_NE(r.Mime, "inode/directory");

    auto page = Open();
    const int mkv = Row(*page, "MKV");
    ASSERT_GE(mkv, 0);
    EXPECT_EQ(page->clbFileTypes->item(mkv)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page->clbFileTypes->item(mkv)->icon().isNull());
    page->clbFileTypes->item(mkv)->setCheckState(Qt::Checked);
    page->ApplyChanges();

    XdgAssociations check(Dir.path() + "/config", Dir.path() + "/data", Dir.path() + "/b.ini");
    EXPECT_TRUE(check.IsAssociated("video/x-matroska"));
    EXPECT_TRUE(QFile::exists(Dir.path() + "/data/applications/qorvane.desktop") ||
                !QStandardPaths::locate(QStandardPaths::GenericDataLocation, "applications/qorvane.desktop")
                     .isEmpty());

    auto again = Open();  // shows what the desktop now has
    EXPECT_EQ(again->clbFileTypes->item(mkv)->checkState(), Qt::Checked);
    again->btnNone->click();
    again->ApplyChanges();
    EXPECT_FALSE(check.IsAssociated("video/x-matroska"));
    EXPECT_TRUE(Host.Messages.isEmpty());
}

}  // namespace
}  // namespace qv
