// The lock that makes one copy the running one: an exclusive flock on a file in the runtime folder. The
// kernel drops it when the process ends, so a lock left by a copy that died is simply taken again. It is
// held while the name still stands for the file locked: a removed or replaced lock file is noticed, and
// the lock is taken again on a new file, never by removing another copy's.
#pragma once

#include <QString>

namespace qv {

class TInstanceLock {
public:
    enum class TTake {
        Taken,
        HeldElsewhere,  // another process holds it
        Refused,        // the name cannot be a lock of ours (a directory, a link, another user's file)
    };

    explicit TInstanceLock(QString path);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // why: what was refused, for the user.
    TTake Take(QString* why = nullptr);
    // Whether this lock is taken and its name still stands for the file locked.
    bool Held() const;
    // Removes the file (only while it is still the one locked) and lets the lock go.
    void Release();
    // The process that wrote the file, 0 when it cannot be read.
    qint64 OwnerPid() const;
    QString Path() const { return FPath; }

private:
    TTake TakeOnce(QString* why);

    QString FPath;
    int FFd = -1;
};

}  // namespace qv
