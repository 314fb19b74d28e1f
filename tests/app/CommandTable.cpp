#include "app/CommandTable.h"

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

void PlayTwoFiles(WholeWindow& w) {
    const QString first = w.MakeFile("one.mkv");
    const QString second = w.MakeFile("two.mkv");
    ASSERT_TRUE(w.Open({first, second}));
}

}  // namespace qv
