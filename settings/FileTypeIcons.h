// The icon sets of the file types page. The folder "Icons/" of the program folder holds them: a set N
// is the picture N.png, a strip of 32 x 32 icons taken out by their index (0 at the left), with the
// description N.xml beside it: its author (the AUTHOR element's name, ICQ, email, homepage and Comments)
// and which icon each extension or group takes (ICON elements with Ext, a comma list, and id; or with
// type "Video", "Sound" or "PlayList" and id).
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace qv {

class TFileTypeIconSet {
public:
    static constexpr int kIconSize = 32;

    // The sets of the folder, by name, in name order.
    static QStringList Names(const QString& iconsFolder);
    // The set (an empty one when name is empty or its picture is missing).
    static TFileTypeIconSet Load(const QString& iconsFolder, const QString& name);

    bool IsEmpty() const { return FStrip.isNull(); }
    // The icon index of an extension ("MKV") of a type ('V', 'A' or 'P'): its own line, else its group's,
    // else 0.
    int IconIndex(const QString& ext, QChar type) const;
    // The icon at the index; null past the end of the strip.
    QImage Icon(int index) const;
    // The author's lines as the page shows them.
    const QStringList& Author() const { return FAuthor; }
    // The index table as name=value lines, in document order.
    const QList<std::pair<QString, QString>>& Indexes() const { return FIndexes; }

private:
    QImage FStrip;
    QStringList FAuthor;
    QList<std::pair<QString, QString>> FIndexes;
};

}  // namespace qv
