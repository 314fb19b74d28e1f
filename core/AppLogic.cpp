/*
 * Connects named skin commands and integer models to the program's actions. Linking registers a
 * handler for each name; a handler either posts a numeric code to the command center or calls a
 * role or a method here directly. The integer models act as two-way buttons, and their rules
 * compare the model with the player's real state before posting. The rest carries out the open,
 * add, save, disc, settings and help commands: it asks the user, stores the choice, changes the
 * playlist and then decides which entry plays. Linking comes first, and unlinking destroys the
 * models by name.
 */
#include "core/AppLogic.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <functional>
#include <utility>

#include "browse/PickerHandover.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CoreAccess.h"
#include "core/DiscDrives.h"
#include "core/QVCore.h"
#include "foundation/LazyModeller.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/NiceModels.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "platform/UrlLauncher.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFileTypes.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

// Posts the code if the command center exists; without one the command is silently dropped.
void Post(int code) {
    if (Center)
        Center->PostCommand(code);
}

// Command names that post a code, in registration order.
const std::pair<const char*, int> kPosting[] = {
    {"File.OpenDVD", 54},
    {"File.PlayDVD", 52},
    {"File.OSDInfo", 61},
    {"File.OpenFile_Fullscr", 55},
    {"File.OpenIRE", 63},
    {"Playback.RealStop", 103},
    {"Playback.SpeedUp", 106},
    {"Playback.SpeedDown", 107},
    {"Seek.SetBookmark", 159},
    {"Video.RatioSwitch", 329},
    {"Subtitles.Open_Fullscr", 351},
    {"Subtitles.Switch", 353},
    {"Sound.Switch", 401},
    {"Player.FrameStep", 150},
    {"Player.ScreenShot", 301},
    {"Window.Original", 205},
    {"Window.FileInfo", 60},
    {"Window.Filters", 105},
    {"Window.AudioProps", 402},
    {"Window.VideoProps", 300},
    {"Window.SubProps", 356},
    {"App.Minimize", 202},
    {"PlayList.OpenFiles", 50},
    {"PlayList.Prev", 255},
    {"PlayList.Next", 254},
    {"PList.Clear", 260},
    {"PList.Jump", 271},
    {"PList.Search", 272},
    {"PList.Sort", 265},
    {"PList.VisShuffle", 266},
    {"Video.ScreenshotCB", 302},
    {"Video.SaveThumbs", 303},
    {"Video.SaveScreensPack", 304},
    {"Application.Hibernate", 457},
    {"Application.MonitorOff", 454},
    {"Application.OpenScrFolder", 305},
};

// Names that post unless JustUnpress is set.
const std::pair<const char*, int> kPostingUnlessUnpress[] = {{"Subtitles.Switch2", 355},
                                                             {"PList.Manager", 274},
                                                             {"Subtitles.SizeUp", 359},
                                                             {"Subtitles.SizeDown", 360}};

// These names are reported by IntegerModelNames but do not create the models:
// RegisterIntegerModels spells them out again. A new model has to be entered here, there and in
// kUnlinkOrder.
const char* const kIntModels[] = {
    "Playback.Play",      "Playback.Stop",         "Window.FullScreen", "Player.SpeedPlay",
    "Player.RadioRecord", "App.SuperPlay",         "Audio.Mute",        "Window.PlayList",
    "App.StayOnTop",      "PList.Repeat",          "App.Maximize",      "PList.ShowMarks",
    "PList.Shuffle",      "Application.Scheduler", "Position.Switch",   "Subtitles.Show"};

// Holds the sixteen names of kIntModels in another order, plus App.Exit and PlayList. ModelsUnLink
// walks this table, so a model whose name is absent here is not destroyed by it.
const char* const kUnlinkOrder[] = {"Position.Switch",   "Player.SpeedPlay", "Player.RadioRecord",
                                    "Window.FullScreen", "Playback.Stop",    "Playback.Play",
                                    "PList.Repeat",      "App.StayOnTop",    "Window.PlayList",
                                    "Audio.Mute",        "App.SuperPlay",    "App.Maximize",
                                    "PList.Shuffle",     "PList.ShowMarks",  "Application.Scheduler",
                                    "Subtitles.Show",    "App.Exit",         "PlayList"};

// Builds three filter entries joined by ";;", the separator Qt expects. The order matters, because
// the stored filter index refers to a position in this list. An empty video or audio mask is
// replaced by its fallback.
QString OpenFilter() {
    const QString video = SupportedExts[2].Mask.isEmpty() ? FallbackVideoMask : SupportedExts[2].Mask;
    const QString audio = SupportedExts[3].Mask.isEmpty() ? FallbackAudioMask : SupportedExts[3].Mask;
    // Qt separates patterns by spaces where the masks use semicolons: "*.AVI;*.MKV" becomes "*.avi
    // *.mkv".
    auto masks = [](const QString& list) { return QString(list).replace(';', ' ').toLower().trimmed(); };
    return MS("Core.FileType.All") + " (*)" + ";;" + MS("Core.FileType.Video") + " (" + masks(video) + ");;" +
           MS("Core.FileType.Audio") + " (" + masks(audio) + ")";
}

