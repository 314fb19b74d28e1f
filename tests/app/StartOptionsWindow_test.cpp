// The first start as a new user meets it: the options dialog before the window, its choices in the
// preferences the window starts with.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "skin/QVLangList.h"
#include "skin/QVSkinList.h"

#include "TestPaths.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "menus/StartOpts.h"

using namespace qv;

namespace {

TEST(StartOptionsWindow, ReadyStoresTheChoicesBeforeTheWindowStarts) {
    QStringList languages, skinLinks;
    bool shown = false;
    WholeWindow w({{}, {}, false, [&](QWidget* window) {
                       auto* dialog = qobject_cast<TfrmStartOpts*>(window);
                       if (!dialog)
                           return;
                       shown = true;
                       for (int i = 0; i < dialog->LngLst->GetItemCount(); ++i)
                           languages << dialog->LngLst->GetItem(i)->Lang;
                       for (int i = 0; i < dialog->SknLst->GetItemCount(); ++i)
                           skinLinks << dialog->SknLst->GetItem(i)->URL;
                       dialog->rbOpts[0]->setChecked(
                           true);  // the program folder is the build's: never portable here
                       dialog->rbCodecs[0]->setChecked(true);
                       QTest::mouseClick(dialog->btnGo, Qt::LeftButton);
                   }});
    ASSERT_TRUE(w.Started());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(languages.contains("English"));
    // The skins that come with the program have no web site: no row shows a link.
    ASSERT_FALSE(skinLinks.isEmpty());
    EXPECT_EQ(skinLinks.join(""), "") << skinLinks.join(", ").toStdString();
    EXPECT_TRUE(w.Core().FirstStart());
    EXPECT_FALSE(w.Prefs().ReadBool("Codecs.UseInternal"));
    EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Skin"), "<QVOmega>");
    EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Language"), "English");
    EXPECT_FALSE(w.Prefs().ReadBool("App.Portable"));
    EXPECT_FALSE(QFileInfo::exists(QV_PROGRAM_DIR "/QV.portable"));
    EXPECT_TRUE(w.Core().PrefsFile().startsWith(w.Folder() + "/data/"));
}

TEST(StartOptionsWindow, EscapeTakesTheDefaults) {
    WholeWindow w({{}, {}, false, [&](QWidget* window) {
                       auto* dialog = qobject_cast<TfrmStartOpts*>(window);
                       if (!dialog)
                           return;
                       dialog->rbCodecs[0]->setChecked(true);
                       QTest::keyClick(dialog, Qt::Key_Escape);
                   }});
    ASSERT_TRUE(w.Started());
    EXPECT_TRUE(w.Prefs().ReadBool("Codecs.UseInternal"));
    EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Skin"), "<QVOmega>");
}

}  // namespace
