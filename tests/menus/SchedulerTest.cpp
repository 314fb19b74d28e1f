// The scheduler dialog over preferences in memory: what Apply and Close store, the delay target past
// midnight, the controls that follow the choices.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "mainwindow/MapPrefs.h"
#include "menus/Scheduler.h"
#include "skin/PrevNextEdit.h"

using namespace qv;

namespace {

struct FakeSchedulerEnv : TSchedulerEnv {
    MapPrefs P;
    QTime Clock{10, 45};
    QStringList Paths{"/m/a.mp3", "/m/b.mp3"};
    int TimeSet = -1;
    QList<bool> Stored;
    TCorePrefs& Prefs() override { return P; }
    QTime Now() const override { return Clock; }
    QStringList PlaylistNames() const override { return {"a.mp3", "b.mp3"}; }
    QString PlaylistPath(int i) const override { return Paths.value(i); }
    int PlaylistIndexOf(const QString& path) const override { return int(Paths.indexOf(path)); }
    void SetPowerOffTimeSet(int hhmm) override { TimeSet = hhmm; }
    void SchedulerStored(bool armed) override { Stored << armed; }
    QString ChooseFile(QWidget*) override { return "/m/alarm.ogg"; }
};

struct SchedulerTest : ::testing::Test {
    FakeSchedulerEnv Env;
    std::unique_ptr<TfrScheduler> Form;
    void SetUp() override {
        Env.P.WriteInteger("Playlist.OnPlayListEnd", 3);
        Form = std::make_unique<TfrScheduler>(Env);
        Form->FormShow();
    }
    void ChooseDelay(int hourIndex, int minuteIndex) {
        Form->cbPowerOff->setChecked(true);
        Form->cbPowerOff_Cond->setCurrentIndex(0);
        Form->rbAfterThisTime->setChecked(true);
        Form->cbHr->setCurrentIndex(hourIndex);
        Form->cbMn->setCurrentIndex(minuteIndex);
    }
};

TEST_F(SchedulerTest, OpeningWithoutKeptStateClearsTheEndOfPlaylistAction) {
    EXPECT_EQ(Env.P.ReadInteger("Playlist.OnPlayListEnd"), -1);
}

TEST_F(SchedulerTest, DelayTargetsCountFromNowAcrossMidnight) {
    const struct {
        QTime now;
        int hour, minuteIndex, target;
    } cases[] = {{QTime(10, 45), 1, 6, 1215},
                 {QTime(23, 30), 1, 0, 30},
                 {QTime(22, 50), 2, 3, 105},
                 {QTime(0, 0), 23, 11, 2355}};
    for (const auto& c : cases) {
        Env.Clock = c.now;
        ChooseDelay(c.hour, c.minuteIndex);
        Form->btnApply_OnClick();
        EXPECT_EQ(Env.TimeSet, c.target) << c.now.toString().toStdString();
        EXPECT_EQ(Form->PowerOff_Time_Set, c.target);
        EXPECT_TRUE(Env.P.ReadBool("Scheduler.PowerOff.Enabled"));
        EXPECT_TRUE(Env.P.ReadBool("Scheduler.PowerOff.TimeKind"));
    }
    EXPECT_EQ(Env.Stored.last(), true);
    EXPECT_FALSE(Form->isVisible());
}

// Every power action and condition can be read whole in its list.
TEST_F(SchedulerTest, TheChoicesAreNotCut) {
    Form->show();
    for (QComboBox* box : {Form->cbPowerOff_Mode, Form->cbPowerOff_Cond})
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->currentText().toStdString();
}

TEST_F(SchedulerTest, ConditionsStoreTheirSwitches) {
    Form->cbPowerOff->setChecked(true);
    Form->cbPowerOff_Mode->setCurrentIndex(1);
    Form->cbPowerOff_Cond->setCurrentIndex(1);
    EXPECT_TRUE(Form->cbHr->isHidden());
    EXPECT_TRUE(Form->rbAfterThisTime->isHidden());
    Form->btnApply_OnClick();
    EXPECT_EQ(Env.P.ReadInteger("Playlist.OnPlayListEnd"), 1);
    EXPECT_FALSE(Env.P.ReadBool("Scheduler.PowerOff.OnFileEnd"));
    EXPECT_EQ(Env.P.ReadInteger("Scheduler.PowerOff.Action"), 1);

    Form->cbPowerOff_Cond->setCurrentIndex(2);
    Form->btnApply_OnClick();
    EXPECT_EQ(Env.P.ReadInteger("Playlist.OnPlayListEnd"), -1);
    EXPECT_TRUE(Env.P.ReadBool("Scheduler.PowerOff.OnFileEnd"));

    Form->cbPowerOff->setChecked(false);
    Form->btnApply_OnClick();
    EXPECT_FALSE(Env.P.ReadBool("Scheduler.PowerOff.Enabled"));
    EXPECT_FALSE(Env.P.ReadBool("Scheduler.PowerOff.OnFileEnd"));
    EXPECT_EQ(Env.P.ReadInteger("Scheduler.PowerOff.Action"), 0);
    EXPECT_EQ(Env.Stored.last(), false);
}

TEST_F(SchedulerTest, CloseKeepsEditsButArmsNothing) {
    Form->cbPowerOff->setChecked(true);
    Form->cbPowerOff_Mode->setCurrentIndex(4);
    Form->btnClose_OnClick();
    EXPECT_EQ(Env.P.ReadInteger("Scheduler.PowerOff.Mode"), 4);
    EXPECT_FALSE(Env.P.KeyExists("Scheduler.PowerOff.Action"));
    EXPECT_FALSE(Env.P.ReadBool("Scheduler.PowerOff.Enabled"));
    EXPECT_FALSE(Form->cbPowerOff->isChecked());  // nothing armed: the box is unticked again
}

TEST_F(SchedulerTest, AClickOnAPanelTogglesItsBox) {
    Form->show();
    QWidget* panel = Form->findChild<QWidget*>("Panel3");
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 4, panel->height() - 4));
    EXPECT_TRUE(Form->cbAlarm->isChecked());
    EXPECT_TRUE(Form->cbHr2->isEnabled());
    QTest::mouseClick(Form->cbHr2, Qt::LeftButton);  // a control of the panel does not toggle it
    EXPECT_TRUE(Form->cbAlarm->isChecked());
}

