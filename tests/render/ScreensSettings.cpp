// Pictures of the settings dialog, one per page, and of the hidden-settings editor: each page is made
// and drawn, and written to $QV_SCREENS_DIR as "settings-<page>.png" when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QTabWidget>

#include "settings/CfgPgSound.h"
#include "settings/Config.h"
#include "settings/FakeConfigHost.h"
#include "settings/uHiddenSet.h"

using namespace qv;

namespace {

void Keep(const QImage& picture, const QString& name) {
    const QString dir = qEnvironmentVariable("QV_SCREENS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(name + ".png"));
    }
}

// A picture that is more than one flat colour.
bool HasContent(const QImage& picture) {
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

TEST(SettingsScreens, EveryPageOfTheDialog) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    TfrConfig dialog(host);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_GE(dialog.MasIndCat.size(), 6);
    for (int position = 0; position < dialog.MasIndCat.size(); ++position) {
        dialog.SelectPosition(position);
        QTest::qWait(30);
        const int index = dialog.MasIndCat[position];
        ASSERT_NE(dialog.Page(index), nullptr) << index;
        EXPECT_TRUE(dialog.Page(index)->isVisible()) << index;
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << index;
        Keep(picture, QStringLiteral("settings-%1").arg(QString::fromLatin1(MasNameCat[index]).toLower()));
    }
    // The sound page's other tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpSound)));
    auto* sound = static_cast<TCPSound*>(dialog.Page(cpSound));
    for (int tab : {1, 2}) {
        sound->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        Keep(dialog.grab().toImage(), QStringLiteral("settings-sound-%1").arg(tab));
    }
    dialog.btCancelClick();
}

TEST(SettingsScreens, HiddenSettingsEditor) {
    FakeConfigHost host;
    TfrmHiddenSet editor(host);
    ASSERT_TRUE(editor.OpenTemplate());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::qWait(30);
    const QImage picture = editor.grab().toImage();
    EXPECT_TRUE(HasContent(picture));
    Keep(picture, "settings-hidden");
    editor.close();
}

}  // namespace
