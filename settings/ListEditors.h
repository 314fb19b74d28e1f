// The editors of four lists kept as child elements of the preferences: the subtitle folders (each with
// its own recursion switch), the preferred subtitle and audio languages, and the external audio
// folders. Save (or Esc) writes the list back, replacing the element's children; the close box keeps
// what was there. Values are stored as Base64 of their UTF-8 text.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace qv {

enum class TListKind { SubtitleFolders, SubtitleLanguages, AudioLanguages, AudioFolders };

using TListItem = QHash<QString, QString>;  // the attributes of one child element

struct TListEditorIO {
    std::function<QString(const QString&)> MS;
    std::function<QList<TListItem>()> Read;  // the element's children
    std::function<void(const QList<TListItem>&)> Write;
    std::function<void(const QString&)> Alert;
};

// Whether the edit text may be added: folders are absolute or begin with "." (the subtitle folders also
// take "." and ".\" alone), languages have at least two characters.
bool GoodEditFormat(TListKind kind, const QString& text);
// The element path and child of each list.
QString ListElementPath(TListKind kind);
QString ListChildTag(TListKind kind);
// The most entries a list keeps.
constexpr int kMaxListEntries = 256;

class TfrListEditor : public QDialog {
public:
    TfrListEditor(TListKind kind, TListEditorIO io, QWidget* parent = nullptr);

    bool Changed = false;
    QStringList Items() const;
    QList<bool> Recursion() const { return RecurItems; }
    void SetEditText(const QString& text);
    bool Add();
    bool Remove();
    bool Replace();
    void SetRecursive(bool on);
    void SaveAndClose();
    QListWidget* List() const { return lbDirs; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Append(const QString& text);

    TListKind Kind;
    TListEditorIO IO;
    QList<bool> RecurItems;
    QListWidget* lbDirs = nullptr;
    QLineEdit* edtDir = nullptr;
    QCheckBox* cbRecursive = nullptr;
};

}  // namespace qv
