#pragma once

#include <QString>
#include <memory>

#include "renderer/WZRTypes.h"

namespace MediaInfoLib {
class MediaInfo;
}

// Media information of one file through libmediainfo, with its stream kinds and parameter names
// ("Width", "Duration", "Cover_Data", ...).
class MediaInfoReader {
public:
    MediaInfoReader();
    ~MediaInfoReader();

    bool open(const QString& file);
    void close();
    bool isOpen() const { return !file_.isEmpty(); }
    QString file() const { return file_; }
    // The value of a parameter; empty when the stream or the parameter does not exist.
    QString get(TMIStreamKind kind, int streamIndex, const QString& parameter) const;

private:
    std::unique_ptr<MediaInfoLib::MediaInfo> info_;
    QString file_;
};
