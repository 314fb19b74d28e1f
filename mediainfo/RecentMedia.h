// The recent-media list "MH": the last local media files opened, oldest first, kept in "MH.txt" in the
// preference folder. The file is read on a worker at start-up; the first use on the interface thread
// waits for that read, so the list is never read and changed at the same time. A file that cannot be read
// whole (not text, past kMaxMHFileBytes, a line past a list line's limit) is kept as "MH.txt.broken"
// before a save replaces it.
#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

struct TMHSettings {
    bool Enabled = false;  // "MediaHistory.Enabled"
    int Max = 5;           // "MediaHistory.Max"; 0 keeps every entry
};

// Far past any list of recent files: a larger file is not read.
inline constexpr qint64 kMaxMHFileBytes = 8ll * 1024 * 1024;

class TMHList {
public:
    explicit TMHList(QString fileName) : FFileName(std::move(fileName)) {}
    ~TMHList();

    // Starts reading the file on the thread pool.
    void StartLoadMH();
    // Replaces the list by the file's lines (what can be read of them); nothing when the file does not exist.
    void LoadMH();
    // Records a local file that exists as the newest entry.
    void AddToMH(const QString& FileName, const TMHSettings& settings);
    // Writes the list, one path a line (in the form StorableFileName gives); false when it cannot be written,
    // or when the file could be neither read whole nor kept aside (it is then never written over).
    bool SaveMH();
    void Clear();
    QStringList Items();
    QString FileName() const { return FFileName; }

    // What a read of the file gave.
    struct TRead {
        QStringList Names;
        bool Held = false;  // the file could not be read whole nor kept aside
    };

private:
    void Adopt();
    void Take(const std::optional<TRead>& read);

    QString FFileName;
    QStringList FItems;
    bool FHeld = false;
    QFuture<std::optional<TRead>> FLoad;
};

}  // namespace qv
