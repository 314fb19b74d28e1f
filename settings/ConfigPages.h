// The settings pages the program has, by page index. A page joins the settings dialog with one line
// in ConfigPages.cpp.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "settings/ConfigCategories.h"
#include "settings/ConfigPage.h"

namespace qv {

using TConfigPageFactory = std::function<std::unique_ptr<TConfigPageForm>(TConfigHost&, TConfigState&)>;
using TConfigPageFactories = std::array<TConfigPageFactory, kCategoryCount>;

const TConfigPageFactories& ConfigPageFactories();

}  // namespace qv
