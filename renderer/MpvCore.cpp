#include "renderer/MpvCore.h"

#include <QVariantMap>
#include <clocale>
#include <cstring>
#include <deque>
#include <vector>

#include "foundation/FileNameBytes.h"
#include "renderer/RendererLog.h"

namespace {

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
    std::deque<std::vector<mpv_node>> arrays;
    std::deque<mpv_node_list> lists;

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
                arrays.push_back(std::move(built));
                auto& values = arrays.back();
                lists.push_back(mpv_node_list{int(values.size()), values.data(), nullptr});
                node.format = MPV_FORMAT_NODE_ARRAY;
                node.u.list = &lists.back();
                break;
            }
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
            argv_.push_back(utf8_.back().constData());
        }
        argv_.push_back(nullptr);
    }
    const char** data() { return argv_.data(); }

private:
    std::vector<QByteArray> utf8_;
    std::vector<const char*> argv_;
};

}  // namespace

MpvCore::~MpvCore() {
    destroy();
}

bool MpvCore::create(const QList<Option>& options) {
    destroy();
    // libmpv requires the C numeric locale. The player sets it at start: changed while other threads
    // run, the locale could be read half-changed.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    handle_ = mpv_create();
    if (!handle_)
        return false;
    for (const auto& [name, value] : baseOptions)
        setOption(name, value);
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
    if (handle_)
        mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    std::lock_guard lock(mirrorMutex_);
    mirror_.clear();
}

bool MpvCore::setOption(const QByteArray& name, const QByteArray& value) {
    if (!handle_)
        return false;
    const int status = mpv_set_option_string(handle_, name.constData(), value.constData());
    if (status < 0)
        RendererLog::write(QStringLiteral("mpv option %1=%2 refused: %3")
                               .arg(QString::fromLatin1(name), QString::fromUtf8(value),
                                    QString::fromUtf8(mpv_error_string(status))));
    return status >= 0;
}

bool MpvCore::setString(const char* name, const QString& value) {
    if (!handle_)
        return false;
    QByteArray utf8 = value.toUtf8();
    char* data = utf8.data();
    if (mpv_set_property(handle_, name, MPV_FORMAT_STRING, &data) < 0)
        return false;
    note(name, value);
    return true;
}

bool MpvCore::setFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    if (!handle_ || mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &flag) < 0)
        return false;
    note(name, value);
    return true;
}

bool MpvCore::setDouble(const char* name, double value) {
    if (!handle_ || mpv_set_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return false;
    note(name, value);
    return true;
}

bool MpvCore::setInt(const char* name, int64_t value) {
    if (!handle_ || mpv_set_property(handle_, name, MPV_FORMAT_INT64, &value) < 0)
        return false;
    note(name, qlonglong(value));
    return true;
}

bool MpvCore::setNode(const char* name, const QVariant& value) {
    if (!handle_)
        return false;
    NodeBuilder builder;
    mpv_node node = builder.build(value);
    return mpv_set_property(handle_, name, MPV_FORMAT_NODE, &node) >= 0;
}

std::optional<QString> MpvCore::getString(const char* name) const {
    if (!handle_)
        return std::nullopt;
    char* value = nullptr;
    if (mpv_get_property(handle_, name, MPV_FORMAT_STRING, &value) < 0 || !value)
        return std::nullopt;
    QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}

std::optional<double> MpvCore::getDouble(const char* name) const {
    double value = 0;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return std::nullopt;
    return value;
}

std::optional<int64_t> MpvCore::getInt(const char* name) const {
    int64_t value = 0;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_INT64, &value) < 0)
        return std::nullopt;
    return value;
}

std::optional<bool> MpvCore::getFlag(const char* name) const {
    int value = 0;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &value) < 0)
        return std::nullopt;
    return value != 0;
}

QVariant MpvCore::getNode(const char* name) const {
    if (!handle_)
        return {};
    mpv_node node{};
    if (mpv_get_property(handle_, name, MPV_FORMAT_NODE, &node) < 0)
        return {};
    QVariant value = fromNode(node);
    mpv_free_node_contents(&node);
    return value;
}

