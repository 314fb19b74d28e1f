// The open dialog's file list: the items of one folder, read by a worker in batches so that a folder of
// any size never holds the window, then sorted by the worker (folders first, names in natural order) and
// handed over at once. The same worker sorts again when the user sorts by another column.
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QRegularExpression>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace qv {

struct TListedItem {
    QString Name;
    bool IsDir = false;
    qint64 Size = 0;
    QDateTime Modified;
    QDateTime Created;  // folders are highlighted by their creation time where the file system keeps it
};

// The key names are sorted by: letter case ignored, numbers by their value ("clip 2" before "clip 10").
QString NaturalKey(const QString& name);

// What a listing keeps: files by the mask's patterns (folders always), dot files only when asked for;
// zip archives never.
struct TListingFilter {
    QStringList Patterns;  // wildcards, any letter case; empty: every file
    bool ShowHidden = false;
    bool FilesOnly = false;
    // compiled: the patterns as Compiled() gives them, made once per listing.
    bool Takes(const QString& name, bool isDir, const QList<QRegularExpression>& compiled) const;
    QList<QRegularExpression> Compiled() const;
};

class TFolderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFolderListModel(QObject* parent = nullptr);
    ~TFolderListModel() override;

    // Starts listing a folder (the items shown so far go); a listing under way is given up.
    void SetFolder(const QString& folder, const TListingFilter& filter);
    // Lists the same folder again (its contents changed).
    void Refresh() { SetFolder(FFolder, FFilter); }
    QString Folder() const { return FFolder; }
    bool Listing() const { return FListing; }
    // The folder could not be read.
    bool Failed() const { return FFailed; }

    QString FilePath(int row) const;
    bool IsDir(int row) const;
    QDateTime ItemTime(int row) const;
    int RowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // Sorts items as the list shows them: folders first, then by the column, names in natural order.
    static void SortItems(QList<TListedItem>& items, int column, Qt::SortOrder order);

signals:
    // More items arrived; the listing ended (sorted items in place).
    void Progress(int count);
    void Finished();

private:
    void Append(quint64 generation, QList<TListedItem> batch);
    void Replace(quint64 generation, QList<TListedItem> items, QHash<QString, int> rows, bool failed,
                 int column, Qt::SortOrder order);
    static QHash<QString, int> RowsOf(const QList<TListedItem>& items);
    void StartSort();
    QIcon IconOf(const TListedItem& item) const;

    QString FFolder;
    TListingFilter FFilter;
    QList<TListedItem> FItems;
    QHash<QString, int> FRows;  // built when a listing ends
    quint64 FGeneration = 0;
    std::shared_ptr<std::atomic<bool>> FCancel;
    bool FListing = false;
    bool FFailed = false;
    int FSortColumn = 0;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    int FSortedColumn = 0;
    Qt::SortOrder FSortedOrder = Qt::AscendingOrder;
    // The workers of this list; the list waits for them when it goes.
    QThreadPool FPool;
    QFileIconProvider FIcons;
    mutable QHash<QString, QIcon> FIconCache;
};

}  // namespace qv
