#pragma once

#include <QString>
#include <QStringList>

// A host hook or command that nothing implements yet says so in the log ("not built: <what>"), once per run,
// instead of doing nothing silently.
void NotBuilt(const QString& what);

// Everything reported so far in this run, in order of first report.
QStringList NotBuiltSeen();
void ResetNotBuiltSeen();

// Records every report made on this thread while it lives, repeated ones included (tests).
class NotBuiltProbe {
public:
    NotBuiltProbe();
    ~NotBuiltProbe();
    NotBuiltProbe(const NotBuiltProbe&) = delete;
    NotBuiltProbe& operator=(const NotBuiltProbe&) = delete;

    const QStringList& Reports() const { return FReports; }
    void Record(const QString& what) { FReports << what; }

private:
    NotBuiltProbe* FOuter;
    QStringList FReports;
};
