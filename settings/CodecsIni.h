// The internal decoders' own settings, kept beside the preferences in "QV-Codecs.ini": the video
// decoder's hardware-decoding options, the audio decoder's speakers, passthrough, sample formats and
// range compression. The renderer module gets them with its other settings.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "mediainfo/IniFile.h"

namespace qv {

inline constexpr const char* kCodecsIniName = "QV-Codecs.ini";
inline constexpr const char* kVideoDecoderSection = "INT Video Decoder";
inline constexpr const char* kAudioDecoderSection = "INT Audio Decoder";

class TCodecsIni {
public:
    // Reads the file of the preference folder (a missing file reads as empty).
    explicit TCodecsIni(const QString& prefsFolder);

    bool SectionExists(const QString& section) const;
    std::optional<qint64> ReadDword(const QString& section, const QString& name) const;
    QString ReadText(const QString& section, const QString& name) const;
    void WriteDword(const QString& section, const QString& name, qint64 value);
    void WriteText(const QString& section, const QString& name, const QString& value);
    bool Save() const;

private:
    QString FFile;
    TMemIniFile FIni;
};

// The lines the renderer's settings file gets from the decoders' settings: "<name>=<value>" of the
// audio and video decoder sections, for its "[System]" section.
QStringList CodecsRendererLines(const QString& prefsFolder);

}  // namespace qv
