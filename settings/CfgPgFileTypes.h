// The file types page: the extensions of the preferences' file type table in three groups (playlists,
// video, audio), each under a header row whose check mark switches the whole group. A checked type has
// the program as the user's default application for it; an unchecked one gets back what it had before.
// The page also chooses the icon set its rows show, and whether the program's desktop entry offers
// "play" and "add to the playlist" as actions.
#pragma once

#include <QList>
#include <functional>

#include "settings/ConfigPage.h"
#include "settings/FileTypeIcons.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class XdgAssociations;

namespace qv {

struct TFileTypePageRow {
    QString Ext;   // "MKV"
    QChar Type;    // 'P' playlist, 'V' video, 'A' audio
    QString Mime;  // "video/x-matroska"; empty when the desktop knows no type for it
    // The extension's types of another kind (".ts" is also a translation file): never ours, and given back
    // when an older association took them.
    QStringList OtherKinds;
    QString Desc;
};

// The extensions of the preferences' file type table, in document order.
QList<TFileTypePageRow> FileTypeRows(TCorePrefs& prefs);

class TCPFileTypes : public TConfigPageForm {
    Q_OBJECT
public:
    TCPFileTypes(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPFileTypes() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    // Applies the checks: newly checked types become ours, newly unchecked ones are given back.
    void AssociateFiles();

    // The association writer (tests put one over temporary folders here).
    static inline std::function<XdgAssociations()> MakeWriter;

    // The row's type (-1 for a header row).
    const TFileTypePageRow* RowOf(const QListWidgetItem* item) const;
    bool IsHeader(const QListWidgetItem* item) const;

    QListWidget* clbFileTypes = nullptr;
    QListWidget* lbIcons = nullptr;
    QPlainTextEdit* memIconsAuthor = nullptr;
    QPushButton *bFilesAll = nullptr, *bFilesVideo = nullptr, *bFilesAudio = nullptr, *bFilesClear = nullptr;
    QCheckBox* cbAddToContext = nullptr;
    QLabel* lblStatus = nullptr;
    // Set by every change the user makes; nothing is applied while it is clear.
    bool AssocChanged = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    XdgAssociations Writer() const;
    void BuildRows();
    void ReloadIcons();
    void ReadAuthor();
    // Every enabled extension row the test accepts is checked, the others unchecked.
    void CheckRows(const std::function<bool(const TFileTypePageRow&)>& take);
    // The header's group switched: every enabled row of it takes the opposite of its first row's mark.
    void ToggleGroup(int headerRow);
    void ShowGroupMarks();
    bool InCheckColumn(const QListWidgetItem* item, const QPoint& at) const;

    QList<TFileTypePageRow> FRows;
    QList<bool> FWasChecked;  // by row of FRows
    TFileTypeIconSet FIcons;
    bool FFilling = false;
};

}  // namespace qv
