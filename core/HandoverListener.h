// The listening end of the single-instance socket. It never gives up listening: an accept that fails
// (descriptors exhausted included) leaves it listening, and a socket file that disappears is made again
// (its folder and lock first, through the keep step). It never removes a socket another process listens
// on: while another copy answers at the path, this one waits for it to go instead of fighting over it.
// It also listens under the socket's name in the kernel's abstract namespace, which no one can remove: a
// start that comes while the folder is gone, before it was made again, still finds the running copy.
// The kernel says when the socket's folder changes; a watch that looks now and then runs only while
// something is amiss (no socket, no spare descriptor, no word from the kernel).
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv {

class THandoverListener : public QObject {
public:
    // accepted gets every new connection's descriptor and owns it from then on. keep makes what the
    // socket needs (its folder, the lock) again before the socket is made; false: not made now.
    THandoverListener(QString path, std::function<void(int)> accepted, std::function<bool()> keep = {});
    ~THandoverListener() override;
    THandoverListener(const THandoverListener&) = delete;
    THandoverListener& operator=(const THandoverListener&) = delete;

    // Makes the socket file (replacing one left behind) and listens on it; it is made again from then on
    // whenever it goes, also when this first attempt fails.
    bool Listen();
    bool IsListening() const { return FFd >= 0; }
    // Whether another process listens at the path now, so this one waits.
    bool Yielded() const { return FYielded; }
    // Connects to a copy listening under the path's name in the abstract namespace; -1 when none does.
    static int ConnectWithoutAFile(const QString& path);
    // Whether the watch that looks now and then runs (only while something is amiss).
    bool Watching() const { return FWatch.isActive(); }

private:
    void OnReadable(int listening, QSocketNotifier* notifier);
    // Takes a waiting connection while no descriptor is free, and closes it: the socket stays usable.
    void DropOneWithSpare(int listening, QSocketNotifier* notifier);
    void ListenWithoutAFile();
    void Close();
    void Watch();
    // Looks whether the socket, its folder and lock are there, and makes them again when not.
    void Check();
    // Whether another process listens on a socket at the path.
    bool AnotherListens() const;
    void Say(const QString& line);
    // Asks the kernel to say when an entry of the socket's folder comes or goes; false when it cannot.
    bool FollowFolder();
    void OnFolderChanged();
    // The watch runs while something is amiss, and sleeps when all is well.
    void WatchWhileAmiss();

    QString FPath;
    std::function<void(int)> FAccepted;
    std::function<bool()> FKeep;
    int FFd = -1;
    int FSpare = -1;     // a descriptor held back for the moment none is free
    quint64 FInode = 0;  // of the socket file made, to notice it replaced or gone
    std::unique_ptr<QSocketNotifier> FNotifier;
    int FAbstractFd = -1;  // the same socket's name in the abstract namespace
    std::unique_ptr<QSocketNotifier> FAbstractNotifier;
    int FFolderFd = -1;  // the kernel's word on the socket's folder (inotify)
    std::unique_ptr<QSocketNotifier> FFolderNotifier;
    bool FFollowsFolder = false;
    QTimer FWatch;
    bool FExhaustedSaid = false;
    bool FYielded = false;
    QString FLastSaid;  // a state is said once, not at every look
};

}  // namespace qv
