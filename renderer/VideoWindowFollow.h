#pragma once

#include <QRect>
#include <chrono>

// How the video's native window follows its panel's geometry. Each new size of that window costs a new
// back buffer for the OpenGL driver; a software driver hands the display server a new shared-memory
// image at every size, whose pages the server touches for the first time while it copies the next
// frames (at full size tens of milliseconds, in which it answers no other request). While a film
// plays and the panel grows, the window follows at most every kGrowEvery (the margin around it stays
// black meanwhile); it follows at once when it would otherwise cover what lies beside the panel, when
// no frames are coming (its first frame after an open is drawn at the new size) and when it has not
// moved for kGrowEvery.
namespace VideoWindowFollow {

constexpr std::chrono::milliseconds kGrowEvery{250};

// How long the window at `window` waits before it takes `panel`; zero: at once.
std::chrono::milliseconds Wait(const QRect& window, const QRect& panel, bool framesComing,
                               std::chrono::milliseconds sinceLastFollow);

}  // namespace VideoWindowFollow
