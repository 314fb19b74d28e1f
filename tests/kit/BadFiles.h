// Contents no state file should hold, made by the readers' tests in their own folders: cut short, binary,
// empty, absurdly large, deeply nested. Large files are made on the spot, never kept in the tree.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <functional>

#include "kit/WorkCost.h"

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

// Reading a bad file goes on at once, however absurd the file: it costs this thread less than three seconds
// of processor time (far beyond what reading a bad file costs, far short of a hang; a busy machine adds its
// waits to the time on the clock, not to this), and from a tenth of the file (its first tenth, or a tenth
// of its zeros) to the whole, its cost grows no more than linear work does. write(head, size) makes the
// file again before each read, unmeasured. The growth is measured for files of a megabyte or more: below
// it, the memory caches make the cost of smaller work grow unevenly. A reader that hands the reading to
// another thread (and waits for it in read()) is measured with CostClock::Process.
inline void ExpectReadingGoesOnAtOnce(const QByteArray& head, qint64 size,
                                      const std::function<void(const QByteArray&, qint64)>& write,
                                      const std::function<void()>& read,
                                      CostClock clock = CostClock::Thread) {
    const qint64 wholeCost = CostOf(
        read, [&] { write(head, size); }, clock);
    EXPECT_LT(wholeCost, 3'000'000'000) << "processor time, µs: " << wholeCost / 1000;
    if (BadFileSize(head, size) < 1024 * 1024)
        return;
    // One run: a run slowed by chance only makes the tenth dearer, the growth smaller.
    const qint64 tenthCost = CostOf(
        read, [&] { size > 0 ? write(head, size / 10) : write(head.left(head.size() / 10), 0); }, clock, 1);
    EXPECT_TRUE(GrowsLinearly(tenthCost, wholeCost, 10));
}
