#include "renderer/MediaInfoReader.h"

#include <MediaInfo/MediaInfo.h>

#include <QFileInfo>

MediaInfoReader::MediaInfoReader() = default;

MediaInfoReader::~MediaInfoReader() {
    close();
}

bool MediaInfoReader::open(const QString& file) {
    close();
    if (!QFileInfo(file).isFile())
        return false;
    info_ = std::make_unique<MediaInfoLib::MediaInfo>();
    info_->Option(__T("Cover_Data"), __T("base64"));
    if (info_->Open(file.toStdWString()) == 0) {
        info_.reset();
        return false;
    }
    file_ = file;
    return true;
}

void MediaInfoReader::close() {
    if (info_)
        info_->Close();
    info_.reset();
    file_.clear();
}

QString MediaInfoReader::get(TMIStreamKind kind, int streamIndex, const QString& parameter) const {
    if (!info_ || kind < pStream_General || kind >= pStream_Max || streamIndex < 0 || parameter.isEmpty())
        return {};
    const auto stream = static_cast<MediaInfoLib::stream_t>(kind);
    if (size_t(streamIndex) >= info_->Count_Get(stream))
        return {};
    return QString::fromStdWString(info_->Get(stream, size_t(streamIndex), parameter.toStdWString()));
}
