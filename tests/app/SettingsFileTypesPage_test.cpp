// The file types page of the settings dialog, changed as a user changes it: the desktop's defaults (in
// the test's own XDG folders) follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

void SetRow(TCPFileTypes& p, const QString& ext, Qt::CheckState state) {
    for (int i = 0; i < p.clbFileTypes->count(); ++i)
        if (p.clbFileTypes->item(i)->text().startsWith(ext + " ")) {
            p.clbFileTypes->item(i)->setCheckState(state);
            return;
        }
    ADD_FAILURE() << "no " << ext.toStdString() << " row";
}

void CheckMkv(TCPFileTypes& p) {
    SetRow(p, "MKV", Qt::Checked);
}

// The user's own handler of translation files, which share ".ts" with MPEG transport streams.
const QString kTranslations = "text/vnd.trolltech.linguist";
const QString kEditor = "translations-editor.desktop";

QString MimeApps() {
    QFile f(Desktop().MimeAppsPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void UserEditsTranslations(WholeWindow& w) {
    OwnXdgFolders(w);
    QDir().mkpath(Xdg + "/config");
    QFile f(Desktop().MimeAppsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("[Default Applications]\n%1=%2;\n").arg(kTranslations, kEditor).toUtf8());
}

void TranslationsGoBackToTheirEditor(WholeWindow&) {
    EXPECT_FALSE(Desktop().IsAssociated(kTranslations));
    EXPECT_TRUE(MimeApps().contains(kTranslations + "=" + kEditor + ";")) << MimeApps().toStdString();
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
                      false},
         // ".ts" is a video (MPEG transport stream) and a translation file: the video type is taken.
         FileTypesRow{"Video: .ts is taken by its video type, translation files stay with their editor",
                      [](TCPFileTypes& p) { p.bFilesVideo->click(); },
                      [](WholeWindow& w) {
                          EXPECT_TRUE(Desktop().IsAssociated("video/mp2t"));
                          TranslationsGoBackToTheirEditor(w);
                      },
                      UserEditsTranslations, false},
         // An older association took the translation type for ".ts": unchecking gives it back (with the
         // other extensions of transport streams, which share its video type).
         FileTypesRow{"TS unchecked: a translation type taken before goes back to its editor",
                      [](TCPFileTypes& p) {
                          for (int i = 0; i < p.clbFileTypes->count(); ++i)
                              if (const TFileTypePageRow* row = p.RowOf(p.clbFileTypes->item(i));
                                  row && row->Mime == "video/mp2t")
                                  p.clbFileTypes->item(i)->setCheckState(Qt::Unchecked);
                      },
                      [](WholeWindow& w) {
                          EXPECT_FALSE(Desktop().IsAssociated("video/mp2t"));
                          TranslationsGoBackToTheirEditor(w);
                      },
                      [](WholeWindow& w) {
                          UserEditsTranslations(w);
                          XdgAssociations desktop = Desktop();
                          ASSERT_TRUE(desktop.Associate({kTranslations, "video/mp2t"}));
                          ASSERT_TRUE(Desktop().IsAssociated(kTranslations));
                      },
                      false}});
    TCPFileTypes::MakeWriter = nullptr;
}

}  // namespace
