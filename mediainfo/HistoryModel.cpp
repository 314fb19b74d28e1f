/*
 * Serves the history records to the table view: cell text, colours, tooltips, header titles with
 * the sort mark, and the one editable column. SetRows replaces all the records and resets what
 * belongs to the old ones, the current row and the cached file checks. The view then asks data,
 * which passes each role on to Text, Background or Foreground; these share Missing, whose answers
 * are cached. An edited note goes through setData to the StoreNote callback and then into the row.
 */
#include "mediainfo/HistoryModel.h"

#include <QFileInfo>
#include <QLocale>

#include "foundation/DialogRows.h"
#include "foundation/FileNameBytes.h"
#include "mediainfo/uAutoSeek.h"

namespace qv {

namespace {
QColor ColorRefToColor(int value) {
    return ColorFromRef(quint32(value));
}
}  // namespace

THistoryModel::THistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void THistoryModel::SetRows(QVector<MyR> rows) {
    beginResetModel();
    FRows = std::move(rows);
    // Row numbers and file checks belong to the old rows; clearing FMissing makes the next paint
    // look at the disk again.
    FCurrentRow = -1;
    FMissing.clear();
    endResetModel();
}

void THistoryModel::SetCurrentRow(int row) {
    const int before = FCurrentRow;
    FCurrentRow = row;
    // Both the row losing the colour and the one gaining it are repainted. An index outside the
    // rows, such as -1 for no current row, is stored but signals nothing.
    for (int r : {before, row})
        if (r >= 0 && r < FRows.size() && before != row)
            emit dataChanged(index(r, 0), index(r, hcColumns - 1), {Qt::BackgroundRole});
}

void THistoryModel::SetSortMark(int column, bool asc) {
    SortColumn = column;
    SortAsc = asc;
    emit headerDataChanged(Qt::Horizontal, 0, hcColumns - 1);
}

int THistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int THistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : hcColumns;
}

// Looks at the disk once per hash and keeps the answer until SetRows, as painting asks for it
// again and again. A file deleted in the meantime therefore still counts as present. With the
// check off, nothing is looked up or cached.
bool THistoryModel::Missing(const MyR& r) const {
    if (!Colours.ChekFileExist)
        return false;
    const auto it = FMissing.constFind(r.fHash);
    if (it != FMissing.constEnd())
        return *it;
    const bool missing = !LocalExists(r.fpatch + r.fName);
    FMissing.insert(r.fHash, missing);
    return missing;
}

QString THistoryModel::Text(const MyR& r, int row, int column) const {
    const QLocale locale;
    switch (column) {
        case hcMarker:
            return Missing(r) ? QStringLiteral("*") : QString();
        case hcNumber:
            return QString::number(row + 1);
        case hcRazdel:
            return r.fRazdel;
        case hcName:
            return r.fName;
        case hcPrim:
            return r.fprim;
        case hcDate:
            return r.fDate.isValid() ? locale.toString(r.fDate.date(), QLocale::ShortFormat) : QString();
        case hcTime:
            return r.fDate.isValid() ? locale.toString(r.fDate.time(), QStringLiteral("HH:mm:ss"))
                                     : QString();
        case hcProsm:
            return ProcValue(r.prosm, IntToTime(r.Dur), QStringLiteral(" %"), Colours.ProsmType);
        case hcDur:
            return IntToTime(r.Dur);
        case hcSize:
            return Triada(r.Size);
        case hcCount:
            return QString::number(r.kol);
        case hcExt:
            return r.ext;
        case hcFolder:
            return r.fpatch;
        case hcHash:
            return r.fHash;
        default:
            return {};
    }
}

// The order decides which colour wins: a missing file's number cell keeps its mark even on the
// current row, and the current row covers the category colour. An empty result leaves the cell to
// the view's own colours.
QVariant THistoryModel::Background(const MyR& r, int row, int column) const {
    if (!Colours.Enabled)
        return {};
    if (column == hcNumber && Missing(r))
        return ColorRefToColor(Colours.DeleteFileBrushColor);
    if (row == FCurrentRow)
        return ColorRefToColor(Colours.CursorColorAll);
    if ((column == hcRazdel || column == hcName) && r.Razdel >= 1 && r.Razdel <= 7)
        return ColorRefToColor(Colours.Category[r.Razdel - 1]);
    return {};
}

QVariant THistoryModel::Foreground(const MyR& r, int column) const {
    if (!Colours.Enabled)
        return {};
    // LastDays[0] switches the whole age colouring: at 0 or below the later limits are not tried
    // either.
    if ((column == hcRazdel || column == hcName) && Colours.LastDays[0] > 0 && r.fDate.isValid()) {
        const qint64 age = r.fDate.date().daysTo(Today);
        // The first limit above the age wins, so the limits should ascend. With 7, 30 and 365, a
        // play 10 days before Today fails the first and takes DaysColor[1]; one 400 days old falls
        // through to black.
        for (int k = 0; k < 3; ++k)
            if (Colours.LastDays[k] > 0 && age < Colours.LastDays[k])
                return ColorRefToColor(Colours.DaysColor[k]);
        return QColor(Qt::black);
    }
    if (column == hcNumber && Missing(r))
        return ColorRefToColor(Colours.DeleteFileFontColor);
    if (column == hcProsm && Colours.ProsmType) {
        // The percentage is read back from the displayed text, which does not depend on the row,
        // hence the 0. Cutting two characters removes " %": "49 %" gives 49 and is coloured, "50
        // %" is not.
        const QString shown = Text(r, 0, hcProsm);
        if (shown.endsWith('%') && shown.left(shown.size() - 2).toInt() < 50)
            return ColorRefToColor(Colours.DurMinViewColor);
    }
    return {};
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
    // Row returns null for a row out of range, so a stale index yields an empty value.
    const MyR* r = index.isValid() ? Row(index.row()) : nullptr;
    if (!r)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        // The editor opens with the same text the cell shows.
        case Qt::EditRole:
            return Text(*r, index.row(), index.column());
        case Qt::BackgroundRole:
            return Background(*r, index.row(), index.column());
        case Qt::ForegroundRole:
            return Foreground(*r, index.column());
        case Qt::ToolTipRole:
            return index.column() == hcName || index.column() == hcFolder ? r->fpatch + r->fName : QVariant();
        default:
            return {};
    }
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles start at column 1, so section 0 has no title and title k belongs to column k.
    if (section < 1 || section > Titles.size())
        return {};
    const QString title = Titles[section - 1];
    if (section != SortColumn)
        return title;
    return title + (SortAsc ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC"));
}

Qt::ItemFlags THistoryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == hcPrim)
        f |= Qt::ItemIsEditable;
    return f;
}

// Accepts only the note column, matching flags. An unchanged note counts as success but is not
// stored, so leaving the editor without a change causes no write.
bool THistoryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != hcPrim || !Row(index.row()))
        return false;
    MyR& r = FRows[index.row()];
    const QString note = value.toString();
    if (note == r.fprim)
        return true;
    // StoreNote must not replace the model's rows, because r still refers into FRows after the
    // call.
    if (StoreNote)
        StoreNote(r.fHash, note);
    r.fprim = note;
    emit dataChanged(index, index);
    return true;
}

}  // namespace qv
