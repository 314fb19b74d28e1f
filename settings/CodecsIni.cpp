/*
 * Gives typed access to the codecs settings file in the preferences folder and lists its renderer
 * settings as text. The constructor loads the file into FIni, the read and write methods work on
 * FIni, and Save writes it back, so changes need a Save to reach the file.
 */
#include "settings/CodecsIni.h"

namespace qv {

// Folder and name are joined with nothing between them, so the separator must already be part of
// one of them.
TCodecsIni::TCodecsIni(const QString& prefsFolder) : FFile(prefsFolder + kCodecsIniName) {
    FIni.LoadFromFile(FFile);
}

bool TCodecsIni::SectionExists(const QString& section) const {
    return FIni.SectionExists(section);
}

// The optional lets a caller tell a missing number from a stored 0.
std::optional<qint64> TCodecsIni::ReadDword(const QString& section, const QString& name) const {
    return FIni.ReadNumber(section, name);
}

// An absent name reads as an empty string, just like an empty value.
QString TCodecsIni::ReadText(const QString& section, const QString& name) const {
    return FIni.ReadString(section, name, QString());
}

void TCodecsIni::WriteDword(const QString& section, const QString& name, qint64 value) {
    FIni.WriteString(section, name, QString::number(value));
}

void TCodecsIni::WriteText(const QString& section, const QString& name, const QString& value) {
    FIni.WriteString(section, name, value);
}

bool TCodecsIni::Save() const {
    return FIni.SaveToFile(FFile, false);
}

QStringList CodecsRendererLines(const QString& prefsFolder) {
    static const char* const kAudio[] = {"Mixer",
                                         "MixerLayout",
                                         "SPDIF_ac3",
                                         "SPDIF_dts",
                                         "SPDIF_ac3enc",
                                         "HDMI_eac3",
                                         "HDMI_truehd",
                                         "HDMI_dtshd",
                                         "SampleFormat_int16",
                                         "SampleFormat_int24",
                                         "SampleFormat_int32",
                                         "SampleFormat_float",
                                         "DRC"};
    static const char* const kVideo[] = {"DXVACheckCompatibility", "DisableDXVA_SD"};
    // Loads the file afresh, so changes another TCodecsIni has not saved yet do not show up here.
    const TCodecsIni ini(prefsFolder);
    QStringList lines;
    auto add = [&](const char* section, const char* name) {
        // Absent and blank values produce no line; " 1 " for DRC gives "DRC=1".
        const QString value = ini.ReadText(section, name).trimmed();
        if (!value.isEmpty())
            lines << QString::fromLatin1(name) + '=' + value;
    };
    for (const char* name : kAudio)
        add(kAudioDecoderSection, name);
    for (const char* name : kVideo)
        add(kVideoDecoderSection, name);
    return lines;
}

}  // namespace qv
