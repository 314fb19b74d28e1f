// Picking files and folders named in bytes that are no UTF-8 text in Qt's own file dialog, and where
// the program's file dialogs start.
#include "foundation/LocalFileDialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "foundation/FileNameBytes.h"
#include "kit/FileByBytes.h"

using namespace qv;

namespace {

class LocalFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        ASSERT_EQ(::mkdir((FileNameBytes(root) + "/Vid\xE9os").constData(), 0755), 0);
        folder = FileNameFromBytes(FileNameBytes(root) + "/Vid\xE9os");
        clip = MakeFileByBytes(root,
                               "clip\xFF"
                               "1.mkv");
        inner = MakeFileByBytes(folder, "caf\xE9.mkv");
        cut = MakeFileByBytes(root, "cut\xE2\x82.mkv");  // one sequence cut short: two bytes, one run
        twinA = MakeFileByBytes(root, "twin\xE8.mkv");
        MakeFileByBytes(root, "twin\xE9.mkv");  // shown alike
        plain = MakeFileByBytes(root, "plain.mkv");
    }

    // A name as Qt's own dialog shows and hands it back.
    static QString Shown(const QString& local) { return QFile::decodeName(FileNameBytes(local)); }

    // Runs the dialog with `pick` typed as its name, and answers a question box with `answer` when one
    // comes. The dialog lists its folder on a thread of its own: the name is put in again until the
    // dialog takes it or refuses it with a message; a dialog that neither takes nor refuses it is cancelled.
    int Pick(TLocalFileDialog& dialog, const QString& pick,
             QMessageBox::StandardButton answer = QMessageBox::No) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(root);
        questions = 0;
        int tries = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++questions;
                box->button(answer) ? box->button(answer)->click() : box->reject();
                return;
            }
            if (QApplication::activeModalWidget() != &dialog)
                return;
            if (questions > 0 || ++tries > 100) {
                dialog.reject();
                return;
            }
            if (auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit")) {
                edit->setCompleter(nullptr);
                edit->setText(pick);
            }
            // Queued: a message box the dialog shows waits in a loop of its own, where this timer must
            // fire again to answer it.
            QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
        });
        driver.start(20);
        return dialog.exec();
    }

    void TearDown() override { std::filesystem::remove_all(FileNameBytes(root).toStdString()); }

    QTemporaryDir dir;
    QString root, folder, clip, inner, cut, twinA, plain;
    int questions = 0;
};

TEST_F(LocalFileDialogTest, ShownNamesLeadToTheFilesTheyShow) {
    const struct {
        QString shown;
        QString local;
    } cases[] = {
        {Shown(clip), clip},
        {Shown(inner), inner},
        {Shown(folder), folder},
        {Shown(cut), cut},
        {Shown(plain), plain},
        {Shown(folder) + "/new list.qvp", PathInFolder(folder, "new list.qvp")},  // a name typed for saving
        {Shown(twinA), Shown(twinA)},                                             // two entries shown alike
        {root + "/gone\uFFFD.mkv", root + "/gone\uFFFD.mkv"},
        {"relative\uFFFD", "relative\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalNameOfShown(c.shown), c.local) << qPrintable(FileNameAsText(c.shown));
    ASSERT_NE(Shown(clip), clip);
}

TEST_F(LocalFileDialogTest, AFileOrFolderNamedInBytesIsPickedByItsBytes) {
    TLocalFileDialog open;
    open.setFileMode(QFileDialog::ExistingFiles);
    ASSERT_EQ(Pick(open, QFileInfo(Shown(clip)).fileName()), QDialog::Accepted);
    EXPECT_EQ(open.LocalSelectedFiles(), QStringList{clip});
    EXPECT_EQ(questions, 0);

    TLocalFileDialog folders;
    folders.setFileMode(QFileDialog::Directory);
    ASSERT_EQ(Pick(folders, QFileInfo(Shown(folder)).fileName()), QDialog::Accepted);
    EXPECT_EQ(folders.LocalSelectedFiles(), QStringList{folder});

    // What is missing, or a folder where a file is asked for, is still refused with Qt's own message.
    TLocalFileDialog missing;
    missing.setFileMode(QFileDialog::ExistingFile);
    EXPECT_EQ(Pick(missing, "gone\uFFFD.mkv"), QDialog::Rejected);
    EXPECT_EQ(questions, 1);
    TLocalFileDialog notAFile;
    notAFile.setFileMode(QFileDialog::ExistingFile);
    EXPECT_EQ(Pick(notAFile, QFileInfo(Shown(folder)).fileName()), QDialog::Rejected);
}

TEST_F(LocalFileDialogTest, SavingOverAFileNamedInBytesAsksFirst) {
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        TLocalFileDialog save;
        save.setAcceptMode(QFileDialog::AcceptSave);
        const int result = Pick(save, QFileInfo(Shown(clip)).fileName(), answer);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(result, answer == QMessageBox::Yes ? QDialog::Accepted : QDialog::Rejected);
        if (result == QDialog::Accepted) {
            EXPECT_EQ(save.LocalSelectedFiles(), QStringList{clip});
        }
    }
    TLocalFileDialog fresh;
    fresh.setAcceptMode(QFileDialog::AcceptSave);
    ASSERT_EQ(Pick(fresh, "new list.qvp"), QDialog::Accepted);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(fresh.LocalSelectedFiles(), QStringList{PathInFolder(root, "new list.qvp")});
}

// Every folder that a file dialog's model was set to list, from the moment the model is built (the
// dialog gets more children after it, before it goes to any folder).
struct RootsWatch : QObject {
    RootsWatch() { qApp->installEventFilter(this); }
    ~RootsWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::ChildAdded || !qobject_cast<QFileDialog*>(target))
            return false;
        for (auto* model : target->findChildren<QFileSystemModel*>(Qt::FindDirectChildrenOnly)) {
            if (Watched.contains(model))
                continue;
            Watched << model;
            connect(model, &QFileSystemModel::rootPathChanged, this,
                    [this](const QString& path) { Roots << path; });
        }
        return false;
    }
    QList<QObject*> Watched;
    QStringList Roots;
};