// The title's part that names the loaded file.
QString LoadedNameText(const QString& loadedPath) {
    return PlayListText::CurrentLoadedText(MS("Forms.OpenDialog.CurrentLoaded"), loadedPath);
}

}  // namespace

TAppLogic::TAppLogic(TModelManager* AMdlMgr) : MdlMgr(AMdlMgr) {}

TAppLogic::~TAppLogic() = default;

// Repeats by hand the names and order used in RegisterCommands, apart from the two tables which
// both share. A command added to one has to be added to the other.
QStringList TAppLogic::CommandNames() {
    QStringList names = {"Application.Exit",         "App.Prefs",        "GUI.ShowWindow(Preferences)",
                         "Application.SelectSkin",   "Video.FullScreen", "GUI.Minimize",
                         "Application.OpenPlayPause"};
    for (const auto& [name, code] : kPosting)
        names << name;
    names << "Application.Help"
          << "Application.About"
          << "App.About"
          << "Application.PowerOff"
          << "PList.AddFiles"
          << "PList.AddDir"
          << "PList.Remove"
          << "PList.MoveUp"
          << "PList.MoveDown"
          << "PList.Play"
          << "PList.Save"
          << "PList.Report"
          << "About.DevLink"
          << "About.DesLink";
    for (const auto& [name, code] : kPostingUnlessUnpress)
        names << name;
    return names;
}

QStringList TAppLogic::IntegerModelNames() {
    QStringList names;
    for (const char* name : kIntModels)
        names << name;
    return names;
}

void TAppLogic::ModelsLink() {
    // The lazy modeller has to exist before RegisterCommands, which hands every handler to it. The
    // integer models go straight to the model manager instead.
    Lazy = std::make_unique<TLazyModeller>(MdlMgr);
    Lazy->SetInt("GUI.StayOnTop", 1);
    RegisterCommands();
    RegisterIntegerModels();
}

void TAppLogic::RegisterCommands() {
    // Wraps a call in a handler tied to this object and labelled with the command's name, then
    // registers it under that same name.
    auto command = [this](const QString& name, std::function<void()> call) {
        Lazy->NewHandler(name, BlindHandler(this, name.toUtf8().constData(), std::move(call)));
    };
    command("Application.Exit", [] { Core->OnAppExit(); });
    for (const char* name : {"App.Prefs", "GUI.ShowWindow(Preferences)", "Application.SelectSkin"}) {
        command(name, [this] { OnPrefs(); });
    }
    // These two names are registered with a default-made handler, so no action from this class is
    // attached to them.
    Lazy->NewHandler("Video.FullScreen", TBlindHandler());
    Lazy->NewHandler("GUI.Minimize", TBlindHandler());
    command("Application.OpenPlayPause", [] { Post(QVC_PLAYBACK_STOP_PLAY); });
    for (const auto& [name, code] : kPosting) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy. The
        // lambda holds the number itself, not a reference into the table.
        const int posted = code;
        if (posted == QVC_FILE_INFO)
            command(name, [] { Roles().Tools.FileInformation(); });  // the skin's button toggles the window
        else
            command(name, [posted] { Post(posted); });
    }
    command("Application.Help", [this] { OnHelp(); });
    for (const char* name : {"Application.About", "App.About"})
        command(name, [this] { About(); });
    command("Application.PowerOff", [this] { OnShutDown(); });
    command("PList.AddFiles", [this] { PlayListAddFiles(); });
    command("PList.AddDir", [this] { PlayListAddFolder(); });
    command("PList.Remove", [] { Roles().ListView.PlDeleteSelected(); });
    command("PList.MoveUp", [] { Roles().Window.ExecuteOther(QVC_PLAYLIST_MOVE_UP); });
    command("PList.MoveDown", [] { Roles().Window.ExecuteOther(QVC_PLAYLIST_MOVE_DOWN); });
    // The selection is read when the command runs, not when it is registered. A negative index
    // means nothing is selected, and the command does nothing.
    command("PList.Play", [] {
        if (Roles().List.PlSelIndex() >= 0)
            Roles().List.PlPlayEntry(Roles().List.PlSelIndex());
    });
    command("PList.Save", [this] { PlayListSaveAs(); });
    command("PList.Report", [] { Roles().Window.ExecuteOther(QVC_PLAYLIST_REPORT); });
    for (const char* name : {"About.DevLink", "About.DesLink"})
        command(name, [] { OpenOfficialHomepage(); });
    for (const auto& [name, code] : kPostingUnlessUnpress) {
        const int posted = code;
        // JustUnpress is tested at the moment of the press, so the same handler posts or stays
        // silent depending on the flag's value then.
        command(name, [posted] {
            if (!JustUnpress)
                Post(posted);
        });
    }
}

