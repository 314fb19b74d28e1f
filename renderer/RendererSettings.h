#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <utility>

// The renderer's settings as the player writes them into "QV-Renderer.ini" ([System] and [Video]),
// and their translation into mpv options.
class RendererSettings {
public:
    using Option = std::pair<QByteArray, QByteArray>;

    // Reads the file; a missing or unreadable file gives the defaults.
    static RendererSettings load(const QString& path);
    static RendererSettings parse(const QByteArray& iniText);

    int integer(const QString& section, const QString& name, int fallback) const;
    bool flag(const QString& section, const QString& name, bool fallback) const;
    QString text(const QString& section, const QString& name) const;

    // Options applied to the main core before an open. "vo"/"ao" appear only when the file names them.
    QList<Option> mpvOptions() const;
    // The codecs (mpv's names) whose decoder switches are all off in the preferences.
    QSet<QByteArray> disabledCodecs() const;
    // The "vd"/"ad" selection that keeps every decoder of `decoders` (codec, decoder name) whose codec
    // is not disabled and lets no other decoder in; empty (mpv's own choice) when nothing is disabled.
    static QByteArray decoderSelection(const QList<Option>& decoders, const QSet<QByteArray>& disabled);
    // How far the demuxer reads ahead of playback, in seconds: the network buffer's size for a stream.
    QByteArray readaheadSeconds(bool network) const;
    // Frame threads of a software video decoder on a machine with `cores` cores, for pictures of
    // `width` x `height` (0 x 0 when not known yet).
    static int softwareDecoderThreads(int cores, int width = 0, int height = 0);
    // Frame threads of a software video decoder whose seeks decode long runs of frames (key frames far
    // apart): the decoder's own count, one per core and one more.
    static int seekingDecoderThreads(int cores);
    // Whether the device folder (/dev) holds a graphics device a hardware decoder could use: a node
    // under "dri" or NVIDIA's control device. Without one, every decoder interface fails its probe.
    static bool graphicsDevicePresent(const QString& deviceFolder);
    bool previewAllowed() const {
        return flag(QStringLiteral("System"), QStringLiteral("AllowPreview"), true);
    }
    // How long an open may take, in milliseconds.
    int openTimeoutMs(bool network) const;
    // Forced outputs for tests ("null"), empty when the module chooses.
    QByteArray forcedVideoOutput() const;
    QByteArray forcedAudioOutput() const;

private:
    QHash<QString, QString> values_;  // "section/name" in lower case -> value
};
