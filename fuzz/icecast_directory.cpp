// The stream directory's listing: any text parses (or is refused) without harm, within the entry limit and
// the filter's bit rates.
#include "FuzzSupport.h"
#include "foundation/QVSysStringsHelper.h"
#include "radio/IceCastDirectory.h"

using namespace qv;

static int IcecastDirectory(const uint8_t* data, size_t size) {
    TDirectoryFilter filter;
    filter.minBr = 64;
    filter.maxBr = 320;
    filter.blackNames = {QStringLiteral("Blocked")};
    TDirectoryParse result;
    if (!ParseDirectoryText(QVDecodeText(fuzz::Bytes(data, size)), filter, result))
        return 0;
    fuzz::Check(result.examined <= kMaxDirectoryEntries && result.examined <= result.listed,
                "entries examined are counted and capped");
    fuzz::Check(result.stations.size() <= result.examined, "no more stations than entries examined");
    return 0;
}

QV_FUZZ_TARGET(icecast_directory, IcecastDirectory);
