// The settings dialog's Defaults in the running window: the next start gets the built-in defaults
// through the real exit, whatever the user answers to the restart, with what the user changed after it
// laid over them; a file that cannot be set aside is said and kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "menus/StartOpts.h"
#include "settings/CfgPgPlayList.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

// Opens the settings dialog as its command does and runs `inside` in its modal run. The texts of the
// message boxes that come up (the restart question, a message) are returned; each is answered by
// `answer`, after `asked` has run while it is up.
QStringList InSettings(WholeWindow& w, const std::function<void(TfrConfig&)>& inside,
                       QMessageBox::StandardButton answer = QMessageBox::No,
                       const std::function<void()>& asked = {}) {
    QStringList questions;
    QTimer::singleShot(0, [&] {
        QPointer<TfrConfig> dialog = frConfig;
        if (dialog)
            inside(*dialog);
        // A dialog left open (a failed reset keeps it) is closed as Cancel closes it.
        if (dialog && dialog->isVisible())
            dialog->btCancelClick();
    });
    QTimer watch;
    watch.setInterval(30);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            if (asked)
                asked();
            box->done(answer);
        }
    });
    watch.start();
    w.Cmd(QVC_APPLICATION_PREFERENCES);
    w.Pump();
    return questions;
}

// Settings a user changed away from the defaults.
const QMap<QString, QString> kChanged{
    {"PlayList.ShowNumbers", "0"}, {"OnOpen.FullScreen", "1"}, {"MediaHistory.Enabled", "1"}};

void ExpectTheUsersSettings(const QString& file) {
    TXMLCorePrefs kept;
    ASSERT_TRUE(kept.LoadFromFile(file)) << file.toStdString();
    for (auto it = kChanged.begin(); it != kChanged.end(); ++it)
        EXPECT_EQ(kept.ReadString(it.key()), it.value()) << it.key().toStdString();
}

// The values a start makes for the keys asked, from the preference file `file` (none: a new start).
QMap<QString, QString> NextStartReads(const QString& file, const QStringList& keys) {
    WholeWindow::Options options;
    options.PrefsFile = file;
    WholeWindow next(options);
    QMap<QString, QString> values;
    if (!next.Started())
        return values;
    for (const QString& key : keys)
        values.insert(key, next.Prefs().ReadString(key));
    return values;
}

