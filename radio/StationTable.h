// The result table of the radio browser: which stations of a list are shown (search text, genre and
// sections), in which order, and the table model the view draws (13 columns, the row number first).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <array>

#include "radio/RadioFormats.h"

namespace qv {

enum TStationColumn {
    colN,
    colName,
    colCt,
    colGenre,
    colBr,
    colMt,
    colID,
    colInd,
    colStatus,
    colRazdel,
    colCo,
    colLang,
    colNote,
    kStationColumns
};
constexpr int kSectionCount = 8;

struct TStationFilter {
    QString search;     // found in the name, any letter case
    QString genre;      // the genre selector's text
    QString allGenres;  // the selector's first item, standing for every genre
    std::array<bool, kSectionCount> sections{true, true, true, true, true, true, true, true};

    bool AllSections() const;
    bool GenreActive() const { return !genre.isEmpty() && genre != allGenres; }
    // False when the whole list is shown unfiltered.
    bool Active() const;
};

bool StationPasses(const s_StationsList& station, const TStationFilter& filter);

// One table row: the grid's own copy of the station and its name and title as shown.
struct TStationRow {
    s_StationsList st;
    QString shownName;
    QString shownTitle;
};

// Sort state of the table: a column (-1 none) and the direction.
struct TStationSort {
    bool sorted = false;
    int column = -1;
    bool ascending = true;
};

// The rows of every station with a URL (filter nullptr) or of those passing the filter, sorted when asked.
QVector<TStationRow> StationRows(const TStationArray& list, const TStationFilter* filter,
                                 const TStationSort& sort);
// Stable sort by a column: texts by code units, bit rate and section as numbers; columns 0 and 7 keep the
// order.
void SortStationRows(QVector<TStationRow>& rows, int column, bool ascending);
// The raw text of a cell as the commands read it (numbers in decimal, the format as its short name).
QString StationCellText(const TStationRow& row, int column);

// How the table looks: section colours and names, and the address being played (drawn red).
struct TStationLook {
    bool sectionColors = false;
    std::array<quint32, kSectionCount> sectionColor{};  // Windows colour values
    std::array<QString, kSectionCount> sectionNames;
    QString playingUrl;
};

class TStationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QVector<TStationRow> rows);
    void AppendRows(const QVector<TStationRow>& rows);
    const QVector<TStationRow>& Rows() const { return FRows; }
    const TStationRow& Row(int row) const { return FRows[row]; }
    // Changes one cell of the row's own copy (the text as a command writes it).
    void SetCell(int row, int column, const QString& text);
    // The first row showing that URL; -1 when none does.
    int RowOfUrl(const QString& url) const;

    void SetHeaders(const QStringList& headers);
    void SetLook(const TStationLook& look);
    const TStationLook& Look() const { return FLook; }
    void SetPlayingUrl(const QString& url);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QColor RowBackground(int row, const s_StationsList& station, const TStationLook& look);
    static QColor TextColor(const s_StationsList& station, const TStationLook& look);

private:
    QVector<TStationRow> FRows;
    QStringList FHeaders;
    TStationLook FLook;
};

}  // namespace qv
