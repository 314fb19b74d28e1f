// The skins tab: what the skins folder offers, which skin is chosen by its whole name, and what the
// interface page does with a preview and with the chosen skins on OK and on Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include "skin/QVSkinList.h"

#include "FakeConfigHost.h"
#include "foundation/QVVerInfo.h"
#include "settings/CfgPgInterface.h"
#include "settings/SkinChoice.h"
#include "settings/SkinsTab.h"
#include "skin/SkinTestKit.h"

namespace qv {
namespace {

using skintest::Members;

// Builds the members of a skin package in memory, so the same content can be written as a zip or
// as a folder.
Members Info(const QString& text, bool withPreview = false) {
    Members m{{"interface.xml", "<skin/>"}, {"skinInfo.txt", text.toUtf8()}};
    if (withPreview) {
        // 800 by 600 has the same proportions as the 200 by 150 preview, so scaling by a quarter
        // fills it exactly. The fill is needed because a new QImage has undefined pixels.
        QImage big(800, 600, QImage::Format_RGB32);
        big.fill(Qt::green);
        m << qMakePair(QStringLiteral("preview.png"), skintest::Png(big));
    }
    return m;
}

class SkinsFolder : public ::testing::Test {
protected:
    // Lays out one entry for each outcome: an audio skin, a window skin as package and as folder,
    // and three entries that must not be offered (SkinAudio=2, no skinInfo.txt, not a zip). The
    // names "Dub" and "Dub Audio.qvs" share a beginning to catch partial matching. The last test
    // also calls this directly to rebuild a deleted folder.
    void SetUp() override {
        Folder = Host.Program() + "Skins";
        QDir().mkpath(Folder);
        ASSERT_TRUE(skintest::WriteZip(Folder + "/Dub Audio.qvs", Info("SkinTitle=Dub\nSkinAudio=1")));
        ASSERT_TRUE(
            skintest::WriteZip(Folder + "/Blue.qvs",
                               Info("SkinTitle=Blue sky\nSkinAuthor=Ann\nSkinWWW=file:///etc/passwd", true)));
        ASSERT_TRUE(skintest::WriteZip(Folder + "/Odd.zip", Info("SkinAudio=2")));
        ASSERT_TRUE(skintest::WriteFolder(Folder + "/Dub",
                                          Info("SkinTitle= Dub folder \nSkinWWW=https://x.example")));
        ASSERT_TRUE(skintest::WriteFolder(Folder + "/NoInfo", {{"interface.xml", "<skin/>"}}));
        QFile broken(Folder + "/Broken.qvs");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a zip at all");
    }
    FakeConfigHost Host;
    QString Folder;
};

TEST_F(SkinsFolder, OfferSplitsWindowAndAudioSkins) {
    const TSkinOffer offer = FillSkins(Folder, "Built-in", PreviewSize(0, 0));
    QStringList ids;
    for (const TSkinEntry& e : offer.Skins)
        ids << e.Id;
    // Sorted because the test fixes only the built-in skin's place, which is first; the order of
    // the others is left open.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"<QVOmega>", "Blue.qvs", "Dub"}));
    EXPECT_EQ(offer.AudioSkins, QStringList{"Dub Audio.qvs"});
    for (const TSkinEntry& e : offer.Skins) {
        if (e.Id == "Dub") {
            // A folder skin has its title in brackets, with the spaces around it removed.
            EXPECT_EQ(e.Caption, "[Dub folder]");
        }
        if (e.Id == "Blue.qvs") {
            EXPECT_EQ(e.Caption, "Blue sky");
            EXPECT_EQ(e.Author, "Ann");
            EXPECT_EQ(e.Preview.size(), QSize(200, 150)) << "scaled into the preview size";
        }
    }
    // The built-in skin's card names the program's version, as the About box does.
    EXPECT_EQ(offer.Skins.first().Id, "<QVOmega>");
    EXPECT_EQ(offer.Skins.first().Version.toStdString(),
              CVersionInfo().FormatInfo("{maj}.{min}{ri}").toStdString());
    // One unusable side drops the whole size: 30 by 500 gives 200 by 150, not a mix of the two,
    // while 120 by 90 is kept.
    EXPECT_EQ(PreviewSize(30, 500), QSize(200, 150));
    EXPECT_EQ(PreviewSize(120, 90), QSize(120, 90));
}

TEST_F(SkinsFolder, WholeNamesAndWebAddresses) {
    const QStringList ids{"<QVOmega>", "Dub", "Dub Audio.qvs", "a.qvs", "ba.qvs"};
    // The surrounding spaces matter, because the default preference stores the built-in skin in
    // just this form.
    EXPECT_EQ(FindSkin(ids, " <QVOmega> "), 0);
    EXPECT_EQ(FindSkin(ids, "Dub Audio.qvs"), 2) << "not the folder Dub";
    EXPECT_EQ(FindSkin(ids, "dub"), 1);
    EXPECT_EQ(FindSkin(ids, "ba.qvs"), 4) << "not a.qvs";
    EXPECT_EQ(FindSkin(ids, "Du"), -1);
    EXPECT_TRUE(IsSkinWebAddress("https://x.example/skins"));
    for (const char* bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "http://", ""})
        EXPECT_FALSE(IsSkinWebAddress(bad)) << bad;
}

TEST_F(SkinsFolder, PreviewIsUndoneByCancelAndStoredByOk) {
    Host.Prefs().WriteString("FrontEnd.Skin", "Dub");
    Host.Worn = "Dub";
    {
        // The page lives only inside this block; its destruction without ApplyChanges is the
        // Cancel being tested, so the worn skin is checked after the block.
        TConfigState state;
        TCPInterface page(Host, state);
        page.Create();
        // Showing the tab is what fills its lists, so this comes before anything is read from them
        // or selected.
        page.pcTabs->setCurrentWidget(page.tsSkins);
        ASSERT_TRUE(page.tsSkins->Filled());
        EXPECT_EQ(page.tsSkins->SelectedSkin(), "Dub") << "the folder, not the audio package";
        page.tsSkins->sknLst->SetItemIndex(0);
        // Selecting a row alone does not preview it; the signal, sent here by hand, makes the host
        // wear the skin.
        emit page.tsSkins->sknLst->AcceptItem();
        EXPECT_EQ(Host.Worn, "<QVOmega>");
        EXPECT_EQ(Host.Prefs().ReadString("FrontEnd.Skin"), "Dub") << "a preview stores nothing";
    }
    EXPECT_EQ(Host.Worn, "Dub") << "closing without OK puts the stored skin back";

    TConfigState state;
    TCPInterface page(Host, state);
    page.Create();
    page.pcTabs->setCurrentWidget(page.tsSkins);
    // No AcceptItem this time: the selected row is enough for ApplyChanges to store and wear the
    // skin.
    page.tsSkins->sknLst->SetItemIndex(0);
    page.tsSkins->cbMinAudioList->setChecked(true);
    page.tsSkins->cbAudioSkin->setCurrentIndex(page.tsSkins->cbAudioSkin->findText("Dub Audio.qvs"));
    page.ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("FrontEnd.Skin"), "<QVOmega>");
    // The chosen window skin is stored under two keys, which must agree after OK.
    EXPECT_EQ(Host.Prefs().ReadString("Nastr.Skin.SkinV"), "<QVOmega>");
    EXPECT_EQ(Host.Prefs().ReadString("Nastr.Skin.SkinA"), "Dub Audio.qvs");
    EXPECT_TRUE(Host.Prefs().ReadBool("Nastr.Skin.MinAudioList"));
    EXPECT_EQ(Host.Worn, "<QVOmega>");
}

