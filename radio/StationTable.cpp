/*
 * Filters and sorts station records and shows them as a Qt table. StationRows copies the passing
 * records into rows and decodes the name and ct texts once, so that painting and cell reads need
 * no decoding. The model takes rows in the order given and answers data() from them and from its
 * current look; it does not filter or sort by itself. Changes go through its setters, which tell
 * the attached views what to reload.
 */
#include "radio/StationTable.h"

#include <algorithm>

#include "radio/HTMLDecode.h"
#include "skin/SkinHost.h"

namespace qv {

namespace {

constexpr quint32 kOddRowColor = 0xFFFCF4;  // the first data row and every second one after it
constexpr quint32 kEvenRowColor = 0xFFFAF0;
constexpr quint32 kWorkingColor = 0x6F0032;
constexpr quint32 kBrokenColor = 0x808080;
constexpr quint32 kPlayingColor = 0x0000FF;
constexpr quint32 kEvenSectionShift = 7;

// The raw name is tried first and decoded only if it holds an "&". A search for "R&B" misses the
// raw "R&amp;B" but finds it decoded.
bool NamePasses(const s_StationsList& s, const QString& search, const THTMLDecode& decoder) {
    if (s.name.contains(search, Qt::CaseInsensitive))
        return true;
    return s.name.contains(u'&') && decoder.Convert(s.name).contains(search, Qt::CaseInsensitive);
}

bool Passes(const s_StationsList& s, const TStationFilter& f, bool allSections, const THTMLDecode& decoder) {
    if (s.id.isEmpty())
        return false;
    // The bound protects the array index; it also means that a station with a section number past
    // the known ones passes whatever sections are chosen.
    if (!allSections && s.razdel < kSectionCount && !f.sections[s.razdel])
        return false;
    if (f.GenreActive() && !s.genre.contains(f.genre, Qt::CaseInsensitive))
        return false;
    return f.search.isEmpty() || NamePasses(s, f.search, decoder);
}

TStationRow MakeRow(const s_StationsList& s, const THTMLDecode& decoder) {
    return TStationRow{s, decoder.Convert(s.name), decoder.Convert(s.ct)};
}

// Negative when a sorts before b ascending, 0 when their keys are equal.
int CompareKeys(const s_StationsList& a, const s_StationsList& b, int column) {
    switch (column) {
        case colName:
            return a.name.compare(b.name);
        case colCt:
            return a.ct.compare(b.ct);
        case colGenre:
            return a.genre.compare(b.genre);
        case colBr:
            return a.br < b.br ? -1 : (a.br > b.br ? 1 : 0);
        case colMt:
            return a.mt.compare(b.mt);
        case colID:
            return a.id.compare(b.id);
        case colStatus:
            return a.status.compare(b.status);
        case colRazdel:
            return int(a.razdel) - int(b.razdel);
        case colCo:
            return a.co.compare(b.co);
        case colLang:
            return a.lang.compare(b.lang);
        case colNote:
            return a.note.compare(b.note);
        default:
            return 0;
    }
}

}  // namespace

bool TStationFilter::AllSections() const {
    return std::all_of(sections.begin(), sections.end(), [](bool on) { return on; });
}

// A genre equal to allGenres, in any letter case, means no genre filter.
bool TStationFilter::Active() const {
    return !search.isEmpty() || (!genre.isEmpty() && genre.compare(allGenres, Qt::CaseInsensitive) != 0) ||
           !AllSections();
}

// Builds a decoder and checks the sections on each call; StationRows does both once for a whole
// list.
bool StationPasses(const s_StationsList& station, const TStationFilter& filter) {
    return Passes(station, filter, filter.AllSections(), THTMLDecode());
}

QVector<TStationRow> StationRows(const TStationArray& list, const TStationFilter* filter,
                                 const TStationSort& sort) {
    const THTMLDecode decoder;
    const bool allSections = !filter || filter->AllSections();
    QVector<TStationRow> rows;
    rows.reserve(list.size());
    for (const s_StationsList& s : list) {
        // Without a filter a station still needs an address to become a row.
        if (filter ? Passes(s, *filter, allSections, decoder) : !s.id.isEmpty())
            rows.append(MakeRow(s, decoder));
    }
    if (sort.sorted)
        SortStationRows(rows, sort.column, sort.ascending);
    return rows;
}

void SortStationRows(QVector<TStationRow>& rows, int column, bool ascending) {
    // The row number is just the position, and choosing colInd leaves the present order; it does
    // not bring the list order back.
    if (column == colN || column == colInd || column < 0 || column >= kStationColumns)
        return;
    // Equal keys keep their order, so sorting by name and then by genre leaves the names ordered
    // within each genre. Descending swaps the strict comparison instead of reversing the result,
    // which keeps ties in place too.
    std::stable_sort(rows.begin(), rows.end(),
                     [column, ascending](const TStationRow& a, const TStationRow& b) {
                         const int order = CompareKeys(a.st, b.st, column);
                         return ascending ? order < 0 : order > 0;
                     });
}

QString StationCellText(const TStationRow& row, int column) {
    const s_StationsList& s = row.st;
    switch (column) {
        case colName:
            return row.shownName;
        case colCt:
            return row.shownTitle;
        case colGenre:
            return s.genre;
        case colBr:
            return QString::number(s.br);
        case colMt:
            return MimeToString(s.mt);
        case colID:
            return s.id;
        case colInd:
            return QString::number(s.ind);
        case colStatus:
            return s.status;
        case colRazdel:
            return QString::number(s.razdel);
        case colCo:
            return s.co;
        case colLang:
            return s.lang;
        case colNote:
            return s.note;
        // colN ends here as empty text, since a row does not know its position; data() supplies
        // that number.
        default:
            return {};
    }
}

// ---- model -------------------------------------------------------------------------------------------

void TStationTableModel::SetRows(QVector<TStationRow> rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TStationTableModel::AppendRows(const QVector<TStationRow>& rows) {
    if (rows.isEmpty())
        return;
    // The last index is inclusive: 3 rows added to 10 announce 10 to 12. An empty addition would
    // announce an end before its start, hence the early return. New rows go to the end, whatever
    // the sorting.
    beginInsertRows({}, int(FRows.size()), int(FRows.size() + rows.size()) - 1);
    FRows += rows;
    endInsertRows();
}

void TStationTableModel::SetCell(int row, int column, const QString& text) {
    if (row < 0 || row >= FRows.size())
        return;
    TStationRow& r = FRows[row];
    switch (column) {
        case colName:
            // Both texts must change together, because the cell shows the decoded copy while
            // sorting and searching use the record.
            r.st.name = r.shownName = text;
            break;
        case colCt:
            r.st.ct = r.shownTitle = text;
            break;
        case colGenre:
            r.st.genre = text;
            break;
        case colBr:
            r.st.br = CheckStrToBr(text);
            break;
        case colMt:
            r.st.mt = text;
            break;
        case colStatus:
            r.st.status = text;
            break;
        case colRazdel:
            // Clamped before the cast, as 256 would otherwise wrap to 0; text that is no number
            // gives 0.
            r.st.razdel = quint8(std::clamp(text.toInt(), 0, 255));
            break;
        default:
            // The remaining columns cannot be set here, and no view is notified.
            return;
    }
    // The whole row is announced because a new status or section changes the colours of all its
    // cells.
    emit dataChanged(index(row, 0), index(row, kStationColumns - 1));
}

int TStationTableModel::RowOfUrl(const QString& url) const {
    for (int i = 0; i < FRows.size(); ++i) {
        if (FRows[i].st.id == url)
            return i;
    }
    return -1;
}

void TStationTableModel::SetHeaders(const QStringList& headers) {
    FHeaders = headers;
    emit headerDataChanged(Qt::Horizontal, 0, kStationColumns - 1);
}

void TStationTableModel::SetLook(const TStationLook& look) {
    FLook = look;
    // An empty model has no last row to build an index from.
    if (!FRows.isEmpty())
        emit dataChanged(index(0, 0), index(int(FRows.size()) - 1, kStationColumns - 1));
}

void TStationTableModel::SetPlayingUrl(const QString& url) {
    // SetLook repaints all rows, which also clears the colour of the station played before; an
    // unchanged address is spared that.
    if (FLook.playingUrl == url)
        return;
    TStationLook look = FLook;
    look.playingUrl = url;
    SetLook(look);
}

int TStationTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(FRows.size());
}

int TStationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kStationColumns;
}