// Defaults answered No: the program goes on with the settings of its run. A setting the user confirms
// with OK afterwards acts and is on disk at once, laid over the defaults, and the next start has it; what
// they did not touch comes back as the default. Defaults pressed again moves the file with that change
// aside too, and the user's own settings stay kept beside it. A kill while the question is up would find
// the user's settings kept whole and nothing half written. (Answered Yes: the command table.)
TEST(SettingsDefaults, AChangeConfirmedAfterNoIsKeptOverTheDefaults) {
    const struct {
        const char* What;
        bool Twice;
    } cases[] = {{"an OK after no", false}, {"Defaults again after that OK", true}};
    TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    ASSERT_EQ(defaults.ReadString("PlayList.ShowDuration"), "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        NeedAppReload = false;
        QTemporaryDir left;
        const QString leftFile = left.filePath("QV.xml");
        {
            WholeWindow w(WholeWindow::WithPrefs(kChanged));
            ASSERT_TRUE(w.Started());
            w.Core().SavePrefs(false);
            QFile codecs(w.Folder() + "/data/QV-Codecs.ini");
            ASSERT_TRUE(codecs.open(QIODevice::WriteOnly));
            codecs.write("[INT Video Decoder]\nDisableDXVA_SD=1\n");
            codecs.close();

            QStringList atQuestion;
            const QStringList questions = InSettings(
                w, [](TfrConfig& d) { d.btnDefaultsClick(); }, QMessageBox::No,
                [&] { atQuestion = QDir(w.Folder() + "/data").entryList(QDir::Files); });
            ASSERT_EQ(questions.size(), 1) << "the restart question";
            EXPECT_FALSE(atQuestion.contains("QV.xml")) << atQuestion.join(' ').toStdString();
            ExpectTheUsersSettings(w.PrefsFile() + ".bak");
            EXPECT_FALSE(w.Core().RestartRequested());
            EXPECT_FALSE(QFile::exists(w.Folder() + "/data/QV-Codecs.ini"));
            EXPECT_TRUE(QFile::exists(w.Folder() + "/data/QV-Codecs.ini.bak"));
            EXPECT_FALSE(w.Prefs().ReadBool("PlayList.ShowNumbers")) << "the settings of the run still act";

            ASSERT_TRUE(ChangeOnPage(
                w, cpPlayList,
                [](TConfigPageForm& page) { static_cast<TCPPlayList&>(page).cbDuration->setChecked(false); },
                true));
            EXPECT_FALSE(w.Prefs().ReadBool("PlayList.ShowDuration"));
            TXMLCorePrefs onDisk;
            ASSERT_TRUE(onDisk.LoadFromFile(w.PrefsFile())) << "the confirmed change is saved at OK";
            EXPECT_EQ(onDisk.ReadString("PlayList.ShowDuration"), "0");
            EXPECT_EQ(onDisk.ReadString("PlayList.ShowNumbers"), defaults.ReadString("PlayList.ShowNumbers"));

            if (c.Twice)
                InSettings(w, [](TfrConfig& d) { d.btnDefaultsClick(); });
            w.End();
            EXPECT_TRUE(w.Core().RestartArguments().isEmpty());
            // The user's own settings are never replaced by a later backup.
            ExpectTheUsersSettings(w.PrefsFile() + (c.Twice ? ".bak.1" : ".bak"));
            if (QFile::exists(w.PrefsFile())) {
                ASSERT_TRUE(QFile::copy(w.PrefsFile(), leftFile));
            }
        }
        QStringList keys = kChanged.keys();
        keys << "PlayList.ShowDuration";
        const QMap<QString, QString> next =
            NextStartReads(QFile::exists(leftFile) ? leftFile : QString(), keys);
        ASSERT_EQ(next.size(), keys.size()) << "the next start";
        for (auto it = kChanged.begin(); it != kChanged.end(); ++it)
            EXPECT_EQ(next[it.key()], defaults.ReadString(it.key())) << it.key().toStdString();
        EXPECT_EQ(next["PlayList.ShowDuration"], c.Twice ? "1" : "0");
        NeedAppReload = false;
    }
}

// The values a new start makes from the language: the history's categories named, the disc languages.
QMap<QString, QString> LanguageValuesOnDisk(const QString& file) {
    TXMLCorePrefs kept;
    EXPECT_TRUE(kept.LoadFromFile(file)) << file.toStdString();
    QMap<QString, QString> values;
    for (int i = 1; i <= 7; ++i) {
        const QString key = "History.Razdel.Text_h" + QString::number(i);
        values.insert(key, TSystemHelper::HexStrToStr(kept.ReadString(key)));
    }
    for (const char* key : {"DVD.Langs.Menu", "DVD.Langs.Audio", "DVD.Langs.Subs"})
        values.insert(key, kept.ReadString(key));
    return values;
}

