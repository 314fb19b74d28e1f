// Single steps of the main window's timers, kept apart from the window so that they can be tested:
// the clipboard watch, minimising an unattended audio player, the auto-seek jumps and the volume
// coming back after quick seeks.
#pragma once

#include <QString>
#include <QVector>

#include "skin/SkinHost.h"

namespace qv {

// The clipboard watch takes a text shorter than 1,024 characters that holds an address ("://") and is
// not the one it took last.
bool ClipboardHoldsNewUrl(const QString& text, const QString& predUrl);

// One second of the inactive count: true when the count reaches `seconds` (and starts again).
bool InactiveMinimizeDue(int& kolNotActive, int seconds, bool appActive);

// What the auto-seek step does at a position: nothing, seek past the first enabled interval holding
// it, or go on to the next entry when that interval reaches the last second of the media.
struct TAutoSeekAction {
    enum Kind { None, Seek, Next } Act = None;
    qint64 Target = 0;
};
TAutoSeekAction AutoSeekStep(const QVector<TSeek>& mSeek, qint64 position, qint64 duration);

// Timer100: counts tenths of a second since the last quick seek; from the fourth on, returns the volume
// muted by the seeks (and forgets it), else 0.
int QuickSeekVolumeDue(qint64& countSeek, int& SeekVolume);
// Whether Timer100 still has to count: the last seek is under four tenths old or its volume waits.
bool QuickSeekPending(qint64 countSeek, int SeekVolume);

// The thin time-line strip: the width of its played (left) part, within the strip, for a position
// in media of the given length (0 when the length is unknown).
int TimeLineLeftWidth(int stripWidth, qint64 position, qint64 length);
// The position a press or drag at x of the strip seeks to: the same share of the length as x is of the
// strip's width, x kept on the strip; -1 when the length or the width is unknown.
qint64 TimeLineSeekTarget(int x, int stripWidth, qint64 length);

// Whether the strip shows while something plays: in full screen (or in the window when allowed),
// with the control panel hidden and the strip not switched off by a window-mode change in progress.
bool TimeLineShown(bool fullScreen, bool inWindow, bool controlPanelVisible, bool flagTL);

}  // namespace qv
