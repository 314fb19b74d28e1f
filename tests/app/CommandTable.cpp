#include "app/CommandTable.h"

#include <QDesktopServices>
#include <QEvent>

#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "settings/Config.h"

namespace qv {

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
    QDesktopServices::setUrlHandler(scheme, this, "Open");
}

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

void OnSettingsPage(WholeWindow& w, int category, const std::function<void(TfrConfig&, QWidget*)>& act) {
    w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_PREFERENCES); }, nullptr,
                   [&](QWidget* window) {
                       auto* dialog = qobject_cast<TfrConfig*>(window);
                       if (!dialog)
                           return;
                       dialog->SelectPosition(int(dialog->MasIndCat.indexOf(category)));
                       act(*dialog, dialog->Page(category));
                       dialog->btOkClick();
                   });
}

bool HideCounter::eventFilter(QObject*, QEvent* e) {
    Hides += e->type() == QEvent::Hide;
    return false;
}

}  // namespace qv
