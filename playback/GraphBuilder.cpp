/*
 * Fills a table of function pointers by asking a resolver for each export's name; MissingExports
 * then reports the empty fields of the main list, not the extra one.
 */
#include "playback/GraphBuilder.h"

TGraphBuilder::TGraphBuilder(const TSymbolResolver& resolve) {
    if (!resolve)
        return;
#define WZR_LOOKUP(field, exportName) field = reinterpret_cast<T##field>(resolve(exportName));
    WZR_EXPORTS(WZR_LOOKUP)
    WZR_EXTRA_EXPORTS(WZR_LOOKUP)
#undef WZR_LOOKUP
}

QStringList TGraphBuilder::MissingExports() const {
    QStringList missing;
#define WZR_CHECK(field, exportName) \
    if (field == nullptr)            \
        missing << QStringLiteral(exportName);
    WZR_EXPORTS(WZR_CHECK)
#undef WZR_CHECK
    return missing;
}
