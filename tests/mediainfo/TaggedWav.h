// A small WAV file with RIFF INFO tags: half a second of 8 kHz mono silence.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

inline void AppendLe(QByteArray& b, quint32 v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
}

inline QByteArray RiffChunk(const char* id, const QByteArray& data) {
    QByteArray b(id, 4);
    AppendLe(b, quint32(data.size()), 4);
    b += data;
    if (data.size() % 2)
        b.append('\0');
    return b;
}

// tags: four-letter INFO identifiers ("INAM", "IART", ...) and their texts.
inline QByteArray TaggedWav(const QList<QPair<const char*, QByteArray>>& tags) {
    QByteArray fmt;
    for (auto [v, n] : {std::pair{1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}})
        AppendLe(fmt, v, n);
    QByteArray info("INFO");
    for (const auto& [id, text] : tags)
        info += RiffChunk(id, text + '\0');
    return RiffChunk("RIFF", QByteArray("WAVE") + RiffChunk("fmt ", fmt) + RiffChunk("LIST", info) +
                                 RiffChunk("data", QByteArray(8000, '\0')));
}
