#pragma once

#include <mpv/client.h>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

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
    bool isCreated() const { return handle_ != nullptr; }

    bool setOption(const QByteArray& name, const QByteArray& value);
    bool setString(const char* name, const QString& value);
    bool setFlag(const char* name, bool value);
    bool setDouble(const char* name, double value);
    bool setInt(const char* name, int64_t value);
    bool setNode(const char* name, const QVariant& value);

    std::optional<QString> getString(const char* name) const;
    std::optional<double> getDouble(const char* name) const;
    std::optional<int64_t> getInt(const char* name) const;
    std::optional<bool> getFlag(const char* name) const;
    // A property as a QVariant tree (maps, lists, strings, numbers, byte arrays).
    QVariant getNode(const char* name) const;

    // Runs a command given as separate arguments (never parsed or expanded by mpv).
    int command(const QStringList& args);
    // The same, returning the command's result.
    QVariant commandResult(const QStringList& args, int* status = nullptr);
    void observe(uint64_t id, const char* name, mpv_format format);

    // "screenshot-raw" as an image; a null image when there is no frame.
    QImage grabFrame(bool withSubtitles);

    static QVariant fromNode(const mpv_node& node);

private:
    mpv_handle* handle_ = nullptr;
};
