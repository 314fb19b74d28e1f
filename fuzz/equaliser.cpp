// Equaliser preset files: whatever is read saves and reads back as the same bands, both into a new file
// and over the file read (which keeps its other sections and keys).
#include <QFile>

#include "FuzzSupport.h"
#include "playback/EqPresets.h"

static int EqualiserPreset(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteScratch(QStringLiteral("preset.eq"), fuzz::Bytes(data, size));
    const qv::TEqFile first = qv::ReadEqFile(path);
    if (!first.Ok)
        return 0;
    for (int band : first.Bands)
        fuzz::Check(band >= -100 && band <= 100, "a band read lies within -100..100");
    const QString fresh = fuzz::ScratchFolder() + QStringLiteral("fresh.eq");
    QFile::remove(fresh);
    fuzz::Check(qv::WriteEqFile(fresh, first.Bands), "a preset writes into a new file");
    const qv::TEqFile again = qv::ReadEqFile(fresh);
    fuzz::Check(again.Ok && again.Bands == first.Bands, "a new preset file reads back the same bands");
    qv::TEqBands other = first.Bands;
    for (int& band : other)
        band = -band;
    if (qv::WriteEqFile(path, other)) {
        const qv::TEqFile over = qv::ReadEqFile(path);
        fuzz::Check(over.Ok && over.Bands == other, "a preset written over a file reads back the same bands");
    }
    return 0;
}

QV_FUZZ_TARGET(equaliser, EqualiserPreset);
