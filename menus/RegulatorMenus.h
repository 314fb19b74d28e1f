// The two menus of the video's on-screen controls: the speed range a button held on the time line
// reaches, and the regulator's menu (its quantity, the speed and jump scales, which regulators are on).
#pragma once

namespace qv {

class TFullPopupMenu;
class TMenuItem;

// The speed ranges, in tenths: the top speed is the range / 10 + 1.
constexpr int kSpeedRanges[6] = {20, 70, 150, 310, 990, 1990};

void SetPosDur(TFullPopupMenu& m);
void OnItemClickPosDur(TFullPopupMenu& m, TMenuItem& item);
void SetReg(TFullPopupMenu& m);
void OnItemClickReg(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