TEST_F(SchedulerTest, ApplyIsOfferedOnlyWhenSomethingIsOrWasArmed) {
    EXPECT_FALSE(Form->btnApply->isEnabled());
    Form->cbAlarm->setChecked(true);
    EXPECT_TRUE(Form->btnApply->isEnabled());
    Form->btnApply_OnClick();
    Form->FormShow();
    Form->cbAlarm->setChecked(false);  // was armed: unticking it is a change to apply
    EXPECT_TRUE(Form->btnApply->isEnabled());
}

TEST_F(SchedulerTest, AlarmSourceVolumeAndReset) {
    Form->cbAlarm->setChecked(true);
    Form->rbFromPlaylist->setChecked(true);
    EXPECT_FALSE(Form->edtFilePath->isEnabled());
    Form->cbPlaylist->setCurrentIndex(1);
    Form->cbVolume->setChecked(true);
    EXPECT_TRUE(Form->tbVolume->isEnabled());
    for (int i = 0; i < 30; ++i)
        Form->tbVolume->btnNext->click();
    EXPECT_EQ(Form->tbVolume->text(), "100");
    for (int i = 0; i < 30; ++i)
        Form->tbVolume->btnPrev->click();
    EXPECT_EQ(Form->tbVolume->text(), "0");
    Form->btnApply_OnClick();
    EXPECT_EQ(Env.P.ReadString("Scheduler.Alarma.FromPlaylistFile"), "/m/b.mp3");
    EXPECT_EQ(Env.P.ReadString("Scheduler.Alarma.PlayFile"), "");
    EXPECT_EQ(Env.P.ReadString("Scheduler.Alarma.Volume"), "0");

    Form->FormShow();
    EXPECT_EQ(Form->cbPlaylist->currentIndex(), 1);  // the stored entry is chosen again
    Form->btnCancel->click();                        // Reset
    EXPECT_EQ(Env.P.ReadString("Scheduler.Alarma.FromPlaylistFile"), "");
    EXPECT_FALSE(Form->cbAlarm->isChecked());
    EXPECT_EQ(Form->tbVolume->text(), "50");
}

}  // namespace
