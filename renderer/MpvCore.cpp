/*
 * Drives one mpv core through its C client interface and turns its values into Qt types. Writes
 * and commands either wait for the core or are queued, and apart from seeks and two decoder
 * settings they are counted until the core has run them. Chosen properties are mirrored: writes,
 * reports and replies update the copies, and the latest readers ask the core only when a copy is
 * not known. create() comes first; without a core the calls fail or do nothing. Whoever reads
 * mpv's events must pass them to noteCommandReply(), noteReply() and noteChange(), or the counts
 * and copies fall behind.
 */
#include "renderer/MpvCore.h"

#include <QHash>
#include <QVariantMap>
#include <clocale>
#include <cstring>
#include <deque>
#include <vector>

#include "foundation/FileNameBytes.h"
#include "renderer/RendererLog.h"

namespace {

// Set before mpv_initialize(). "idle" keeps the core running with no file loaded, so that files
// can be loaded into it later.
const MpvCore::Option baseOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"osc", "no"},
    // The console and auto-profile scripts are not used; their threads would outlive a quick shutdown.
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
    {"hwdec", "auto-safe"},
    {"sub-auto", "fuzzy"},
    {"screenshot-format", "png"},
};

// Builds an mpv_node tree for a QVariant; strings are kept alive in `storage`.
struct NodeBuilder {
    // Deques: growing them never moves what earlier nodes point to.
    std::deque<QByteArray> strings;
    // The children of each array node. The mpv_node_list beside it points into the vector's
    // buffer, so a vector must not grow once it is in here.
    std::deque<std::vector<mpv_node>> arrays;
    std::deque<mpv_node_list> lists;

    // The pointer is good as long as the builder lives, so the builder must outlast the mpv call
    // that reads the tree.
    char* keep(const QString& text) {
        strings.push_back(qv::FileNameBytes(text));
        return strings.back().data();
    }

    mpv_node build(const QVariant& value) {
        mpv_node node{};
        switch (value.typeId()) {
            case QMetaType::Bool:
                node.format = MPV_FORMAT_FLAG;
                node.u.flag = value.toBool() ? 1 : 0;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                node.format = MPV_FORMAT_INT64;
                node.u.int64 = value.toLongLong();
                break;
            case QMetaType::Double:
                node.format = MPV_FORMAT_DOUBLE;
                node.u.double_ = value.toDouble();
                break;
            case QMetaType::QStringList:
            case QMetaType::QVariantList: {
                const QVariantList items = value.toList();
                std::vector<mpv_node> built;
                for (const QVariant& item : items)
                    built.push_back(build(item));
                // Built complete first, then moved in: the address taken from data() below stays
                // right. The list ["seek", 5] becomes one vector of two nodes and one
                // mpv_node_list with a count of 2; nested lists have put theirs in before.
                arrays.push_back(std::move(built));
                auto& values = arrays.back();
                lists.push_back(mpv_node_list{int(values.size()), values.data(), nullptr});
                node.format = MPV_FORMAT_NODE_ARRAY;
                node.u.list = &lists.back();
                break;
            }
            // A type without a case goes as its text, an unsigned 5 as "5".
            default:
                node.format = MPV_FORMAT_STRING;
                node.u.string = keep(value.toString());
                break;
        }
        return node;
    }
};

// A command's arguments as the null-ended UTF-8 array mpv takes.
class CommandArgs {
public:
    explicit CommandArgs(const QStringList& args) {
        utf8_.reserve(size_t(args.size()));
        for (const QString& arg : args) {
            // A file name that is no UTF-8 goes to mpv as its own bytes.
            utf8_.push_back(qv::FileNameBytes(arg));
            // Points into the bytes held by `utf8_`, so the object has to live until the mpv call
            // has returned.
            argv_.push_back(utf8_.back().constData());
        }
        argv_.push_back(nullptr);
    }
    const char** data() { return argv_.data(); }

private:
    std::vector<QByteArray> utf8_;
    std::vector<const char*> argv_;
};

// Commands that add, remove or switch tracks, and the properties whose writes switch them: what a mirrored
// track list held before them is old. (A new file's lists are forgotten at its start.)
bool switchesTracks(const QString& property) {
    static const QStringList properties = {
        QStringLiteral("aid"),           QStringLiteral("vid"),     QStringLiteral("sid"),
        QStringLiteral("secondary-sid"), QStringLiteral("edition"), QStringLiteral("alang"),
        QStringLiteral("slang"),         QStringLiteral("vlang"),   QStringLiteral("track-auto-selection"),
    };
    return properties.contains(property) || property.startsWith(QLatin1String("current-tracks/"));
}

