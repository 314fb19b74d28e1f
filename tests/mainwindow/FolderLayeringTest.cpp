// The folders below the main window (settings pages, menus, radio, the folder view, ...) never include a
// header of mainwindow/: what they share with the window lives in core/ or foundation/.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "SettingsReadCheck.h"
#include "TestPaths.h"

using namespace qv;

namespace {

QStringList WindowIncludes(const QString& root, const QString& file) {
    QFile f(root + "/" + file);
    if (!f.open(QIODevice::ReadOnly))
        return {file + ": not readable"};
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"mainwindow/[^"]+")"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    auto it = include.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext())
        found << file + ": " + it.next().captured(0).trimmed();
    return found;
}

}  // namespace

TEST(FolderLayering, NoFolderBelowTheWindowIncludesIt) {
    const QString root = QStringLiteral(QV_TEST_SOURCE_DIR);
    const QStringList files = SourceFiles(root,
                                          {"browse", "core", "foundation", "mediainfo", "menus", "platform",
                                           "playback", "playlist", "radio", "settings", "skin"},
                                          {});
    ASSERT_GT(files.size(), 100) << "the scan found the sources";
    QStringList faults;
    for (const QString& file : files)
        faults << WindowIncludes(root, file);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
