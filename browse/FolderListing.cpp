/*
 * Shows a folder as a table while workers read and sort it. SetFolder starts a worker that sends
 * unsorted batches to Append and finally the whole sorted list to Replace; a later sort by another
 * column ends in Replace too. Workers never touch the rows: results come back as queued calls in
 * the model's own thread. FGeneration marks which folder a result belongs to, so late ones are
 * dropped, and FCancel stops a listing that is no longer wanted.
 */
#include "browse/FolderListing.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QThreadPool>
#include <numeric>
#include <utility>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"

namespace qv {

namespace {

constexpr int kBatchItems = 2000;
constexpr int kBatchMs = 30;
// Below this many items a sort is done at once instead of on the worker.
constexpr int kSortAtOnce = 5000;

// The order must match the titles in headerData; colCount gives the number of columns.
enum Column { colName, colSize, colType, colModified, colCount };

// Used for display and for sorting by type, so both agree: "a.mkv" gives "MKV", a name without a
// suffix gives the word for a file.
QString TypeText(const TListedItem& item) {
    if (item.IsDir)
        return QObject::tr("Folder");
    const QString suffix = QFileInfo(item.Name).suffix();
    return suffix.isEmpty() ? QObject::tr("File") : suffix.toUpper();
}

}  // namespace

// Pads each run of digits with zeros to 20 places, so that plain text comparison puts "Ep 2"
// before "Ep 10". Runs of 20 or more digits stay as they are. "2" and "02" give the same key, so a
// sort needs the name itself to tell them apart.
QString NaturalKey(const QString& name) {
    constexpr int kDigits = 20;
    const QString folded = name.toCaseFolded();
    QString key;
    key.reserve(folded.size() + kDigits);
    for (qsizetype i = 0; i < folded.size();) {
        if (!folded[i].isDigit()) {
            key += folded[i++];
            continue;
        }
        qsizetype end = i;
        while (end < folded.size() && folded[end].isDigit())
            ++end;
        const qsizetype length = end - i;
        if (length < kDigits)
            key += QString(kDigits - length, QLatin1Char('0'));
        key += QStringView(folded).mid(i, length);
        i = end;
    }
    return key;
}

// Folders are decided before the patterns, so a mask like "*.mkv" does not hide them. Zip files
// are refused even when a pattern names them, and an empty pattern list takes every other file.
bool TListingFilter::Takes(const QString& name, bool isDir, const QList<QRegularExpression>& compiled) const {
    if (!ShowHidden && name.startsWith('.'))
        return false;
    if (isDir)
        return !FilesOnly;
    if (name.endsWith(".zip", Qt::CaseInsensitive))
        return false;
    if (compiled.isEmpty())
        return true;
    const QString text = FileNameAsText(name);
    for (const QRegularExpression& re : compiled)
        if (re.match(text).hasMatch())
            return true;
    return false;
}

// Done once per listing instead of once per name. The expressions are anchored, so a pattern has
// to match the whole name.
QList<QRegularExpression> TListingFilter::Compiled() const {
    QList<QRegularExpression> compiled;
    for (const QString& pattern : Patterns)
        compiled << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
    return compiled;
}

TFolderListModel::TFolderListModel(QObject* parent) : QAbstractTableModel(parent) {
    // With two threads a new listing can start while a cancelled one is still winding down.
    FPool.setMaxThreadCount(2);
}

TFolderListModel::~TFolderListModel() {
    // The jobs hold a pointer to this model, so it must not go before they end. The flag cuts a
    // listing short; a running sort does not look at it and is simply waited for.
    if (FCancel)
        *FCancel = true;
    FPool.waitForDone();
}

void TFolderListModel::SetFolder(const QString& folder, const TListingFilter& filter) {
    if (FCancel)
        *FCancel = true;
    // Each listing gets its own flag, shared with its worker: the old worker still sees true after
    // FCancel has moved on to the new one.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    FCancel = cancel;
    // Batches of the former folder may already be queued; the new number makes Append and Replace
    // ignore them.
    const quint64 generation = ++FGeneration;
    beginResetModel();
    FFolder = folder;
    FFilter = filter;
    // The exchange empties the model at once, inside the reset, and the old rows go away with the
    // job.
    FPool.start([old = std::exchange(FItems, {}), oldRows = std::exchange(FRows, {})] {});
    FListing = true;
    FFailed = false;
    endResetModel();
    // Copied for the worker, because sort may change the members meanwhile. Replace gets the
    // copies back and compares them with the members.
    const int column = FSortColumn;
    const Qt::SortOrder order = FSortOrder;
    FPool.start([this, folder, filter, cancel, generation, column, order] {
        const QList<QRegularExpression> patterns = filter.Compiled();
        // Reading the names needs the read right, reaching the entries the search right. Without
        // both the list stays empty and Replace records a failure.
        const bool readable =
            LocalIsDir(folder) && ::access(FileNameBytes(folder).constData(), R_OK | X_OK) == 0;
        QList<TListedItem> all, batch;
        QElapsedTimer clock;
        clock.start();
        // By the names' own bytes: the toolkit's listing leaves out names that are no UTF-8 text.
        const QStringList names = readable ? LocalFolderEntries(folder) : QStringList();
        for (qsizetype i = 0; i < names.size() && !*cancel; ++i) {
            const TLocalEntry info = LocalEntryInfo(folder + '/' + names[i]);
            // An entry can vanish between reading the names and asking for its details.
            if (!info.Exists || !filter.Takes(names[i], info.IsDir, patterns))
                continue;
            // Folders carry size 0, so in a sort by size they fall back to their names.
            TListedItem item{names[i], info.IsDir, info.IsDir ? 0 : info.Size, info.Modified, {}};
            if (item.IsDir)
                item.Created = info.Created;
            batch << item;
            // A batch goes out when it is full or 30 ms after the last one, so a slow disk still
            // shows progress. It is kept in the full list as well, which is what gets sorted.
            if (batch.size() >= kBatchItems || clock.elapsed() >= kBatchMs) {
                all << batch;
                QMetaObject::invokeMethod(
                    this, [this, generation, batch] { Append(generation, batch); }, Qt::QueuedConnection);
                batch.clear();
                clock.restart();
            }
        }
        if (*cancel)
            return;
        // The last batch is not sent on its own; it appears with the sorted list.
        all << batch;
        SortItems(all, column, order);
        QHash<QString, int> rows = RowsOf(all);
        QMetaObject::invokeMethod(
            this,
            [this, generation, all, rows, readable, column, order] {
                Replace(generation, all, rows, !readable, column, order);
            },
            Qt::QueuedConnection);
    });
}

void TFolderListModel::Append(quint64 generation, QList<TListedItem> batch) {
    // An empty batch would give a last row before the first. With 2000 rows present, a batch of
    // 500 is announced as rows 2000 to 2499.
    if (generation != FGeneration || batch.isEmpty())
        return;
    beginInsertRows({}, int(FItems.size()), int(FItems.size() + batch.size() - 1));
    FItems << batch;
    endInsertRows();
    emit Progress(int(FItems.size()));
}

QHash<QString, int> TFolderListModel::RowsOf(const QList<TListedItem>& items) {
    QHash<QString, int> rows;
    rows.reserve(items.size());
    for (int row = 0; row < items.size(); ++row)
        rows.insert(items[row].Name, row);
    return rows;
}

// The common end of a listing and of a sort. The rows and their name index are swapped within one
// reset, so RowOf never sees one without the other.
void TFolderListModel::Replace(quint64 generation, QList<TListedItem> items, QHash<QString, int> rows,
                               bool failed, int column, Qt::SortOrder order) {
    if (generation != FGeneration)
        return;
    FSortedColumn = column;
    FSortedOrder = order;
    beginResetModel();
    // The rows shown so far are freed by a worker: a hundred thousand names take a while to free.
    FPool.start(
        [old = std::exchange(FItems, std::move(items)), oldRows = std::exchange(FRows, std::move(rows))] {});
    FListing = false;
    FFailed = failed;
    endResetModel();
    // Finished waits for the second sort, whose own Replace emits it.
    if (FSortedColumn != FSortColumn || FSortedOrder != FSortOrder) {
        StartSort();  // the user sorted by another column while the folder was being listed
        return;
    }
    emit Finished();
}

// Sorts positions instead of items and makes each name key once, since a comparison runs many
// times per item. Folders stay on top in both directions.
void TFolderListModel::SortItems(QList<TListedItem>& items, int column, Qt::SortOrder order) {
    std::vector<QString> keys;
    keys.reserve(items.size());
    for (const TListedItem& item : items)
        keys.push_back(NaturalKey(item.Name));
    std::vector<int> index(items.size());
    std::iota(index.begin(), index.end(), 0);
    const bool down = order == Qt::DescendingOrder;
    auto byName = [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        // Names with equal keys, such as those differing only in case, are ordered by their own
        // text.
        return c != 0 ? c < 0 : items[a].Name < items[b].Name;
    };
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
        const TListedItem &x = items[a], &y = items[b];
        if (x.IsDir != y.IsDir)
            return x.IsDir;
        auto before = [&](int p, int q) {
            const TListedItem &u = items[p], &v = items[q];
            switch (column) {
                case colSize:
                    if (u.Size != v.Size)
                        return u.Size < v.Size;
                    break;
                case colType: {
                    const int c = QString::compare(TypeText(u), TypeText(v), Qt::CaseInsensitive);
                    if (c != 0)
                        return c < 0;
                    break;
                }
                case colModified:
                    if (u.Modified != v.Modified)
                        return u.Modified < v.Modified;
                    break;
                default:
                    break;
            }
            return byName(p, q);
        };
        // Descending swaps the arguments instead of negating the result, because equal items must
        // compare false both ways. Names among equal sizes run backwards too.
        return down ? before(b, a) : before(a, b);
    });
    QList<TListedItem> sorted;
    sorted.reserve(items.size());
    // Empties the items as it goes, so they are not to be read until the sorted list takes their
    // place.
    for (int i : index)
        sorted << std::move(items[i]);
    items = std::move(sorted);
}

