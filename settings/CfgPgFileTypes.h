// The file types page: the media types the program plays, each with its icon; a checked type has the
// program as the user's default application for it, an unchecked one gets back what it had before.
#pragma once

#include <QList>
#include <functional>

#include "settings/ConfigPage.h"

class QLabel;
class QListWidget;
class QPushButton;
class XdgAssociations;

namespace qv {

struct TFileTypeRow {
    QString Ext;   // "MKV"
    QString Mime;  // "video/x-matroska"
    QString Desc;
};

// The extensions of the preferences' file type table, with their MIME types; extensions the desktop
// does not know and folders are left out.
QList<TFileTypeRow> FileTypeRows(TCorePrefs& prefs);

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

    QListWidget* clbFileTypes = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    QLabel* lblStatus = nullptr;

private:
    XdgAssociations Writer() const;

    QList<TFileTypeRow> FRows;
    QList<bool> FWasChecked;
};

}  // namespace qv
