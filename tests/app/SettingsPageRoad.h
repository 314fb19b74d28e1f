#pragma once
// A user's road through the settings dialog of the running window: the dialog opens as F10 opens it,
// on a page, the test changes the page's controls inside the dialog's modal run, and OK applies them.
// Then the table of a page checks each change's effect in the window.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "kit/WholeWindow.h"
#include "settings/ConfigPage.h"

namespace qv {

// Opens the settings dialog on the page, hands the page to `change`, and presses OK (or Cancel); a
// question for a new start that follows is answered no. False when the dialog or the page did not come.
bool ChangeOnPage(WholeWindow& w, int page, const std::function<void(TConfigPageForm&)>& change,
                  bool ok = true);

// One row of a page's table: a setting, what the user does on the page, and the effect checked in the
// window afterwards (with `Before` noting what the check compares against).
template <typename TPage>
struct PageRow {
    using Action = std::function<void(WholeWindow&)>;
    PageRow(const char* setting, std::function<void(TPage&)> change, Action check, Action before = {},
            bool playing = true, QMap<QString, QString> prefs = {})
        : Setting(setting),
          Change(std::move(change)),
          Check(std::move(check)),
          Before(std::move(before)),
          Playing(playing),
          Prefs(std::move(prefs)) {}
    const char* Setting;
    std::function<void(TPage&)> Change;
    Action Check;
    Action Before;
    bool Playing;                  // a film plays while the setting changes
    QMap<QString, QString> Prefs;  // written over the defaults before the window starts
};

// Runs each row in a window of its own (expert mode, so that every control shows).
template <typename TPage>
void RunPageRows(int page, const std::vector<PageRow<TPage>>& rows) {
    for (const PageRow<TPage>& row : rows) {
        SCOPED_TRACE(row.Setting);
        QMap<QString, QString> prefs = row.Prefs;
        prefs.insert("FrontEnd.Expert", "1");
        WholeWindow w(WholeWindow::WithPrefs(prefs));
        ASSERT_TRUE(w.Started());
        if (row.Playing) {
            w.Renderer().videoWidth = 320;  // a film with a picture
            w.Renderer().videoHeight = 240;
            ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        }
        if (row.Before)
            row.Before(w);
        const bool changed = ChangeOnPage(w, page, [&](TConfigPageForm& form) {
            auto* typed = dynamic_cast<TPage*>(&form);
            ASSERT_NE(typed, nullptr);
            row.Change(*typed);
        });
        ASSERT_TRUE(changed);
        w.Pump(60);
        row.Check(w);
    }
}

}  // namespace qv
