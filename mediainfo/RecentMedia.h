// The recent-media list "MH": the last local media files opened, oldest first, kept in "MH.txt" in the
// preference folder. The file is read on a worker at start-up; the first use on the interface thread
// waits for that read, so the list is never read and changed at the same time.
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

class TMHList {
public:
    explicit TMHList(QString fileName) : FFileName(std::move(fileName)) {}
    ~TMHList();

    // Starts reading the file on the thread pool.
    void StartLoadMH();
    // Replaces the list by the file's lines; nothing when the file does not exist.
    void LoadMH();
    // Records a local file that exists as the newest entry.
    void AddToMH(const QString& FileName, const TMHSettings& settings);
    // Writes the list, one path a line (in the form StorableFileName gives); false when it cannot be written.
    bool SaveMH();
    void Clear();
    QStringList Items();
    QString FileName() const { return FFileName; }

private:
    void Adopt();

    QString FFileName;
    QStringList FItems;
    QFuture<std::optional<QStringList>> FLoad;
};

}  // namespace qv
