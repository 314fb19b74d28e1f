// Auto-seek interval files: whatever loads, saves and loads back as the same table.
#include "FuzzSupport.h"
#include "mediainfo/uAutoSeek.h"

static int AutoSeekTable(const uint8_t* data, size_t size) {
    // The harness itself writes no movie.mkv. The media path shares its base name with movie.skip,
    // the file read again after the save.
    const QString media = fuzz::ScratchFolder() + QStringLiteral("movie.mkv");
    fuzz::WriteScratch(QStringLiteral("movie.skip"), fuzz::Bytes(data, size));
    constexpr qint64 kDuration = 2 * 3600 * 1000;
    QVector<TSeek> table;
    if (!qv::LoadAppleOE(fuzz::ScratchFolder() + QStringLiteral("movie.skip"), media, kDuration, table))
        return 0;
    // Both ends may equal 0 or 7200000, and X1 is not required to come before X2.
    for (const TSeek& seek : table)
        fuzz::Check(seek.X1 >= 0 && seek.X1 <= kDuration && seek.X2 >= 0 && seek.X2 <= kDuration,
                    "intervals lie within the media");
    if (table.isEmpty())
        return 0;
    // Taken before the save, so the comparison is with what was loaded even if saving were to
    // alter the table.
    const QVector<TSeek> loaded = table;
    fuzz::Check(qv::SaveOEmas(media, table), "the table saves");
    QVector<TSeek> back;
    fuzz::Check(qv::LoadAppleOE(fuzz::ScratchFolder() + QStringLiteral("movie.skip"), media, kDuration, back),
                "the saved table loads");
    // Must precede the loop: a mismatch aborts here, so loaded[i] stays in range.
    fuzz::Check(back.size() == loaded.size(), "the saved table has as many intervals");
    for (int i = 0; i < back.size(); ++i)
        fuzz::Check(
            back[i].X1 == loaded[i].X1 && back[i].X2 == loaded[i].X2 && back[i].Enabled == loaded[i].Enabled,
            "the saved table holds the same");
    return 0;
}

QV_FUZZ_TARGET(auto_seek, AutoSeekTable);
