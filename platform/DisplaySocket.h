#pragma once
// The display connection's socket. The window's picture goes to the display server through it (the
// program asks the toolkit for no shared memory, see app/main.cpp), and a window repainted whole at the
// size of the screen is megabytes: the whole window after a size change, as when the window is fitted to
// a film. A send buffer of the kernel's default size (about 200 KiB) takes such a picture in tens of
// rounds, each one waiting until the server has read the last; the interface thread answers nothing
// meanwhile. With room for the whole picture, it goes to the socket in one write and the server reads it
// in one.
#include <QtGlobal>

namespace qv {

// Widens a socket's send buffer to hold `bytes` at least, as far as the kernel allows (it caps the size at
// net.core.wmem_max); never narrows it. The size of the buffer afterwards as the kernel tells it, or -1
// when the socket cannot be asked.
int WidenSendBuffer(int socket, qint64 bytes);

// The bytes of a picture of the largest screen: four a pixel.
qint64 LargestScreenPictureBytes();

// Widens the send buffer of the application's X11 connection for a picture of the largest screen; nothing
// on other platforms. The size afterwards, or -1 when there is no X11 connection.
int WidenDisplaySendBuffer();

}  // namespace qv
