// A list file changed behind the program's back in the ways its size and modification time do not show.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "kit/WaitUntil.h"

inline struct stat StatOfFile(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Handles events until the clock the file system stamps changes with has passed the file's last change:
// a change made from now on is given a change time of its own (the clock steps every few milliseconds).
inline void WaitForTheChangeClockToPass(const QString& path) {
    const timespec changed = StatOfFile(path).st_ctim;
    ASSERT_TRUE(WaitUntil([&] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > changed.tv_sec || (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec);
    }));
}

// Gives the file the access and modification times to the nanosecond, as a user's tool puts them back.
inline void PutTimesBack(const QString& path, const struct stat& was) {
    const timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Writes `bytes` over the file in place (the same inode, not truncated; as long as the file, they keep its
// size), then puts its times back.
inline void EditInPlaceKeepingTimes(const QString& path, const QByteArray& bytes) {
    const struct stat was = StatOfFile(path);
    WaitForTheChangeClockToPass(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    PutTimesBack(path, was);
}

// Puts a symbolic link to `copy` where the file was, the copy given the file's times.
inline void SwapInLinkKeepingTimes(const QString& path, const QString& copy) {
    const struct stat was = StatOfFile(path);
    WaitForTheChangeClockToPass(path);
    PutTimesBack(copy, was);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(copy, path));
}