TEST_F(SkinsFolder, AudioOptionKeptWithoutAudioSkinsAndOffForSeveralWindows) {
    QDir(Folder).removeRecursively();
    Host.Prefs().WriteString("Nastr.Skin.MinAudioList", "1");
    {
        TConfigState state;
        TCPInterface page(Host, state);
        page.Create();
        page.ApplyChanges();  // never shown: the lists are filled at apply
        EXPECT_TRUE(Host.Prefs().ReadBool("Nastr.Skin.MinAudioList")) << "not cleared behind the user's back";
        EXPECT_EQ(Host.Prefs().ReadString("Nastr.Skin.SkinA"), "Zudev Audio.qvs");
        // The value keeps its spaces, so an unchanged choice is not written back in trimmed form.
        // Comparing without them is also what avoids a needless skin reload.
        EXPECT_EQ(Host.Prefs().ReadString("FrontEnd.Skin"), " <QVOmega> ");
        EXPECT_EQ(Host.ReloadSkinCalls, 0) << "the stored skin is the chosen one";
    }
    // Restores the skins folder removed above, so that an audio skin exists and only the
    // several-windows setting can switch the option off.
    SetUp();
    Host.Prefs().WriteString("FrontEnd.MultiInstance", "1");
    Host.St.stSkinA = "Dub Audio.qvs";
    TConfigState state;
    TCPInterface page(Host, state);
    page.Create();
    // Checked in code although the setting rules it out; ApplyChanges must still store false and
    // leave the box disabled.
    page.tsSkins->cbMinAudioList->setChecked(true);
    page.ApplyChanges();
    EXPECT_FALSE(Host.Prefs().ReadBool("Nastr.Skin.MinAudioList"));
    EXPECT_FALSE(page.tsSkins->cbMinAudioList->isEnabled());
}

}  // namespace
}  // namespace qv