// The folder dialog opens in the parent of the folder it starts with, the folder's name chosen: taken as
// it is, it gives that folder, and the dialog never read the files in it (a folder of many files held the
// window while the dialog listed them and again at its close), not even when the last file dialog of any
// program left it there.
TEST(AskFolder, OpensInTheParentWithTheFolderChosenAndNeverReadsItsFiles) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/films";
    QDir().mkpath(folder);
    for (int i = 0; i < 20; ++i)
        QFile(folder + QString("/film %1.mkv").arg(i)).open(QIODevice::WriteOnly);
    // Qt's dialogs share the last folder any of them visited; another dialog left this one there.
    QSettings(QSettings::UserScope, "QtProject")
        .setValue("FileDialog/lastVisited", QUrl::fromLocalFile(folder).toString());
    RootsWatch roots;
    QString shownIn, nameShown;
    int filesRead = -1;
    int ticks = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (!model || ++ticks < 15)  // the dialog lists on a thread of its own: given time to
            return;
        shownIn = dialog->directory().path();
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
            nameShown = edit->text();
        model->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);  // shows what was read, files too
        filesRead = model->rowCount(model->index(folder));
        static_cast<QDialog*>(dialog)->accept();
    });
    driver.start(30);
    EXPECT_EQ(TLocalFileDialog::AskFolder(nullptr, "Add folder", folder + "/"), folder);
    EXPECT_EQ(shownIn, dir.path());
    EXPECT_EQ(nameShown, "films");
    EXPECT_EQ(filesRead, 0);
    EXPECT_FALSE(roots.Roots.contains(folder)) << roots.Roots.join(", ").toStdString();
}

// A folder of many files that another dialog left as the toolkit's last visited one, in its shared
// settings and in this process: each kind of dialog starts in the folder it is asked for without reading
// that one, gives what was chosen there, and leaves the folder it was asked for as the last visited one.
TEST(FileDialogs, EachKindStartsInTheFolderAskedForAndReadsNoOther) {
    QTemporaryDir dir;
    const QString many = dir.path() + "/many", asked = dir.path() + "/asked", films = asked + "/films";
    QDir().mkpath(many);
    QDir().mkpath(films);
    for (int i = 0; i < 20; ++i)
        QFile(many + QString("/film %1.mkv").arg(i)).open(QIODevice::WriteOnly);
    QFile(asked + "/clip.mkv").open(QIODevice::WriteOnly);

    using Ask = QString (*)(QWidget*, const QString&, const QString&);
    const Ask open = [](QWidget* p, const QString& t, const QString& s) {
        return TLocalFileDialog::AskOpenFile(p, t, s);
    };
    const Ask save = [](QWidget* p, const QString& t, const QString& s) {
        return TLocalFileDialog::AskSaveFile(p, t, s);
    };
    const struct {
        const char* kind;
        Ask ask;
        QString start, shownIn, chosen;  // chosen: empty when the dialog is cancelled
    } cases[] = {
        {"open", open, asked + "/clip.mkv", asked, asked + "/clip.mkv"},
        {"save", save, asked + "/Report.html", asked, asked + "/Report.html"},
        {"folder", TLocalFileDialog::AskFolder, films, asked, films},
        {"open, no start", open, QString(), QDir::homePath(), QString()},
        {"save, folder gone", save, dir.path() + "/gone/Report.html", QDir::homePath(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QSettings toolkit(QSettings::UserScope, "QtProject");
        toolkit.setValue("FileDialog/lastVisited", QUrl::fromLocalFile(many).toString());
        // A dialog of this program that the user took to that folder.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        TLocalFileDialog::AskOpenFile(nullptr, "before", many);

        RootsWatch roots;
        QString shownIn;
        int ticks = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || ++ticks < 10)  // the dialog lists on a thread of its own: given time to
                return;
            shownIn = dialog->directory().path();
            c.chosen.isEmpty() ? dialog->reject() : static_cast<QDialog*>(dialog)->accept();
        });
        driver.start(30);
        EXPECT_EQ(c.ask(nullptr, c.kind, c.start), c.chosen);
        EXPECT_EQ(shownIn, c.shownIn);
        EXPECT_FALSE(roots.Roots.contains(many)) << roots.Roots.join(", ").toStdString();
        toolkit.sync();
        EXPECT_EQ(toolkit.value("FileDialog/lastVisited").toUrl().toLocalFile(), c.shownIn);
    }
}

}  // namespace
