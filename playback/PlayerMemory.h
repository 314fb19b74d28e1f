#pragma once
// The per-file memory ("ms.xml") as the player uses it: records by media hash and the disc record.
#include "playback/PlayerTypes.h"

class TPlayerMemory {
public:
    virtual ~TPlayerMemory() = default;

    // Per-file settings ("ms.xml"): the record id for a media file, empty when none can be made.
    virtual QString mediaHash(const QString& fileName) = 0;
    virtual bool hasMediaRecord(const QString& hash) const = 0;
    // The file's record, made now when it has none and a setting that remembers files is on; false when
    // the file has no record after all.
    virtual bool ensureMediaRecord(const QString& hash) = 0;
    virtual QString mediaAttr(const QString& hash, const QString& name) const = 0;
    virtual void setMediaAttr(const QString& hash, const QString& name, const QString& value) = 0;
    // The disc record of the playing disc (attributes "dvd_Title", "dvd_Chapter", "dvd_H", ...);
    // nullopt when there is none.
    virtual std::optional<TPrefListItem> discRecord() {
        NotBuilt(QStringLiteral("TPlayerMemory::discRecord"));
        return std::nullopt;
    }
    virtual void updateDiscPosition(int /*title*/, int /*chapter*/, int /*h*/, int /*m*/, int /*s*/,
                                    qint64 /*discId*/) {
        NotBuilt(QStringLiteral("TPlayerMemory::updateDiscPosition"));
    }
    virtual void markMediaBroken(const QString& hash) { setMediaAttr(hash, QStringLiteral("broken"), "1"); }
};
