/*
 * Carries the settings dialog's requests to the core, the main window with its parts, and the
 * desktop, mostly as one-step forwards that keep no state of their own. Where a running setting
 * changes, the snapshot in F.st is written first and the part that shows it is refreshed
 * afterwards. The player, its video and the skin setter are tested before use, while the members
 * use Core directly, so the core must be running when they are called. The four list editors share
 * one helper that reads and rewrites an element of the running preferences' XML tree.
 */
#include "mainwindow/ConfigHost.h"
#include "core/CorePrefs.h"
#include "foundation/LocalFileDialog.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "settings/ListEditors.h"

#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListWindows.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "core/QVCore.h"
#include "foundation/DialogRows.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMessages.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VisualSwitch.h"
#include "platform/DesktopShell.h"
#include "playback/Player.h"
#include "settings/Config.h"
#include "skin/HoverButtons.h"
#include "skin/OSDManager.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

// ---- Preferences, texts, folders ----

TCorePrefs& TMainConfigHost::Prefs() {
    // Hands out the live preferences, not a copy: what a page writes through the reference is at
    // once what the rest of the program reads.
    return *Core->Prefs();
}

QString TMainConfigHost::Text(const QString& key) const {
    return Core->MS(key);
}

QString TMainConfigHost::ProgramFolder() const {
    return Core->PlayerPath();
}

QString TMainConfigHost::PrefsFolder() const {
    return Core->GetPrefsDir();
}

QString TMainConfigHost::UserDataFolder() const {
    return Core->UserDataFolder();
}

QString TMainConfigHost::PicturesFolder() const {
    return TSystemHelper().GetMyPicturesFolder();
}

QString TMainConfigHost::PrefsFile() const {
    return Core->PrefsFile();
}

bool TMainConfigHost::SavePrefsTo(const QString& fileName) {
    return Core->WritePrefs(fileName);
}

bool TMainConfigHost::ResetPrefs() {
    return Core->ResetPrefs();
}

void TMainConfigHost::SetPrefsFile(const QString& fileName) {
    Core->SetPrefsFile(fileName);
}

// ---- The running program ----

void TMainConfigHost::UpdateSettings() {
    F.UpdateSettings();
}

void TMainConfigHost::ReloadLang() {
    Core->ReloadLang();
}

void TMainConfigHost::RefreshCaption() {
    F.SetCaption(QString());
}

bool TMainConfigHost::MainWindowOnTop() const {
    return F.Layout().StayOnTop();
}

QRect TMainConfigHost::MainWindowGeometry() const {
    // The frame is included, so the rectangle covers the title bar and borders, which geometry()
    // would leave out.
    return F.frameGeometry();
}

bool TMainConfigHost::MediaLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

// The leading :: matters: inside this member the plain name would find the member itself and
// recurse without end.
void TMainConfigHost::StopLogging() {
    ::StopLogging();
}

// The page stored the switch; the meter starts or stops before the snapshot's next load.
void TMainConfigHost::SetCPUUsageShown(bool on) {
    F.st.stCpuUsage = on;
    F.MainMeters().Meters().RefreshCPUUsage();
    // Only switching off sets the caption again; switching on leaves it as it stands.
    if (!on)
        F.SetCaption(QString());
}

void TMainConfigHost::HideBatteryIndicator() {
    if (F.Player() && F.Player()->Video)
        F.Player()->Video->SetBatteryCharge(qint8(-1));
}

void TMainConfigHost::SetBookmarksButton(bool down) {
    // The slot may hold no button, in which case the request is dropped.
    if (THoverButton* button = HoverButtons[hiTree])
        button->SetDown(down);
}

QImage TMainConfigHost::PlaylistSkinColors() {
    return F.Tools().PlWindows().SkinPlaylistColors();
}

QString TMainConfigHost::PlaylistSkinFont() {
    return F.Tools().PlWindows().SkinPlaylistFont();
}

void TMainConfigHost::ApplyPlaylistLook() {
    F.Tools().PlWindows().ApplyPlaylistLook();
}

const TSettingsSnapshot& TMainConfigHost::Snapshot() const {
    // A reference to the live snapshot: a caller that needs the values from before a change must
    // copy them first.
    return F.st;
}

void TMainConfigHost::ReloadSkin() {
    Core->ReloadSkin();
}

QString TMainConfigHost::LoadedSkin() const {
    return SkinState::Get().SkinName;
}

void TMainConfigHost::OpenWebAddress(const QString& url) {
    const QUrl address(url);
    // Only web addresses reach the desktop. QUrl lowercases the scheme, so capitals still match,
    // but an address typed without a scheme has an empty one and is silently ignored, as is a file
    // address.
    if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
}

void TMainConfigHost::SetHintsShown(bool on) {
    // The page has just stored the switch; the hints follow it before the snapshot's next load.
    F.st.stShowHints = on;
    F.ApplyHintSettings();
}