void TAppLogic::RegisterIntegerModels() {
    // True when the model's on/off value disagrees with the real state. With mute already on,
    // setting Audio.Mute to 1 posts nothing, while setting it to 0 posts the mute code. Bringing a
    // model in line with the program therefore does not switch the state back.
    auto differs = [](TSInt32Model* model, bool down) { return (model->get_SInt32() != 0) != down; };
    auto add = [this](const char* name, qint32 value, std::function<void(TSInt32Model*)> onChange) {
        // The start value goes in through the constructor, before the handler is attached, so
        // creating a model triggers no command. The manager gets the model under its name and
        // destroys it by that name later; FIntModels keeps a bare pointer.
        auto* model = new TSInt32Model(value);
        model->Attach(BlindHandler(this, name, [model, onChange] { onChange(model); }));
        MdlMgr->SetModel(name, model);
        FIntModels.push_back(model);
    };
    // For this model and Playback.Stop a value of 0 means the button was released, so the rules
    // receive the comparison and not the value.
    add("Playback.Play", 0, [this](TSInt32Model* m) { PlayRule(m->get_SInt32() == 0); });
    add("Playback.Stop", 0, [this](TSInt32Model* m) { PauseRule(m->get_SInt32() == 0); });
    add("Window.FullScreen", 0, [](TSInt32Model*) {
        if (!JustUnpress)
            Post(QVC_WINDOW_FULLSCREEN);
    });
    add("Player.SpeedPlay", 0, [](TSInt32Model* m) {
        if (JustUnpress)
            return;
        // With no film loaded the button cannot stay down, so a nonzero value is put back to 0.
        // The check before the set stops the handler from repeating it if the change brings it
        // here again.
        if (!FileLoaded()) {
            if (m->get_SInt32() != 0)
                m->set_SInt32(0);
            return;
        }
        Post(QVC_PLAYBACK_SPEED_PLAY);
    });
    add("Player.RadioRecord", 0, [differs](TSInt32Model* m) {
        if (differs(m, Roles().Radio.RadioRecordDown()))
            Post(QVC_FILE_RADIO_REC_START_STOP);
    });
    add("App.SuperPlay", 0, [](TSInt32Model* m) {
        if (JustUnpress)
            return;
        const bool playing = IsPlaying(Roles().Playback.GetPlayerState());
        // Going to 0 posts the toggle when something is playing; going to nonzero posts it when
        // the state is anything but psPlaying. A value of 1 during normal playback thus posts
        // nothing, and the toggle is not sent the wrong way.
        if (m->get_SInt32() == 0 ? playing : Roles().Playback.GetPlayerState() != psPlaying)
            Post(QVC_PLAYBACK_STOP_PLAY);
    });
    add("Audio.Mute", Snapshot().stVolumeMute ? 1 : 0, [differs](TSInt32Model* m) {
        if (differs(m, Roles().Playback.MuteDown()))
            Post(QVC_SOUND_MUTE);
    });
    add("Window.PlayList", 0, [differs](TSInt32Model* m) {
        if (differs(m, Roles().Layout.PlayListVisible()))
            Post(QVC_WINDOW_PLAYLIST);
    });
    add("App.StayOnTop", Snapshot().stStayOnTop ? 1 : 0, [differs](TSInt32Model* m) {
        if (differs(m, Roles().Layout.StayOnTop()))
            Post(QVC_WINDOW_STAY_ON_TOP);
    });
    add("PList.Repeat", Snapshot().stRepeat ? 1 : 0, [differs](TSInt32Model* m) {
        if (differs(m, Roles().List.RepeatDown()))
            Post(QVC_PLAYLIST_REPEAT);
    });
    // Unlike the models around it, this one compares with no state and ignores JustUnpress: each
    // change notice posts the maximize code.
    add("App.Maximize", 0, [](TSInt32Model*) { Post(QVC_WINDOW_MAXIMIZE); });
    add("PList.ShowMarks", Snapshot().stShowBookmarks ? 1 : 0, [](TSInt32Model* m) {
        if (Snapshot().stShowBookmarks != (m->get_SInt32() != 0))
            Post(QVC_PLAYLIST_BOOKMARKS);
    });
    add("PList.Shuffle", isShuffleActivated ? 1 : 0, [](TSInt32Model* m) {
        if ((m->get_SInt32() != 0) != isShuffleActivated)
            Post(QVC_PLAYLIST_SHUFFLE);
    });
    // Starts at 1 when either the power-off or the alarm is enabled, since one button stands for
    // both.
    add("Application.Scheduler",
        Snapshot().stSchedulerPowerOffEnabled || Snapshot().stSchedulerAlarmaEnabled ? 1 : 0,
        [](TSInt32Model*) {
            if (!JustUnpress)
                Post(QVC_APPLICATION_SCHEDULER);
        });
    add("Position.Switch", Snapshot().stReversePlayTime ? 1 : 0, [](TSInt32Model*) {
        if (!JustUnpress)
            Post(QVC_PLAYBACK_TIME_REVERSE);
    });
    // The value is inverted against the setting: the model starts at 0 while subtitles are shown
    // and at 1 while they are hidden.
    add("Subtitles.Show", Snapshot().stSubsShow ? 0 : 1, [](TSInt32Model*) {
        if (!JustUnpress)
            Post(QVC_SUBTITLES_SHOW);
    });
}

