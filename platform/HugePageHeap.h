#pragma once

#include <optional>
#include <string>

// The heap in huge pages. A film's first draw fills tens of megabytes of fresh memory (the picture's
// textures, the decoder's frames, the window's buffers), and with 4 KiB pages every first touch is a page
// fault: a good part of the time to the first picture where faults are dear, as in a virtual machine.
// glibc advises its heap for transparent huge pages only when GLIBC_TUNABLES asks it to, and reads that
// variable once, as a process starts. So the program is started by a small launcher that sets it (the
// program itself could start itself again, but loading its libraries twice costs more than the pages
// gain), and the program puts the variable back as it was, for the programs it starts in turn.
namespace qv {

// What GLIBC_TUNABLES should hold for a heap in huge pages, given its value now (null: not set); nothing
// when the value already says how the heap's pages are to be, which is the user's choice.
std::optional<std::string> TunablesForHugePageHeap(const char* tunables);

// In the launcher: sets GLIBC_TUNABLES for the program it starts, keeping the value before it.
void AskForHugePageHeap();

// In the program: puts GLIBC_TUNABLES back as it was before the launcher's ask; nothing when the
// launcher did not start it.
void PutTunablesBack();

}  // namespace qv
