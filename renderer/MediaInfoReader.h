#pragma once

#include <QString>

#include "renderer/WZRTypes.h"

// Media information of one file through libmediainfo, with its stream kinds and parameter names
// ("Width", "Duration", "Cover_Data", ...). The library is mapped at the first open, not with the module:
// it and the eleven libraries it needs (a network client among them) cost the start of every film,
// most of which never ask for it.
class MediaInfoReader {
public:
    MediaInfoReader();
    ~MediaInfoReader();
    MediaInfoReader(const MediaInfoReader&) = delete;
    MediaInfoReader& operator=(const MediaInfoReader&) = delete;

    bool open(const QString& file);
    void close();
    bool isOpen() const { return !file_.isEmpty(); }
    QString file() const { return file_; }
    // The value of a parameter; empty when the stream or the parameter does not exist.
    QString get(TMIStreamKind kind, int streamIndex, const QString& parameter) const;

private:
    void* handle_ = nullptr;
    QString file_;
};