bool changesTracks(const QStringList& args) {
    static const QStringList commands = {
        QStringLiteral("sub-add"),      QStringLiteral("sub-remove"),
        QStringLiteral("sub-reload"),   QStringLiteral("audio-add"),
        QStringLiteral("audio-remove"), QStringLiteral("audio-reload"),
        QStringLiteral("video-add"),    QStringLiteral("video-remove"),
        QStringLiteral("video-reload"), QStringLiteral("rescan-external-files"),
    };
    static const QStringList writes = {QStringLiteral("set"), QStringLiteral("add"), QStringLiteral("cycle"),
                                       QStringLiteral("cycle-values"), QStringLiteral("multiply")};
    // {"set", "sid", "2"} and {"sub-add", ...} answer true, {"set", "volume", "50"} and a lone
    // {"cycle"} false.
    if (args.isEmpty())
        return false;
    return commands.contains(args[0]) ||
           (writes.contains(args[0]) && args.size() > 1 && switchesTracks(args[1]));
}

// The track list after the track of one kind and place (`property`: aid, vid, sid, secondary-sid) was
// switched to `value` (a track's id, or "no"), as the core will report it; nothing for any other switch,
// or for a track that plays in the other subtitle place (the core decides then).
std::optional<QVariant> switchedTracks(const QVariant& list, const QString& property, const QVariant& value) {
    // Main and secondary subtitles share one kind of track and differ only in the place, 0 or 1,
    // which is matched against "main-selection".
    static const QHash<QString, std::pair<QString, int>> places = {
        {QStringLiteral("aid"), {QStringLiteral("audio"), 0}},
        {QStringLiteral("vid"), {QStringLiteral("video"), 0}},
        {QStringLiteral("sid"), {QStringLiteral("sub"), 0}},
        {QStringLiteral("secondary-sid"), {QStringLiteral("sub"), 1}},
    };
    const auto place = places.constFind(property);
    if (place == places.cend())
        return std::nullopt;
    const auto& [type, slot] = *place;
    bool isTrack = false;
    const qlonglong id = value.toLongLong(&isTrack);
    // A value such as "auto" leaves the choice of track to the core, so the outcome cannot be
    // foretold. With "no", `isTrack` is false, no track is wanted below, and the one playing in
    // this place is only switched off.
    if (!isTrack && value.toString() != QLatin1String("no"))
        return std::nullopt;
    QVariantList tracks = list.toList();
    // With subtitle 2 playing in place 0, "sid" = 3 marks track 3 as selected with
    // "main-selection" 0, and takes the selection and the place from track 2. Audio and video
    // tracks, and a subtitle playing in place 1, stay as they are.
    for (QVariant& item : tracks) {
        QVariantMap track = item.toMap();
        if (track.value(QStringLiteral("type")).toString() != type)
            continue;
        const bool selected = track.value(QStringLiteral("selected")).toBool();
        const int selectedIn = track.value(QStringLiteral("main-selection"), 0).toInt();
        const bool wanted = isTrack && track.value(QStringLiteral("id")).toLongLong() == id;
        if (wanted && selected && selectedIn != slot)
            return std::nullopt;
        if (wanted) {
            track.insert(QStringLiteral("selected"), true);
            track.insert(QStringLiteral("main-selection"), slot);
        } else if (selected && selectedIn == slot) {
            track.insert(QStringLiteral("selected"), false);
            track.remove(QStringLiteral("main-selection"));
        }
        // `track` is a copy, so the changed map has to be put back into the list.
        item = track;
    }
    return tracks;
}

// Synchronous reads from the core, per thread: what the interface thread waited for.
thread_local std::vector<std::pair<QByteArray, int64_t>> t_coreReads;

// Called by the waiting writes and commands too, since they hold up the thread just as a read
// does. Queued ones do not count unless they fall back on a waiting call.
void countCoreRead(const char* name) {
    for (auto& [read, count] : t_coreReads) {
        if (read == name) {
            ++count;
            return;
        }
    }
    t_coreReads.emplace_back(QByteArray(name), 1);
}