// Decides what a change of the play button means. A press posts play unless playback already runs.
// A release during playback is handed to PauseRule, which posts the stop code; a release in any
// other state posts play, so a second click on a paused film resumes it.
void TAppLogic::PlayRule(bool released) {
    if (JustUnpress)
        return;
    const TPlayerState state = Roles().Playback.GetPlayerState();
    if (!released) {
        if (state != psPlaying)
            Post(QVC_PLAYBACK_PLAY);
    } else if (state == psPlaying) {
        // The two rules call each other but cannot loop: PauseRule comes back with released false,
        // and that branch of PlayRule does not call PauseRule.
        PauseRule(true);
    } else {
        Post(QVC_PLAYBACK_PLAY);
    }
}

// Counterpart of PlayRule for the stop button. While something plays, both press and release post
// the stop code. Otherwise a release resumes through PlayRule(false), and a press does nothing.
void TAppLogic::PauseRule(bool released) {
    if (JustUnpress)
        return;
    if (!FileLoaded()) {
        // Without a loaded film the button is put back up. Writing 0 may run this rule again
        // through the model's handler; the test for nonzero ends that second pass.
        if (MdlMgr->GetSInt32("Playback.Stop") != 0)
            MdlMgr->SetSInt32("Playback.Stop", 0);
        return;
    }
    if (IsPlaying(Roles().Playback.GetPlayerState())) {
        Post(QVC_PLAYBACK_STOP);
    } else if (released) {
        PlayRule(false);
    }
}

// Undoes ModelsLink: the models are destroyed by name first, then the list of bare pointers to
// them is emptied, and the lazy modeller goes last.
void TAppLogic::ModelsUnLink() {
    for (const char* name : kUnlinkOrder)
        MdlMgr->DestroyModel(name);
    FIntModels.clear();
    Lazy.reset();
}

// A subtitle file picked in the file dialog with the films is no playlist entry: it is taken out of the
// list (the last one picked counts) and goes to the film that plays, as the program's own picker does.
QString TAppLogic::TakeSubtitle(QStringList& chosen) {
    QString subtitle;
    // The test runs from the first path to the last, and each match overwrites the one before. A
    // choice of subtitle A, a film and subtitle B leaves just the film in the list and returns B.
    // The list may end up empty, so callers check it again before adding.
    chosen.removeIf([&subtitle](const QString& path) {
        if (!PlayListFileTypes::IsSubtitle(path))
            return false;
        subtitle = path;
        return true;
    });
    return subtitle;
}

// The film's open is a posted step: the subtitle follows it.
void TAppLogic::LoadPickedSubtitle(const QString& subtitle) {
    // An empty name is the normal case of a choice without subtitles.
    if (subtitle.isEmpty() || !Core)
        return;
    Log("Subtitle picked with the media: " + subtitle);
    // The queued call waits for the event loop, and Core as its context object means it is dropped
    // if Core is destroyed first. Whether a film is loaded is asked at that later moment; if none
    // is, the user is told to load one.
    QMetaObject::invokeMethod(
        Core,
        [subtitle] {
            if (FileLoaded())
                Roles().Playback.SubsLoadExternal(subtitle);
            else
                Core->Info(MS("Nav.LoadAny"));
        },
        Qt::QueuedConnection);
}

// What was opened plays from its first entry: the first file chosen, or the first entry of a chosen
// list, whether the playlist held those entries already or not.
void TAppLogic::PlayAfterOpen(int first, bool replacing) {
    // A nonnegative index is the entry to play. With a negative one, entry 0 plays if the list was
    // being replaced and is not empty; when adding to a kept list, nothing is started and the
    // current film goes on.
    if (first >= 0) {
        Roles().List.PlPlayEntry(first);
    } else if (replacing && Roles().List.PlCount() > 0) {
        Roles().List.PlPlayEntry(0);
    }
}

int TAppLogic::OpenPickerKind() {
    // The setting selects the picker: 0 the program's own dialog, 1 the classic window, 2 the sofa
    // picker, 3 the file dialog, 4 the folder picker. A value outside that range, such as 7, falls
    // back to 3.
    const int kind = Snapshot().stGlobalOpenWinNew;
    return kind >= 0 && kind <= 4 ? kind : 3;
}

