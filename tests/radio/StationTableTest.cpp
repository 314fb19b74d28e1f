/*
 * Follows stations from the stored list to the screen: StationRows filters and sorts them into
 * rows, and the table model turns the rows into cell text and colours. Stored and shown text
 * differ, and the tests fix which one counts where: the search looks at the name as shown, while
 * sorting by format uses the stored text. Rows and look are set separately in the model, so a new
 * look recolours the same rows.
 */
#include <gtest/gtest.h>

#include "radio/StationTable.h"

using namespace qv;

namespace {

s_StationsList Station(const QString& name, int br = 0, quint8 section = 0, const QString& mt = "?",
                       const QString& genre = {}) {
    s_StationsList s;
    s.name = name;
    s.id = "http://s/" + name;
    s.br = br;
    s.razdel = section;
    s.mt = mt;
    s.genre = genre;
    return s;
}

QStringList Names(const QVector<TStationRow>& rows) {
    QStringList names;
    for (const TStationRow& row : rows)
        names << row.st.name;
    return names;
}

}  // namespace

TEST(StationTable, FilterBySearchSectionAndGenre) {
    TStationArray list{Station("Jazz FM", 128, 0, "?", "jazz"),
                       Station("Rock Radio", 64, 3, "?", "rock jazz"), Station("Hand", 0, 9),
                       Station("Caf&eacute; Bleu", 96, 3)};
    list.append(s_StationsList());  // an empty slot is never shown
    struct Case {
        const char* search;
        const char* genre;
        const char* sections;
        QStringList names;
    };
    // Each character of the third text switches one section, so the 0 at position 3 hides both
    // stations of section 3. A genre matches inside a longer one and in any case: "JAZZ" finds
    // "rock jazz".
    const Case cases[] = {
        {"", "", "11111111", {"Jazz FM", "Rock Radio", "Hand", "Caf&eacute; Bleu"}},
        {"jazz", "", "11111111", {"Jazz FM"}},  // the name alone is searched
        {"RADIO", "", "11111111", {"Rock Radio"}},
        {"caf\u00e9", "", "11111111", {"Caf&eacute; Bleu"}},  // searched as shown
        {"", "", "11101111", {"Jazz FM", "Hand"}},            // section 9 passes every test
        {"", "", "00000000", {"Hand"}},
        {"", "JAZZ", "11111111", {"Jazz FM", "Rock Radio"}},
    };
    for (const Case& c : cases) {
        TStationFilter filter;
        filter.search = QString::fromUtf8(c.search);
        filter.genre = c.genre;
        filter.allGenres = "All genres";
        for (int k = 0; k < kSectionCount; ++k)
            filter.sections[k] = c.sections[k] == '1';
        // Null means no filter. The cases therefore test Active() too, since a wrong false would
        // let every station through.
        EXPECT_EQ(Names(StationRows(list, filter.Active() ? &filter : nullptr, {})), c.names)
            << c.search << " " << c.genre << " " << c.sections;
    }
    TStationFilter all;
    // The entry that stands for all genres is recognised in any case and filters nothing.
    all.genre = "all GENRES";
    all.allGenres = "All genres";
    EXPECT_FALSE(all.Active());
}

TEST(StationTable, SortIsStableByColumnKind) {
    // "b" and "B" share bit rate, section and format, so they show whether ties keep their order.
    TStationArray list{Station("b", 128, 0, "MP3"), Station("a", -1, 2, "audio/mpeg"),
                       Station("c", 0, 1, "AAC"), Station("B", 128, 0, "MP3")};
    const auto sorted = [&list](int column, bool ascending) {
        return Names(StationRows(list, nullptr, {true, column, ascending}));
    };
    // Compared as numbers, so -1 comes before 0 and 128.
    EXPECT_EQ(sorted(colBr, true), QStringList({"a", "c", "b", "B"}));
    EXPECT_EQ(sorted(colBr, false), QStringList({"b", "B", "c", "a"}));   // ties keep their order
    EXPECT_EQ(sorted(colName, true), QStringList({"B", "a", "b", "c"}));  // code units: capitals first
    EXPECT_EQ(sorted(colMt, true), QStringList({"c", "b", "B", "a"}));  // the stored text, not the short name
    EXPECT_EQ(sorted(colRazdel, false), QStringList({"a", "c", "b", "B"}));
    // Neither of these two requests moves a row.
    EXPECT_EQ(sorted(colN, true), QStringList({"b", "a", "c", "B"}));
    EXPECT_EQ(sorted(colInd, false), QStringList({"b", "a", "c", "B"}));
}