// Copies the value out of the event, whose data mpv keeps only until the next event is read. The
// type behind `data` depends on the format: a flag is an int, and a string is a pointer to a char
// pointer. No value gives an invalid QVariant, which the mirror takes as not known.
QVariant reportedValue(const mpv_event_property& change) {
    switch (change.format) {
        case MPV_FORMAT_FLAG:
            return *static_cast<const int*>(change.data) != 0;
        case MPV_FORMAT_INT64:
            return qlonglong(*static_cast<const int64_t*>(change.data));
        case MPV_FORMAT_DOUBLE:
            return *static_cast<const double*>(change.data);
        case MPV_FORMAT_STRING:
            return QString::fromUtf8(*static_cast<const char* const*>(change.data));
        case MPV_FORMAT_NODE:
            return MpvCore::fromNode(*static_cast<const mpv_node*>(change.data));
        default:
            return {};
    }
}

}  // namespace

// Counts for the calling thread only; a name it never waited for gives 0.
int64_t MpvCore::coreReads(const QByteArray& name) {
    for (const auto& [read, count] : t_coreReads) {
        if (read == name)
            return count;
    }
    return 0;
}

MpvCore::~MpvCore() {
    destroy();
}

bool MpvCore::create(const QList<Option>& options) {
    // Called a second time, it replaces the core: the old one is ended with its counts and mirrors
    // first.
    destroy();
    // libmpv requires the C numeric locale. The player sets it at start: changed while other threads
    // run, the locale could be read half-changed.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    handle_ = mpv_create();
    if (!handle_)
        return false;
    static std::atomic<uint64_t> cores{0};
    // The counter is shared by all objects, so a core made anew in the same object also gets a
    // number no other core has had.
    serial_ = ++cores;
    for (const auto& [name, value] : baseOptions)
        setOption(name, value);
    // After the base options, so a caller's value for the same name wins. A refused option is
    // logged and does not stop the creation.
    for (const auto& [name, value] : options)
        setOption(name, value);
    // A diagnostic aid: mpv's own timed log of what it does, when asked for in the environment.
    const QByteArray logFile = qgetenv("QV_MPV_LOG");
    if (!logFile.isEmpty())
        setOption("log-file", logFile);
    if (mpv_initialize(handle_) < 0) {
        RendererLog::write(QStringLiteral("mpv_initialize failed"));
        destroy();
        return false;
    }
    return true;
}

void MpvCore::destroy() {
    // Waits until the core has shut down.
    if (handle_)
        mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    forgetUnanswered();
    std::lock_guard lock(mirrorMutex_);
    // Mirrors do not carry over: they have to be registered again after the next create().
    mirror_.clear();
}

// A core that is gone answers nothing more.
void MpvCore::forgetUnanswered() {
    std::lock_guard lock(unansweredMutex_);
    // Takes off the requests whose answers will never come: with reply 7 awaited twice and reply 9
    // once, the count falls by 3. Otherwise pictureRequestsAllRun() would answer nothing for the
    // next core either.
    for (const int count : std::as_const(unanswered_))
        picturesNotRun_ -= count;
    unanswered_.clear();
    std::lock_guard soon(soonMutex_);
    soonUnanswered_.clear();
}

// Counted as not yet run before it is counted as asked: whoever reads the two in the other order never
// takes a request it saw asked for one that has run.
class MpvCore::PictureRequest {
public:
    // Property and option writes give no command; the empty list is not one that only moves, so
    // they are counted.
    explicit PictureRequest(MpvCore& core, const QStringList& command = {})
        : core_(core), counted_(!movesOnly(command)) {
        if (!counted_)
            return;
        ++core_.picturesNotRun_;
        ++core_.picturesAsked_;
    }
    // A waiting call has been run by the time the request goes out of scope. For a queued one the
    // count is left to noteCommandReply(), or it would be taken off twice.
    ~PictureRequest() {
        if (counted_ && !answerAwaited_)
            --core_.picturesNotRun_;
    }
    PictureRequest(const PictureRequest&) = delete;
    PictureRequest& operator=(const PictureRequest&) = delete;

