// Whether the file playing is an internet station, and the sound kind its stream announced. Both belong
// to one file: every open and every stop forgets them, and only the stream's own report of its sound
// kind makes the file a station. Nothing else sets them.
#pragma once

#include <QString>

namespace qv {

class TPlayingStation {
public:
    // A file starts to open, or the one open stops.
    void Forget();
    // The renderer named the sound kind of a network stream ("MP3", "AAC", ...). A stream that shows a
    // picture is a film from the network: it stays no station. True when the file is a station now.
    bool StreamKindReported(const QString& kind, bool showsPicture);

    bool IsStation() const { return FStation; }
    // Empty when the file announced none.
    const QString& StreamKind() const { return FStreamKind; }

private:
    bool FStation = false;
    QString FStreamKind;
};

}  // namespace qv
