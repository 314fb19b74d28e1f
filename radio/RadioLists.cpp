/*
 * Holds the radio browser's station lists and black lists in memory and reads and writes the files
 * behind them. Loading comes before saving: a load that cannot take in a whole file either gets it
 * kept aside or sets a held flag, which the save functions check before they overwrite. Commands
 * address custom records by position, so removal only empties the address and shifts nothing. The
 * black lists act on custom stations through ItemInBL during a purge, and on the directory through
 * the filter built from them.
 */
#include "radio/RadioLists.h"

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

constexpr int kFlagRazdelLength = 8;

// The lines of a black list. One that cannot be read whole is kept aside; *held is set when it could not
// be kept either (or not be read at all), so that no save writes the partial list over it.
QStringList ReadBlackList(const QString& fileName, bool* held) {
    using PlayListText::ReadResult;
    QStringList lines;
    int refused = 0;
    const ReadResult result = PlayListText::ReadTextLines(fileName, lines, kMaxStationFileBytes, &refused);
    *held = result == ReadResult::Unreadable;
    // An empty result from KeepBrokenFile means that nothing was kept, so the hold is set. Once
    // the file is kept aside, the shortened list may be saved in its place.
    if (result == ReadResult::TooLarge || result == ReadResult::NotText || refused > 0) {
        Log("The black list cannot be read whole: " + fileName);
        *held = KeepBrokenFile(fileName).isEmpty();
    }
    // An empty entry would match every station without a name in ItemInBL, so blank lines are
    // dropped.
    lines.removeAll(QString());
    return lines;
}

bool SaveBlackList(const QString& fileName, const QStringList& lines, bool held) {
    if (held) {
        Log("The black list is not saved: its file could not be read whole nor kept aside: " + fileName);
        return false;
    }
    return WriteTextLines(fileName, lines);
}

}  // namespace

std::array<bool, kSectionCount> SectionsFromFlags(const QString& flags) {
    std::array<bool, kSectionCount> sections{};
    // The length is tested before the character is read, so a short text is never indexed.
    // "10000000" switches on section 0 alone, while an empty text switches on all of them.
    for (int k = 0; k < kSectionCount; ++k)
        sections[k] = flags.size() != kFlagRazdelLength || flags[k] == u'1';
    return sections;
}

TRadioSettings TRadioSettings::Load(const TSettingsSnapshot& st, const QString& otherSection) {
    TRadioSettings s;
    s.enableRSColor = st.stRadioEnableRSColor;
    s.minBr = st.stRadioMinBr;
    s.maxBr = st.stRadioMaxBr;
    s.flagMt = st.stRadioFlagMT;
    s.saveFilter = st.stRadioSaveFilter;
    // Without saveFilter the search text stays empty and every section stays checked, whatever the
    // preferences hold.
    if (s.saveFilter) {
        s.searchTxt = st.stRadioSearchTxt;
        s.razdelChecked = SectionsFromFlags(st.stRadioFlagRazdel);
    }
    s.razdelText[0] = otherSection;
    for (int k = 0; k < kSectionCount; ++k) {
        s.razdelColor[k] = quint32(st.stRadioRazdelColor[k]);
        if (k > 0)
            s.razdelText[k] = st.stRadioRazdelText[k];
    }
    s.fontSize = st.stRadioFontSize;
    return s;
}

QString TRadioSettings::FlagRazdel() const {
    QString flags;
    for (bool on : razdelChecked)
        flags += on ? u'1' : u'0';
    return flags;
}

bool TRadioSettings::AllSections() const {
    return FlagRazdel() == QLatin1String("11111111");
}

// ---- lists -------------------------------------------------------------------------------------------

TRadioLists::TRadioLists(const QString& prefsDir) : FPrefsDir(prefsDir) {}

bool TRadioLists::SaveCustomsToFile(const QString& fileName) const {
    // The hold concerns only the list's own file; an export under a given name still goes ahead.
    if (fileName.isEmpty() && FCustomFileHeld) {
        Log("The custom station list is not saved: its file could not be read whole nor kept aside");
        return false;
    }
    return WriteStationList(fileName.isEmpty() ? CustomFile() : fileName, CustomStations);
}

TStationReadResult TRadioLists::LoadCustomsFromFile(const QString& fileName, bool replace) {
    const TStationReadResult result =
        ReadStationFile(fileName.isEmpty() ? CustomFile() : fileName, CustomStations, replace,
                        [this](const s_StationsList& s) { return ItemInBL(s); });
    // Once set, the hold lasts as long as this object, since nothing here clears it and a later
    // load does not try again.
    if (fileName.isEmpty() && !result.whole && !FCustomFileHeld)
        FCustomFileHeld = KeepBrokenFile(CustomFile()).isEmpty();
    return result;
}

void TRadioLists::LoadBlackLists() {
    BlackListName = ReadBlackList(BlackNameFile(), &FBlackNameHeld);
    BlackListUrl = ReadBlackList(BlackUrlFile(), &FBlackUrlHeld);
}

