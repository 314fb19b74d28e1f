// The playlist's grid and the editing commands that act on its selection.
#pragma once

#include <QString>
#include <QStringList>
#include "foundation/NotBuilt.h"

namespace qv {

class TListViewRole {
public:
    virtual ~TListViewRole() = default;

    virtual bool SelectedEntrySkipped() const {
        NotBuilt(QStringLiteral("TListViewRole::SelectedEntrySkipped"));
        return false;
    }
    virtual void PlDeleteSelected() { NotBuilt(QStringLiteral("TListViewRole::PlDeleteSelected")); }
    virtual void PlShuffle() { NotBuilt(QStringLiteral("TListViewRole::PlShuffle")); }
    virtual void PlRepaint() { NotBuilt(QStringLiteral("TListViewRole::PlRepaint")); }
    virtual void PlRowsAppended() { NotBuilt(QStringLiteral("TListViewRole::PlRowsAppended")); }
    // The playlist reads the preferences from now on: its view takes the look they give.
    virtual void PlSettingsRead() { NotBuilt(QStringLiteral("TListViewRole::PlSettingsRead")); }
    virtual void PlMoveUp() { NotBuilt(QStringLiteral("TListViewRole::PlMoveUp")); }
    virtual void PlMoveDown() { NotBuilt(QStringLiteral("TListViewRole::PlMoveDown")); }
    virtual void PlSortByTitle() { NotBuilt(QStringLiteral("TListViewRole::PlSortByTitle")); }
    virtual void PlVisualShuffle() { NotBuilt(QStringLiteral("TListViewRole::PlVisualShuffle")); }
    virtual void PlSetSkippedSelected() { NotBuilt(QStringLiteral("TListViewRole::PlSetSkippedSelected")); }
    virtual void PlSelectAll() { NotBuilt(QStringLiteral("TListViewRole::PlSelectAll")); }
    virtual void PlSetCurrentBookmark() { NotBuilt(QStringLiteral("TListViewRole::PlSetCurrentBookmark")); }
    virtual void PlSearchFilesSelected() { NotBuilt(QStringLiteral("TListViewRole::PlSearchFilesSelected")); }
    virtual QStringList PlSelectedPaths() const {
        NotBuilt(QStringLiteral("TListViewRole::PlSelectedPaths"));
        return {};
    }
    // Shows the playlist's search bar with the keyboard focus in its box for a new search, or hides it (the
    // search ends); whether it is shown afterwards.
    virtual bool ShowSearchBox(bool /*show*/) {
        NotBuilt(QStringLiteral("TListViewRole::ShowSearchBox"));
        return false;
    }
    // A search goes on in the playlist's search box: the user is typing in it.
    virtual bool SearchBoxInUse() const {
        NotBuilt(QStringLiteral("TListViewRole::SearchBoxInUse"));
        return false;
    }
    virtual void SetShowBookmarks(bool /*on*/) {
        NotBuilt(QStringLiteral("TListViewRole::SetShowBookmarks"));
    }
    virtual bool PlGridExists() const {
        NotBuilt(QStringLiteral("TListViewRole::PlGridExists"));
        return false;
    }
    virtual void PlGridClear() { NotBuilt(QStringLiteral("TListViewRole::PlGridClear")); }
    virtual void RefreshPlaylistButtons() {
        NotBuilt(QStringLiteral("TListViewRole::RefreshPlaylistButtons"));
    }
};

}  // namespace qv