// During a listing or a sort only the wish is noted, and Replace acts on it afterwards. With no
// folder there is nothing to sort, so the order counts as done.
void TFolderListModel::sort(int column, Qt::SortOrder order) {
    FSortColumn = column;
    FSortOrder = order;
    if (FFolder.isEmpty()) {
        FSortedColumn = column;
        FSortedOrder = order;
    } else if (!FListing && (column != FSortedColumn || order != FSortedOrder)) {
        StartSort();
    }
}

void TFolderListModel::StartSort() {
    if (FFolder.isEmpty())
        return;
    const int column = FSortColumn;
    const Qt::SortOrder order = FSortOrder;
    QList<TListedItem> items = FItems;
    // A short list is sorted and replaced before this returns. A longer one keeps its old rows on
    // view until the worker is done.
    if (items.size() < kSortAtOnce) {
        SortItems(items, column, order);
        Replace(FGeneration, items, RowsOf(items), FFailed, column, order);
        return;
    }
    // Makes sort wait meanwhile, so two sorts of the same rows never overlap.
    FListing = true;
    const quint64 generation = FGeneration;
    const bool failed = FFailed;
    FPool.start([this, items, column, order, generation, failed]() mutable {
        SortItems(items, column, order);
        const QHash<QString, int> rows = RowsOf(items);
        QMetaObject::invokeMethod(
            this,
            [this, generation, items, rows, failed, column, order] {
                Replace(generation, items, rows, failed, column, order);
            },
            Qt::QueuedConnection);
    });
}

