#pragma once

#include <mpv/client.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// One libmpv player instance with typed property and command helpers. Owns the handle.
class MpvCore {
public:
    using Option = std::pair<QByteArray, QByteArray>;

    MpvCore() = default;
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    // Creates and initialises the core with the base options plus `options`; false when mpv refuses.
    bool create(const QList<Option>& options);
    void destroy();
    mpv_handle* handle() const { return handle_; }
    // Tells this core apart from those made before it in the process (never 0).
    uint64_t serial() const { return serial_; }
    bool isCreated() const { return handle_ != nullptr; }

    bool setOption(const QByteArray& name, const QByteArray& value);
    bool setString(const char* name, const QString& value);
    bool setFlag(const char* name, bool value);
    bool setDouble(const char* name, double value);
    bool setInt(const char* name, int64_t value);
    bool setNode(const char* name, const QVariant& value);
    // Writes and commands sent without waiting for the core, which may be busy for tens of ms (taking a
    // film down, opening the next); a mirrored property answers with the written value at once. The core
    // runs these in the order sent, but a request that waits (a read, a write, a command) may run ahead of
    // those still queued: a property written this way is written only this way, and the program reads it
    // from its own copy or the mirror, never from the core. False only when the core cannot take one; one
    // that the core refuses is logged when it answers (through `noteCommandReply`).
    bool setSoon(const char* name, const QVariant& value);
    bool setOptionSoon(const QByteArray& name, const QByteArray& value);
    bool commandSoon(const QStringList& args);
    static constexpr uint64_t kSoonReplies = uint64_t(0x5156575254) << 24;  // and up

    std::optional<QString> getString(const char* name) const;
    std::optional<double> getDouble(const char* name) const;
    std::optional<int64_t> getInt(const char* name) const;
    std::optional<bool> getFlag(const char* name) const;
    // A property as a QVariant tree (maps, lists, strings, numbers, byte arrays).
    QVariant getNode(const char* name) const;

    // Properties the interface reads while a film plays, kept as mpv last reported them. A synchronous
    // read waits for the player core, which a seek or a slow frame can keep busy for a tenth of a
    // second and more; these answer at once. Change events of the mirror carry `kMirrorReply`; the
    // event thread hands them to `noteChange`. Until a property's first report (and after `forget`)
    // its reads go to the core. A value the program writes answers at once, and a report taken before
    // the write cannot undo it: reports wait for the core's answer to a read asked after the write
    // (`noteReply`, as for the followers below).
    static constexpr uint64_t kMirrorReply = 0x51564d52;
    void mirror(const char* name, mpv_format format);
    void noteChange(const mpv_event_property& change);
    void note(const char* name, const QVariant& value);
    void forget(const char* name);
    std::optional<bool> latestFlag(const char* name) const;
    std::optional<double> latestDouble(const char* name) const;
    std::optional<int64_t> latestInt(const char* name) const;
    QVariant latestNode(const char* name) const;

    // A mirrored property that the program's own commands change (the track list: a file added, a
    // stream switched). After such a command the mirror answers again only with mpv's answer to a read
    // asked after the command (a reply of `kRefreshReplies` and up, handed to `noteReply`), never with a
    // report from before it; reads go to the core meanwhile, except after a switch of one track, which
    // the mirror applies to the list it knows. A report that comes while the answer is on its way asks
    // again: the answer taken is newer than every report seen. Meanwhile the mirror answers with the first
    // answer, read after the command as it was.
    static constexpr uint64_t kRefreshReplies = uint64_t(0x5156524652) << 24;
    void mirrorFollowingCommands(const char* name, mpv_format format);
    void noteReply(uint64_t reply, const mpv_event_property& value);
    // How often the calling thread waited for the core so far to read or write the property (or the
    // option) of this name, or to run a command of this name.
    static int64_t coreReads(const QByteArray& name);

    // Runs a command given as separate arguments (never parsed or expanded by mpv).
    int command(const QStringList& args);
    // The same without waiting for the core; its result comes as MPV_EVENT_COMMAND_REPLY with `reply`.
    int commandAsync(const QStringList& args, uint64_t reply);
    // The same, returning the command's result.
    QVariant commandResult(const QStringList& args, int* status = nullptr);
    void observe(uint64_t id, const char* name, mpv_format format);

    // Requests that may change the picture drawn: every command and every write but seeks (which bring
    // new frames, not a changed picture) and the decoder's settings set by command (for frames to come). How
    // many were asked so far (it grows over the life of the program), and the same count when the core has
    // run every one of them (a write once it returns, a command without waiting once the core answers it, in
    // `noteCommandReply`), else nothing.
    uint64_t pictureRequestsAsked() const { return picturesAsked_; }
    std::optional<uint64_t> pictureRequestsAllRun() const;
    // The event thread hands every command's and write's answer (MPV_EVENT_COMMAND_REPLY,
    // MPV_EVENT_SET_PROPERTY_REPLY) here.
    void noteCommandReply(uint64_t reply, int error = 0);

    // "screenshot-raw" as an image; a null image when there is no frame.
    QImage grabFrame(bool withSubtitles);
    // The frame shown and its own time in seconds (negative when unknown): mpv's position is the time of
    // the frame it shows, read on both sides of the grab; a frame that came meanwhile is grabbed again.
    QImage grabShownFrame(bool withSubtitles, double* seconds);

    static QVariant fromNode(const mpv_node& node);

private:
    struct Mirrored {
        QByteArray name;
        QVariant value;  // invalid: mpv reports the property unavailable
        bool known = false;
        mpv_format format = MPV_FORMAT_NONE;
        bool followsCommands = false;
        uint64_t refreshReply = 0;  // the read asked after the last command, until its answer
        bool reportedMeanwhile = false;
    };
    void addMirror(const char* name, mpv_format format, bool followsCommands);
    // The mirror's entry of a property, null when it is not mirrored; the caller holds mirrorMutex_.
    Mirrored* mirrored(const char* name) const;
    // The value as last reported, or nothing when the mirror does not know it yet.
    std::optional<QVariant> latest(const char* name) const;
    // After a command or a write that may change what the followers hold; the caller holds the lock.
    void afterWrite(const char* name, const QVariant& value);
    void afterCommand(const QStringList& args);
    void refreshFollowers();
    void askRefresh(Mirrored& entry);
    void noteReport(const char* name, const QVariant& value);
    void noteWrite(const char* name, const QVariant& value);

    // Counts a request that may change the picture, as not yet run for as long as it lives.
    class PictureRequest;
    void forgetUnanswered();

    uint64_t lastRefresh_ = 0;
    std::atomic<uint64_t> picturesAsked_{0};
    std::atomic<int64_t> picturesNotRun_{0};
    // Commands without waiting that may change the picture, by their reply number, until answered.
    std::mutex unansweredMutex_;
    QHash<uint64_t, int> unanswered_;

    // Requests sent without waiting by setSoon and the like: what each asked, by its reply number, until
    // answered (for the log).
    std::mutex soonMutex_;
    QHash<uint64_t, QByteArray> soonUnanswered_;
    uint64_t lastSoon_ = 0;
    // Sends one: `send` is given its reply number and returns mpv's status of the sending.
    int sendSoon(const QByteArray& shown, const QStringList& command,
                 const std::function<int(uint64_t reply)>& send);

    mpv_handle* handle_ = nullptr;
    uint64_t serial_ = 0;
    mutable std::mutex mirrorMutex_;
    mutable std::vector<Mirrored> mirror_;
};
