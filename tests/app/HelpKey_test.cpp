// F1 hands the help's address to the desktop; where the desktop cannot open it, a note over the window says
// where the help is, its address selectable so that the user can copy it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <optional>

#include "kit/OpenerOnPath.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

QList<QMessageBox*> ShownNotes() {
    QList<QMessageBox*> notes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->objectName() == "frNote" && box->isVisible()) {
            notes << box;
        }
    return notes;
}

QMessageBox* ShownNote() {
    return ShownNotes().value(0);
}

// The label of the box that holds its text.
QLabel* NoteText(QMessageBox* box) {
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == box->text())
            return label;
    return nullptr;
}

TEST(HelpKey, WhereTheDesktopCannotOpenTheHelpItsAddressIsShown) {
    struct Road {
        const char* What;
        std::optional<int> OpenerExit;  // none: no xdg-open on the PATH
        bool Opened;
    };
    const Road roads[] = {
        {"the browser opens it", 0, true},
        {"no xdg-open on the PATH", std::nullopt, false},
        {"xdg-open finds no browser", 3, false},
        {"the browser fails", 4, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.What);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Form().show();
        XdgUrlLauncher desktop;
        UrlLauncherService::Override(&desktop);
        OpenerOnPath opener(road.OpenerExit);
        w.Key(Qt::Key_F1);
        if (road.OpenerExit) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return !opener.GivenAddress().isEmpty(); }));
            EXPECT_TRUE(opener.GivenAddress().startsWith("https://")) << opener.GivenAddress().toStdString();
            EXPECT_TRUE(opener.GivenAddress().contains("/help/en/"));
        }
        if (road.Opened) {
            // Nothing is shown for it: a second press that fails, answered after it, shows the one note.
            OpenerOnPath failing(4);
            w.Key(Qt::Key_F1);
            ASSERT_TRUE(WholeWindow::WaitFor([] { return ShownNote() != nullptr; }));
            w.Pump(50);
            EXPECT_EQ(ShownNotes().size(), 1);
            ShownNote()->close();
        } else {
            ASSERT_TRUE(WholeWindow::WaitFor([] { return ShownNote() != nullptr; }));
            QMessageBox* note = ShownNote();
            EXPECT_TRUE(note->text().contains("https://")) << note->text().toStdString();
            EXPECT_TRUE(note->text().contains("/help/en/"));
            QLabel* text = NoteText(note);
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
            EXPECT_FALSE(note->isModal()) << "the window waits for the note";
            note->close();
        }
        UrlLauncherService::Override(&w.Launcher());
    }
}

}  // namespace