bool TRadioLists::SaveBlackLists() const {
    // Both saves run before the results are combined, so a failure with the names does not keep
    // the addresses from being written.
    const bool names = SaveBlackList(BlackNameFile(), BlackListName, FBlackNameHeld);
    return SaveBlackList(BlackUrlFile(), BlackListUrl, FBlackUrlHeld) && names;
}

bool TRadioLists::ItemInBL(const s_StationsList& station) const {
    if (!stDelBL)
        return false;
    return BlackListName.contains(station.name) || BlackListUrl.contains(station.id);
}

void TRadioLists::RemoveBlackListed() {
    // ItemInBL answers true only while this flag is set, and it must be cleared again or ordinary
    // loads would filter too. The stations are read from the file, not from memory, so changes to
    // the custom list have to be saved before this call.
    stDelBL = true;
    LoadCustomsFromFile({}, true);
    stDelBL = false;
}

void TRadioLists::CustomAddUpd(const QString& url, const QString& name, const QString& genre,
                               const QString& format, const QString& brText, int index, const QString& status,
                               const QString& co, const QString& lang, const QString& note, quint8 section) {
    const bool append = index == -1;
    if (!append && (index < 0 || index >= CustomStations.size()))
        return;
    if (append) {
        CustomStations.append(s_StationsList());
        index = int(CustomStations.size()) - 1;
        // ind equals the record's position, which is what the functions taking indexes rely on.
        CustomStations[index].ind = index;
    }
    // The reference is taken after the append, because growing the array can move its records.
    s_StationsList& s = CustomStations[index];
    // Every field is reset, then takes its argument; the current title and ind stay.
    s.name = name;
    s.id = url;
    s.genre = genre;
    // A new record stores the format as given, but an overwritten one expects a format name and
    // stores its MIME type: "MP3" becomes "audio/mpeg", and a MIME type passed there would become
    // "?". MimeToString understands both stored forms.
    s.mt = format.isEmpty() ? QStringLiteral("?") : (append ? format : StringToMime(format));
    s.br = brText.isEmpty() ? 0 : RadioNumber(brText);
    s.co = co;
    s.lang = lang;
    s.status = status.isEmpty() ? QStringLiteral("0") : status;
    s.note = note;
    s.razdel = section;
}

bool TRadioLists::CustomHasUrl(const QString& url) const {
    for (const s_StationsList& s : CustomStations) {
        if (s.id == url)
            return true;
    }
    return false;
}

void TRadioLists::RemoveCustom(const QList<int>& inds) {
    for (int ind : inds) {
        // Taking the record out would shift the ones behind it and make the remaining indexes in
        // inds point at the wrong stations.
        if (ind >= 0 && ind < CustomStations.size())
            CustomStations[ind].id.clear();
    }
}

void TRadioLists::MoveToSection(const QList<int>& inds, quint8 section) {
    for (int ind : inds) {
        if (ind >= 0 && ind < CustomStations.size())
            CustomStations[ind].razdel = section;
    }
}

int TRadioLists::AddToCustom(const QVector<TStationRow>& rows) {
    int added = 0;
    for (const TStationRow& row : rows) {
        // The address is stripped before the duplicate test so that it is compared in the form in
        // which it is stored. Each added record is seen by the next test, so an address occurring
        // twice in rows is added once.
        const QString url = DelS(row.st.id);
        if (url.isEmpty() || CustomHasUrl(url))
            continue;
        CustomAddUpd(url, DelS(row.shownName), DelS(row.st.genre), DelS(MimeToString(row.st.mt)),
                     QString::number(row.st.br), -1, "0", {}, {}, {}, 0);
        ++added;
    }
    return added;
}

int TRadioLists::AddPathsToCustom(const QStringList& paths) {
    int added = 0;
    for (const QString& path : paths) {
        if (path.isEmpty() || CustomHasUrl(path))
            continue;
        // The path serves as both address and name, and unlike a directory row it is stored
        // without passing through DelS.
        CustomAddUpd(path, path, {}, {}, {}, -1, "0", {}, {}, {}, 0);
        ++added;
    }
    return added;
}

void TRadioLists::AddToBlackList(QStringList& list, const QStringList& texts) {
    const QStringList before = list;
    for (const QString& text : texts) {
        if (!text.isEmpty() && !before.contains(text))
            list.append(text);
    }
}

void TRadioLists::SetStatus(int ind, const QString& status) {
    // The index is applied to whichever list is shown at this moment, so a caller that took it
    // earlier must make sure IceCast has not changed since.
    TStationArray& list = Current();
    if (ind >= 0 && ind < list.size())
        list[ind].status = status;
}

TDirectoryFilter TRadioLists::DirectoryFilter(const TRadioSettings& settings) const {
    TDirectoryFilter filter;
    filter.minBr = settings.minBr;
    filter.maxBr = settings.maxBr;
    filter.flagMt = settings.flagMt;
    // These go in regardless of stDelBL, which governs only ItemInBL.
    filter.blackNames = BlackListName;
    filter.blackUrls = BlackListUrl;
    return filter;
}

}  // namespace qv