QColor TStationTableModel::RowBackground(int row, const s_StationsList& station, const TStationLook& look) {
    // Odd is meant as the user counts: row 0 is shown as number 1.
    const bool odd = row % 2 == 0;
    if (look.sectionColors && station.razdel > 0 && station.razdel < kSectionCount) {
        const quint32 color = look.sectionColor[station.razdel];
        // The shift lowers the low byte by 7, for example 0xF0 to 0xE9; a low byte under 7 would
        // borrow from the next one.
        return fromColorRef(odd ? color : color - kEvenSectionShift);
    }
    return fromColorRef(odd ? kOddRowColor : kEvenRowColor);
}

QColor TStationTableModel::TextColor(const s_StationsList& station, const TStationLook& look) {
    // Playing outranks the status, so a station marked broken still shows as playing.
    if (!look.playingUrl.isEmpty() && station.id == look.playingUrl)
        return fromColorRef(kPlayingColor);
    if (station.status == u"2")
        return fromColorRef(kBrokenColor);
    if (station.status == u"1")
        return fromColorRef(kWorkingColor);
    return Qt::black;
}

QVariant TStationTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TStationRow& row = FRows[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            // Taken from the position, so the numbers run from 1 without gaps after sorting or
            // filtering.
            if (index.column() == colN)
                return index.row() + 1;
            if (index.column() == colRazdel) {
                const quint8 k = row.st.razdel;
                // Section 0 and numbers past the known names show as blank, where StationCellText
                // would give the number.
                return k >= 1 && k < kSectionCount ? FLook.sectionNames[k] : QString();
            }
            return StationCellText(row, index.column());
        case Qt::BackgroundRole:
            return RowBackground(index.row(), row.st, FLook);
        case Qt::ForegroundRole:
            return TextColor(row.st, FLook);
        default:
            return {};
    }
}

QVariant TStationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns past the end of a short header list get an empty title.
    return section < FHeaders.size() ? FHeaders[section] : QString();
}

}  // namespace qv