    // The core took the command without waiting: it has run it when it answers `reply`.
    void awaitAnswer(uint64_t reply) {
        if (!counted_)
            return;
        std::lock_guard lock(core_.unansweredMutex_);
        // A count rather than a mark, because callers of commandAsync() choose the reply number
        // and may use one again before its first answer has come.
        ++core_.unanswered_[reply];
        answerAwaited_ = true;
    }
    void noAnswerComing(uint64_t reply) {
        if (answerAwaited_)
            core_.noteCommandReply(reply);
    }

private:
    // Seeks bring new frames, and the decoder's settings change frames still to come: neither changes
    // the picture drawn.
    static bool movesOnly(const QStringList& command) {
        // value() gives an empty string where the list is too short, so no length check is needed.
        const QString name = command.value(0);
        if (name == QLatin1String("seek") || name == QLatin1String("sub-seek"))
            return true;
        const QString property = command.value(1);
        return name == QLatin1String("set") &&
               (property == QLatin1String("vd-lavc-threads") || property == QLatin1String("hwdec"));
    }
    MpvCore& core_;
    const bool counted_;
    bool answerAwaited_ = false;
};

std::optional<uint64_t> MpvCore::pictureRequestsAllRun() const {
    // Read before the other counter. Read after it, a request coming in between could be missed:
    // not-run seen as 0, then asked seen as 6, although the sixth has not run. In this order the
    // answer is 5 or nothing.
    const uint64_t asked = picturesAsked_;
    if (picturesNotRun_ > 0)
        return std::nullopt;
    return asked;
}

void MpvCore::noteCommandReply(uint64_t reply, int error) {
    {
        std::lock_guard lock(unansweredMutex_);
        const auto it = unanswered_.find(reply);
        // Not found for commands that were not counted, such as seeks, and for those forgotten
        // when the core was destroyed.
        if (it != unanswered_.end()) {
            if (--it.value() == 0)
                unanswered_.erase(it);
            --picturesNotRun_;
        }
    }
    // sendSoon() numbers its requests above this bound; the lower numbers come from other callers
    // and have no text kept for the log.
    if (reply <= kSoonReplies)
        return;
    QByteArray asked;
    {
        std::lock_guard lock(soonMutex_);
        // Taken out whether the request succeeded or not, so the table holds only what is still
        // unanswered. The logging happens after the lock is released.
        asked = soonUnanswered_.take(reply);
    }
    if (error < 0 && !asked.isEmpty())
        RendererLog::write(QStringLiteral("mpv refused %1: %2")
                               .arg(QString::fromUtf8(asked), QString::fromUtf8(mpv_error_string(error))));
}

bool MpvCore::setOption(const QByteArray& name, const QByteArray& value) {
    const PictureRequest request(*this);
    if (!handle_)
        return false;
    countCoreRead(name.constData());
    const int status = mpv_set_option_string(handle_, name.constData(), value.constData());
    if (status < 0)
        RendererLog::write(QStringLiteral("mpv option %1=%2 refused: %3")
                               .arg(QString::fromLatin1(name), QString::fromUtf8(value),
                                    QString::fromUtf8(mpv_error_string(status))));
    return status >= 0;
}

bool MpvCore::setString(const char* name, const QString& value) {
    const PictureRequest request(*this);
    if (!handle_)
        return false;
    QByteArray utf8 = value.toUtf8();
    // For a string mpv takes the address of a char pointer, not the text itself. `utf8` owns the
    // bytes during the call.
    char* data = utf8.data();
    countCoreRead(name);
    if (mpv_set_property(handle_, name, MPV_FORMAT_STRING, &data) < 0)
        return false;
    // Reached only when mpv took the value, so a refused write leaves the mirror alone.
    // noteWrite() updates the copy of this property, afterWrite() the track lists that depend on
    // it.
    noteWrite(name, value);
    afterWrite(name, value);
    return true;
}

bool MpvCore::setFlag(const char* name, bool value) {
    const PictureRequest request(*this);
    // mpv reads a flag as an int; the address of a bool would be too small for it.
    int flag = value ? 1 : 0;
    if (!handle_)
        return false;
    countCoreRead(name);
    if (mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &flag) < 0)
        return false;
    noteWrite(name, value);
    afterWrite(name, value);
    return true;
}

