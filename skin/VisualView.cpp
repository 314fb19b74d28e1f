#include "skin/VisualView.h"

#include <QFileInfo>
#include <QImageReader>

#include "skin/OptiResource.h"

namespace qv {

namespace {

constexpr int kMaxCoverSide = 8192;
const char* const kAllowedCovers[] = {"Cover.jpg",  "Cover.png", "Front.jpg", "Front.png", "Folder.jpg",
                                      "Folder.png", "Cover.bmp", "Front.bmp", "Folder.bmp"};

}  // namespace

QString FindCoverFile(const QString& mediaFile) {
    if (mediaFile.isEmpty())
        return {};
    const QFileInfo media(mediaFile);
    const QString folder = media.absolutePath();
    for (const char* name : kAllowedCovers) {
        const QString found = ResolveInFolder(folder, QLatin1String(name));
        if (!found.isEmpty() && QFileInfo(found).isFile())
            return found;
    }
    for (const char* ext : {".jpg", ".png", ".bmp"}) {
        const QString same = folder + '/' + media.completeBaseName() + QLatin1String(ext);
        if (QFileInfo(same).isFile())
            return same;
    }
    return {};
}

QImage ReadCoverPicture(const QString& fileName) {
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxCoverSide || size.height() > kMaxCoverSide)
        return {};
    return reader.read();
}

TVisualDecision DecideVisualView(const TVisualInput& in) {
    TVisualDecision d;
    if (!in.MinAudioList)
        return d;
    d.Switch = true;
    const bool audioWorn = in.LoadedSkin.compare(in.SkinA, Qt::CaseInsensitive) == 0;
    if (!in.ManualSwitch && !in.NoVideoOutput && in.HasVideo) {
        d.Mode = 0;
        d.RestoreVideoWidth = audioWorn;
        const QString video = in.SkinV.trimmed().isEmpty() ? QStringLiteral("<QVOmega>") : in.SkinV;
        d.Skin = !in.SkinDouble.isEmpty() && in.NumActiveSkin != 1 ? in.SkinDouble : video;
    } else {
        d.Mode = 1;
        d.KeepVideoWidth = !audioWorn;
        d.Skin = in.SkinA;
    }
    // Only a change of look reloads: a video opened while the window wears any skin but the audio one
    // keeps that skin.
    const bool changeOfLook = d.Mode == 1 ? !audioWorn : audioWorn;
    d.Reload = changeOfLook && !d.Skin.isEmpty() &&
               d.Skin.trimmed().compare(in.StoredSkin.trimmed(), Qt::CaseInsensitive) != 0;
    return d;
}

}  // namespace qv