void TMainConfigHost::SetThinTimeLineColors(quint32 left, quint32 right) {
    // The snapshot host may not exist, and then nothing is recoloured. The casts keep the 32 bits:
    // 0xFF000000 arrives as a negative int with the same pattern.
    if (TMainSnapshotHost* snapshot = F.Parts().SnapshotHost)
        snapshot->RecolorMinTimeLine(int(left), int(right));
}

void TMainConfigHost::RedrawIdlePicture() {
    F.ShowIdleCover();
}

void TMainConfigHost::ApplyAudioSkin() {
    F.Visual().SettingsApplied();
}

void TMainConfigHost::ApplyAspectRatio() {
    if (F.Player())
        F.Player()->RefreshAspectRatioForced();
    // Separate from the player check, so the on-screen display gets its tick even when there is no
    // player.
    const TSkinSetter* skin = F.Parts().SkinSetter;
    if (skin && skin->OSD)
        skin->OSD->Tick();
}

void TMainConfigHost::ApplyOsdSettings() {
    const TSkinSetter* skin = F.Parts().SkinSetter;
    if (skin && skin->OSD)
        skin->OSD->UpdateSettings();
}

void TMainConfigHost::ApplySubtitleSettings(bool showPosDurInfo) {
    // The subtitle settings go out only with a file loaded and a video to take them; the timer
    // below follows its switch either way.
    if (!F.Playback().LoadedFileName().isEmpty() && F.Player() && F.Player()->Video)
        F.Player()->Video->SetSubsPrefs();
    if (showPosDurInfo)
        F.Playback().StartPosDurInfoTimer();
    else
        F.Playback().StopPosDurInfoTimer();
}

TOsdColors TMainConfigHost::OsdColors(bool useSkinColor) {
    QImage skinColors;
    TSkinSetter* skin = F.Parts().SkinSetter;
    // Without a skin setter, or with stLoadQvs off, the picture stays a null image, and PickColors
    // receives it like that together with the stored colours.
    if (skin && SkinState::Get().stLoadQvs)
        skinColors = skin->GetImage(QStringLiteral("Color.OSD"));
    const osd::Colors colors =
        osd::PickColors(skinColors, useSkinColor, osd::StoredColors(F.Messages().OSDSettings()));
    // Filled by position, so the order font, background, shadow, outline has to match TOsdColors.
    return {ColorToRef(colors.Font), ColorToRef(colors.Background), ColorToRef(colors.Shadow),
            ColorToRef(colors.Outline)};
}

QStringList TMainConfigHost::DvdLanguageNames() {
    QStringList names;
    TGraphBuilder* table = F.Player() && F.Player()->Video ? F.Player()->Video->Table() : nullptr;
    int32_t count = 0;
    // The table's entries are function pointers that can be null, so both are tested before the
    // first call. A negative result means failure and gives an empty list.
    if (!table || !table->System_GetLangsCount || !table->System_GetLangName ||
        table->System_GetLangsCount(&count) < 0)
        return names;
    // One element more than WZR_TEXT_512, so a name that fills the whole length still ends in a
    // zero, which fromUtf16 needs because it gets no length.
    std::vector<char16_t> buffer(WZR_TEXT_512 + 1);
    for (int32_t i = 0; i < count; ++i) {
        // Cleared for each language, so a shorter name cannot keep the tail of the one before it.
        std::fill(buffer.begin(), buffer.end(), u'\0');
        // A name that fails is left out, so positions can shift: if language 1 of 0 to 2 fails,
        // language 2 stands at position 1 of the list.
        if (table->System_GetLangName(i, buffer.data()) >= 0)
            names << QString::fromUtf16(buffer.data());
    }
    return names;
}

QList<TSoundDeviceEntry> TMainConfigHost::SoundDevices() {
    QList<TSoundDeviceEntry> devices;
    if (F.Player() && F.Player()->Video)
        for (const TSoundDevice& device : F.Player()->Video->SoundDevices())
            devices.append({device.Name, device.Description});
    // The list is never empty: with no player, no video or no devices reported, it holds the
    // single "auto" entry.
    if (devices.isEmpty())
        devices.append({QStringLiteral("auto"), Core->MS("Config.Sound.AutoDevice")});
    return devices;
}

bool TMainConfigHost::BoostEnabled() const {
    return F.st.stEnable_Boost;
}

void TMainConfigHost::ApplyVolumeLimits(bool boost, int maxVolume, int maxBoost) {
    F.st.stEnable_Boost = boost;
    // The limits live twice, in the snapshot and in the globals MAX_VOLUME and max_Boost; both are
    // set together so that readers of either agree.
    F.st.MAX_VOLUME = MAX_VOLUME = maxVolume;
    F.st.max_Boost = max_Boost = maxBoost;
    F.st.UpdateVolumeExt();
    // Uses the new maximum, so it must come after the assignments. A volume of 150 under a maximum
    // of 100 drops to 100, while 80 stays 80; the volume is never raised.
    F.Bars().SetVolume(std::min(F.Bars().Volume(), MAX_VOLUME));
}