// Open by the folder picker: the folder's files are added (replacing the list by the add rule) and
// the first of them plays, unless adding the folder has started it already.
void TAppLogic::OpenFolder() {
    const bool replacing = Snapshot().stPlaylistAddReplacing > 0;
    if (replacing)
        Roles().List.PlClear();
    // Counted after the possible clearing, so it marks where new entries begin. With 12 entries
    // kept, the first new one has index 12; after a clear it is 0.
    const int before = Roles().List.PlCount();
    Core->Cmd(QVC_PLAYLIST_ADD_FOLDER);
    const int first = replacing ? 0 : before;
    // Nothing is started when the count did not grow past that mark. PlayListAddFolder starts
    // entry 0 itself when it found the list empty; the position check keeps that film from being
    // started a second time.
    if (Roles().List.PlCount() > first && !(FileLoaded() && Roles().List.PlPlayPos() == first))
        Roles().List.PlPlayEntry(first);
}

void TAppLogic::OpenWithOwnDialog() {
    TPickerState& state = ThePickerState();
    // The picker state is told which command is running before the dialog opens, because its
    // fields are read afterwards to see what the dialog did.
    state.OpenCommand();
    const int before = Roles().List.PlCount();
    Roles().Tools.RunOpenDialog(true);
    // Playback is left to this command only when the dialog handed something over without starting it.
    if (state.CountPlay != 0 || state.OneAdd || Roles().List.PlCount() == 0)
        return;
    // When replacing, playback begins at the top. When adding, it begins at the old count: 5
    // entries before and 8 after means index 5 plays. An unchanged count starts nothing.
    if (Snapshot().stPlaylistAddReplacing >= 1) {
        Roles().List.PlPlayEntry(0);
    } else if (Roles().List.PlCount() > before) {
        Roles().List.PlPlayEntry(before);
    }
}

// After files were added, the entry that was playing stays the playing one wherever it went.
void TAppLogic::KeepPlayingEntry(const QString& remembered) {
    if (!remembered.isEmpty()) {
        // The entry is looked up by path because adding may have shifted indexes. If the path is
        // no longer listed, the play position is left as it is; the list is repainted in either
        // case.
        const int index = Roles().List.PlIndexOf(remembered);
        if (index >= 0)
            Roles().List.PlSetPlayPos(index);
    }
    Roles().ListView.PlRepaint();
}

void TAppLogic::AddWithOwnDialog(const QString& remembered) {
    ThePickerState().AddCommand();
    Roles().Tools.RunOpenDialog(false);
    KeepPlayingEntry(remembered);
}

void TAppLogic::PlayListOpenFiles() {
    if (Snapshot().stAdvDir)
        return;
    // The picker kinds are handled in turn, and each of the first four returns. What follows is
    // the plain file dialog, kind 3.
    const int kind = OpenPickerKind();
    if (kind == 2) {
        ThePickerState().OpenCommand();
        Core->Cmd(QVC_FILE_OPEN_TV);  // the sofa picker is not modal: nothing waits for it
        return;
    }
    if (kind == 0) {
        OpenWithOwnDialog();
        return;
    }
    if (kind == 1) {
        // The classic window starts playback itself; the command does not wait to start it.
        ThePickerState().OpenCommand();
        Roles().Tools.RunClassicWindow();
        return;
    }
    if (kind == 4) {
        OpenFolder();
        return;
    }
    const int before = Roles().List.PlCount();
    QString title = MS("Core.Title.Dialog.OpenFile");
    if (FileLoaded()) {
        title += " " + LoadedNameText(Roles().Playback.LoadedFileName());
    }
    QString folder = DialogStartFolder(Snapshot().stMediaDir);
    // The selected entry's folder takes precedence over the stored media folder. An entry
    // containing "://" is a network address and has no folder to open, so the stored one stays.
    const int sel = Roles().List.PlSelIndex();
    if (before > 0 && sel >= 0 && !Roles().List.PlPath(sel).contains("://"))
        folder = QFileInfo(Roles().List.PlPath(sel)).path();
    // A local copy goes to the dialog; the setting itself changes further down, once files were
    // chosen. Cancelling leaves both the filter and the media folder as they were.
    int filterIndex = Snapshot().stFilterIndex;
    QStringList chosen = Roles().Tools.AskOpenFiles(title, folder, OpenFilter(), filterIndex);
    if (chosen.isEmpty())
        return;
    StoreSetting(Prefs(), "FrontEnd.FilterIndex", Snapshot().stFilterIndex, filterIndex);
    // The folder has to be taken while the list is known to hold something: removing subtitles may
    // empty it, and first() on an empty list is invalid.
    StoreSetting(Prefs(), "FrontEnd.MediaDir", Snapshot().stMediaDir, QFileInfo(chosen.first()).path());
    const QString subtitle = TakeSubtitle(chosen);
    if (!chosen.isEmpty()) {
        const bool replacing = Snapshot().stPlaylistAddReplacing > 0;
        if (replacing)
            Roles().List.PlClear();
        // The step captures its data by value, so it does not depend on this function's locals
        // whenever Core runs it.
        Core->AddAfterListsIn(
            [this, chosen, replacing] {
                // The mark is taken before the add, so that network lists requested by this very
                // add can be told from earlier ones.
                const int mark = Core->NetworkListsAsked();
                const int first = Roles().List.PlAddList(chosen);
                const TPlayList* list = Roles().List.PlayListModel();
                // If the add named no entry but a network list is still awaited, Core may take
                // over starting playback when it arrives. In that case starting something here as
                // well would play the wrong entry.
                if (list && list->LastAddNamed() < 0 && Core->PlayWhenListIn(mark))
                    return;
                PlayAfterOpen(first, replacing);
            },
            chosen);
    }
    // Runs even when the choice held nothing but a subtitle; it then goes to the film already
    // loaded.
    LoadPickedSubtitle(subtitle);
}

