// Contents no state file should hold, made by the readers' tests in their own folders: cut short, binary,
// empty, absurdly large, deeply nested. Large files are made on the spot, never kept in the tree.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <functional>

// The size of an absurd state file: far past anything a player writes.
constexpr qint64 kAbsurdFileBytes = 100ll * 1024 * 1024;

// Bytes no text holds: every byte value, NUL among them, in a fixed scrambled order.
inline QByteArray BinaryBytes(int size = 8192) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919 + i / 256) % 256);
    return bytes;
}

// `line` repeated until the text holds at least `size` bytes: a well-formed file of that size.
inline QByteArray RepeatedTo(const QByteArray& line, qint64 size) {
    return line.repeated(int((size + line.size() - 1) / line.size()));
}

// An XML document whose root holds `depth` nested elements.
inline QByteArray NestedXml(const QByteArray& head, int depth) {
    return head + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "\r\n";
}

// The size of a file WriteBadFile makes.
inline qint64 BadFileSize(const QByteArray& head, qint64 size) {
    return std::max<qint64>(head.size(), size);
}

// Writes `head` and, when `size` is larger, leaves the file that long: the rest zeros, held sparse by the
// file system.
inline void WriteBadFile(const QString& path, const QByteArray& head, qint64 size = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(head);
    ASSERT_TRUE(file.resize(BadFileSize(head, size)));
}

// Milliseconds the action took.
inline qint64 MillisecondsOf(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return timer.elapsed();
}
