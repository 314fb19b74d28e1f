// The file types page of the settings dialog, changed as a user changes it: the desktop's defaults (in
// the test's own XDG folders) follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "SettingsPageRoad.h"
#include "platform/XdgAssociations.h"
#include "settings/CfgPgFileTypes.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using FileTypesRow = PageRow<TCPFileTypes>;

QString Xdg;  // the test window's XDG folders
XdgAssociations Desktop() {
    return XdgAssociations(Xdg + "/config", Xdg + "/data", Xdg + "/b.ini");
}

void OwnXdgFolders(WholeWindow& w) {
    Xdg = w.Folder() + "/xdg";
    TCPFileTypes::MakeWriter = [] { return Desktop(); };
}

void CheckMkv(TCPFileTypes& p) {
    for (int i = 0; i < p.clbFileTypes->count(); ++i)
        if (p.clbFileTypes->item(i)->text().startsWith("MKV ")) {
            p.clbFileTypes->item(i)->setCheckState(Qt::Checked);
            return;
        }
    ADD_FAILURE() << "no MKV row";
}

TEST(SettingsFileTypesPage, ChangesActOnTheDesktop) {
    RunPageRows<TCPFileTypes>(
        cpFileTypes,
        {FileTypesRow{"MKV checked: the desktop opens Matroska files with the player", CheckMkv,
                      [](WholeWindow&) { EXPECT_TRUE(Desktop().IsAssociated("video/x-matroska")); },
                      [](WholeWindow& w) {
                          OwnXdgFolders(w);
                          ASSERT_FALSE(Desktop().IsAssociated("video/x-matroska"));
                      },
                      false},
         FileTypesRow{"all cleared: the desktop's defaults are given back",
                      [](TCPFileTypes& p) { p.bFilesClear->click(); },
                      [](WholeWindow&) { EXPECT_FALSE(Desktop().IsAssociated("video/x-matroska")); },
                      [](WholeWindow& w) {
                          OwnXdgFolders(w);
                          XdgAssociations desktop = Desktop();
                          ASSERT_TRUE(desktop.Associate({"video/x-matroska"}));
                          ASSERT_TRUE(Desktop().IsAssociated("video/x-matroska"));
                      },
                      false}});
    TCPFileTypes::MakeWriter = nullptr;
}

}  // namespace
