// Every row of the command table, in a window of its own.
#include <gtest/gtest.h>

#include <QSet>

#include "app/CommandTable.h"
#include "foundation/NotBuilt.h"

using namespace qv;

namespace {

// The parameter is an index into the table, not a row, so that a test can be named by its place
// among rows of the same code.
class Command : public ::testing::TestWithParam<size_t> {};

TEST_P(Command, ReachesItsWorkInTheWholeWindow) {
    const CommandRow& row = CommandTable()[GetParam()];
    SCOPED_TRACE(row.Effect);
    WholeWindow w({{}, row.Prefs});
    ASSERT_TRUE(w.Started());
    if (row.Prepare)
        row.Prepare(w);
    // A failed ASSERT in Prepare leaves only that function, so the test has to stop here itself.
    if (HasFatalFailure())
        return;
    NotBuiltProbe probe;
    if (row.Run)
        row.Run(w);
    else
        w.Cmd(row.Code);
    EXPECT_FALSE(probe.Reports().contains(QStringLiteral("command %1").arg(row.Code)))
        << "the command says it is not built";
    ASSERT_TRUE(row.Check) << "a row checks its effect";
    row.Check(w);
}

// Test names must be unique, yet a code may have several rows: with three rows of code 120,
// earlier is 0, 1 and 2, which gives c120, c120_2 and c120_3.
std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
    const int code = CommandTable()[info.param].Code;
    int earlier = 0;
    for (size_t i = 0; i < info.param; ++i)
        earlier += CommandTable()[i].Code == code;
    return "c" + std::to_string(code) + (earlier ? "_" + std::to_string(earlier + 1) : std::string());
}

std::vector<size_t> RowIndexes() {
    std::vector<size_t> indexes(CommandTable().size());
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    return indexes;
}

// GoogleTest calls RowIndexes during its initialisation in main, when the static rows are already
// in the table.
INSTANTIATE_TEST_SUITE_P(Table, Command, ::testing::ValuesIn(RowIndexes()), RowName);

TEST(CommandTableRows, EveryRowChecksSomething) {
    for (const CommandRow& row : CommandTable()) {
        EXPECT_GT(row.Code, 0) << row.Effect;
        EXPECT_TRUE(row.Check) << row.Code << " " << row.Effect;
    }
}

}  // namespace
