/*
 * Loads an icon set, a PNG strip with an optional XML description, and answers which icon belongs
 * to a file extension. Load fills the strip, the author lines and an ordered list of names with
 * their index text; IconIndex searches that list, first by extension and then by group; Icon cuts
 * the chosen square out of the strip. Index text becomes a number only at lookup, so a bad entry
 * does not stop a load.
 */
#include "settings/FileTypeIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

#include "foundation/XML.h"

namespace qv {

namespace {

QString GroupName(QChar type) {
    switch (type.unicode()) {
        case 'V':
            return QStringLiteral("Video");
        case 'A':
            return QStringLiteral("Sound");
        case 'P':
            return QStringLiteral("PlayList");
        default:
            return {};
    }
}

}  // namespace

QStringList TFileTypeIconSet::Names(const QString& iconsFolder) {
    QStringList names;
    const QFileInfoList files =
        QDir(iconsFolder)
            .entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files)
        names << f.completeBaseName();
    return names;
}

TFileTypeIconSet TFileTypeIconSet::Load(const QString& iconsFolder, const QString& name) {
    TFileTypeIconSet set;
    // A name is one base name in the folder; a slash would make it a path to somewhere else.
    if (name.isEmpty() || name.contains('/'))
        return set;
    const QString base = QDir(iconsFolder).filePath(name);
    QImageReader reader(base + ".png");
    reader.setAllocationLimit(64);  // MB: a strip of a few hundred icons at most
    set.FStrip = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture without a description is still a usable set: FIndexes stays empty and IconIndex
    // then answers 0.
    if (set.FStrip.isNull() || !QFileInfo::exists(base + ".xml"))
        return set;
    TXMLTree tree;
    if (!tree.LoadFromFile(base + ".xml", true) || !tree.Root)
        return set;
    if (const TXMLNode* author = tree.Root->FindChild(u"AUTHOR")) {
        const std::pair<const char*, const char*> fields[] = {{"name", ""},
                                                              {"ICQ", "ICQ: "},
                                                              {"email", "Email: "},
                                                              {"homepage", "HomePage: "},
                                                              {"Comments", ""}};
        for (const auto& [attr, prefix] : fields)
            if (const QString value = author->Attr(QLatin1String(attr)); !value.isEmpty())
                set.FAuthor << QLatin1String(prefix) + value;
    }
    if (const TXMLNode* icons = tree.Root->FindChild(u"ICONS")) {
        for (const auto& icon : icons->Nodes) {
            if (icon->Tag.compare("ICON", Qt::CaseInsensitive) != 0)
                continue;
            const QString id = icon->Attr("id");
            const QString ext = icon->Attr("Ext");
            if (!ext.isEmpty()) {
                // Ext "MKV,AVI" with id 5 becomes two entries, both with 5. Ext wins when an
                // element has a type as well.
                for (const QString& e : ext.split(','))
                    set.FIndexes.append({e, id});
            } else if (const QString type = icon->Attr("type"); !type.isEmpty()) {
                set.FIndexes.append({type, id});
            }
        }
    }
    return set;
}

int TFileTypeIconSet::IconIndex(const QString& ext, QChar type) const {
    const auto lookup = [this](const QString& name) -> std::optional<int> {
        for (const auto& [key, value] : FIndexes) {
            if (key.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // The first entry with the name decides: if its id is no number the search ends here,
            // and IconIndex goes on to the group.
            return ok ? std::optional<int>(index) : std::nullopt;
        }
        return std::nullopt;
    };
    if (const auto own = lookup(ext))
        return *own;
    if (const QString group = GroupName(type); !group.isEmpty())
        if (const auto shared = lookup(group))
            return *shared;
    return 0;
}

QImage TFileTypeIconSet::Icon(int index) const {
    // Only whole icons count: a strip 100 wide holds indexes 0 to 2, as index 3 would need 128.
    if (FStrip.isNull() || index < 0 || (index + 1) * kIconSize > FStrip.width())
        return {};
    // QImage::copy pads what lies outside the picture, so the height is capped and a low strip
    // gives a lower icon.
    return FStrip.copy(index * kIconSize, 0, kIconSize, std::min(kIconSize, FStrip.height()));
}

}  // namespace qv
