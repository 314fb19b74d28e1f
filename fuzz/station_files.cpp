// Station list files of every format the radio reads: any file reads without harm, and the program's own
// list format, written for the stations read, reads back to the same file.
#include "FuzzSupport.h"
#include "foundation/QVSysStringsHelper.h"
#include "radio/StationFiles.h"

using namespace qv;

static int StationFiles(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the format; the rest is the file.
    const TStationFileKind kinds[] = {TStationFileKind::Qvpl, TStationFileKind::Qvtab, TStationFileKind::Rsd,
                                      TStationFileKind::Aimp, TStationFileKind::Qvu};
    const TStationFileKind kind = kinds[data[0] % 5];
    const QStringList lines = QVSplitLines(QVDecodeText(fuzz::Bytes(data + 1, size - 1)));
    TStationArray list;
    ReadStationLines(lines, kind, QStringLiteral("/stations/Station.qvu"), list, true);
    for (int i = 0; i < list.size(); ++i)
        fuzz::Check(list[i].ind == i && list[i].id.contains(QLatin1String("://")),
                    "stations are indexed URLs");
    const QStringList written = QvplLines(list);
    TStationArray back;
    ReadStationLines(written, TStationFileKind::Qvpl, QString(), back, true);
    fuzz::Check(QvplLines(back) == written, "a written station list reads back the same");
    return 0;
}

QV_FUZZ_TARGET(station_files, StationFiles);
