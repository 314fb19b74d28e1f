/*
 * Turns the renderer's video, disc and internet-radio events into calls on the environment:
 * captions, playback, seeks, messages and recordings. Both entry points first drop what comes too
 * early or belongs to another open, then switch on the event code; disc domain changes go on to
 * OnDomainChange and from there to the menu and title handlers. Those two share waitForTitleStart,
 * which a menu sets when its seek succeeded and the next title uses up. The disc flags outlive
 * single events, so ResetDiscState has to run before another disc's events arrive.
 */
#include "mainwindow/RendererEvents.h"

#include "core/CmdCodes.h"
#include "core/StatusText.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "playback/TimeText.h"
#include "renderer/WZRTypes.h"

namespace qv {

// The blanks go before the cut, so leading ones take none of the 255 places; a cut that falls
// right after an inner space leaves that space at the end.
QString myTrim(const QString& text) {
    return text.trimmed().left(255);
}

// What the screen says when playback of a loaded file broke off.
QString TRendererEventRouter::AbortText(int why) const {
    // A reason other than the two outputs reads as a read error, so an unknown code still gives a
    // complete message.
    const char* reason = why == WZR_ABORT_AUDIO_OUTPUT   ? "Error.Broke.AudioOutput"
                         : why == WZR_ABORT_VIDEO_OUTPUT ? "Error.Broke.VideoOutput"
                                                         : "Error.Broke.Read";
    return Env.MS("Error.PlaybackBroke").arg(Env.MS(QString::fromLatin1(reason)));
}

// Tests for a difference, not for a lower number: with generation 7 open, both 6 and 8 are stale.
bool TRendererEventRouter::Stale(int generation) const {
    return generation != Env.CurrentGeneration();
}

void TRendererEventRouter::OnVideoEvent(int code, int param, int generation) {
    // These two cases leave no trace in the log; a stale event below is logged.
    if (!Env.Ready() || !Env.FileLoaded())
        return;
    if (Stale(generation)) {
        Env.Log(QString("WMVideoEvent: event %1 of a closed open ignored").arg(code));
        return;
    }
    switch (code) {
        case WZR_EC_COMPLETE:
            Env.Log("WMVideoEvent: EC_COMPLETE");
            // Cleared before PlayerDone, so that whatever the playlist starts next does not find
            // the old disc title.
            dvdCurrentTitle.clear();
            Env.PlayerDone();
            break;
        case WZR_EC_ERRORABORT:
            Env.Log("WMVideoEvent: EC_ERRORABORT: " + QString::number(param));
            dvdCurrentTitle.clear();
            // Without a sound output every file of sound alone breaks off the same way (the renderer plays
            // a film on without its sound): nothing more is tried, neither the next entry nor a repeat.
            if (param == WZR_ABORT_AUDIO_OUTPUT)
                Env.Stop();
            else
                Env.PlayerDone();
            // Posted instead of shown at once, because PlayerDone may just have started the next
            // entry, whose own messages would cover this one.
            Env.PostInfo(AbortText(param));
            break;
        case WZR_EC_BUFFERING_DATA:
            Env.Log("WMVideoEvent: EC_BUFFERING_DATA: " + QString::number(param));
            break;
        case WZR_EC_DISPLAY_CHANGED:
            Env.Log("WMVideoEvent: EC_DISPLAY_CHANGED");
            break;
        case WZR_EC_DVD_DOMAIN_CHANGE:
            if (Env.PlayingIsDVD()) {
                Env.Log("WMVideoEvent: EC_DVD_DOMAIN_CHANGE");
                OnDomainChange(param);
            }
            break;
        // A title change with param 3 asks for index 2, which DvdTitleText numbers 3 again. A
        // chapter's start does not use its param: the playing title's index comes from the
        // environment, already counted from 0.
        case WZR_EC_DVD_TITLE_CHANGE:
        case WZR_EC_DVD_CHAPTER_START:
            if (!Env.PlayingIsDVD())
                break;
            // A title change comes with the title's number (from 1); a chapter's start, with the chapter's.
            dvdCurrentTitle =
                Env.DvdTitleText(code == WZR_EC_DVD_TITLE_CHANGE ? param - 1 : Env.DvdCurrentTitle());
            Env.Log((code == WZR_EC_DVD_TITLE_CHANGE ? "WMVideoEvent: EC_DVD_TITLE_CHANGE: "
                                                     : "WMVideoEvent: EC_DVD_CHAPTER_START: ") +
                    dvdCurrentTitle);
            Env.RefreshCaption();
            // Only a title change refreshes the length; a chapter's start leaves it and instead
            // sets playback going when it is not running.
            if (code == WZR_EC_DVD_TITLE_CHANGE)
                Env.RefreshDuration();
            else if (!Env.IsPlaying())
                Env.Play();
            break;
        case WZR_EC_DVD_NO_FP_PGC:
            Env.Log("WMVideoEvent: EC_DVD_NO_FP_PGC");
            break;
        case WZR_EC_SEEK_LANDED:
            Env.SeekLanded();
            break;
        default:
            break;
    }
}

// Lowering the three Checked flags gives first play and both menu kinds a new try at the stored
// position. The radio fields are not touched.
void TRendererEventRouter::ResetDiscState() {
    dvdCurrentTitle.clear();
    dvdIsRootDomain = dvdIsRootDomainChecked = dvdIsVMMDomainChecked = dvdIsVTSDomainChecked = false;
    waitForTitleStart = LateDVDFUllscreenSwitch = false;
}

void TRendererEventRouter::OnDomainChange(int domain) {
    switch (domain) {
        case WZR_DVD_DOMAIN_FIRSTPLAY:
            Env.Log(" .. DVD_Domain_FirstPlay");
            // Until a seek has succeeded the root flag is raised again on every first-play event.
            if (!dvdIsRootDomainChecked)
                dvdIsRootDomain = true;
            if (dvdIsRootDomain) {
                Env.Log(" .. dvdIsRootDomain");
                // Only a successful seek marks first play as checked. After a failed one the next
                // first-play event tries again, unlike the menus, which are checked off either
                // way.
                if (Env.SeekToLastDVDPos()) {
                    Env.Log(" Seek to last dvd pos is Successful");
                    dvdIsRootDomain = false;
                    dvdIsRootDomainChecked = true;
                }
            } else {
                Env.Log(" .. dvdIsRootDomain looks like already checked");
            }
            break;
        case WZR_DVD_DOMAIN_VMGM:
        case WZR_DVD_DOMAIN_VTSM:
            OnMenuDomain(domain);
            break;
        case WZR_DVD_DOMAIN_TITLE:
            OnTitleDomain();
            break;
        case WZR_DVD_DOMAIN_STOP:
            Env.Log(" .. DVD_DOMAIN_Stop");
            // Only media that is not a file is stopped here; for a loaded file this domain leaves
            // just the log line.
            if (!Env.LoadedIsFile())
                Env.Stop();
            break;
        default:
            break;
    }
    // Runs after every domain, also one the switch does not know. While full screen is already
    // down the request stays pending for a later domain change; otherwise the flag falls before
    // the command, so an event arriving while that runs cannot send it twice.
    if (LateDVDFUllscreenSwitch && !Env.FullScreenDown()) {
        LateDVDFUllscreenSwitch = false;
        Env.Cmd(QVC_WINDOW_FULLSCREEN);
    }
}

// A disc menu: the caption names it; the first time, the disc goes back to where it was left and the
// title that starts next is sought to the stored position.
void TRendererEventRouter::OnMenuDomain(int domain) {
    const bool manager = domain == WZR_DVD_DOMAIN_VMGM;
    Env.Log(manager ? " .. DVD_Domain_VideoManagerMenu" : " .. DVD_Domain_VideoTitleSetMenu");
    dvdCurrentTitle = Env.MS(manager ? "dvd.CurDomain.VMM" : "dvd.CurDomain.VTS");
    Env.RefreshCaption();
    Env.RefreshDuration();
    // A reference, so that setting it below marks the member of this menu kind alone.
    bool& checked = manager ? dvdIsVMMDomainChecked : dvdIsVTSDomainChecked;
    // Each menu kind tries once per disc, even if the seek fails. When both kinds come before a
    // title, the result of the second try replaces that of the first in waitForTitleStart.
    if (Env.SeekLastPosEnabled() && !checked) {
        waitForTitleStart = Env.SeekToLastDVDPos();
        checked = true;
    }
}

void TRendererEventRouter::OnTitleDomain() {
    dvdCurrentTitle = Env.DvdTitleText(Env.DvdCurrentTitle());
    Env.RefreshCaption();
    Env.RefreshDuration();
    // The setting is asked again because it may have changed since the menu. The flag falls
    // whether or not a position was found, so later titles play from where the disc puts them.
    if (waitForTitleStart) {
        if (Env.SeekLastPosEnabled()) {
            if (const std::optional<qint64> pos = Env.DiscLastPos()) {
                Env.Log("Seeking to last play pos: " + QString::number(*pos) + " (" +
                        TimeText::FormatHMS(*pos) + ")");
                Env.SeekTo(*pos);
            }
        }
        waitForTitleStart = false;
    }
    if (!Env.SubsHidden()) {
        Env.Log("Push Video.ShowSubs");
        Env.ShowSubs();
    }
    Env.Log(" .. DVD_Domain_Title");
}

void TRendererEventRouter::OnRadioEvent(int event, int value, const QString& streamText, int generation) {
    // Unlike for video events, a loaded file is no condition here: connecting and error reports
    // are handled without one, and the title case tests for it itself.
    if (!Env.Ready())
        return;
    // Stream titles reach the caption, the on-screen display and recording names: capped here. The
    // station details are capped field by field below.
    const bool title = event == WZR_RADIO_TITLE || event == WZR_RADIO_TITLE_SPLIT;
    const QString text = title ? QVCapOutsideText(streamText) : streamText;
    if (Stale(generation)) {
        Env.Log(QString("WndProc->BASS: event #%1 of a closed open ignored").arg(event));
        return;
    }
    switch (event) {
        case WZR_RADIO_CONNECTING:
            Env.Log("WndProc->BASS: event #0");
            // With both at -1, the first buffering figure of the new connection is shown even if
            // it equals the last one of the connection before, say 80 and 80.
            bassBufPg = prevBassBufPg = -1;
            Env.SetCaptionText(FillPlaceholder(Env.MS("Bass.Radio.Connecting"), Env.LinkToPlay()));
            break;
        case WZR_RADIO_ERROR:
            Env.Log("WndProc->BASS: event #1");
            bassBufPg = prevBassBufPg = -1;
            // An error of value 5 resets the counters like the others but shows no message.
            if (value != 5)
                Env.Info(FillPlaceholder(Env.MS("Bass.Radio.Error"), QString::number(value)));
            break;
        case WZR_RADIO_BUFFERING:
            bassBufPg = value;
            // Repeats are not shown again: reports of 10, 10 and 20 give two messages.
            if (bassBufPg != prevBassBufPg) {
                prevBassBufPg = bassBufPg;
                Env.Info(FillPlaceholder(Env.MS("Caption.BufferingData"), QString::number(value)));
            }
            break;
        case WZR_RADIO_STREAM_KIND:
            Env.Log("WndProc->BASS: event #3 (" + text + ")");
            // The text is still uncapped here, since the cap above covers titles only; myTrim
            // limits it.
            if (!Station.StreamKindReported(myTrim(text), Env.LoadedHasPicture()))
                break;  // a film from the network: no station, and its picture stays
            bassBufPg = prevBassBufPg = -1;
            Env.Info(" ");
            Env.SwitchToAudioView();
            break;
        case WZR_RADIO_TITLE:
        case WZR_RADIO_TITLE_SPLIT:
            Env.Log(QString("WndProc->BASS: event #%1").arg(event));
            // An empty title is skipped, so the one shown before stays in the caption.
            if (!text.isEmpty() && Env.FileLoaded() && Env.PlayingExists()) {
                Env.SetPlayingTitle(event == WZR_RADIO_TITLE ? text : myTrim(text));
                Env.RefreshCaption();
            }
            // Stands outside the test above, so a split starts a recording even when its title is
            // empty or no file is loaded. The global flag is raised first, so it already holds
            // while StartRecording runs.
            if (event == WZR_RADIO_TITLE_SPLIT && Env.ShoutcastSplitRecording()) {
                ::RecordRadioStatus = true;
                Env.StartRecording(text);
            }
            break;
        case WZR_RADIO_STATION: {
            const QString name = Env.StationName().trimmed();
            // A name of one character or none after trimming is not taken as a title.
            if (!Env.PlayPosTitleBlocked() && name.size() > 1)
                Env.SetPlayPosTitle(myTrim(name));
            Env.Log("WndProc->BASS: event #6: " + name);
            break;
        }
        case WZR_RADIO_STATION_INFO: {
            Env.Log("WndProc->BASS: event #7: " + text);
            // Empty parts are kept, because a field is known by its place: in "A||Rock" the genre
            // is still the third.
            QStringList fields = text.split('|');
            for (QString& field : fields)
                field = QVCapOutsideText(field.trimmed());
            // At most nine fields go on; of twelve parts the last three are dropped.
            while (fields.size() > 9)
                fields.removeLast();
            bool hasInfo = false;
            // The ninth field, the kind, does not count: a report that fills nothing else has no
            // info.
            for (int i = 0; i < fields.size() && i < 8; ++i)
                hasInfo = hasInfo || !fields[i].isEmpty();
            Env.SetPlayPosRadioInfo(fields, hasInfo);
            // Raised even when hasInfo is false, and not lowered again by the router.
            NewRadioInfo = true;
            break;
        }
        default:
            break;
    }
}

}  // namespace qv
