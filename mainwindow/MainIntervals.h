// The playing file's auto-seek intervals as the main window changes them: an opened file's interval file,
// the table of the file before dropped for a file of another length, the auto-seek dialog's table, the
// stretch between the two markers, an edit on the seek bar stored beside the file, and the playing entry's
// bookmarks mirroring the table when the preferences ask for it. It keeps no state of its own: the table
// is the skin's state (the seek bar draws and edits it) and the markers are the commands'. It is the skin's
// intervals role.
#pragma once

#include <QString>
#include <QVector>

#include "skin/SkinIntervalsRole.h"

class TPlayEntry;

namespace qv {

class TListRole;
class TPlaybackRole;
class TSettingsRole;

// What the intervals need of the main window.
class TIntervalsWindow {
public:
    virtual ~TIntervalsWindow() = default;
    // The entry that plays; null when none does.
    virtual TPlayEntry* PlayingEntry() const = 0;
    // The seek bar's marks and the playlist's bookmarks are drawn again from the playing entry.
    virtual void RedrawBookmarks() = 0;
    // The user confirms the deletion of an interval on the seek bar.
    virtual bool AskDeleteInterval() = 0;
};

class TMainIntervals : public TSkinIntervalsRole {
public:
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TListRole& List;
    };
    TMainIntervals(TIntervalsWindow& window, TRoles roles) : Window(window), Roles(roles) {}

    // A starting file takes its interval file beside `media`, when there is one.
    void Load(const QString& media);
    // Without an interval file the table of the file before is kept, but only for a file of about the same
    // length.
    void DropForeign();
    // The auto-seek dialog's table takes the place of the table, made for the loaded file's length.
    void Replace(const QVector<TSeek>& table);
    // The playing entry's bookmarks follow the table ("OnOpen.AddBookMarkOE").
    void MirrorBookmarks();
    // The seek bar changed the table: it is put in order, drawn and stored beside the loaded file.
    void TableEdited();
    // The auto-seek markers are both set: the marked stretch goes into the table and the markers are
    // cleared; the table is stored beside the playing entry's file.
    void TakeMarkedStretch();

    // TSkinIntervalsRole: the seek bar's edits
    bool ConfirmDeleteInterval() override { return Window.AskDeleteInterval(); }
    void IntervalsChanged() override { TableEdited(); }
    // The inverted mode: the table keeps everything of the playing file but (t1, t2).
    void AddInvertedInterval(qint64 t1Ms, qint64 t2Ms) override;

private:
    void Redraw();

    TIntervalsWindow& Window;
    TRoles Roles;
};

}  // namespace qv