bool MpvCore::setDouble(const char* name, double value) {
    const PictureRequest request(*this);
    if (!handle_)
        return false;
    countCoreRead(name);
    if (mpv_set_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return false;
    noteWrite(name, value);
    afterWrite(name, value);
    return true;
}

bool MpvCore::setInt(const char* name, int64_t value) {
    const PictureRequest request(*this);
    if (!handle_)
        return false;
    countCoreRead(name);
    if (mpv_set_property(handle_, name, MPV_FORMAT_INT64, &value) < 0)
        return false;
    noteWrite(name, qlonglong(value));
    afterWrite(name, qlonglong(value));
    return true;
}

bool MpvCore::setNode(const char* name, const QVariant& value) {
    const PictureRequest request(*this);
    if (!handle_)
        return false;
    NodeBuilder builder;
    mpv_node node = builder.build(value);
    countCoreRead(name);
    if (mpv_set_property(handle_, name, MPV_FORMAT_NODE, &node) < 0)
        return false;
    // The copy of this property itself is not updated here; setSoon(), which falls back on this
    // method, does that on its own.
    afterWrite(name, value);
    return true;
}

bool MpvCore::setSoon(const char* name, const QVariant& value) {
    const int status = sendSoon(QByteArray(name) + '=' + value.toString().toUtf8(), {}, [&](uint64_t reply) {
        NodeBuilder builder;
        mpv_node node = builder.build(value);
        // mpv copies the value before it returns, so the builder may go out of scope while the
        // write is still queued.
        return mpv_set_property_async(handle_, reply, name, MPV_FORMAT_NODE, &node);
    });
    if (status == MPV_ERROR_EVENT_QUEUE_FULL) {
        // Too many answers wait to be read: this write waits for the core.
        if (!setNode(name, value))
            return false;
    } else if (status < 0) {
        return false;
    } else {
        // In the fallback above setNode() has already done this.
        afterWrite(name, value);
    }
    // The new value is answered from now on, though the core may not have applied it yet. For a
    // mirror that does not follow commands, the read asked here runs after the write, so a value
    // the core refused or changed is put right by the answer.
    noteWrite(name, value);
    return true;
}

bool MpvCore::setOptionSoon(const QByteArray& name, const QByteArray& value) {
    // The "options/" prefix reaches an option through the property interface, the one with an
    // asynchronous write. True means only that the write was queued; a later refusal is logged by
    // noteCommandReply().
    const QByteArray property = "options/" + name;
    const int status = sendSoon("option " + name + '=' + value, {}, [&](uint64_t reply) {
        NodeBuilder builder;
        mpv_node node = builder.build(QString::fromUtf8(value));
        return mpv_set_property_async(handle_, reply, property.constData(), MPV_FORMAT_NODE, &node);
    });
    if (status == MPV_ERROR_EVENT_QUEUE_FULL)
        return setOption(name, value);
    return status >= 0;
}

bool MpvCore::commandSoon(const QStringList& args) {
    const int status = sendSoon(args.join(QLatin1Char(' ')).toUtf8(), args, [&](uint64_t reply) {
        CommandArgs argv(args);
        return mpv_command_async(handle_, reply, argv.data());
    });
    // Returns before the afterCommand() below, because command() calls it itself.
    if (status == MPV_ERROR_EVENT_QUEUE_FULL)
        return command(args) >= 0;
    afterCommand(args);
    return status >= 0;
}

int MpvCore::sendSoon(const QByteArray& shown, const QStringList& command,
                      const std::function<int(uint64_t reply)>& send) {
    if (!handle_)
        return MPV_ERROR_UNINITIALIZED;
    uint64_t reply;
    {
        std::lock_guard lock(soonMutex_);
        // The first number is kSoonReplies + 1, which is what lets noteCommandReply() tell these
        // from others. The text is stored before sending, so that an early answer finds it.
        reply = kSoonReplies + ++lastSoon_;
        soonUnanswered_.insert(reply, shown);
    }
    // Awaited before it goes: its answer may come before this call returns.
    PictureRequest request(*this, command);
    request.awaitAnswer(reply);
    const int status = send(reply);
    if (status < 0) {
        // Must come before the lock: for a counted request it runs noteCommandReply(), which takes
        // `soonMutex_` itself and would wait for ever. The removal below is for requests that are
        // not counted, such as a seek, whose text nothing else would take out.
        request.noAnswerComing(reply);
        std::lock_guard lock(soonMutex_);
        soonUnanswered_.remove(reply);
    }
    return status;
}

std::optional<QString> MpvCore::getString(const char* name) const {
    if (!handle_)
        return std::nullopt;
    char* value = nullptr;
    countCoreRead(name);
    if (mpv_get_property(handle_, name, MPV_FORMAT_STRING, &value) < 0 || !value)
        return std::nullopt;
    QString text = QString::fromUtf8(value);
    // mpv allocated the string, so it is released with mpv's own function once copied.
    mpv_free(value);
    return text;
}

std::optional<double> MpvCore::getDouble(const char* name) const {
    double value = 0;
    countCoreRead(name);
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return std::nullopt;
    return value;
}

std::optional<int64_t> MpvCore::getInt(const char* name) const {
    int64_t value = 0;
    countCoreRead(name);
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_INT64, &value) < 0)
        return std::nullopt;
    return value;
}

