#include "mainwindow/MainMessages.h"

#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "core/SettingsSnapshot.h"
#include "core/TickPace.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/VideoPanel.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

TMainMessages::TMainMessages(TMessagesWindow& window, TRoles roles) : Window(window), Roles(roles) {}

bool TMainMessages::NoPictureArea() const {
    const TVideoPanel* panel = Window.VideoPanel();
    return panel && panel->isHidden() && !Window.FullScreen();
}

bool TMainMessages::OpenPending() const {
    const TPlayer* player = Roles.Playback.Player();
    return player && player->OpenPending();
}

std::optional<TCaptionEntry> TMainMessages::PlayingCaptionEntry() const {
    const TPlayEntry* e = Window.PlayingEntry();
    TPlayList* list = Roles.List.PlayListModel();
    if (!e || !list)
        return std::nullopt;
    TCaptionEntry ce;
    ce.PathFileName = e->PathFileName;
    ce.FileName = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    ce.IsDVD = e->IsDVD;
    ce.IsURL = e->IsURL;
    ce.IsBluRay = e->IsBD;
    ce.BDDirName = e->BDDirName;
    ce.Title = e->Title;
    ce.TagsCaption = TagsCaption(Roles.Settings.Snapshot().stCaptionFromTags, *list, *e);
    ce.BookmarksCount = int(e->Bookmarks.size());
    ce.BookmarkIndex = e->GetBookmarkPlayingIndex(true, Window.ShownPosition());
    return ce;
}

TCaptionInput TMainMessages::CaptionInput(const QString& S2) const {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    TCaptionInput in;
    in.CPUText = Window.CPUText();
    in.Count = Roles.List.PlCount();
    in.Position = Roles.List.PlPlayPos();
    in.LoadedFileName = Roles.Playback.LoadedFileName();
    in.Entry = PlayingCaptionEntry();
    in.DvdCurrentTitle = Window.DiscTitle();
    in.SoundOnly = !in.LoadedFileName.isEmpty() && !Window.HasVideo();
    in.DxvaDesc = dxva_desc;
    in.Repeat = Roles.List.RepeatDown();
    in.CountRestart = Window.RestartCount();
    in.RecordRadio = ::RecordRadioStatus;
    in.S2 = S2;
    in.PathTicker = st.stPathTicker;
    in.CaptionFromTags = st.stCaptionFromTags;
    in.ShowPLEnd = st.stShowPLEnd;
    in.SchedulerPowerOffOnFileEnd = st.stSchedulerPowerOffOnFileEnd;
    in.SchedulerPowerOffEnabled = st.stSchedulerPowerOffEnabled;
    in.SchedulerPowerOffAction = st.stSchedulerPowerOffAction;
    in.PlaylistOnPlayListEnd = st.stPlaylistOnPlayListEnd;
    in.SchedulerAlarmaEnabled = st.stSchedulerAlarmaEnabled;
    in.TimeAlarma = st.stTimeAlarma;
    in.PowerOffOnPlayListDone = SPlowerOffOnPlayListDone;
    in.HibernateOnPlayListDone = SHibernateOnPlayListDone;
    const CVersionInfo version;
    in.IdleVersionText = version.FormatInfo("{P} v{MAJ}.{MIN}{RI} {beta} {logging}");
    in.ShortVersion = version.FormatInfo("v{MAJ}.{MIN}{RI}");
    return in;
}

void TMainMessages::SetCaption(const QString& text) {
    if (::ShuttingDown)
        return;
    const bool idle = Roles.Playback.LoadedFileName().isEmpty();
    if (text.isEmpty() && !FCaptionNotice.isEmpty() && (idle || NoPictureArea()) &&
        (OpenPending() || FCaptionNoticeAge.elapsed() < kCaptionNoticeMs)) {
        ShowCaption(FCaptionNotice);
        return;
    }
    if (text.isEmpty())
        FCaptionNotice.clear();
    ShowCaption(text);
}

void TMainMessages::ShowCaption(const QString& text) {
    TCaptionInput in = CaptionInput(text);
    if (!text.isEmpty() && text == FCaptionNotice && NoPictureArea())
        in.Notice = text;
    TCaptionText caption = ComposeCaption(in, [this](const QString& key) { return Window.Lang(key); });
    // Titles come from tags, playlists and streams: never a caption longer than a few lines.
    caption.Caption = QVCapOutsideText(caption.Caption, 2 * kOutsideTextMax);
    caption.AppTitle = QVCapOutsideText(caption.AppTitle, 2 * kOutsideTextMax);
    // The skin's title text reads the caption at its tick: a sleeping tick wakes for a new one (a notice
    // that ends on its own timer, a meter's line).
    if (caption.Caption != FLastCaption)
        TTickPace::Instance().Wake();
    FLastCaption = caption.Caption;
    Window.PaintCaption(caption);
}

void TMainMessages::ShowInfo(const QString& text, int additionalDur, int addToFontSize) {
    FLastInfo = text;
    if (!Roles.Settings.Snapshot().stOSDEnabled)
        return;
    // With no picture to draw it over (nothing loaded, or the audio look's playlist covering the video
    // panel), a message is a notice in the caption.
    if ((!FInfoToPlayer && Roles.Playback.LoadedFileName().isEmpty() && !OpenPending()) || NoPictureArea()) {
        ShowNotice(text);
        return;
    }
    Window.DrawMessage(text, additionalDur, addToFontSize, FInfoToPlayer);
}

void TMainMessages::ShowNotice(const QString& text) {
    FCaptionNotice = text;
    FCaptionNoticeAge.start();
    SetCaption(text);
    TVideoPanel* panel = Window.VideoPanel();
    if (Window.FullScreen() && panel)
        panel->SetNotice(text);
    // The notice goes after a while; an idle window then shows its own title again.
    QTimer::singleShot(kCaptionNoticeMs + 100, &FContext, [this, text] {
        const bool idle = Roles.Playback.LoadedFileName().isEmpty() && !OpenPending();
        if (FCaptionNotice == text && (idle || NoPictureArea())) {
            FCaptionNotice.clear();  // a coarse timer may come a little early
            SetCaption(QString());
            TVideoPanel* panel = Window.VideoPanel();
            if (panel && panel->Notice() == text)
                panel->SetNotice(QString());
        }
    });
}

void TMainMessages::EndNotice(const QString& text) {
    if (FCaptionNotice == text)
        FCaptionNotice.clear();
}

void TMainMessages::FromRenderer(const std::function<void()>& send) {
    const bool was = std::exchange(FInfoToPlayer, true);
    send();
    FInfoToPlayer = was;
}

void TMainMessages::NoteActivePaint() {
    if (FInactiveTime >= 0 && FInactiveTime <= 3)
        ++FInactiveTime;
}

void TMainMessages::NoteInactivePaint() {
    FAppWasInactive = 2;
    FInactiveTime = 0;
}

}  // namespace qv