namespace {

// The element a list lives in; null when the store or the element is missing.
TXMLNode* ListElement(const QString& path) {
    // The cast gives null when the running preferences are absent or are not the XML kind, and the
    // lookup then ends in null.
    auto* store = dynamic_cast<TXMLCorePrefs*>(RunningPrefs());
    TXMLNode* node = store ? store->Store().Document().Root.get() : nullptr;
    const QStringList names = path.split('/', Qt::SkipEmptyParts);
    // The first name of the path must be the root's own tag, in any letter case; empty parts from
    // doubled or leading slashes have been dropped already.
    if (!node || names.isEmpty() || names.first().compare(node->Tag, Qt::CaseInsensitive) != 0)
        return nullptr;
    // Starts at 1 because name 0 was matched against the root. For a path a/b/c it asks a for b,
    // then b for c, and a missing child ends the loop with null.
    for (qsizetype i = 1; node && i < names.size(); ++i)
        node = node->FindChild(names[i]);
    return node;
}

// Shows the editor modally and returns whether it reports a change. Applied lists land in the
// preferences tree in memory; no file is written here.
bool RunListEditor(TListKind kind, QWidget* parent) {
    TListEditorIO io;
    io.MS = [](const QString& key) { return Core ? Core->MS(key) : key; };
    io.Alert = [](const QString& text) {
        if (Core)
            Core->Alert(text);
    };
    io.Read = [kind] {
        QList<TListItem> items;
        // The element is looked up anew at each read and write, so no pointer into the tree is
        // held while the dialog is open. A missing element reads as an empty list.
        if (TXMLNode* node = ListElement(ListElementPath(kind)))
            for (const auto& child : node->Nodes) {
                TListItem item;
                for (const TXMLAttr& attr : child->Attrs)
                    item.insert(attr.Name, attr.Value);
                items << item;
            }
        return items;
    };
    io.Write = [kind](const QList<TListItem>& items) {
        TXMLNode* node = ListElement(ListElementPath(kind));
        // A missing element is not created: the list is logged as unwritable and the tree stays
        // untouched.
        if (!node) {
            Log("TfrListEditor.ApplyChanges: the element " + ListElementPath(kind) + " is missing");
            return;
        }
        // Replaces the whole list: the old children are destroyed and rebuilt from the items, so
        // an attribute outside the four names below does not survive.
        node->Nodes.clear();
        for (const TListItem& item : items) {
            auto child = std::make_unique<TXMLNode>(ListChildTag(kind));
            // The value first, the recursion switch after it, as the files have always held them.
            for (const QString& name : {QStringLiteral("src"), QStringLiteral("dir"),
                                        QStringLiteral("langstr"), QStringLiteral("Recursive")})
                if (item.contains(name))
                    child->SetAttr(name, item.value(name));
            node->Nodes.push_back(std::move(child));
        }
    };
    TfrListEditor editor(kind, io, parent);
    editor.exec();
    return editor.Changed;
}

}  // namespace

bool TMainConfigHost::EditSubtitleFolders(QWidget* parent) {
    return RunListEditor(TListKind::SubtitleFolders, parent);
}

bool TMainConfigHost::EditSubtitleLanguages(QWidget* parent) {
    return RunListEditor(TListKind::SubtitleLanguages, parent);
}

bool TMainConfigHost::EditAudioLanguages(QWidget* parent) {
    return RunListEditor(TListKind::AudioLanguages, parent);
}

void TMainConfigHost::EditExternalAudioFolders(QWidget* parent) {
    // The interface returns nothing for this list, so the editor's changed flag is dropped.
    RunListEditor(TListKind::AudioFolders, parent);
}

// ---- The desktop ----

void TMainConfigHost::ShowInFileManager(const QString& path) {
    // When the shell service cannot show the item, the folder that holds it is opened instead,
    // without the item selected.
    if (!ShellService::Get().ShowItems({path}))
        OpenFolder(QFileInfo(path).absolutePath());
}

void TMainConfigHost::OpenFolder(const QString& folder) {
    // fromLocalFile keeps characters such as # and % as part of the path; parsed as a plain URL
    // they would be taken for a fragment or an escape.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString TMainConfigHost::AskSaveFile(QWidget* parent, const QString& title, const QString& fileName,
                                     const QString& filter) {
    return TLocalFileDialog::AskSaveFile(parent, title, fileName, filter);
}

QString TMainConfigHost::AskOpenFile(QWidget* parent, const QString& title, const QString& fileName,
                                     const QString& filter) {
    return TLocalFileDialog::AskOpenFile(parent, title, fileName, filter);
}

void TMainConfigHost::Message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Qorvane"), text);
}

bool TMainConfigHost::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
    // The box offers Yes and No by default, and dismissing it with Escape counts as No, so only an
    // explicit Yes returns true.
    return QMessageBox::question(parent, caption, text) == QMessageBox::Yes;
}

}  // namespace qv