QString TFolderListModel::FilePath(int row) const {
    if (row < 0 || row >= FItems.size())
        return {};
    // The root already ends in a slash; adding another would give "//name".
    return FFolder == "/" ? "/" + FItems[row].Name : FFolder + '/' + FItems[row].Name;
}

bool TFolderListModel::IsDir(int row) const {
    return row >= 0 && row < FItems.size() && FItems[row].IsDir;
}

// A folder gives its creation time when that is known, otherwise its modification time, as files
// do.
QDateTime TFolderListModel::ItemTime(int row) const {
    if (row < 0 || row >= FItems.size())
        return {};
    const TListedItem& item = FItems[row];
    return item.IsDir && item.Created.isValid() ? item.Created : item.Modified;
}

int TFolderListModel::RowOf(const QString& path) const {
    const QFileInfo info(path);
    if (info.absolutePath() != FFolder)
        return -1;
    // FRows is empty while batches come in, so the rows are searched one by one then. During a
    // sort it still fits the rows on view and is used.
    if (!FRows.isEmpty() || !FListing)
        return FRows.value(info.fileName(), -1);
    for (int row = 0; row < FItems.size(); ++row)
        if (FItems[row].Name == info.fileName())
            return row;
    return -1;
}

int TFolderListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: cells have no children.
    return parent.isValid() ? 0 : int(FItems.size());
}

int TFolderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QIcon TFolderListModel::IconOf(const TListedItem& item) const {
    // One icon per suffix, taken from the first file that has it. A slash cannot occur in a file
    // name, so the folder key never meets a suffix.
    const QString key = item.IsDir ? QStringLiteral("/") : QFileInfo(item.Name).suffix().toLower();
    auto it = FIconCache.find(key);
    if (it == FIconCache.end()) {
        const QIcon icon = item.IsDir ? FIcons.icon(QFileIconProvider::Folder)
                                      : FIcons.icon(QFileInfo(FFolder + '/' + item.Name));
        it = FIconCache.insert(key, icon.isNull() ? FIcons.icon(QFileIconProvider::File) : icon);
    }
    return *it;
}

QVariant TFolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FItems.size())
        return {};
    const TListedItem& item = FItems[index.row()];
    if (role == Qt::DecorationRole && index.column() == colName)
        return IconOf(item);
    if (role == Qt::TextAlignmentRole && index.column() == colSize)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
        case colName:
            return QVCapOutsideText(item.Name, 255);  // a line break in a name is shown as a blank
        case colSize:
            return item.IsDir ? QString() : QLocale().formattedDataSize(item.Size);
        case colType:
            return TypeText(item);
        case colModified:
            return QLocale().toString(item.Modified, QLocale::ShortFormat);
        default:
            return {};
    }
}

QVariant TFolderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* names[colCount] = {"Name", "Size", "Type", "Date Modified"};
    return section >= 0 && section < colCount ? QObject::tr(names[section]) : QVariant();
}

}  // namespace qv
