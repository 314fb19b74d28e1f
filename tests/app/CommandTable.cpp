/*
 * Keeps the table of command rows and the helpers the rows share to set a scene, answer dialogs
 * and watch what the program does. Static CommandRows objects append to the table before main
 * starts, and the tests then read it by index. Answer builds a row's Run step, which sends the
 * command, works the windows that open and leaves their names in the window's notes for the row's
 * Check. Catch and Release frame the step that hands an address to the desktop.
 */
#include "app/CommandTable.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "settings/Config.h"

namespace qv {

// The vector is made at the first call, so static rows find it ready whichever file's static
// objects are built first.
std::vector<CommandRow>& CommandTable() {
    static std::vector<CommandRow> rows;
    return rows;
}

CommandRows::CommandRows(std::initializer_list<CommandRow> rows) {
    CommandTable().insert(CommandTable().end(), rows.begin(), rows.end());
}

void OpenedUrls::Catch(const QString& scheme) {
    FUrls.clear();
    FScheme = scheme;
    // Qt finds the receiving method by this name at run time: renaming Open, or making it no slot,
    // still compiles but catches nothing.
    QDesktopServices::setUrlHandler(scheme, this, "Open");
}

// Call it after Catch, which set the scheme. The caught addresses stay in the list until the next
// Catch clears them.
QList<QUrl> OpenedUrls::Release() {
    QDesktopServices::unsetUrlHandler(FScheme);
    return FUrls;
}

OpenedUrls& TheOpenedUrls() {
    static OpenedUrls urls;
    return urls;
}

void PlayTwoFiles(WholeWindow& w) {
    const QString first = w.MakeFile("one.mkv");
    const QString second = w.MakeFile("two.mkv");
    ASSERT_TRUE(w.Open({first, second}));
}

void FilmAfterAStation(WholeWindow& w, bool diedWhilePlaying) {
    w.Renderer().videoConnected = false;
    ASSERT_TRUE(w.Open({QStringLiteral("http://127.0.0.1:9/station")}));
    // The address alone does not make it a station here: the sound kind is announced before
    // IsRadio is checked.
    w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
    ASSERT_TRUE(w.Form().Playback().IsRadio());
    if (diedWhilePlaying) {
        w.RendererEvent(WZR_EC_ERRORABORT, WZR_ABORT_READ);
        // The film must not be opened until the broken station has been let go, or the scene would
        // be that of a station still loaded.
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().isEmpty(); }));
    }
    w.Renderer().videoConnected = true;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Renderer().position = 10000;
}

// The arguments are captured by value because the returned function runs long after the row was
// built.
std::function<void(WholeWindow&)> Answer(int code, const QString& name, QMessageBox::StandardButton reply) {
    return [code, name, reply](WholeWindow& w) {
        const QFileInfo chosen(w.Folder() + "/" + name);
        QStringList seen;
        w.CatchWindows([&] { w.Cmd(code); }, &seen,
                       [&](QWidget* window) {
                           // A box without the wanted button is left alone. With the default
                           // NoButton no button is found, and the cast to a file dialog below then
                           // fails too.
                           if (auto* box = qobject_cast<QMessageBox*>(window); box && box->button(reply)) {
                               box->button(reply)->click();
                               return;
                           }
                           auto* dialog = qobject_cast<QFileDialog*>(window);
                           if (!dialog)
                               return;
                           // The dialog lists its folder on a thread of its own: the name typed is put
                           // in (with no completion from that listing to change it) and accepted once
                           // the dialog takes it, however late the listing comes.
                           const QPointer<QFileDialog> open(dialog);
                           WholeWindow::WaitFor([&] {
                               if (!open || !open->isVisible())
                                   return true;
                               // A folder is typed as a file is: the folder dialog shows the name of
                               // the folder it starts with.
                               open->setDirectory(chosen.path());
                               open->selectFile(chosen.filePath());
                               if (auto* edit = open->findChild<QLineEdit*>("fileNameEdit")) {
                                   edit->setCompleter(nullptr);
                                   edit->setText(chosen.filePath());
                               }
                               static_cast<QDialog*>(open.data())->accept();
                               // Accepting can destroy the dialog, so the pointer is looked at
                               // again before its result is read.
                               return !open || !open->isVisible() || open->result() == QDialog::Accepted;
                           });
                       });
        w.Notes["seen"] = seen;
    };
}

bool HideCounter::eventFilter(QObject*, QEvent* e) {
    // The comparison adds 1 for a hide and 0 for other events; returning false lets the event go
    // on to the window.
    Hides += e->type() == QEvent::Hide;
    return false;
}

}  // namespace qv
