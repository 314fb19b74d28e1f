// The application dialogs the main window's tools open: the About box, the first start's options and
// the shutdown countdown.
#include <QPointer>
#include <QUrl>

#include "core/AppLogic.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/ToolWindows.h"
#include "menus/About.h"
#include "menus/Shutdown.h"
#include "menus/StartOpts.h"
#include "playback/Player.h"

namespace qv {

// Opens the About box, or brings it to the front when it is already open.
void TMainTools::ShowAbout() {
    if (frsAbout) {
        frsAbout->raise();
        frsAbout->activateWindow();
        return;
    }
    TAboutInfo info;
    if (TPlayer* player = Roles.Playback.Player(); player && player->Video) {
        info.FFMpegVersion = player->Video->GetFFMpegVer();
        info.LibAVCodecVersion = player->Video->GetLibAVCVer();
    }
    const QUrl site(OfficialHomepageUrl);
    info.Site = site.scheme() + "://" + site.host();
    info.Mail = OfficialMailAddress;
    const QString update = Roles.Settings.Snapshot().stUpdateCheckAddress;
    info.UpdateAddressSet = !update.isEmpty();
    if (!update.isEmpty())
        info.FeedbackUrl = update + "/sendmail.php";
    TfrAbout about(info, &Window.Widget());
    frsAbout = &about;
    TToolWindows::Get().Register("frsAbout", &about);
    about.OnHelp = [] {
        if (Core && Core->AppLogic())
            Core->AppLogic()->OnHelp();
    };
    const QPointer<TfrAbout> shown(&about);
    about.OnCheckUpdates = [shown] {
        const auto say = [shown](const QString& text) {
            if (shown)
                shown->SayUpdate(text);
        };
        const bool started =
            Core && Core->CheckUpdate(true, [say](TUpdateOutcome outcome, const QString& detail) {
                if (outcome == TUpdateOutcome::Newer)
                    say(MS("About.CheckForUpdates.Newer").arg(detail));
                else if (outcome == TUpdateOutcome::NotNewer)
                    say(MS("About.CheckForUpdates.NoNewversion"));
                else
                    say(MS("About.CheckForUpdates.Failed").arg(detail));
            });
        if (!started)
            say(MS("About.CheckForUpdates.Failed")
                    .arg("the address of the update service is not a web address"));
    };
    about.exec();
    frsAbout = nullptr;
}

// The first start's options, on top of everything: the main window is not shown yet.
void TMainTools::ShowStartOptions(TStartChoices& choices) {
    TfrmStartOpts dialog;
    dialog.LangsFolder = choices.ProgramFolder + "Langs/";
    dialog.SkinsFolder = choices.ProgramFolder + "Skins/";
    dialog.Lang = [](const QString& key) { return MS(key); };
    dialog.OnLanguage = choices.SwitchLanguage;
    dialog.PrepareStrs(TfrmStartOpts::Texts(dialog.Lang, choices.Language, choices.PlayerVersion), true);
    dialog.Prepare(choices.Portable, choices.InternalCodecs, choices.Skin);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.exec();
    choices.Language = dialog.SelectedLang();
    choices.Portable = dialog.Portable;
    choices.InternalCodecs = dialog.InternalCodecs;
    choices.Skin = dialog.ChoisenSkin;
}

// The thirty seconds before the computer is switched off; the switch-off stops playback, asks the
// system to power off and closes the program, whatever the system answered.
void TMainTools::ShowShutdownCountdown() {
    TfrShutdown countdown(&Window.Widget());
    countdown.PowerOff = [this] {
        Log("TfrShutdown.PowerOff");
        Roles.Playback.StopMedia();
        TSystemHelper().PowerOff();
        if (Core)
            Core->OnAppExit();
    };
    countdown.exec();
}

}  // namespace qv
