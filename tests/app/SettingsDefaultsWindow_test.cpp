// The settings dialog's Defaults in the running window: the next start gets the built-in defaults
// through the real exit, whatever the user answers to the restart; a file that cannot be set aside is
// said and kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "settings/Config.h"

using namespace qv;

namespace {

// Opens the settings dialog as its command does and runs `inside` in its modal run. The texts of the
// message boxes that come up (the restart question, a message) are returned; each is answered by
// `answer`.
QStringList InSettings(WholeWindow& w, const std::function<void(TfrConfig&)>& inside,
                       QMessageBox::StandardButton answer = QMessageBox::No) {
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

// The file the next start reads holds none of the changes: there is none, and the built-in defaults
// are made.
void ExpectNextStartHasTheDefaults(WholeWindow& w) {
    EXPECT_FALSE(QFile::exists(w.PrefsFile())) << ReadAll(w.PrefsFile()).left(300).toStdString();
    const QString backup = w.PrefsFile() + ".bak";
    TXMLCorePrefs before;
    ASSERT_TRUE(before.LoadFromFile(backup)) << "the settings of before are kept aside";
    for (auto it = kChanged.begin(); it != kChanged.end(); ++it)
        EXPECT_EQ(before.ReadString(it.key()), it.value()) << it.key().toStdString();
}

// Defaults, answered No: the program goes on with the settings of its run, and an OK later in it saves
// nothing; pressed a second time after No: the first backup stays. The real exit writes no preference
// file back, and the decoders' own settings are kept aside too. (Answered Yes: the command table.)
TEST(SettingsDefaults, TheNextStartHasTheBuiltInDefaults) {
    const struct {
        const char* What;
        bool Twice;
    } cases[] = {{"no, then an OK in the same run", false}, {"pressed again after no", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        NeedAppReload = false;
        WholeWindow w(WholeWindow::WithPrefs(kChanged));
        ASSERT_TRUE(w.Started());
        w.Core().SavePrefs(false);
        ASSERT_TRUE(QFile::exists(w.PrefsFile()));
        QFile codecs(w.Folder() + "/data/QV-Codecs.ini");
        ASSERT_TRUE(codecs.open(QIODevice::WriteOnly));
        codecs.write("[INT Video Decoder]\nDisableDXVA_SD=1\n");
        codecs.close();

        const QStringList questions = InSettings(w, [](TfrConfig& d) { d.btnDefaultsClick(); });
        ASSERT_EQ(questions.size(), 1) << "the restart question";
        EXPECT_FALSE(w.Core().RestartRequested());
        EXPECT_FALSE(QFile::exists(w.Folder() + "/data/QV-Codecs.ini"));
        EXPECT_TRUE(QFile::exists(w.Folder() + "/data/QV-Codecs.ini.bak"));
        // The program goes on: the settings of this run still act, and an OK stores nothing.
        EXPECT_FALSE(w.Prefs().ReadBool("PlayList.ShowNumbers"));
        InSettings(w, [](TfrConfig& d) { d.btOkClick(); });
        EXPECT_FALSE(QFile::exists(w.PrefsFile()));
        if (c.Twice)
            InSettings(w, [](TfrConfig& d) { d.btnDefaultsClick(); });
        w.End();
        ExpectNextStartHasTheDefaults(w);
        EXPECT_TRUE(w.Core().RestartArguments().isEmpty());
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
