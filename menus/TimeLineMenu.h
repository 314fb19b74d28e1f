// The time line's menu: seek options, then the chapters of the playing disc or file to jump to, or the
// playing entry's bookmarks when there are no chapters.
#pragma once

namespace qv {

class TFullPopupMenu;
class TMenuItem;

void SetTimeLine(TFullPopupMenu& m);
// The option entries (-300 to -305).
void OnItemClickTimeLine_KeyFrames(TFullPopupMenu& m, TMenuItem& item);
// A chapter entry: goes to chapter HelpContext of title Tag.
void OnItemClickTimeLinePlace(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
