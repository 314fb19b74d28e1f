// The quick-menu lists of the skin buttons and of the playlist menu as the settings edit them: the 27
// lists with their built-in defaults, the offer of codes a list is built from, the editing of one list,
// and the ".pm" file that carries all lists between installations.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace qv {

inline constexpr int kPopupElementCount = 27;
// The element of the custom playlist menu, and the one whose right-click reset differs.
inline constexpr int kPopupPlayList = 13;
inline constexpr int kPopupPreferences = 8;

struct TPopupElement {
    const char* ListName;
    // The command whose name is the element's caption; 0 for the playlist menu ("QVC.PL").
    int Command;
    const char* Default;
};
extern const TPopupElement kPopupElements[kPopupElementCount];

// The codes offered for the lists, "-1" for a separator.
extern const char* const kPopupOffer;
// The section order of a new ".pm" file.
extern const char* const kPmSectionOrder[kPopupElementCount];
// How a separator shows.
QString PopupSeparatorText();

QString PopupItemsKey(int element);
QString PopupEnablKey(int element);
// The default of an element's list: the left-click reset's, or the right-click reset's.
QString PopupDefault(int element, bool rightClick = false);

// A list text's codes as written (split at ";" outside double quotes), and back.
QStringList SplitPopupList(const QString& items);
QString JoinPopupList(const QStringList& codes);

// The working copy of all lists and their on/off flags.
struct TPopupLists {
    std::array<QString, kPopupElementCount> Items;
    std::array<bool, kPopupElementCount> Enabl{};
};

// The shown list's codes and its selected row (-1 for none). Codes are kept as written, so a code
// the offer lacks survives the editing.
struct TPopupList {
    QStringList Codes;
    int Selected = -1;

    // After the selected row, or at the end when the last or no row is selected; the new row is selected.
    void Add(const QString& code);
    // The row goes; the row now at its place, or the new last one, is selected.
    void Delete();
    // Swaps the selected row with its neighbour (delta -1 up, +1 down); false at the end of the list.
    bool Move(int delta);
    bool CanMoveUp() const { return Selected > 0; }
    bool CanMoveDown() const { return Selected >= 0 && Selected < Codes.size() - 1 && Codes.size() > 1; }
    bool CanDelete() const { return Codes.size() > 1; }
};

// The row of texts to select when searching for what (without regard to case): from the row next to
// the selected one in direction (+1 down, -1 up), or from the top when direction is 0. -1 when none.
int FindPopupOffer(const QStringList& texts, const QString& what, int selected, int direction);

// ".pm" files. Export keeps the other sections and the byte-order mark of an existing file.
bool ExportPopupLists(const QString& fileName, const TPopupLists& lists);
enum class TPmImport { Read, Missing, NotText, TooLarge };
// Reads the sections the file holds; a missing section or key, or an "Enabl" that is no integer,
// leaves that working value as it was.
TPmImport ImportPopupLists(const QString& fileName, TPopupLists& lists);

}  // namespace qv