std::optional<bool> MpvCore::getFlag(const char* name) const {
    int value = 0;
    countCoreRead(name);
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &value) < 0)
        return std::nullopt;
    return value != 0;
}

QVariant MpvCore::getNode(const char* name) const {
    if (!handle_)
        return {};
    mpv_node node{};
    countCoreRead(name);
    if (mpv_get_property(handle_, name, MPV_FORMAT_NODE, &node) < 0)
        return {};
    // fromNode() copies everything, so the contents can be freed right after it.
    QVariant value = fromNode(node);
    mpv_free_node_contents(&node);
    return value;
}

int MpvCore::command(const QStringList& args) {
    const PictureRequest request(*this, args);
    if (!handle_)
        return MPV_ERROR_UNINITIALIZED;
    CommandArgs argv(args);
    countCoreRead(args.isEmpty() ? "" : argv.data()[0]);
    const int status = mpv_command(handle_, argv.data());
    // Done whatever the status: at worst the track lists are read once more.
    afterCommand(args);
    return status;
}

int MpvCore::commandAsync(const QStringList& args, uint64_t reply) {
    if (!handle_)
        return MPV_ERROR_UNINITIALIZED;
    CommandArgs argv(args);
    // Awaited before it goes: its answer may come before this call returns.
    PictureRequest request(*this, args);
    // The count falls only when the answer with this number is handed to noteCommandReply().
    request.awaitAnswer(reply);
    const int status = mpv_command_async(handle_, reply, argv.data());
    if (status < 0)
        request.noAnswerComing(reply);
    afterCommand(args);
    return status;
}

QVariant MpvCore::commandResult(const QStringList& args, int* status) {
    const PictureRequest request(*this, args);
    if (!handle_) {
        if (status)
            *status = MPV_ERROR_UNINITIALIZED;
        return {};
    }
    NodeBuilder builder;
    // A string list becomes a node array, the form in which mpv takes a command's name and
    // arguments.
    mpv_node in = builder.build(QVariant(args));
    mpv_node out{};
    countCoreRead(args.isEmpty() ? "" : args.first().toUtf8().constData());
    const int result = mpv_command_node(handle_, &in, &out);
    afterCommand(args);
    if (status)
        *status = result;
    // Without a result there is nothing in `out` to free.
    if (result < 0)
        return {};
    QVariant value = fromNode(out);
    mpv_free_node_contents(&out);
    return value;
}

void MpvCore::observe(uint64_t id, const char* name, mpv_format format) {
    if (handle_)
        mpv_observe_property(handle_, id, name, format);
}

void MpvCore::mirror(const char* name, mpv_format format) {
    addMirror(name, format, false);
}

void MpvCore::mirrorFollowingCommands(const char* name, mpv_format format) {
    addMirror(name, format, true);
}

void MpvCore::addMirror(const char* name, mpv_format format, bool followsCommands) {
    if (!handle_)
        return;
    {
        std::lock_guard lock(mirrorMutex_);
        // A property is mirrored once: a second call changes neither its format nor whether it
        // follows commands.
        if (mirrored(name))
            return;
        Mirrored entry;
        entry.name = QByteArray(name);
        entry.format = format;
        entry.followsCommands = followsCommands;
        mirror_.push_back(entry);
    }
    // Asked after the entry is in place, since noteReport() drops reports for names it does not
    // find, and mpv sends the present value as a first report.
    mpv_observe_property(handle_, kMirrorReply, name, format);
}