void TAppLogic::PlayListAddFiles() {
    if (Snapshot().stAdvDir)
        return;
    // The playing entry's path is noted before any picker can change the list. It stays empty when
    // no film is loaded or the position lies outside the list, and then no play position is
    // restored later.
    const int pos = Roles().List.PlPlayPos();
    const QString remembered =
        FileLoaded() && pos >= 0 && pos < Roles().List.PlCount() ? Roles().List.PlPath(pos) : QString();
    const int kind = OpenPickerKind();
    if (kind == 2) {
        ThePickerState().AddCommand();
        Core->Cmd(QVC_FILE_OPEN_TV);
        return;
    }
    if (kind == 0) {
        AddWithOwnDialog(remembered);
        return;
    }
    if (kind == 1) {
        ThePickerState().AddCommand();
        const bool started = Roles().Tools.RunClassicWindow();
        // If the window started playback itself, the position belongs to the new film and must not
        // be moved back to the remembered one; -1 skips the restore.
        const int index = remembered.isEmpty() || started ? -1 : Roles().List.PlIndexOf(remembered);
        if (index >= 0)
            Roles().List.PlSetPlayPos(index);
        Roles().ListView.PlRepaint();
        return;
    }
    if (kind == 4) {
        // Adding clears the list just for value 2, whereas the Open command clears it for anything
        // above 0. A value of 1 therefore replaces on Open but appends here.
        if (Snapshot().stPlaylistAddReplacing == 2)
            Roles().List.PlClear();
        Core->Cmd(QVC_PLAYLIST_ADD_FOLDER);
        KeepPlayingEntry(remembered);
        return;
    }
    QString title = MS("Core.Title.Dialog.AddFile");
    const QString loaded = Roles().Playback.LoadedFileName();
    if (!loaded.isEmpty())
        title += " " + LoadedNameText(loaded);
    QString folder = DialogStartFolder(Snapshot().stMediaDir);
    const int sel = Roles().List.PlSelIndex();
    if (sel >= 0 && !Roles().List.PlPath(sel).contains("://")) {
        // A selected entry may point to a folder that has gone; the stored start folder then
        // remains.
        folder = ExistingFolderOr(QFileInfo(Roles().List.PlPath(sel)).path(), folder);
    }
    int filterIndex = Snapshot().stFilterIndex;
    QStringList chosen = Roles().Tools.AskOpenFiles(title, folder, OpenFilter(), filterIndex);
    if (chosen.isEmpty())
        return;
    StoreSetting(Prefs(), "FrontEnd.FilterIndex", Snapshot().stFilterIndex, filterIndex);
    StoreSetting(Prefs(), "FrontEnd.MediaDir", Snapshot().stMediaDir, QFileInfo(chosen.first()).path());
    const QString subtitle = TakeSubtitle(chosen);
    if (!chosen.isEmpty()) {
        if (Snapshot().stPlaylistAddReplacing == 2)
            Roles().List.PlClear();
        // The position is restored inside the step, right after the add, because the entry's new
        // index is not settled before that.
        Core->AddAfterListsIn(
            [this, chosen, remembered] {
                Roles().List.PlAddList(chosen);
                KeepPlayingEntry(remembered);
            },
            chosen);
    }
    LoadPickedSubtitle(subtitle);
}

void TAppLogic::PlayListAddFolder() {
    const QString start = DialogStartFolder(Snapshot().stOpenFolderDir);
    const QString folder = Roles().Tools.AskFolder(MS("Core.Title.Dialog.AddFolder"), start);
    if (folder.isEmpty())
        return;
    // Taken before anything is added: a folder added to an empty list starts playing from entry 0,
    // while one added to existing entries leaves playback alone.
    const bool wasEmpty = Roles().List.PlCount() == 0;
    StoreSetting(Prefs(), "FrontEnd.OpenFolderDir", Snapshot().stOpenFolderDir, folder);
    Core->AddFolderAhead(folder, [wasEmpty] {
        if (wasEmpty && Roles().List.PlCount() > 0)
            Roles().List.PlPlayEntry(0);
    });
}

