#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

typedef struct zip zip_t;
class QFile;

// A skin's folders and files: the built-in skin lies in the program's resources (":/..."), which the
// toolkit reads; any other name is asked for by its own bytes (it may be no UTF-8 text).
bool IsSkinResource(const QString& path);
bool IsSkinFolder(const QString& path);
bool OpenSkinFile(QFile& file, const QString& path);

// Read-only view of a ZIP skin package. Member names match without regard to
// ASCII case; only plain relative names are served and every member is capped.
class SkinArchive {
public:
    static constexpr qint64 MaxMemberSize = 32 * 1024 * 1024;
    static constexpr qint64 MaxPackageSize = 64 * 1024 * 1024;

    SkinArchive() = default;
    ~SkinArchive();
    SkinArchive(const SkinArchive&) = delete;
    SkinArchive& operator=(const SkinArchive&) = delete;

    bool OpenData(const QByteArray& data);
    bool OpenFile(const QString& path);
    bool IsOpen() const { return Zip != nullptr; }
    QString Error() const { return LastError; }

    // The member's bytes; nothing when it is missing, unsafe, too large or unreadable.
    std::optional<QByteArray> Read(const QString& name);

    // A name a package may use: relative, no ".." step, no drive or root.
    static bool IsSafeName(const QString& name);

private:
    qint64 FindMember(const QString& name) const;
    void Close();

    zip_t* Zip = nullptr;
    QByteArray Data;
    QString LastError;
};