// The caller must hold `mirrorMutex_` and must not use the pointer after releasing it.
MpvCore::Mirrored* MpvCore::mirrored(const char* name) const {
    for (Mirrored& entry : mirror_) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// A switch of a known track list's track is known at once: the list is switched here, and the core's
// answer replaces it.
void MpvCore::afterWrite(const char* name, const QVariant& value) {
    const QString property = QString::fromLatin1(name);
    if (!switchesTracks(property))
        return;
    std::lock_guard lock(mirrorMutex_);
    for (Mirrored& entry : mirror_) {
        if (!entry.followsCommands)
            continue;
        // Only a known list can be switched here. After "sid" = 3 the changed list answers at
        // once; after "sid" = "auto" it is not known, and latestNode() reads from the core until
        // the answer comes.
        const std::optional<QVariant> switched =
            entry.known ? switchedTracks(entry.value, property, value) : std::nullopt;
        askRefresh(entry);
        entry.known = switched.has_value();
        if (switched)
            entry.value = *switched;
    }
}

void MpvCore::afterCommand(const QStringList& args) {
    // Unlike a property write, a command is not foretold, not even {"set", "sid", "3"}: the lists
    // count as not known until the core has answered.
    if (changesTracks(args)) {
        std::lock_guard lock(mirrorMutex_);
        refreshFollowers();
    }
}

void MpvCore::refreshFollowers() {
    for (Mirrored& entry : mirror_) {
        if (entry.followsCommands) {
            entry.known = false;
            askRefresh(entry);
        }
    }
}

// mpv answers reads in the order they are asked, after the commands asked before them.
void MpvCore::askRefresh(Mirrored& entry) {
    entry.reportedMeanwhile = false;
    // A new number for each read makes older ones void: with read 5 asked, the answer to read 4
    // matches no entry and is dropped by noteReply(). The call only queues the read, so it can be
    // made under the lock.
    entry.refreshReply = kRefreshReplies + ++lastRefresh_;
    if (mpv_get_property_async(handle_, entry.refreshReply, entry.name.constData(), entry.format) < 0)
        entry.refreshReply = 0;
}

void MpvCore::noteReply(uint64_t reply, const mpv_event_property& value) {
    const QVariant answer = reportedValue(value);
    std::lock_guard lock(mirrorMutex_);
    for (Mirrored& entry : mirror_) {
        if (entry.refreshReply != reply)
            continue;
        // The answer was read after the command: the mirror answers with it. A report that came
        // meanwhile may be newer still, so the core is asked again, the answer kept until then.
        entry.value = answer;
        entry.known = answer.isValid();
        // If a write asks read 8 and a report arrives before its answer, answer 8 is stored and
        // read 9 is asked. Reports are taken directly again once an answer comes with no report
        // before it.
        if (entry.reportedMeanwhile)
            askRefresh(entry);
        else
            entry.refreshReply = 0;
        return;
    }
}

void MpvCore::noteChange(const mpv_event_property& change) {
    // Unavailable (MPV_FORMAT_NONE) is what mpv reports while a file loads, often just before the value
    // itself: read from the core until the value comes, never a stale "none".
    noteReport(change.name, reportedValue(change));
}

void MpvCore::noteReport(const char* name, const QVariant& value) {
    std::lock_guard lock(mirrorMutex_);
    Mirrored* entry = mirrored(name);
    if (!entry)
        return;
    if (entry->refreshReply) {
        // The value itself is not kept, as it may be older than the write. The mark is enough,
        // because noteReply() then reads the property again.
        entry->reportedMeanwhile = true;
        return;
    }
    entry->value = value;
    entry->known = value.isValid();
}

// The written value answers at once. A report the event thread took before the write may still be on
// its way: reports are set aside until the core answers a read asked after the write.
void MpvCore::noteWrite(const char* name, const QVariant& value) {
    std::lock_guard lock(mirrorMutex_);
    Mirrored* entry = mirrored(name);
    if (!entry)
        return;
    entry->value = value;
    entry->known = true;
    // Mirrors that follow commands get their reads from afterWrite() and refreshFollowers()
    // instead.
    if (!entry->followsCommands)
        askRefresh(*entry);
}

void MpvCore::note(const char* name, const QVariant& value) {
    std::lock_guard lock(mirrorMutex_);
    // Takes a value without asking the core. A read already on its way still replaces it when
    // answered.
    if (Mirrored* entry = mirrored(name)) {
        entry->value = value;
        entry->known = true;
    }
}

// A file's values start again: an answer still on its way belongs to the file before.
void MpvCore::forget(const char* name) {
    std::lock_guard lock(mirrorMutex_);
    if (Mirrored* entry = mirrored(name)) {
        entry->known = false;
        // With no number awaited, noteReply() drops the late answer. The entry stays registered,
        // so the next report fills it again.
        entry->refreshReply = 0;
        entry->reportedMeanwhile = false;
    }
}

std::optional<QVariant> MpvCore::latest(const char* name) const {
    std::lock_guard lock(mirrorMutex_);
    const Mirrored* entry = mirrored(name);
    // Nothing means "ask the core", not "the property has no value". The value is copied out under
    // the lock, as the event thread may replace it at any time.
    if (!entry || !entry->known)
        return std::nullopt;
    return entry->value;
}

QVariant MpvCore::latestNode(const char* name) const {
    const std::optional<QVariant> value = latest(name);
    // The fallback waits for the core; a known copy costs only the lock.
    return value ? *value : getNode(name);
}

std::optional<bool> MpvCore::latestFlag(const char* name) const {
    const std::optional<QVariant> value = latest(name);
    if (!value)
        return getFlag(name);
    // Known but invalid comes from a value passed to note() or noteWrite(), since reports and
    // answers mark such a value as not known. It answers as unavailable, without a read.
    return value->isValid() ? std::optional<bool>(value->toBool()) : std::nullopt;
}

std::optional<double> MpvCore::latestDouble(const char* name) const {
    const std::optional<QVariant> value = latest(name);
    if (!value)
        return getDouble(name);
    return value->isValid() ? std::optional<double>(value->toDouble()) : std::nullopt;
}

std::optional<int64_t> MpvCore::latestInt(const char* name) const {
    const std::optional<QVariant> value = latest(name);
    if (!value)
        return getInt(name);
    return value->isValid() ? std::optional<int64_t>(value->toLongLong()) : std::nullopt;
}

QImage MpvCore::grabFrame(bool withSubtitles) {
    const QVariantMap raw =
        commandResult({QStringLiteral("screenshot-raw"),
                       withSubtitles ? QStringLiteral("subtitles") : QStringLiteral("video")})
            .toMap();
    const int width = raw.value(QStringLiteral("w")).toInt();
    const int height = raw.value(QStringLiteral("h")).toInt();
    const qsizetype stride = raw.value(QStringLiteral("stride")).toLongLong();
    const QByteArray data = raw.value(QStringLiteral("data")).toByteArray();
    // A failed command leaves the map empty and ends here with width 0. Rows may be padded but not
    // shorter than four bytes a pixel: 1920 x 1080 needs a stride of at least 7680 and 8294400
    // bytes, or QImage would read past the data.
    if (width <= 0 || height <= 0 || stride < width * 4 || data.size() < stride * height)
        return {};
    // "bgr0" in memory order is what QImage calls RGB32 on little-endian machines.
    QImage image(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                 QImage::Format_RGB32);
    // The image above only borrows the bytes of `data`, which go when this returns; the copy owns
    // its pixels.
    return image.copy();
}

QImage MpvCore::grabShownFrame(bool withSubtitles, double* seconds) {
    QImage frame;
    *seconds = -1;
    // A position that differs before and after means the film moved on during the grab, say from
    // 10.00 to 10.04, and the frame could belong to either. After three tries the last frame is
    // given with the position read after it. `seconds` must not be null; it is -1 when the
    // position cannot be read.
    for (int tries = 0; tries < 3; ++tries) {
        const std::optional<double> before = getDouble("time-pos");
        frame = grabFrame(withSubtitles);
        const std::optional<double> after = getDouble("time-pos");
        *seconds = after.value_or(-1);
        if (before == after)
            break;
    }
    return frame;
}

// Copies the whole tree, calling itself for lists and maps, so nothing in the result points into
// mpv's memory.
QVariant MpvCore::fromNode(const mpv_node& node) {
    switch (node.format) {
        case MPV_FORMAT_STRING:
        case MPV_FORMAT_OSD_STRING:
            return QString::fromUtf8(node.u.string);
        case MPV_FORMAT_FLAG:
            return node.u.flag != 0;
        case MPV_FORMAT_INT64:
            return qlonglong(node.u.int64);
        case MPV_FORMAT_DOUBLE:
            return node.u.double_;
        case MPV_FORMAT_NODE_ARRAY: {
            QVariantList list;
            for (int i = 0; i < node.u.list->num; ++i)
                list.append(fromNode(node.u.list->values[i]));
            return list;
        }
        case MPV_FORMAT_NODE_MAP: {
            QVariantMap map;
            // Keys and values are parallel arrays. The map sorts by key, so mpv's order is not
            // kept.
            for (int i = 0; i < node.u.list->num; ++i)
                map.insert(QString::fromUtf8(node.u.list->keys[i]), fromNode(node.u.list->values[i]));
            return map;
        }
        case MPV_FORMAT_BYTE_ARRAY:
            return QByteArray(static_cast<const char*>(node.u.ba->data), qsizetype(node.u.ba->size));
        // A node without a value becomes an invalid QVariant.
        default:
            return {};
    }
}