QString TAppLogic::ProposedPlaylistName(int year, int month, int day) {
    // Month and day are not padded with zeros: 7 March 2024 gives QV_Playlist_2024-3-7.
    return QString("QV_Playlist_%1-%2-%3").arg(year).arg(month).arg(day);
}

void TAppLogic::PlayListSaveAs() {
    // The flag spans the whole dialog and the saving, and is cleared on the last line. There is no
    // return in between; one added there would leave it set.
    PlaylistSaveASDialogIsVisible = true;
    const QDate today = QDate::currentDate();
    const QString file =
        Roles().Tools.AskSaveFile(MS("Core.Title.Dialog.SavePL"), Snapshot().stPlaylistDir,
                                  ProposedPlaylistName(today.year(), today.month(), today.day()) + ".qvp",
                                  "Qorvane Playlist (*.qvp);;Winamp Playlist (*.m3u)");
    if (!file.isEmpty()) {
        StoreSetting(Prefs(), "Playlist.PlaylistDir", Snapshot().stPlaylistDir, QFileInfo(file).path());
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == "m3u" || suffix == "m3u8") {
            Roles().List.PlSaveM3U(file);
        } else if (suffix == "qvp") {
            Roles().List.PlSaveQVP(file, true);
        } else {
            // Another extension would name a list this program cannot read back as what it holds. The
            // dialog asked about the name typed, not this one: a file already there is not replaced unasked.
            const QString target = file + ".qvp";
            // A name typed as "party.txt" is saved as "party.txt.qvp", and "party" as "party.qvp".
            // The question appears just when that file exists; answering no saves nothing.
            if (!QFileInfo::exists(target) ||
                Roles().Tools.AskYesNo("Qorvane", target + "\n" + MS("SubsExplorer.ExistsOverwrite")))
                Roles().List.PlSaveQVP(target, true);
        }
    }
    PlaylistSaveASDialogIsVisible = false;
}

void TAppLogic::PlayFile(const QString& fileName) {
    StoreSetting(Prefs(), "FrontEnd.MediaDir", Snapshot().stMediaDir, QFileInfo(fileName).path());
    Core->AddAfterListsIn(
        [fileName] {
            // A loaded film is stopped before the new file is added and started.
            if (FileLoaded())
                Roles().Playback.Stop();
            AddAndPlay({fileName}, fileName);
        },
        {fileName});
}

// The entry to play is found by its path, not assumed to be the last one, so the position the list
// gave it does not matter. If the path is not in the list, nothing is started.
void TAppLogic::AddAndPlay(const QStringList& paths, const QString& played) {
    Roles().List.PlAddList(paths);
    const int index = Roles().List.PlIndexOf(played);
    if (index >= 0)
        Roles().List.PlPlayEntry(index);
}

// Looks for a disc of the given kind, where 0 accepts all kinds and 1 to 3 select one. The user's
// default drives are checked before the detected ones, and the first drive that passes is played.
void TAppLogic::PlayDVDDisc(int kind) {
    Core->Info(MS("OSD.DVD.Search"));
    QStringList drives;
    const TSettingsSnapshot& st = Snapshot();
    const QString defaults[] = {st.stDvdDefDeviceCDDVD, st.stDvdDefDeviceBD, st.stDvdDefDeviceACD};
    // Each default drive the user set is tried for its kind, also when the others are left empty.
    for (int k = 1; k <= 3; ++k) {
        // Kind k uses entry k - 1: kind 2 adds just the second default, kind 0 adds every default
        // that is not blank.
        if ((kind == 0 || kind == k) && !defaults[k - 1].trimmed().isEmpty())
            drives << ConfiguredDrive(defaults[k - 1]);
    }
    drives << OpticalDrives();
    for (const QString& drive : drives) {
        QString start;
        if (!drive.isEmpty() && TSystemHelper::CheckDVDPath(drive, start, kind)) {
            PlayFile(start);
            return;
        }
    }
    Core->Info(MS("OSD.DVD.NotFound"));
}

void TAppLogic::FilesScanAddPlay(const QString& drive) {
    QStringList files;
    if (drive.isEmpty())
        return;
    // Called for the file list it fills; the returned disc type is not used. An empty list ends
    // the command without a message.
    TSystemHelper::GetCDROMType(drive, files);
    if (files.isEmpty())
        return;
    Core->AddAfterListsIn([files] { AddAndPlay(files, files.first()); }, files);
}

