// The interface page: what asks for a restart or a media reload, the language choice, the rules
// between its controls and the live changes it makes in the running program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "FakeConfigHost.h"
#include "foundation/DialogRows.h"
#include "settings/CfgPgInterface.h"
#include "skin/QVLangList.h"

namespace qv {
namespace {

// Drives TCPInterface against a fake host and checks three results: the state of its controls, the
// preferences it stores and the calls the host receives. The usual path is to prepare Host and
// State, call Make, change controls, call ApplyChanges and then read the host back. Preparation
// comes first because the page takes its starting values while it is made. State carries the
// language flag and the callback through which the page asks for its changes to be applied.
class InterfacePage : public ::testing::Test {
protected:
    void Make() {
        Page = std::make_unique<TCPInterface>(Host, State);
        Page->Create();
    }
    void AddLanguages(std::initializer_list<const char*> names) {
        QDir().mkpath(Host.Program() + "Langs");
        for (const char* name : names) {
            QFile file(Host.Program() + "Langs/" + name + ".txt");
            // ASSERT leaves only the function it stands in, so a failed open ends this helper
            // while the calling test goes on. The files stay empty, as their names alone make the
            // list.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    FakeConfigHost Host;
    TConfigState State;
    // Declared last and therefore destroyed first, while the Host and State it was built with
    // still exist.
    std::unique_ptr<TCPInterface> Page;
};

TEST_F(InterfacePage, WhatAsksForARestartOrAMediaReload) {
    struct Case {
        const char* Name;
        std::function<void(TCPInterface&)> Change;
        bool App, Media;
    };
    // The first row shows that applying an untouched page asks for nothing. The last two change a
    // control and still expect both flags to be false, so a change by itself is no reason for a
    // restart or a reload.
    const QList<Case> cases = {
        {"nothing", [](TCPInterface&) {}, false, false},
        {"tray mode", [](TCPInterface& p) { p.cbTray->setCurrentIndex(0); }, true, false},
        {"panel memory", [](TCPInterface& p) { p.cbRememberPanelsState->setCurrentIndex(3); }, true, false},
        {"hints", [](TCPInterface& p) { p.cbShowHints->setChecked(false); }, true, false},
        {"chapters", [](TCPInterface& p) { p.cbBookMarkMkv->setChecked(false); }, false, true},
        {"sticky window", [](TCPInterface& p) { p.cbStickyWindow->setChecked(false); }, false, false},
        {"tray clicks", [](TCPInterface& p) { p.cbMC_Left->setCurrentIndex(3); }, false, false},
    };
    // Each row builds its own host, state and page instead of using the fixture's. The flags and
    // call counts would otherwise carry over, and the expected single UpdateSettings call would
    // not hold from the second row on.
    for (const Case& c : cases) {
        FakeConfigHost host;
        TConfigState state;
        TCPInterface page(host, state);
        page.Create();
        c.Change(page);
        page.ApplyChanges();
        EXPECT_EQ(page.NeedReloadApp, c.App) << c.Name;
        EXPECT_EQ(page.NeedReloadMedia, c.Media) << c.Name;
        EXPECT_EQ(host.UpdateSettingsCalls, 1) << c.Name;
        EXPECT_EQ(host.ReloadSkinCalls, 0) << c.Name;
    }
}

TEST_F(InterfacePage, LiveChanges) {
    Make();
    Page->cbShowSkinLogo->setChecked(false);
    Page->cbShowHints->setChecked(false);
    // Answers the colour question in place of a dialog. The asker is one shared instance, so it is
    // put back to its default right after Choose, before a later test could get this answer.
    TRowAsker::Instance().Color = [](QWidget*, const QColor&) {
        return std::optional<QColor>(QColor(1, 2, 3));
    };
    Page->shMinTLColorRight->Choose();
    TRowAsker::Instance() = TRowAsker();
    // Colours are kept with red in the lowest byte: QColor(1, 2, 3) becomes 1 + 2*256 + 3*65536,
    // which is 0x030201. The host has the new colour already, while the stored preference keeps
    // 8421504 until ApplyChanges.
    EXPECT_EQ(Host.TimeLineColors, std::make_pair(quint32(33023), quint32(0x030201))) << "before any apply";
    EXPECT_EQ(Host.Prefs().ReadInteger("Mouse.Area.MinTLColorRight"), 8421504);
    Page->ApplyChanges();
    EXPECT_EQ(Host.ReloadSkinCalls, 1) << "the logo shows or hides at once";
    EXPECT_FALSE(Host.HintsShown);
    EXPECT_EQ(Host.IdlePictureCalls, 1);
    EXPECT_EQ(Host.Prefs().ReadInteger("Mouse.Area.MinTLColorRight"), 0x030201);
    EXPECT_FALSE(Host.Prefs().ReadBool("FrontEnd.ShowSkinLogo"));
}

TEST_F(InterfacePage, SnapshotFieldsAndClampedHeight) {
    // These two controls are filled from the host's St fields, yet ApplyChanges writes them to the
    // preferences, as the end of the test checks.
    Host.St.stMinTL = true;
    Host.St.stShowCover = false;
    // A height of 0 is raised to 1 on reading, and the raised value is what gets stored.
    Host.Prefs().WriteString("Mouse.Area.MinTLHeight", "0");
    Host.Prefs().WriteString("FrontEnd.MinimizeToTray", "9");
    Make();
    EXPECT_TRUE(Page->cbMinTL->isChecked());
    EXPECT_FALSE(Page->cbShowCover->isChecked());
    EXPECT_EQ(Page->edMinTLHeight->value(), 1);
    EXPECT_EQ(Page->cbTray->currentIndex(), 0) << "only the tray list falls back to its first entry";
    EXPECT_FALSE(Page->gbTrayMC->isEnabled());
    Page->ApplyChanges();
    EXPECT_TRUE(Host.Prefs().ReadBool("Mouse.Area.MinTL"));
    EXPECT_FALSE(Host.Prefs().ReadBool("FrontEnd.ShowCover"));
    EXPECT_EQ(Host.Prefs().ReadInteger("Mouse.Area.MinTLHeight"), 1);
}

TEST_F(InterfacePage, RulesBetweenControlsAndExpertMode) {
    Make();
    // isHidden reports a control's own hidden state, so it can be tested without the page being on
    // screen.
    EXPECT_TRUE(Page->cbAspectRatioVF->isHidden());
    EXPECT_TRUE(Page->gbTags->isHidden());
    EXPECT_TRUE(Page->cbMC_MiddleClk->isHidden());
    Page->cbTray->setCurrentIndex(2);
    EXPECT_TRUE(Page->gbTrayMC->isEnabled());
    Page->cbTray->setCurrentIndex(0);
    EXPECT_FALSE(Page->gbTrayMC->isEnabled());
    // The two boxes shut each other out: while one is checked the other is disabled. The playlist
    // box follows the aspect ratio box. The rules also run while the aspect ratio box is hidden
    // outside expert mode.
    Page->cbAspectRatioVF->setChecked(true);
    EXPECT_FALSE(Page->cbDoNotAcrossWorkArea->isEnabled());
    EXPECT_TRUE(Page->cbAspectRatioVF_PList->isEnabled());
    Page->cbAspectRatioVF->setChecked(false);
    Page->cbDoNotAcrossWorkArea->setChecked(true);
    EXPECT_FALSE(Page->cbAspectRatioVF->isEnabled());
    EXPECT_FALSE(Page->cbAspectRatioVF_PList->isEnabled());
    Page->cbBookMarkMkv->setChecked(false);
    EXPECT_FALSE(Page->cbBmks_PlayingOnly->isEnabled());
    // Expert mode is switched after the page was made, so RefreshPageOptions has to show the
    // hidden controls on the existing page.
    Host.Prefs().WriteBool("FrontEnd.Expert", true);
    Page->RefreshPageOptions();
    EXPECT_FALSE(Page->gbTags->isHidden());
    EXPECT_FALSE(Page->lblTBC_MiddleCLK->isHidden());
}

TEST_F(InterfacePage, LanguageChoice) {
    // AddLanguages appends .txt to each name, so the last file is notes.TXT.txt and counts as the
    // fourth language.
    AddLanguages({"russian", "English", "Deutsch", "notes.TXT"});
    Host.Prefs().WriteString("FrontEnd.Language", "ENGLISH");
    int applies = 0;
    State.ApplyPageChanges = [&] { ++applies; };
    // Set beforehand so that the later check for 0 proves that making the page clears it.
    State.FlagChangeLan = 1;
    Make();
    ASSERT_EQ(Page->lngLst->GetItemCount(), 4);
    EXPECT_EQ(Page->lngLst->GetItem(0)->Lang, "Deutsch") << "sorted by name";
    EXPECT_EQ(Page->lngLst->CurrentItem(), 1) << "the language in use is marked";
    EXPECT_EQ(Page->SelectedLang(), "English");
    EXPECT_EQ(State.FlagChangeLan, 0);
    Page->LangClick();
    EXPECT_EQ(applies, 0) << "the language in use, whatever its letter case";
    // Row 0 is Deutsch, which differs from the language in use, so the click calls
    // ApplyPageChanges. The callback here only counts, which is why the test calls ApplyChanges
    // itself.
    Page->lngLst->SetItemIndex(0);
    Page->LangClick();
    EXPECT_EQ(applies, 1);
    Page->ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("FrontEnd.Language"), "Deutsch");
    EXPECT_EQ(State.FlagChangeLan, 1);
}

TEST_F(InterfacePage, ALanguageWithoutAFileStaysChosen) {
    AddLanguages({"English", "Deutsch"});
    Make();  // the default language has no file here
    // With no row selected, ApplyChanges has to keep the stored name and leave the language flag
    // at 0.
    EXPECT_EQ(Page->lngLst->ItemIndex(), -1);
    Page->ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("FrontEnd.Language"), "russian");
    EXPECT_EQ(State.FlagChangeLan, 0);
}

}  // namespace
}  // namespace qv
