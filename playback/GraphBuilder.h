#pragma once
// The renderer module's function table: one pointer per export, looked up by name in table order.
#include <QString>
#include <QStringList>
#include <functional>

#include "renderer/WZRTypes.h"

// Finds an export by name; null when the module has none of that name.
using TSymbolResolver = std::function<void*(const char* exportName)>;

class TGraphBuilder {
public:
    // Looks every export up; with an empty resolver all fields stay empty.
    explicit TGraphBuilder(const TSymbolResolver& resolve);

#define WZR_FIELD(field, exportName) T##field field = nullptr;
    WZR_EXPORTS(WZR_FIELD)
    WZR_EXTRA_EXPORTS(WZR_FIELD)
#undef WZR_FIELD

    // Export names of the 123 functions that the module lacks, in table order.
    QStringList MissingExports() const;
};