int MpvCore::command(const QStringList& args) {
    if (!handle_)
        return MPV_ERROR_UNINITIALIZED;
    CommandArgs argv(args);
    return mpv_command(handle_, argv.data());
}

int MpvCore::commandAsync(const QStringList& args, uint64_t reply) {
    if (!handle_)
        return MPV_ERROR_UNINITIALIZED;
    CommandArgs argv(args);
    return mpv_command_async(handle_, reply, argv.data());
}

QVariant MpvCore::commandResult(const QStringList& args, int* status) {
    if (!handle_) {
        if (status)
            *status = MPV_ERROR_UNINITIALIZED;
        return {};
    }
    NodeBuilder builder;
    mpv_node in = builder.build(QVariant(args));
    mpv_node out{};
    const int result = mpv_command_node(handle_, &in, &out);
    if (status)
        *status = result;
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
    if (!handle_)
        return;
    {
        std::lock_guard lock(mirrorMutex_);
        if (mirrored(name))
            return;
        mirror_.push_back({QByteArray(name), QVariant(), false});
    }
    mpv_observe_property(handle_, kMirrorReply, name, format);
}

MpvCore::Mirrored* MpvCore::mirrored(const char* name) const {
    for (Mirrored& entry : mirror_) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void MpvCore::noteChange(const mpv_event_property& change) {
    QVariant value;
    switch (change.format) {
        case MPV_FORMAT_FLAG:
            value = *static_cast<const int*>(change.data) != 0;
            break;
        case MPV_FORMAT_INT64:
            value = qlonglong(*static_cast<const int64_t*>(change.data));
            break;
        case MPV_FORMAT_DOUBLE:
            value = *static_cast<const double*>(change.data);
            break;
        case MPV_FORMAT_STRING:
            value = QString::fromUtf8(*static_cast<const char* const*>(change.data));
            break;
        case MPV_FORMAT_NODE:
            value = fromNode(*static_cast<const mpv_node*>(change.data));
            break;
        default:
            break;
    }
    // Unavailable (MPV_FORMAT_NONE) is what mpv reports while a file loads, often just before the value
    // itself: read from the core until the value comes, never a stale "none".
    if (!value.isValid()) {
        forget(change.name);
        return;
    }
    note(change.name, value);
}

void MpvCore::note(const char* name, const QVariant& value) {
    std::lock_guard lock(mirrorMutex_);
    if (Mirrored* entry = mirrored(name)) {
        entry->value = value;
        entry->known = true;
    }
}

void MpvCore::forget(const char* name) {
    std::lock_guard lock(mirrorMutex_);
    if (Mirrored* entry = mirrored(name))
        entry->known = false;
}

std::optional<QVariant> MpvCore::latest(const char* name) const {
    std::lock_guard lock(mirrorMutex_);
    const Mirrored* entry = mirrored(name);
    if (!entry || !entry->known)
        return std::nullopt;
    return entry->value;
}

std::optional<bool> MpvCore::latestFlag(const char* name) const {
    const std::optional<QVariant> value = latest(name);
    if (!value)
        return getFlag(name);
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
    if (width <= 0 || height <= 0 || stride < width * 4 || data.size() < stride * height)
        return {};
    // "bgr0" in memory order is what QImage calls RGB32 on little-endian machines.
    QImage image(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                 QImage::Format_RGB32);
    return image.copy();
}

QImage MpvCore::grabShownFrame(bool withSubtitles, double* seconds) {
    QImage frame;
    *seconds = -1;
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
            for (int i = 0; i < node.u.list->num; ++i)
                map.insert(QString::fromUtf8(node.u.list->keys[i]), fromNode(node.u.list->values[i]));
            return map;
        }
        case MPV_FORMAT_BYTE_ARRAY:
            return QByteArray(static_cast<const char*>(node.u.ba->data), qsizetype(node.u.ba->size));
        default:
            return {};
    }
}