// Defaults make the file a first start makes, whether or not the first start asked its questions: the
// history's categories by their names and the disc languages "Default", on disk for the next start.
TEST(SettingsDefaults, DefaultsGiveWhatAFirstStartGives) {
    QMap<QString, QString> expected;
    const QStringList names{"Movies", "Series", "Music", "Cartoons", "Documentaries", "Clips", "Other"};
    for (int i = 1; i <= 7; ++i)
        expected.insert("History.Razdel.Text_h" + QString::number(i), names[i - 1]);
    for (const char* key : {"DVD.Langs.Menu", "DVD.Langs.Audio", "DVD.Langs.Subs"})
        expected.insert(key, "Default");
    const auto ready = [](QWidget* window) {
        if (auto* dialog = qobject_cast<TfrmStartOpts*>(window)) {
            dialog->rbOpts[0]->setChecked(true);  // the program folder is the build's: never portable here
            QTest::mouseClick(dialog->btnGo, Qt::LeftButton);
        }
    };
    struct Road {
        const char* What;
        std::function<void(QWidget*)> Questions;  // set: the first start asks them
        bool Defaults;                            // Defaults answered No, then a setting confirmed with OK
    };
    const Road roads[] = {
        {"a first start", {}, false},
        {"a first start that asks its questions", ready, false},
        {"Defaults, No, then OK on a page", {}, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.What);
        NeedAppReload = false;
        WholeWindow::Options options;
        options.StartOptions = road.Questions;
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        if (road.Defaults) {
            w.Core().SavePrefs(false);
            InSettings(w, [](TfrConfig& d) { d.btnDefaultsClick(); });
            ASSERT_TRUE(ChangeOnPage(
                w, cpPlayList,
                [](TConfigPageForm& page) { static_cast<TCPPlayList&>(page).cbDuration->setChecked(false); },
                true));
        }
        w.End();
        const QMap<QString, QString> onDisk = LanguageValuesOnDisk(w.PrefsFile());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(onDisk.value(it.key()).toStdString(), it.value().toStdString())
                << it.key().toStdString();
        NeedAppReload = false;
    }
}

// A preference file that cannot be moved aside (a folder stands where its backup goes, as a read-only
// folder refuses the move): the user is told, nothing is reset, no restart is asked, and the exit
// saves the settings as before.
TEST(SettingsDefaults, AFileThatCannotBeMovedIsSaidAndKept) {
    NeedAppReload = false;
    WholeWindow w(WholeWindow::WithPrefs(kChanged));
    ASSERT_TRUE(w.Started());
    w.Core().SavePrefs(false);
    ASSERT_TRUE(QDir().mkpath(w.PrefsFile() + ".bak"));
    bool stays = false;
    const QStringList questions = InSettings(w, [&](TfrConfig& d) {
        d.btnDefaultsClick();
        stays = d.isVisible();
    });
    EXPECT_TRUE(stays) << "the dialog stays open";
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(w.PrefsFile())) << questions.first().toStdString();
    EXPECT_FALSE(NeedAppReload);
    w.Prefs().WriteString("Media.MaxCount", "77");
    w.End();
    TXMLCorePrefs saved;
    ASSERT_TRUE(saved.LoadFromFile(w.PrefsFile()));
    EXPECT_EQ(saved.ReadString("Media.MaxCount"), "77");
    EXPECT_EQ(saved.ReadString("PlayList.ShowNumbers"), "0");
}

// A preference file named on the command line is the one Defaults sets aside, and the restarted
// program is handed its name again.
TEST(SettingsDefaults, ANamedPreferenceFileIsResetAndNamedToTheRestart) {
    NeedAppReload = false;
    QTemporaryDir elsewhere;
    const QString named = elsewhere.filePath("mine.xml");
    {
        TXMLCorePrefs prefs;
        prefs.LoadDefaults();
        prefs.WriteString("PlayList.ShowNumbers", "0");
        ASSERT_TRUE(prefs.SaveToFile(named));
    }
    WholeWindow::Options options;
    options.Arguments = {named};
    WholeWindow w(options);
    ASSERT_TRUE(w.Started());
    InSettings(
        w, [](TfrConfig& d) { d.btnDefaultsClick(); }, QMessageBox::Yes);
    w.End();
    EXPECT_FALSE(QFile::exists(named));
    EXPECT_TRUE(QFile::exists(named + ".bak"));
    EXPECT_EQ(w.Core().RestartArguments().join('|').toStdString(), named.toStdString());
    NeedAppReload = false;
}

}  // namespace
