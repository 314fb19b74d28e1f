#include "app/CommandTable.h"

#include <QDesktopServices>

#include <gtest/gtest.h>

#include "mainwindow/MainForm.h"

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

}  // namespace qv
