/*
 * Fills a submenu with rows worked out from the player, the settings and the window at the moment
 * of the build. The functions share one pattern: ask for a count through the roles in Host, add an
 * item per entry up to kMaxListItems, and tick the one in use. The number given to an item is what
 * its click handler gets back, so it has to be the entry's place in the source list and not its
 * row in the menu. Several lists put a disabled caption in place of the rows when there is nothing
 * to list.
 */
#include "menus/GeneratedLists.h"

#include <QFileInfo>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/StatusText.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/FullPopupMenu.h"
#include "menus/MenuPlayer.h"
#include "menus/MenuState.h"

namespace qv {

namespace {

// The number sign and track follow the translated category name, so track 2 reads "- name #2 -".
QString SubsHeading(const TMenuRoles& host, int track) {
    return QStringLiteral("- ") +
           host.Settings.Lang(QStringLiteral("Command.Category.%1").arg(kCategorySubtitles)) +
           QStringLiteral(" #%1 -").arg(track);
}

// What differs between the two subtitle tracks, so that SubList can build either. Hidden is copied
// from the global flag when the list is built, and Kind selects the click handler that switches
// this track.
struct TTrack {
    int Track = 1;
    int ShowCommand = 352;
    bool Hidden = false;
    TAddKind Kind = TAddKind::ItemSubsSwitch;
};

// Heading and show command come first and appear even without streams. A missing player counts as
// zero streams and ends in the "not found" caption, so the player is not touched below that
// return.
void SubList(TFullPopupMenu& m, QMenu* mi, const TTrack& t) {
    const TMenuRoles& host = m.Host;
    m.AddCaption(mi, SubsHeading(host, t.Track), false);
    // The empty title makes the factory write the command's own name and key.
    m.AddItem(mi, QString(), -1, t.ShowCommand, true, !t.Hidden, TAddKind::Item);
    TMenuPlayer* player = host.Playback.MenuPlayer();
    const bool second = t.Track == 2;
    const int n = !player ? 0 : second ? player->GetSubsStreamsCount2() : player->GetSubsStreamsCount();
    if (n <= 0) {
        m.AddCaption(mi, host.Settings.Lang(QStringLiteral("NoSubsFound")), false);
        return;
    }
    const int current = second ? player->GetSubsStreamIndex2() : player->GetSubsStreamIndex();
    const bool vobSub = player->SubsHasExternalVobSub();
    // Stream -1 means no subtitles, and it is also a code the factory would take for a plain item.
    // The final true skips that check and keeps the row clickable. The row is disabled while an
    // external VobSub is in use.
    m.AddItem(mi, host.Settings.Lang(QStringLiteral("Popup.NoSubs")), -1, -1, !vobSub, current == -1, t.Kind,
              true);
    const bool externalOnly = host.Settings.Snapshot().stShowExternalSubOnly;
    for (int idx = 0; idx < qMin(n, kMaxListItems); ++idx) {
        const TSubsStreamName s = second ? player->GetSubsStreamName2(idx) : player->GetSubsStreamName(idx);
        // Skipped streams leave gaps in the numbers: if only streams 0 and 3 are external, the
        // rows carry 0 and 3, which the player understands. The limit counts the streams looked
        // at, not the rows added.
        if (externalOnly && s.Type != 1)
            continue;
        m.AddItem(mi, DataCaption(s.Name) + SubsSuffix(host, s.Type), -1, idx, true, idx == current, t.Kind);
    }
}

}  // namespace

QString SubsSuffix(const TMenuRoles& host, int type) {
    if (type == 1)
        return QStringLiteral(" [") + host.Settings.Lang(QStringLiteral("Config.Subs.External")).toLower() +
               QStringLiteral("]");
    if (type == 0 && host.Settings.Snapshot().stShowCommentEmbedded)
        return QStringLiteral(" [") + host.Settings.Lang(QStringLiteral("Config.Subs.Embedded")).toLower() +
               QStringLiteral("]");
    return {};
}

void AddSoundDevices(TFullPopupMenu& m, QMenu* mi) {
    const QString stored = m.Host.Settings.Snapshot().stSoundOutDevice;
    const QList<TMenuDevice> devices = m.Host.Playback.SoundDevices();
    for (int i = 0; i < qMin(int(devices.size()), kMaxListItems); ++i) {
        const TMenuDevice& d = devices[i];
        const QString caption = d.Description.isEmpty() ? d.Name : d.Description;
        // The tick compares the device name with the stored setting, ignoring case, even where the
        // row shows the description.
        TMenuItem* item =
            m.AddItem(mi, DataCaption(caption), -1, i, true, d.Name.compare(stored, Qt::CaseInsensitive) == 0,
                      TAddKind::ItemAudioDeviceSwitch);
        // The caption may be the description and has been cleaned for display, so the exact name
        // travels separately.
        item->Value = d.Name;
    }
}

void AddAudioStreams(TFullPopupMenu& m, QMenu* mi) {
    TMenuPlayer* player = m.Host.Playback.MenuPlayer();
    // No player gives the same caption as a player without audio streams.
    const int n = player ? player->GetAudioStreamsCount() : 0;
    if (n < 1) {
        m.AddCaption(mi, m.Host.Settings.Lang(QStringLiteral("NoAudioFound")), false);
        return;
    }
    const int current = player->GetAudioStreamIndex();
    for (int i = 0; i < qMin(n, kMaxListItems); ++i)
        m.AddItem(mi, DataCaption(player->GetAudioStreamName(i)), -1, i, true, i == current,
                  TAddKind::ItemAudioSwitch);
}

// Tenths keep the rates whole: 3100 covers 0.1 to 0.9, 3110 covers 1.0 to 1.6, 3120 covers 1.7 to
// 1.9, and 3125 runs from 2.0 to 32.0 in widening steps.
QList<int> SpeedTenths(int group) {
    switch (group) {
        case 3100:
            return {1, 2, 3, 4, 5, 6, 7, 8, 9};
        case 3110:
            return {10, 11, 12, 13, 14, 15, 16};
        case 3120:
            return {17, 18, 19};
        case 3125:
            return {20, 22, 24, 26, 28, 30, 40, 80, 160, 320};
        default:
            return {};
    }
}

bool DetermineCheckStatusSpeed(const QString& caption, double rate) {
    return QString::asprintf("x%.1f", rate).replace(QLatin1Char(','), QLatin1Char('.')) == caption;
}

void AddSpeeds(TFullPopupMenu& m, QMenu* mi, int group) {
    const TMenuState state = TMenuState::Read(m.Host);
    // With nothing loaded the rows are still listed, but disabled and without a tick.
    TMenuPlayer* player = state.Loaded ? m.Host.Playback.MenuPlayer() : nullptr;
    const double rate = player ? player->GetPlaybackRate() : -1;
    for (int tenths : SpeedTenths(group)) {
        const QString caption = SpeedRateText(tenths);
        m.AddItem(mi, caption, -1, tenths, state.Loaded, player && DetermineCheckStatusSpeed(caption, rate),
                  TAddKind::ItemSpeed);
    }
}

// Modes 1, 4, 5, 14 and 19 need only the expert keys; the others from 2 to 18 need loaded media
// too. With keys on and nothing loaded, mode 4 is enabled and mode 3 is not. Numbers outside 1 to
// 19 give false.
bool GetExtHotEnabl(int rej, bool expertKeys, bool loaded) {
    switch (rej) {
        case 1:
        case 4:
        case 5:
        case 14:
        case 19:
            return expertKeys;
        default:
            return rej >= 2 && rej <= 18 && expertKeys && loaded;
    }
}

void AddKeypadModes(TFullPopupMenu& m, QMenu* mi) {
    TSettingsSnapshot& st = m.Host.Settings.Snapshot();
    // The range check keeps a mode number from the settings from reading outside NameRejim.
    auto name = [&st](int mode) {
        return mode >= 0 && mode <= kExpertModes ? st.NameRejim[mode] : QString();
    };
    // An empty name for the first position is taken as the sign that the modes have not been
    // loaded yet. Since st is a reference, the loop sees what the load writes to the snapshot.
    if (name(st.UserRejim[1]).isEmpty())
        m.Host.Settings.LoadExpertHotKeys();
    // Must be set before the items are added, because AddItemAll picks their click handler by this
    // family.
    m.TypPopap = QStringLiteral("RejimNumKey");
    const bool loaded = !m.Host.Playback.LoadedFileName().isEmpty();
    for (int p = 1; p <= kExpertModes; ++p) {
        const int mode = st.UserRejim[p];
        // The row carries the position p, not the mode: if UserRejim[2] is 5, row 2 shows the name
        // of mode 5 and carries 2.
        m.AddItemAll(mi, QStringLiteral("%1. ").arg(p) + name(mode), -1, p, mode == st.RejimNumKey,
                     GetExtHotEnabl(mode, st.stExpertHotKey, loaded));
    }
}

void AddBDPlaylists(TFullPopupMenu& m, QMenu* mi) {
    const std::optional<TMenuEntry> entry = m.Host.List.PlayingMenuEntry();
    TMenuPlayer* player = m.Host.Playback.MenuPlayer();
    const int count = entry && entry->IsBD && player ? player->DvdGetTitlesCount() : 0;
    if (count < 1) {
        m.AddCaption(mi, m.Host.Settings.Lang(QStringLiteral("NoBDPLFound")), false);
        return;
    }
    // A single playlist is ticked without asking the player which one is selected.
    const int sel = count == 1 ? 0 : player->DvdSelectedChapter(ntBDPlaylist);
    for (int i = 0; i < qMin(count, kMaxListItems); ++i)
        m.AddItem(mi, DataCaption(player->BDGetPlaylistName(i)), -1, i, true, i == sel,
                  TAddKind::ItemSwitchToBDPL);
}

void AddMediaHistory(TFullPopupMenu& m, QMenu* mi) {
    const TMenuRoles& host = m.Host;
    if (!host.Settings.Snapshot().stEnableHistory) {
        m.AddCaption(mi, host.Settings.Lang(QStringLiteral("Popup.MediaHistory.Disabled")), false);
        return;
    }
    // This looks at the history already held; the rows below come from the reloaded one, which may
    // turn out empty and then adds nothing.
    if (host.Window.MediaHistory().isEmpty()) {
        m.AddCaption(mi, host.Settings.Lang(QStringLiteral("Popup.MediaHistory.Empty")), false);
        m.AddSeparator(mi);
        return;
    }
    const QStringList lines = host.Window.ReloadMediaHistory();
    if (lines.isEmpty())
        return;
    const bool checkExists = host.Settings.Snapshot().stHistoryCheckExists;
    for (int i = 0; i < qMin(int(lines.size()), kMaxListItems); ++i) {
        QString path = lines[i];
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (checkExists && !QFileInfo(path).isFile())
            continue;
        m.AddItem(mi, DataCaption(path), -1, i, true, false, TAddKind::ItemMH);
    }
    m.AddSeparator(mi);
}

void SubList1(TFullPopupMenu& m, QMenu* mi) {
    SubList(m, mi, {1, 352, HideSubs, TAddKind::ItemSubsSwitch});
}

void SubList2(TFullPopupMenu& m, QMenu* mi) {
    const std::optional<TMenuEntry> entry = m.Host.List.PlayingMenuEntry();
    TMenuPlayer* player = m.Host.Playback.MenuPlayer();
    // In these cases the second track adds nothing at all, not even its separator.
    if ((entry && entry->IsDVD) || (player && player->SubsHasExternalVobSub()))
        return;
    m.AddSeparator(mi);
    SubList(m, mi, {2, 354, HideSubs2, TAddKind::ItemSubs2Switch});
}

}  // namespace qv
