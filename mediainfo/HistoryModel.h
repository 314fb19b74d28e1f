// The table model of the history window: the rows of the history table with the colours of their
// categories, of recent plays, of missing files and of records watched less than half.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QFont>
#include <array>
#include <functional>

#include "mediainfo/HistoryTable.h"

namespace qv {

struct THistoryColours {
    bool Enabled = true;  // "History.EnableHistoryColor"
    std::array<int, 7> Category{14482136, 16245207, 12307709, 15718125, 15263415, 14811135, 14811135};
    std::array<int, 3> LastDays{7, 30, 365};
    std::array<int, 3> DaysColor{255, 32768, 13447737};
    int DurMinViewColor = 255;
    int DeleteFileFontColor = 16777215, DeleteFileBrushColor = 10329501;
    bool ChekFileExist = false;  // "History.ChekFileExist": missing files are marked
    bool ProsmType = true;
    int CursorColorAll = 12311009;    // the current row's ground
    int CursorColorSelect = 9403504;  // the selected cells' ground
    int GridColor = -1;               // the table's ground; -1: the system's
    int GridFontColor = -1;           // the table's text; -1: the system's
};

class THistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit THistoryModel(QObject* parent = nullptr);

    void SetRows(QVector<MyR> rows);
    const QVector<MyR>& Rows() const { return FRows; }
    const MyR* Row(int row) const { return row >= 0 && row < FRows.size() ? &FRows[row] : nullptr; }
    void SetTitles(const QStringList& titles) { Titles = titles; }
    // The column the rows are sorted by and its direction, shown in its header.
    void SetSortMark(int column, bool asc);
    THistoryColours Colours;
    // The row of the grid's cursor, whose cells take the current-row colour.
    void SetCurrentRow(int row);
    int CurrentRow() const { return FCurrentRow; }
    QDate Today = QDate::currentDate();
    // Stores a note the user typed (the row shows it at once).
    std::function<void(const QString& hash, const QString& note)> StoreNote;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text of a cell as the table shows it.
    QString Text(const MyR& r, int row, int column) const;
    bool Missing(const MyR& r) const;

private:
    QVariant Background(const MyR& r, int row, int column) const;
    QVariant Foreground(const MyR& r, int column) const;

    QVector<MyR> FRows;
    QStringList Titles;
    mutable QHash<QString, bool> FMissing;
    int FCurrentRow = -1;
    int SortColumn = -1;
    bool SortAsc = true;
};

}  // namespace qv
