// Libraries opened at run time (dlopen) instead of with the program: their functions are looked up by
// name once the library is open.
#pragma once

#include <dlfcn.h>

namespace qv {

// Sets function to the library's function of that name; false when the library has none.
template <typename Function>
bool BindSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace qv
