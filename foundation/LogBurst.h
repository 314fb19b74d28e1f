#pragma once
// Lines said once per item of a long run (an entry of a list already present, a line refused): the
// first few of each kind go to the log, the rest are counted and said in one line when the run ends. A
// list of a million such entries would otherwise write hundreds of megabytes of log.
#include <QHash>
#include <QString>
#include <functional>

class TLogBurst {
public:
    using TLog = std::function<void(const QString& line)>;
    explicit TLogBurst(int shownPerKind = 3) : FShown(shownPerKind) {}
    // Logs the line unless as many of its kind (a short fixed text: what happened) were logged in this
    // run; how many of its kind came in this run, this one included.
    qint64 Log(const TLog& log, const QString& kind, const QString& line);
    // Says how many lines of each kind were left out, and begins a new run.
    void End(const TLog& log);

private:
    int FShown;
    QHash<QString, qint64> FCounts;  // by kind, in this run
};
