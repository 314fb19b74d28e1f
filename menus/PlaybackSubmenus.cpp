/*
 * Builds the lists of renderers, filters, subtitle streams and audio streams, and carries out the
 * choice of a renderer or an audio device. Stream and filter lists are read from the player, which
 * may be null, and are cut at kMaxListItems. Most items carry their index as code and a TAddKind
 * for the sort of choice they make. The two Switch functions write the setting to the store and
 * the snapshot first and reload the media afterwards, so that the reload meets the new value.
 */
#include "menus/PlaybackSubmenus.h"

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/FullPopupMenu.h"
#include "menus/GeneratedLists.h"
#include "menus/MenuPlayer.h"

namespace qv {

namespace {

// A text "Subtitles" with the suffix " #1" becomes "- Subtitles #1 -".
QString Heading(const TMenuRoles& host, const QString& key, const QString& suffix = {}) {
    return QStringLiteral("- ") + host.Settings.Lang(key) + suffix + QStringLiteral(" -");
}

QString CategoryKey(int category) {
    return QStringLiteral("Command.Category.%1").arg(category);
}

// The filter's name without a one- to three-character prefix ending in ": ".
QString ShortStreamName(const QString& name) {
    // "S: English" has its colon at 1 and becomes "English"; "Main: English" has it at 4 and stays
    // whole, as does a name without ": ".
    const int at = name.indexOf(QLatin1String(": "));
    return at >= 0 && at <= 2 ? name.mid(at + 2) : name;
}

// Adds the streams of one filter to its submenu. The group is passed by reference and carries over
// from one filter to the next.
void AddFilterStreams(TFullPopupMenu& m, QMenu* sub, TMenuPlayer& player, int filter, int streams,
                      int& group) {
    const bool shortNames = m.Host.Settings.Snapshot().stMiniOSDBD;
    for (int j = 0; j < qMin(streams, kMaxListItems); ++j) {
        const TFilterStream s = player.FiltersSubProps_GetName(filter, j);
        // Skips streams without a name, and those of group -1 unless their name contains
        // "Program".
        if (s.Name.isEmpty() || (s.Group == -1 && !s.Name.contains(QLatin1String("Program"))))
            continue;
        // A separator goes in only where the group changes. The caller starts at 0, so a first
        // stream of group 0 gets none, while a move from 1 to 2 does.
        if (s.Group != group) {
            m.AddSeparator(sub);
            group = s.Group;
        }
        const QString name = shortNames ? ShortStreamName(s.Name) : s.Name;
        // A negative state shows the stream disabled, 0 or more enables it, and exactly 1 ticks
        // it.
        TMenuItem* item =
            m.AddItem(sub, DataCaption(name), -1, -100, s.State >= 0, s.State == 1, TAddKind::Item);
        // Tag holds the stream and HelpContext the filter; SwitchSubProps takes them in that
        // order.
        item->Tag = j;
        item->HelpContext = filter;
        m.BindToMedia(item);
        item->OnClick = [&m](TMenuItem& i) {
            if (TMenuPlayer* p = m.Host.Playback.MenuPlayer())
                p->SwitchSubProps(i.Tag, i.HelpContext);
            m.EndClick(QStringLiteral("__Disable"));
        };
    }
}

}  // namespace

// Renderers that can be chosen draw with mpv and OpenGL; the rest keep their Windows names.
QString RendererCaption(int number) {
    // The position in the table is the renderer number. A missing name would be a null pointer, so
    // the table has to grow together with kRendererCount.
    static const char* names[kRendererCount] = {"OpenGL",   "VMR-7 RL",     "OpenGL (VMR-9)",
                                                "VMR-9 RL", "OpenGL (EVR)", "EVR CA",
                                                "EVR Sync", "madVR",        "<No Video>"};
    return number >= 0 && number < kRendererCount ? QLatin1String(names[number]) : QString();
}

bool RendererAvailable(int number) {
    // The renderers that need the Direct3D runtime or the outside renderer are never present here.
    return number == vrVMR7 || number == vrVMR9 || number == vrEVR || number == vrNone;
}

QString RendererMissingReason(int number) {
    // Numbers out of range and renderers that can be chosen have no reason to give, so the result
    // is empty.
    if (number < 0 || number >= kRendererCount || RendererAvailable(number))
        return {};
    return QStringLiteral(
        "A Windows video renderer: Linux has none of it; mpv draws the picture with OpenGL");
}

void SetQuickVideo_Rend(TFullPopupMenu& m, QMenu* parent) {
    m.TypPopap = QStringLiteral("VIDEO");
    m.AddCaption(parent, Heading(m.Host, QStringLiteral("Config.Video.RendType")), false);
    const int current = m.Host.Settings.Snapshot().stRendererType;
    // Renderers that are not available are listed too, but disabled. The code n is the number that
    // SwitchRend checks and stores.
    for (int n = 0; n < kRendererCount; ++n)
        m.AddItem(parent, RendererCaption(n), -1, n, RendererAvailable(n), n == current,
                  TAddKind::ItemRendSwitch);
}

void SetQuickVideo_Filter(TFullPopupMenu& m, QMenu* parent) {
    // Both fields are set before the test for hidden filters, so they hold even when no filter is
    // listed.
    m.flagMenu = true;
    m.TypPopap = QStringLiteral("VIDEO");
    const TMenuRoles& host = m.Host;
    if (host.Settings.Snapshot().stHideVideoFilter)
        return;
    m.AddCaption(parent, Heading(host, QStringLiteral("Video.Filters")), false);
    TMenuPlayer* player = host.Playback.MenuPlayer();
    const int n = player ? qMin(player->GetFiltersCount(), kMaxListItems) : 0;
    if (n <= 0) {
        m.AddCaption(parent, host.Settings.Lang(QStringLiteral("NoFiltersFound")), false);
        return;
    }
    // Declared outside the loop so that the last group is remembered from one filter to the next.
    int group = 0;
    for (int i = 0; i < n; ++i) {
        const QString name = DataCaption(player->GetFilterName(i));
        const bool page = player->FilterHasPropertyPage(i);
        // Streams are asked for only when the filter has a property page; one without a page
        // counts as 0 and becomes a plain disabled item.
        const int streams = page ? player->FiltersSubProps_GetCount(i) : 0;
        if (streams <= 0) {
            m.AddItem(parent, name, -1, i, page, false, TAddKind::ItemFilters);
            continue;
        }
        // A filter with streams turns into a submenu: its properties dialog comes first, then a
        // separator and the streams.
        TMenuItem* header = m.AddCaption(parent, name, true);
        QMenu* sub = m.SubMenu(header);
        TMenuItem* props = m.AddItem(sub, host.Settings.Lang(QStringLiteral("Filters.PropertiesDialog")), -1,
                                     i, true, false, TAddKind::ItemFilters);
        props->HelpContext = i;
        m.AddSeparator(sub);
        AddFilterStreams(m, sub, *player, i, streams, group);
    }
}

void SetQuickVideo(TFullPopupMenu& m, QMenu* parent) {
    // Without a parent the lists go to the top level, while Clear is still given the null pointer.
    QMenu* target = parent ? parent : m.Items();
    m.Clear(parent);
    SetQuickVideo_Rend(m, target);
    SetQuickVideo_Filter(m, target);
}

// Puts filters, subtitles and audio streams one below the other in a single level. Without a
// loaded file or a player the menu stays empty. Each part that has nothing to list shows a caption
// saying so.
void SetQuickMenu(TFullPopupMenu& m) {
    m.Clear();
    const TMenuRoles& host = m.Host;
    TMenuPlayer* player = host.Playback.MenuPlayer();
    if (host.Playback.LoadedFileName().isEmpty() || !player)
        return;
    QMenu* top = m.Items();
    m.AddCaption(top, Heading(host, QStringLiteral("Video.Filters")), false);
    const int filters = qMin(player->GetFiltersCount(), kMaxListItems);
    if (filters <= 0) {
        m.AddCaption(top, host.Settings.Lang(QStringLiteral("NoFiltersFound")), false);
    } else {
        for (int i = 0; i < filters; ++i)
            m.AddItem(top, DataCaption(player->GetFilterName(i)), -1, i, player->FilterHasPropertyPage(i),
                      false, TAddKind::ItemFilters);
        m.AddSeparator(top);
    }
    m.AddCaption(top, Heading(host, CategoryKey(kCategorySubtitles)), false);
    const int subs = qMin(player->GetSubsStreamsCount(), kMaxListItems);
    if (subs > 0) {
        const int current = player->GetSubsStreamIndex();
        // The entry for no subtitles has code -1, the same value as the stream index that ticks
        // it, and it is disabled while an external VobSub is in use.
        m.AddItem(top, host.Settings.Lang(QStringLiteral("Popup.NoSubs")), -1, -1,
                  !player->SubsHasExternalVobSub(), current == -1, TAddKind::ItemSubsSwitch, true);
        for (int i = 0; i < subs; ++i)
            m.AddItem(top, DataCaption(player->GetSubsStreamName(i).Name), -1, i, true, i == current,
                      TAddKind::ItemSubsSwitch);
    } else {
        m.AddCaption(top, host.Settings.Lang(QStringLiteral("NoSubsFound")), false);
    }
    m.AddSeparator(top);
    m.AddCaption(top, Heading(host, CategoryKey(kCategorySound)), false);
    if (player->GetAudioStreamsCount() > 0)
        AddAudioStreamList(m, top);
    else
        m.AddCaption(top, host.Settings.Lang(QStringLiteral("NoAudioFound")), false);
}

// Lists the streams for the first and second subtitles, with the type suffix that SetQuickMenu
// leaves out. The first heading and its "no subtitles" entry appear even when there are no
// streams.
void AddSubsStreamLists(TFullPopupMenu& m, QMenu* parent) {
    const TMenuRoles& host = m.Host;
    TMenuPlayer* player = host.Playback.MenuPlayer();
    if (!player)
        return;
    const QString subtitles = CategoryKey(kCategorySubtitles);
    const int n1 = qMin(player->GetSubsStreamsCount(), kMaxListItems);
    const int i1 = player->GetSubsStreamIndex();
    const bool vobSub = player->SubsHasExternalVobSub();
    m.AddCaption(parent, Heading(host, subtitles, QStringLiteral(" #1")), false);
    m.AddItem(parent, host.Settings.Lang(QStringLiteral("Popup.NoSubs")), -1, -1, !vobSub, i1 == -1,
              TAddKind::ItemSubsSwitch, true);
    for (int i = 0; i < n1; ++i) {
        const TSubsStreamName s = player->GetSubsStreamName(i);
        m.AddItem(parent, DataCaption(s.Name) + SubsSuffix(host, s.Type), -1, i, true, i == i1,
                  TAddKind::ItemSubsSwitch);
    }
    const int n2 = qMin(player->GetSubsStreamsCount2(), kMaxListItems);
    // An external VobSub, or the lack of second streams, drops the whole second list, heading
    // included.
    if (vobSub || n2 <= 0)
        return;
    const int i2 = player->GetSubsStreamIndex2();
    m.AddCaption(parent, Heading(host, subtitles, QStringLiteral(" #2")), false);
    m.AddItem(parent, host.Settings.Lang(QStringLiteral("Popup.NoSubs")), -1, -1, true, i2 == -1,
              TAddKind::ItemSubs2Switch, true);
    for (int i = 0; i < n2; ++i) {
        const TSubsStreamName s = player->GetSubsStreamName2(i);
        m.AddItem(parent, DataCaption(s.Name) + SubsSuffix(host, s.Type), -1, i, true, i == i2,
                  TAddKind::ItemSubs2Switch);
    }
}

// Adds only the items: the heading and the text for an empty list are left to the caller, as
// SetQuickMenu does.
void AddAudioStreamList(TFullPopupMenu& m, QMenu* parent) {
    TMenuPlayer* player = m.Host.Playback.MenuPlayer();
    if (!player)
        return;
    const int n = qMin(player->GetAudioStreamsCount(), kMaxListItems);
    const int current = player->GetAudioStreamIndex();
    for (int i = 0; i < n; ++i)
        m.AddItem(parent, DataCaption(player->GetAudioStreamName(i)), -1, i, true, i == current,
                  TAddKind::ItemAudioSwitch);
}

void SwitchRend(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    const int number = item.HelpContext;
    // Choosing the current renderer again, or a number out of range, changes nothing and causes no
    // reload.
    if (number != st.stRendererType && number >= 0 && number < kRendererCount) {
        host.Settings.Prefs().WriteInteger(QStringLiteral("Video.Renderer.Type"), number);
        st.stRendererType = number;
        // Both flags are cleared before the reload, so it does not start with them still set.
        RegAvaCached = false;
        UseIniCached = false;
        // The setting is switched off for the ReloadInPlace call and then put back, in the
        // snapshot and the store alike. The old value has to be read before it is overwritten.
        const bool externalOnly = st.stShowExternalSubOnly;
        st.stShowExternalSubOnly = false;
        host.Settings.Prefs().WriteBool(QStringLiteral("Subtitles.ShowExternalSubOnly"), false);
        TReloadOptions options;
        // The callback refers to the playback role itself and to no local variable, so it does not
        // depend on this function still running.
        options.Reopened = [&playback = host.Playback] { playback.OSDTick(); };
        host.Playback.ReloadInPlace(options);
        st.stShowExternalSubOnly = externalOnly;
        host.Settings.Prefs().WriteBool(QStringLiteral("Subtitles.ShowExternalSubOnly"), externalOnly);
    }
    m.EndClick(QStringLiteral("__Disable6"));
}

void SwitchAudioDevice(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    const QString device = item.Value;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    // Picking the device already in use must not interrupt playback, so the reload happens only on
    // a change, after the new device is stored.
    if (device != st.stSoundOutDevice) {
        StoreSetting(host.Settings.Prefs(), QStringLiteral("Sound.OutDevice"), st.stSoundOutDevice, device);
        host.Playback.ReloadInPlace({});
    }
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace qv