// Finds the file that starts a disc copied to a folder. The candidates are tried in order, each
// name in the folder itself before its subfolder, so the user may pick either level. An empty
// result means nothing playable was found.
QString TAppLogic::FindDiscStartFile(const QString& folder, bool withoutMenu) {
    const QDir dir(folder);
    // Skipping the menu means opening the first title set's file instead of the disc's main one.
    const QStringList candidates = withoutMenu ? QStringList{"VTS_01_0.IFO", "VIDEO_TS/VTS_01_0.IFO"}
                                               : QStringList{"VIDEO_TS.IFO", "VIDEO_TS/VIDEO_TS.IFO",
                                                             "AUDIO_TS.IFO", "AUDIO_TS/AUDIO_TS.IFO",
                                                             "index.bdmv",   "BDMV/index.bdmv"};
    for (const QString& name : candidates) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    }
    if (withoutMenu)
        return {};
    // Disc images are a last resort and are not considered when the menu is to be skipped. They
    // are sorted by name, so of b.iso and a.iso the second is taken.
    const QStringList images =
        dir.entryList({"*.iso"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return images.isEmpty() ? QString() : dir.filePath(images.first());
}

void TAppLogic::PlayDVDfromHDD() {
    PlayDiscFolder(false);
}

void TAppLogic::PlayDVDfromHDDWithoutMenu() {
    PlayDiscFolder(true);
}

void TAppLogic::PlayDiscFolder(bool withoutMenu) {
    const TSettingsSnapshot& st = Snapshot();
    const QString start = st.stDvdDirLastUsed ? st.stDvdFolder : st.stDvdDirSrc;
    const QString folder = Roles().Tools.AskFolder(MS("Core.Title.Dialog.DVDFolder"), start);
    if (folder.isEmpty())
        return;
    // Stored before the search, so the folder is remembered even when no disc is found in it.
    StoreSetting(Prefs(), "FrontEnd.DVDFolder", Snapshot().stDvdFolder, QDir(folder).path() + "/");
    const QString startFile = FindDiscStartFile(folder, withoutMenu);
    if (startFile.isEmpty()) {
        Core->Info(MS("NoDvdDirFound"));
        return;
    }
    Core->AddAfterListsIn([startFile] { AddAndPlay({startFile}, startFile); }, {startFile});
}

void TAppLogic::OnPrefs() {
    if (Roles().Tools.SettingsDialogOpen())
        return;  // the open dialog is brought to the front by its owner
    const bool mediaReload = Roles().Tools.RunSettingsDialog();
    // A settings change that needs a restart is settled first. Agreeing exits at once; declining
    // clears the flag, otherwise the next OK in an alert box would exit the program.
    if (NeedAppReload) {
        if (Roles().Tools.AskYesNo(
                "Qorvane", MS("Core.Alert.Restart.String1") + "\n" + MS("Core.Alert.Restart.String2"))) {
            Core->OnAppExit();
            return;
        }
        NeedAppReload = false;
    }
    const TPlayerState state = Roles().Playback.GetPlayerState();
    // An open on its way is reloaded once it has completed.
    const TPlayer* player = Roles().Playback.Player();
    const bool opening = player && player->OpenPending();
    // Only a film that is playing, paused, in speed play or still opening has to be reloaded; in
    // other states the new settings need no reload. The window's settings are updated before the
    // film reopens.
    if (mediaReload && (opening || state == psPlaying || state == psPaused || state == psSpeedPlay)) {
        Roles().Window.UpdateSettings();
        Roles().Playback.ReloadInPlace({});
    }
}

void TAppLogic::About() {
    Roles().Tools.ShowAbout();
}

void TAppLogic::OnShutDown() {
    Roles().Tools.ShowShutdownCountdown();
}

// The help pages open in the browser; where the desktop cannot open them (no browser, no opener), the
// user is told where they are, the address ready to be copied.
void TAppLogic::OnHelp() {
    QString prefix = MS("LangHelpPrefix");
    // A text that is empty or begins with '<' counts as missing, and the RU pages are used. A
    // prefix of "EN" leads to a path ending in /help/en/.
    if (prefix.isEmpty() || prefix.startsWith('<'))
        prefix = "RU";
    const QUrl site(OfficialHomepageUrl);
    const QString base = site.scheme() + "://" + site.host();
    const QUrl help(QString("%1/help/%2/").arg(base, prefix.toLower()));
    UrlLauncherService::Get().Open(help, Core, [help](bool opened) {
        // The result arrives through a callback, perhaps when the program is already closing; no
        // note is opened then. The address is captured by value so that it can still be logged and
        // shown.
        if (opened || ShuttingDown)
            return;
        Log("TAppLogic.OnHelp: the help could not be opened: " + help.toString());
        Roles().Tools.ShowNote(MS("Help.Caption"), MS("Help.NotOpened") + "\n\n" + help.toString());
    });
}

}  // namespace qv
