/*
 * Assembles the two skins as lists of named byte arrays held in memory. Both start from the same
 * pictures, encoded as PNG, and then add their own interface.xml and skinInfo.txt. Nothing is
 * cached, so each skin draws the pictures anew.
 */
#include "Skins.h"

#include <QBuffer>
#include <QImage>

#include "Art.h"
#include "Layouts.h"

namespace {

QByteArray Png(const QImage& img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

QList<TSkinMember> Pictures() {
    // Kept in variables because both are saved as files and also passed to the preview.
    const QImage header = DrawHeader(), footer = DrawFooter();
    return {{"logo.png", Png(DrawLogo(8))},
            {"color.png", Png(DrawColors())},
            {"menu.png", Png(DrawMenu())},
            {"hint.png", Png(DrawHint())},
            {"header.png", Png(header)},
            {"footer.png", Png(footer)},
            {"playlist.png", Png(DrawPlaylist())},
            {"preview.png", Png(DrawPreview(footer, header, DrawLogo(1)))}};
}

}  // namespace

QList<TSkinMember> BuiltinSkinMembers() {
    QList<TSkinMember> members = Pictures();
    members.append({"interface.xml", BuiltinInterfaceXml()});
    members.append({"skinInfo.txt", BuiltinSkinInfo()});
    return members;
}

QList<TSkinMember> AudioSkinMembers() {
    QList<TSkinMember> members = Pictures();
    members.append({"interface.xml", AudioInterfaceXml()});
    members.append({"skinInfo.txt", AudioSkinInfo()});
    return members;
}