TEST(StationTable, ModelShowsRowsAsTextWithTheirColours) {
    TStationTableModel model;
    // The entities are decoded for display, but the tags stay visible as plain text.
    TStationArray list{Station("A &amp; <b>B</b>", 128, 3, "audio/mpeg"), Station("Second", 0, 3),
                       Station("Third")};
    list[1].status = "2";
    list[2].status = "1";
    list[0].ct = "&lt;i&gt;";
    model.SetRows(StationRows(list, nullptr, {}));
    TStationLook look;
    look.sectionNames[3] = "Talk";
    look.sectionColor[3] = 0x102030;
    model.SetLook(look);
    ASSERT_EQ(model.rowCount(), 3);
    const auto text = [&model](int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole);
    };
    // Row numbers count from 1, model rows from 0.
    EXPECT_EQ(text(0, colN).toInt(), 1);
    EXPECT_EQ(text(2, colN).toInt(), 3);
    EXPECT_EQ(text(0, colName).toString(), "A & <b>B</b>");
    EXPECT_EQ(text(0, colCt).toString(), "<i>");
    EXPECT_EQ(text(0, colMt).toString(), "MP3");
    EXPECT_EQ(text(0, colBr).toString(), "128");
    EXPECT_EQ(text(0, colRazdel).toString(), "Talk");
    EXPECT_EQ(text(2, colRazdel).toString(), "");
    // The same cell has two texts: the model shows the section's name, StationCellText gives its
    // number.
    EXPECT_EQ(StationCellText(model.Row(0), colRazdel), "3");

    const auto background = [&model](int row) {
        return model.data(model.index(row, 1), Qt::BackgroundRole).value<QColor>();
    };
    const auto foreground = [&model](int row) {
        return model.data(model.index(row, 1), Qt::ForegroundRole).value<QColor>();
    };
    // Neighbouring rows get different shades, even within one section.
    EXPECT_EQ(background(0), QColor(0xF4, 0xFC, 0xFF));
    EXPECT_EQ(background(1), QColor(0xF0, 0xFA, 0xFF));
    EXPECT_EQ(foreground(1), QColor(0x80, 0x80, 0x80));  // broken
    EXPECT_EQ(foreground(2), QColor(0x32, 0x00, 0x6F));  // works
    look.sectionColors = true;
    look.playingUrl = "http://s/Second";
    // The model is given the changed look again before the colours are checked.
    model.SetLook(look);
    // The lowest byte of the colour value is red, so 0x102030 becomes red 0x30, green 0x20, blue
    // 0x10. For the next row, 0x102030 - 7 = 0x102029 changes only the red, to 0x29.
    EXPECT_EQ(background(0), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(background(1), QColor(0x29, 0x20, 0x10));  // the colour value minus 7 in the next row
    EXPECT_EQ(foreground(1), QColor(0xFF, 0, 0));        // the station playing is red whatever its status

    model.SetCell(1, colCt, "<b>Now</b>");
    EXPECT_EQ(text(1, colCt).toString(), "<b>Now</b>");
    EXPECT_EQ(model.RowOfUrl("http://s/Third"), 2);
    EXPECT_EQ(model.RowOfUrl("http://nowhere"), -1);
}
