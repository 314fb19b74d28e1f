#pragma once
// A DVD folder made here: each title a clip of ffmpeg's test picture with a tone, authored with dvdauthor.
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace qv::test {

struct TDvdTitle {
    int Seconds = 2;
    QString Size = QStringLiteral("720x576");
    QString Chapters;  // dvdauthor's chapter starts ("0,1"); empty: one chapter
};

// Runs a disc tool with the PAL picture format for its defaults; true when it succeeded.
inline bool RunDiscTool(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

inline bool HaveDvdTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("dvdauthor")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// The disc folder `name` in `folder`, its titles in order; empty when a tool failed.
inline QString MakeDvdFolder(const QString& folder, const QString& name, const QList<TDvdTitle>& titles) {
    const QString disc = folder + QLatin1Char('/') + name;
    for (int i = 0; i < titles.size(); ++i) {
        const TDvdTitle& t = titles[i];
        const QString clip = disc + QStringLiteral(".title%1.mpg").arg(i + 1);
        const QString seconds = QString::number(t.Seconds);
        if (!RunDiscTool(QStringLiteral("ffmpeg"),
                         {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(t.Size, seconds), "-f",
                          "lavfi", "-i", QStringLiteral("sine=d=%1").arg(seconds), "-target", "pal-dvd", "-s",
                          t.Size, "-aspect", "4:3", clip}))
            return QString();
        QStringList args{"-o", disc, "-t"};
        if (!t.Chapters.isEmpty())
            args << "-c" << t.Chapters;
        if (!RunDiscTool(QStringLiteral("dvdauthor"), args << clip))
            return QString();
    }
    return RunDiscTool(QStringLiteral("dvdauthor"), {"-o", disc, "-T"}) ? disc : QString();
}

}  // namespace qv::test
