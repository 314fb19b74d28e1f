// The renderer module's libraries mapped one at a time before the module, in the order the build lists
// them beside it ("WZRenderer.libs": each library after the libraries it needs). Mapped as one tree, the
// loader's lock was held for the whole tree (about 80 ms), and every plugin load and thread start of the
// window build waited for all of it; one by one, it is held a few ms at most.
#pragma once

#include <QByteArray>
#include <atomic>

namespace qv {

// The list's path beside the module: the module's path with ".libs" for ".so".
QByteArray RendererLibraryList(const QByteArray& modulePath);

// The loader flags each listed library is mapped with.
int RendererLibraryFlags();

// Maps the listed libraries while `wanted` holds; how many were mapped. A library missing from the list,
// or no list, is mapped later with the module.
int MapRendererLibraries(const QByteArray& modulePath, const std::atomic<bool>& wanted);

}  // namespace qv
