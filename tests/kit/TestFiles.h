// Whole files read and written by tests.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as UTF-8 text; empty when it cannot be read.
inline QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadAll(path));
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A folder made with count empty films in it, "film 00000.mkv" and on, as a long folder to list.
inline QString MakeManyFilms(const QString& folder, int count) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        QFile(folder + QString("/film %1.mkv").arg(i, 5, 10, QChar('0'))).open(QIODevice::WriteOnly);
    return folder;
}
