// What the running program does not do yet, in one list that may only shrink: the host hooks that the
// real window leaves at their default, and the bound commands that report themselves as not built.
// Building one takes it off the list; a hook or command that is built but still listed fails here.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "TestPaths.h"
#include "app/CommandTable.h"
#include "app/HookTable.h"
#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/NotBuilt.h"
#include "kit/TestFiles.h"

using namespace qv;

namespace {

const QStringList kNotBuilt = {
    // Bound commands that report themselves as not built.
};

// Bound commands that work but have no row in the command table yet: a row for each takes it off.
// clang-format off
const QList<int> kWithoutRow = {
};
// clang-format on

QStringList ListedCommands() {
    QStringList codes;
    for (const QString& item : kNotBuilt)
        if (item.startsWith("command "))
            codes << item.mid(8);
    return codes;
}

// The program's own source files (tests excluded).
QStringList SourceFiles(const QStringList& suffixes) {
    QStringList files;
    for (const char* folder : {"core", "mainwindow", "menus", "settings", "mediainfo", "browse", "radio",
                               "playback", "playlist", "skin", "foundation", "platform", "renderer"}) {
        QDirIterator it(QStringLiteral(QV_TEST_SOURCE_DIR "/") + folder, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            for (const QString& suffix : suffixes)
                if (file.endsWith(suffix))
                    files << file;
        }
    }
    return files;
}

TEST(NotBuilt, EveryHookThatCanReportItIsInTheHookTable) {
    QSet<QString> table;
    for (const HookRow& row : HookTable())
        table << QString::fromLatin1(row.Name);
    const QRegularExpression report(R"re(NotBuilt\(QStringLiteral\("(\w+::\w+)"\)\))re");
    QStringList missing;
    for (const QString& file : SourceFiles({".h", ".cpp"})) {
        auto it = report.globalMatch(ReadText(file));
        while (it.hasNext()) {
            const QString hook = it.next().captured(1);
            if (!table.contains(hook) && !missing.contains(hook))
                missing << hook;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "add to tests/app/HookTable.cpp: " << missing.join(", ").toStdString();
}

TEST(NotBuilt, NoHostInterfaceHasASilentDefault) {
    // A virtual with an empty body, or one that only answers a constant: it would do nothing unnoticed.
    const QRegularExpression silent(
        R"re(virtual\s+[^;{}]*?\b(\w+)\s*\([^;{}]*?\)\s*(?:const)?\s*\{\s*(?:return\s+(?:\{[^{};]*\}|[^;{}])*;)?\s*\})re");
    const QRegularExpression classStart(R"re(^(?:class|struct)\s+(\w+)[^;]*?\{)re",
                                        QRegularExpression::MultilineOption);
    // Widget bases whose subclasses override what they need; their defaults are meant to do nothing.
    const QSet<QString> widgetBases{"TConfigPageForm", "TOptiControl"};
    const QSet<QString> realDefaults{"THistoryEnv::Now"};
    QStringList found;
    for (const QString& file : SourceFiles({".h"})) {
        const QString text = ReadText(file);
        auto it = silent.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            QString owner;
            auto classes = classStart.globalMatch(text);
            while (classes.hasNext()) {
                const auto c = classes.next();
                if (c.capturedStart() < match.capturedStart())
                    owner = c.captured(1);
            }
            const QString hook = owner + "::" + match.captured(1);
            if (!widgetBases.contains(owner) && !realDefaults.contains(hook))
                found << hook;
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "report with NotBuilt(\"Class::hook\") or make it pure: "
                                 << found.join(", ").toStdString();
}

TEST(NotBuilt, TheListNamesExactlyTheHooksLeftAtTheirDefault) {
    QStringList built, unlisted;
    for (const HookRow& row : HookTable()) {
        const QString name = QString::fromLatin1(row.Name);
        if (row.Implemented && kNotBuilt.contains(name))
            built << name;
        if (!row.Implemented && !kNotBuilt.contains(name))
            unlisted << name;
    }
    EXPECT_TRUE(built.isEmpty()) << "built now, take them off the list: " << built.join(", ").toStdString();
    EXPECT_TRUE(unlisted.isEmpty()) << "left at their default, build or list them: "
                                    << unlisted.join(", ").toStdString();
}

// The codes that a key is bound to, by the program and by the preferences a new user starts with.
QList<int> BoundCodes() {
    QList<int> codes;
    for (const TCommand& command : DefaultKeyBindings())
        if (!command.Key.isEmpty())
            codes << command.QVC;
    QFile defaults(QStringLiteral(":/builtin/INITPREFS.xml"));
    EXPECT_TRUE(defaults.open(QIODevice::ReadOnly));
    const QRegularExpression binding(R"re(\bc(\d{3})="([^"]+)")re");
    auto it = binding.globalMatch(QString::fromUtf8(defaults.readAll()));
    while (it.hasNext()) {
        const int code = it.next().captured(1).toInt();
        if (!codes.contains(code))
            codes << code;
    }
    EXPECT_GT(codes.size(), 100);
    return codes;
}

TEST(NotBuilt, EveryBoundCommandHasARowOrIsListed) {
    QSet<int> rows;
    for (const CommandRow& row : CommandTable())
        rows << row.Code;
    QStringList missing, both;
    for (const int code : BoundCodes()) {
        const TCommand command{code, {}};
        const bool listed = ListedCommands().contains(QString::number(command.QVC));
        if (!rows.contains(command.QVC) && !listed && !kWithoutRow.contains(command.QVC))
            missing << QString::number(command.QVC);
        if (rows.contains(command.QVC) && (listed || kWithoutRow.contains(command.QVC)))
            both << QString::number(command.QVC);
    }
    EXPECT_TRUE(missing.isEmpty()) << "give these bound commands a row in the command table: "
                                   << missing.join(", ").toStdString();
    EXPECT_TRUE(both.isEmpty()) << "these have rows, take them off the list: "
                                << both.join(", ").toStdString();
}

// A listed command still says it is not built when the window runs it.
class ListedCommand : public ::testing::TestWithParam<QString> {};

TEST_P(ListedCommand, SaysItIsNotBuilt) {
    const int code = GetParam().toInt();
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    NotBuiltProbe probe;
    w.CatchWindows([&] { w.Core().Cmd(code); });
    EXPECT_TRUE(probe.Reports().contains(QStringLiteral("command %1").arg(code)))
        << "command " << code << " does not report itself as not built: if it works, give it a row and "
        << "take it off the list";
}

// The list may hold no command at all.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ListedCommand);
INSTANTIATE_TEST_SUITE_P(List, ListedCommand, ::testing::ValuesIn(ListedCommands()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return "c" + info.param.toStdString();
                         });

}  // namespace

// The window's start, an open and the end reach no hook left at its default: every host the running
// program calls is in place before it is called and until its last call.
TEST(NotBuilt, AStartAnOpenAndTheEndReachNoDefaultHook) {
    NotBuiltProbe probe;
    QStringList atStart, atOpen;
    {
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        atStart = probe.Reports();
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        w.Pump(200);
        atOpen = probe.Reports().mid(atStart.size());
    }
    const QStringList atEnd = probe.Reports().mid(atStart.size() + atOpen.size());
    EXPECT_TRUE(atStart.isEmpty()) << atStart.join(", ").toStdString();
    EXPECT_TRUE(atOpen.isEmpty()) << atOpen.join(", ").toStdString();
    EXPECT_TRUE(atEnd.isEmpty()) << atEnd.join(", ").toStdString();
}
