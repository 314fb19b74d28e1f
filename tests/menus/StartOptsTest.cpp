// The first start's options: the skins offered and the one chosen, what Ready, Escape and the close box
// take, and a language switch inside the dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include "skin/QVLangList.h"
#include "skin/QVSkinList.h"

#include "menus/StartOpts.h"
#include "skin/SkinTestKit.h"

namespace qv {
namespace {

using skintest::Members;

Members Info(const QString& text) {
    return {{"interface.xml", "<skin/>"}, {"skinInfo.txt", text.toUtf8()}};
}

void WriteLanguage(const QString& path, const QString& go) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("StartOpts.Go=" + go + "\nStartOpts=" + go + " caption\n").toUtf8());
}

struct StartOpts : ::testing::Test {
    QTemporaryDir Dir;
    QString Language = "English";
    QStringList Switched;
    std::unique_ptr<TfrmStartOpts> Dialog;

    void SetUp() override {
        const QString skins = Dir.filePath("Skins"), langs = Dir.filePath("Langs");
        QDir().mkpath(skins);
        QDir().mkpath(langs);
        ASSERT_TRUE(skintest::WriteZip(skins + "/Sound.qvs", Info("SkinTitle=Sound\nSkinAudio=1")));
        ASSERT_TRUE(skintest::WriteZip(skins + "/Blue.qvs", Info("SkinTitle=Blue\nSkinAudio=0")));
        ASSERT_TRUE(skintest::WriteFolder(skins + "/Green", Info("SkinTitle=Green")));
        WriteLanguage(langs + "/English.txt", "Ready");
        WriteLanguage(langs + "/Zulu.txt", "Sawubona");
        Dialog = std::make_unique<TfrmStartOpts>();
        Dialog->LangsFolder = langs + "/";
        Dialog->SkinsFolder = skins + "/";
        Dialog->Lang = [this](const QString& key) {
            if (key == "StartOpts.Go")
                return Language == "Zulu" ? QString("Sawubona") : QString("Ready");
            return "[" + key + "]";
        };
        Dialog->OnLanguage = [this](const QString& language) {
            Language = language;
            Switched << language;
        };
    }
    void Prepare(bool portable, bool internal, const QString& skin, const QString& language = "English") {
        Dialog->PrepareStrs(TfrmStartOpts::Texts(Dialog->Lang, language, "4.9"), true);
        Dialog->Prepare(portable, internal, skin);
    }
    QStringList SkinIds() const {
        QStringList ids;
        for (int i = 0; i < Dialog->SknLst->GetItemCount(); ++i)
            ids << Dialog->SknLst->GetItem(i)->Skin;
        return ids;
    }
    QString SelectedSkin() const { return Dialog->SknLst->GetItem(Dialog->SknLst->ItemIndex())->Skin; }
    void SelectSkin(const QString& id) { Dialog->SknLst->SetItemIndex(int(SkinIds().indexOf(id))); }
};

TEST_F(StartOpts, OffersTheWindowSkinsAfterTheBuiltInOneAndSelectsThePreferredOne) {
    Prepare(false, true, " <QVOmega> ");
    QStringList ids = SkinIds();
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.takeFirst(), "<QVOmega>");
    ids.sort();
    EXPECT_EQ(ids, QStringList({"Blue.qvs", "Green"}));  // the audio skin is not offered
    EXPECT_EQ(SelectedSkin(), "<QVOmega>");

    struct Case {
        const char* Preferred;
        const char* Selected;
    } cases[] = {{"blue.QVS", "Blue.qvs"},
                 {" Green ", "Green"},
                 {"Gone.qvs", "<QVOmega>"},
                 {"Sound.qvs", "<QVOmega>"}};
    for (const Case& c : cases) {
        Prepare(false, true, c.Preferred);
        EXPECT_EQ(SelectedSkin(), c.Selected) << c.Preferred;
    }
}

