// The radio browser's data without its widgets: the user's own station list (the custom list), the
// directory listing, the two black lists, the section and filter settings, and every change the
// browser's commands make to them. Files live in the preference folder.
#pragma once

#include <QList>
#include <QStringList>
#include <array>

#include "radio/IceCastDirectory.h"
#include "radio/StationFiles.h"
#include "radio/StationTable.h"

namespace qv {

struct TSettingsSnapshot;

// The browser's settings as read from the preferences when the browser is made.
struct TRadioSettings {
    bool enableRSColor = false;
    std::array<quint32, kSectionCount> razdelColor{};
    std::array<QString, kSectionCount> razdelText;  // 0: the stations without a section
    std::array<bool, kSectionCount> razdelChecked{true, true, true, true, true, true, true, true};
    int fontSize = 8;
    int minBr = -1;
    int maxBr = 320;
    QString flagMt = QStringLiteral("11111");
    bool saveFilter = false;
    QString searchTxt;

    // otherSection names section 0 (a language text).
    static TRadioSettings Load(const TSettingsSnapshot& st, const QString& otherSection);
    QString FlagRazdel() const;
    bool AllSections() const;
};

// Section switches as the text "11111111"; a text of any other length shows every section.
std::array<bool, kSectionCount> SectionsFromFlags(const QString& flags);

class TRadioLists {
public:
    explicit TRadioLists(const QString& prefsDir);

    TStationArray CustomStations;
    TStationArray Stations;  // the directory listing
    QStringList BlackListName;
    QStringList BlackListUrl;
    bool IceCast = false;  // the directory is shown
    bool stDelBL = false;  // black-listed stations are being removed

    QString CustomFile() const { return FPrefsDir + "CustomStations.qvpl"; }
    QString CacheFile() const { return FPrefsDir + "QV-IceCast.xml"; }
    QString BlackNameFile() const { return FPrefsDir + "RS_BlackListName.bl"; }
    QString BlackUrlFile() const { return FPrefsDir + "RS_BlackListUrl.bl"; }

    TStationArray& Current() { return IceCast ? Stations : CustomStations; }
    const TStationArray& Current() const { return IceCast ? Stations : CustomStations; }

    // The custom list as a ".qvpl" file (its own file when fileName is empty); an empty list writes nothing.
    // Its own file is not written while it holds a list that could not be read whole and not be kept.
    bool SaveCustomsToFile(const QString& fileName = {}) const;
    // Reads a station list file into the custom list (its own file when fileName is empty). Its own file,
    // when it cannot be read whole, is kept as "<name>.broken" before a save can replace it.
    TStationReadResult LoadCustomsFromFile(const QString& fileName, bool replace);

    // Reads the black lists. A list that cannot be read whole (not text, past the size of a station list,
    // a line past its limit) is kept as "<name>.broken" before a save can replace it.
    void LoadBlackLists();
    // Writes both black lists; a list that could not be read whole nor kept is not written over.
    bool SaveBlackLists() const;
    // The black-list test of the purge: false unless stDelBL; exact comparisons, names first.
    bool ItemInBL(const s_StationsList& station) const;
    // Reloads the custom list without its black-listed stations (the file keeps them until the next save).
    void RemoveBlackListed();

    // Appends (index -1) or overwrites (0..size-1) a custom record; empty texts leave a field as reset.
    void CustomAddUpd(const QString& url, const QString& name, const QString& genre, const QString& format,
                      const QString& brText, int index, const QString& status, const QString& co,
                      const QString& lang, const QString& note, quint8 section);
    // True when a custom record has that URL (exact).
    bool CustomHasUrl(const QString& url) const;
    // Clears the URLs of the custom records with these indexes (they leave the list at the next reload).
    void RemoveCustom(const QList<int>& inds);
    void MoveToSection(const QList<int>& inds, quint8 section);
    // Appends the given rows of the directory to the custom list unless their URL is already there.
    int AddToCustom(const QVector<TStationRow>& rows);
    // Appends playlist paths as custom stations unless already there.
    int AddPathsToCustom(const QStringList& paths);
    // Adds texts to a black list unless one of its entries before this call equals them.
    static void AddToBlackList(QStringList& list, const QStringList& texts);
    // The status of the record ind of the current list.
    void SetStatus(int ind, const QString& status);
    // The directory filter from the settings and black lists.
    TDirectoryFilter DirectoryFilter(const TRadioSettings& settings) const;

private:
    bool FCustomFileHeld = false;  // its own file could not be read whole nor kept: never saved over
    bool FBlackNameHeld = false;   // the same for each black list
    bool FBlackUrlHeld = false;
    QString FPrefsDir;
};

}  // namespace qv
