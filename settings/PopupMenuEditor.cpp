/*
 * Holds the tables of quick-menu lists and the logic that edits and transfers them, free of any
 * widget. An element's position in kPopupElements is its identity in the program, while its
 * ListName is its identity in stored keys and in ".pm" files. Lists travel as text joined by ";"
 * and are split into string codes only for editing. Export lays its values over an existing file,
 * and import lays a file's values over the working lists, so on both sides whatever is not
 * mentioned stays.
 */
#include "settings/PopupMenuEditor.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/QVSysStringsHelper.h"
#include "mediainfo/IniFile.h"

namespace qv {

namespace {

// Applies to export and import alike; a file of exactly 1048576 bytes still passes.
constexpr qint64 kMaxPmFileSize = 1024 * 1024;

}  // namespace

// The order is fixed by kPopupPlayList (13) and kPopupPreferences (8) and by the arrays of
// TPopupLists, which use the same indexes. Changing a ListName cuts the link to values stored or
// exported under the old name.
const TPopupElement kPopupElements[kPopupElementCount] = {
    {"QVC_PLAYBACK_STOP_PLAY", 102, "3280;459;-1;059"},
    {"QVC_SEEK_FRAME_STEP", 150, "3250;-1;3255;-1;3270;3275"},
    {"QVC_PLAYBACK_SPEED_PLAY", 104, "3099;3100;3110;3120;3125;3150;3151"},
    {"QVC_VIDEO_PROPERTIES", 300, "3380;3381;3382"},
    {"QVC_SOUND_PROPERTIES", 402, "3000;-1;3001;3002;3003;3004;3005;-1;3010;-1;3050;-1;400"},
    {"QVC_SUBTITLES_PROPERTIES", 356, "350;3415;-1;3405;3410"},
    {"QVC_VIDEO_SCREENSHOT", 301, "305;-1;302;-1;303;304"},
    {"QVC_APPLICATION_SCHEDULER", 461, "3180;3181;3179"},
    {"QVC_APPLICATION_PREFERENCES", 450, "105;060"},
    {"QVC_PLAYLIST_PREV", 255, ""},
    {"QVC_WINDOW_PLAYLIST", 206, "3175;-1;274;-1;3240;3241;064;3242;208"},
    {"QVC_PLAYLIST_NEXT", 254, "3230;-1;3235;-1;3205;-1;3206"},
    {"QVC_WINDOW_ORIGINAL", 205, "3220;3221;3222;3156;3210"},
    {"PlayList", 0,
     "253;160;-1;062;-1;256;257;051;159;261;258;260;-1;263;264;-1;265;262;-1;267;266;268;269;270;272;271;273;"
     "250;3420;-1;259"},
    {"QVC_PLAYLIST_ADD_FILES", 256, "3160;-1;051;063"},
    {"QVC_PLAYLIST_DELETE", 258, "260;259;3170"},
    {"QVC_PLAYLIST_REPEAT", 268, "269"},
    {"QVC_PLAYLIST_SHUFFLE", 267, ""},
    {"QVC_PLAYLIST_BOOKMARKS", 270, ""},
    {"QVC_PLAYLIST_SAVE", 261, ""},
    {"QVC_WINDOW_MINIMIZE", 202, "3156;3157"},
    {"QVC_VIDEO_RATIO_SWITCH", 329, "3381;-1;300"},
    {"QVC_SOUND_MUTE", 405, "3050;-1;400;-1;402"},
    {"QVC_SOUND_SWITCH_STREAM", 401, "3050;-1;400;-1;402"},
    {"QVC_SUBTITLES_SHOW", 352, "3405;3410;-1;350;-1;356"},
    {"QVC_SUBTITLES_SWITCH", 353, "3405;3410;-1;350;-1;356"},
    {"QVC_SUBTITLES_SWITCH2", 355, "3405;3410;-1;350;-1;356"},
};

// The pieces join into one string, so each must end with ";" or two codes would run together. The
// text begins with a separator, which is therefore the row selected when the offer is first shown.
const char* const kPopupOffer =
    "-1;3280;059;459;-1;056;057;058;051;103;-1;3205;3206;-1;064;063;065;066;-1;3099;3100;3110;3120;3125;3150;"
    "3151;-1;3250;3255;3270;3275;150;151;-1;203;204;205;211;212;-1;253;160;158;159;270;263;264;269;268;262;"
    "250;"
    "265;267;266;3390;3420;-1;3160;256;257;-1;273;271;272;260;258;259;3170;3175;274;261;-1;3230;3235;3240;"
    "3241;"
    "208;3242;209;210;251;252;-1;300;329;310;311;312;313;314;315;316;318;317;3221;328;-1;327;3380;3381;3382;"
    "105;-1;402;3000;3001;3002;3003;3004;3005;3050;3010;400;-1;3405;3410;3415;356;350;-1;301;305;302;303;304;"
    "-1;462;3179;3180;3181;458;456;454;461;457;455;-1;3156;3157;3220;3222;3210;3155;-1;060;061;062;333;330;"
    "332;"
    "331;-1;162;163;164;165;166";

// Each name must match a ListName exactly, because the export finds the element by comparing the
// two.
const char* const kPmSectionOrder[kPopupElementCount] = {
    "PlayList",
    "QVC_APPLICATION_PREFERENCES",
    "QVC_PLAYLIST_ADD_FILES",
    "QVC_PLAYLIST_DELETE",
    "QVC_APPLICATION_SCHEDULER",
    "QVC_SOUND_PROPERTIES",
    "QVC_PLAYBACK_SPEED_PLAY",
    "QVC_VIDEO_SCREENSHOT",
    "QVC_WINDOW_MINIMIZE",
    "QVC_VIDEO_PROPERTIES",
    "QVC_PLAYBACK_STOP_PLAY",
    "QVC_SEEK_FRAME_STEP",
    "QVC_WINDOW_ORIGINAL",
    "QVC_PLAYLIST_PREV",
    "QVC_WINDOW_PLAYLIST",
    "QVC_PLAYLIST_NEXT",
    "QVC_PLAYLIST_REPEAT",
    "QVC_PLAYLIST_SHUFFLE",
    "QVC_PLAYLIST_BOOKMARKS",
    "QVC_PLAYLIST_SAVE",
    "QVC_SUBTITLES_PROPERTIES",
    "QVC_VIDEO_RATIO_SWITCH",
    "QVC_SOUND_MUTE",
    "QVC_SOUND_SWITCH_STREAM",
    "QVC_SUBTITLES_SHOW",
    "QVC_SUBTITLES_SWITCH",
    "QVC_SUBTITLES_SWITCH2",
};

QString PopupSeparatorText() {
    return QString(57, QLatin1Char('-'));
}

// Element 13 gives "Popup.PlayList.Items". The index is not checked, so it must be from 0 to 26.
QString PopupItemsKey(int element) {
    return QStringLiteral("Popup.%1.Items").arg(QLatin1String(kPopupElements[element].ListName));
}

QString PopupEnablKey(int element) {
    return QStringLiteral("Popup.%1.Enabl").arg(QLatin1String(kPopupElements[element].ListName));
}

// Only the preferences element differs: its right-click default has 3155 added at the end.
QString PopupDefault(int element, bool rightClick) {
    if (rightClick && element == kPopupPreferences)
        return QStringLiteral("105;060;3155");
    return QLatin1String(kPopupElements[element].Default);
}

// Codes stay strings, since a number would lose the leading zero of "059".
QStringList SplitPopupList(const QString& items) {
    QStringList parts;
    Parse(items, parts, u";");
    return parts;
}

QString JoinPopupList(const QStringList& codes) {
    return codes.join(QLatin1Char(';'));
}

// With A;B;C and B selected, X takes B's place and gives A;X;B;C with X selected. With C selected,
// X goes to the end. With no selection, X goes to the front of a filled list or becomes the only
// row of an empty one.
void TPopupList::Add(const QString& code) {
    if (Selected + 1 >= Codes.size() || Selected < 0) {
        if (Selected < 0 && !Codes.isEmpty()) {
            Codes.insert(0, code);
            Selected = 0;
            return;
        }
        Codes << code;
        Selected = int(Codes.size()) - 1;
        return;
    }
    Codes.insert(Selected, code);
}

void TPopupList::Delete() {
    if (Selected < 0 || Selected >= Codes.size())
        return;
    Codes.removeAt(Selected);
    // Only deleting the last row moves the index: with three rows and Selected 2 it becomes 1.
    // Deleting the only row gives -1, which means no selection.
    Selected = std::min(Selected, int(Codes.size()) - 1);
}

bool TPopupList::Move(int delta) {
    const int other = Selected + delta;
    // Selected is tested on its own because -1 moved by +1 gives 0, which would pass the range
    // test.
    if (Selected < 0 || other < 0 || other >= Codes.size())
        return false;
    Codes.swapItemsAt(Selected, other);
    Selected = other;
    return true;
}

int FindPopupOffer(const QStringList& texts, const QString& what, int selected, int direction) {
    if (what.isEmpty())
        return -1;
    // The selected row itself is skipped when stepping: from row 5, down starts at 6 and up at 4.
    // The search does not wrap, so stepping past either end finds nothing.
    const int from = direction == 0 ? 0 : selected + direction;
    const int step = direction < 0 ? -1 : 1;
    for (int i = from; i >= 0 && i < texts.size(); i += step)
        if (texts[i].contains(what, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool ExportPopupLists(const QString& fileName, const TPopupLists& lists) {
    TMemIniFile ini;
    bool bom = false;
    QFile existing(fileName);
    if (existing.exists()) {
        // An existing file that cannot be read or is too large ends the export before anything is
        // written, so its other sections are not lost.
        if (!existing.open(QIODevice::ReadOnly) || existing.size() > kMaxPmFileSize)
            return false;
        // Remembered here so that the file is saved with the same kind of start it had; a new file
        // gets no mark.
        bom = existing.read(3) == QByteArray("\xEF\xBB\xBF");
        existing.close();
        if (!ini.LoadFromFile(fileName))
            return false;
    }
    auto element = [](const char* section) {
        for (int i = 0; i < kPopupElementCount; ++i)
            if (qstrcmp(kPopupElements[i].ListName, section) == 0)
                return i;
        return 0;
    };
    for (const char* section : kPmSectionOrder)
        ini.WriteString(QLatin1String(section), QStringLiteral("Items"), lists.Items[element(section)]);
    for (const char* section : kPmSectionOrder)
        ini.WriteString(QLatin1String(section), QStringLiteral("Enabl"),
                        lists.Enabl[element(section)] ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.SaveToFile(fileName, bom);
}

TPmImport ImportPopupLists(const QString& fileName, TPopupLists& lists) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TPmImport::Missing;
    // Checked before readAll so that a huge file is not pulled into memory.
    if (file.size() > kMaxPmFileSize)
        return TPmImport::TooLarge;
    // A zero byte marks binary data, and also UTF-16 text, whose plain Latin letters each contain
    // one. The lists are still unchanged at this point, so a refused file leaves them whole.
    if (file.readAll().contains('\0'))
        return TPmImport::NotText;
    file.close();
    TMemIniFile ini;
    if (!ini.LoadFromFile(fileName))
        return TPmImport::Missing;
    for (int i = 0; i < kPopupElementCount; ++i) {
        const QString section = QLatin1String(kPopupElements[i].ListName);
        if (!ini.SectionExists(section))
            continue;
        // Any integer other than 0 switches the list on, so 2 counts the same as 1.
        if (const auto enabl = ini.ReadNumber(section, QStringLiteral("Enabl")))
            lists.Enabl[i] = *enabl != 0;
        // The current text is passed as the fallback, so a section without "Items" can change the
        // flag alone. Codes are taken over without comparing them with the offer.
        lists.Items[i] = ini.ReadString(section, QStringLiteral("Items"), lists.Items[i]);
    }
    return TPmImport::Read;
}

}  // namespace qv