// The window manager offers only the close button: the title bar's buttons are the dialog's own.
TEST_F(StartOpts, TheTitleBarHasACloseButtonOnly) {
    const Qt::WindowFlags flags = Dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the desktop's default buttons apply";
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(StartOpts, AnEmptySkinsFolderLeavesTheBuiltInSkin) {
    Dialog->SkinsFolder = Dir.filePath("nothing") + "/";
    Prepare(true, false, "Blue.qvs");
    EXPECT_EQ(SkinIds(), QStringList{"<QVOmega>"});
    EXPECT_TRUE(Dialog->rbOpts[1]->isChecked());
    EXPECT_TRUE(Dialog->rbCodecs[0]->isChecked());
}

// Nothing outside the player decodes on Linux: that choice is greyed with the reason, a click leaves it
// alone, and the question itself explains the choice that acts.
TEST_F(StartOpts, TheDecodersQuestionOffersWhatActsAndSaysWhyTheOtherIsGreyed) {
    Prepare(false, true, "");
    Dialog->show();
    EXPECT_FALSE(Dialog->rbCodecs[0]->isEnabled());
    EXPECT_TRUE(Dialog->rbCodecs[0]->toolTip().startsWith("Linux has no system decoders"))
        << Dialog->rbCodecs[0]->toolTip().toStdString();
    EXPECT_TRUE(Dialog->rbCodecs[1]->isEnabled());
    EXPECT_EQ(Dialog->rgCodecs->toolTip(), "[StartOpts.Codecs.Hint]");
    EXPECT_EQ(Dialog->rbCodecs[1]->toolTip(), "[StartOpts.Codecs.Hint]");
    QTest::mouseClick(Dialog->rbCodecs[0], Qt::LeftButton);
    QTest::mouseClick(Dialog->btnGo, Qt::LeftButton);
    EXPECT_TRUE(Dialog->InternalCodecs);
}

TEST_F(StartOpts, ReadyTakesTheChoicesShownAndEscapeTheDefaults) {
    Prepare(false, true, "");
    Dialog->show();
    Dialog->rbOpts[1]->setChecked(true);
    Dialog->rbCodecs[0]->setChecked(true);
    SelectSkin("Green");
    QTest::mouseClick(Dialog->btnGo, Qt::LeftButton);
    EXPECT_TRUE(Dialog->bReadyClicked);
    EXPECT_TRUE(Dialog->Portable);
    EXPECT_FALSE(Dialog->InternalCodecs);
    EXPECT_EQ(Dialog->ChoisenSkin, "Green");
    EXPECT_FALSE(Dialog->isVisible());

    // Enter in the skin list, where the focus starts, is Ready too.
    Prepare(false, true, "");
    Dialog->bReadyClicked = false;
    Dialog->show();
    SelectSkin("Blue.qvs");
    QTest::keyClick(Dialog->SknLst, Qt::Key_Return);
    EXPECT_TRUE(Dialog->bReadyClicked);
    EXPECT_EQ(Dialog->ChoisenSkin, "Blue.qvs");
    EXPECT_FALSE(Dialog->isVisible());

    TfrmStartOpts& again = *Dialog;
    Prepare(false, true, "");
    again.bReadyClicked = false;
    again.show();
    again.rbOpts[1]->setChecked(true);
    again.rbCodecs[0]->setChecked(true);
    SelectSkin("Blue.qvs");
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_TRUE(again.bDefClicked);
    EXPECT_FALSE(again.Portable);
    EXPECT_TRUE(again.InternalCodecs);
    EXPECT_EQ(again.ChoisenSkin, "<QVOmega>");
    EXPECT_FALSE(again.isVisible());
}

TEST_F(StartOpts, TheCloseBoxTakesTheChoicesShown) {
    Prepare(false, true, "Blue.qvs");
    Dialog->show();
    Dialog->rbCodecs[0]->setChecked(true);
    Dialog->close();
    EXPECT_TRUE(Dialog->bReadyClicked);
    EXPECT_FALSE(Dialog->Portable);
    EXPECT_FALSE(Dialog->InternalCodecs);
    EXPECT_EQ(Dialog->ChoisenSkin, "Blue.qvs");
}

TEST_F(StartOpts, ALanguageAcceptedInTheListChangesTheCaptionsAndKeepsTheOptions) {
    Prepare(true, false, "", "zulu");
    EXPECT_EQ(Dialog->SelectedLang(), "Zulu");  // letter case aside
    Prepare(true, false, "", "Klingon");
    EXPECT_EQ(Dialog->SelectedLang(), "English");  // unknown: the first
    EXPECT_EQ(Dialog->btnGo->text(), "Ready");

    Dialog->rbOpts[0]->setChecked(true);
    Dialog->LngLst->SetItemIndex(1);
    emit Dialog->LngLst->AcceptItem();
    EXPECT_EQ(Switched, QStringList{"Zulu"});
    EXPECT_EQ(Dialog->btnGo->text(), "Sawubona");
    EXPECT_EQ(Dialog->SelectedLang(), "Zulu");
    EXPECT_EQ(Dialog->LngLst->GetItemCount(), 2);
    EXPECT_TRUE(Dialog->rbOpts[0]->isChecked());
    EXPECT_TRUE(Dialog->rbCodecs[0]->isChecked());
}

}  // namespace
}  // namespace qv
