/*
 * Picks what the idle video panel shows and which skin the window should wear. Both decisions are
 * plain functions from an input struct to a result struct: they change no widget and load no skin,
 * so the caller has to carry out the result. DecideCover looks on disk through FindCoverFile and
 * hands back a file name only; ReadCoverPicture turns such a name into an image.
 */
#include "skin/VisualView.h"

#include <QFileInfo>
#include <QImageReader>

#include "skin/OptiResource.h"

namespace qv {

namespace {

constexpr int kMaxCoverSide = 8192;
constexpr int kShownCoverSide = 1024;
// Array order is search order: every jpg and png comes before a bmp, so Folder.png wins over
// Cover.bmp.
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
    // Only the last extension is dropped: a.b.mp3 looks for a.b.jpg.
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
    // The size is asked for before the pixels are decoded, so an oversized picture is turned down
    // early; a format that reports no size gives a null image.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxCoverSide || size.height() > kMaxCoverSide)
        return {};
    // A cover is shown in a part of the window: a larger picture is read at a size that fits a screen.
    if (size.width() > kShownCoverSide || size.height() > kShownCoverSide)
        reader.setScaledSize(size.scaled(kShownCoverSide, kShownCoverSide, Qt::KeepAspectRatio));
    return reader.read();
}

TVisualDecision DecideVisualView(const TVisualInput& in) {
    TVisualDecision d;
    if (!in.MinAudioList)
        return d;
    d.Switch = true;
    const bool audioWorn = in.LoadedSkin.compare(in.SkinA, Qt::CaseInsensitive) == 0;
    // The video look needs all three; with one missing, a film too gets the audio skin.
    if (!in.ManualSwitch && !in.NoVideoOutput && in.HasVideo) {
        d.Mode = 0;
        d.RestoreVideoWidth = audioWorn;
        const QString video = in.SkinV.trimmed().isEmpty() ? QStringLiteral("<QVOmega>") : in.SkinV;
        d.Skin = !in.SkinDouble.isEmpty() && in.NumActiveSkin != 1 ? in.SkinDouble : video;
    } else {
        d.Mode = 1;
        d.Skin = in.SkinA;
    }
    // Only a change of look reloads: a video opened while the window wears any skin but the audio one
    // keeps that skin.
    const bool changeOfLook = d.Mode == 1 ? !audioWorn : audioWorn;
    // With the audio skin worn and a video opened, the video skin loads unless it is already the
    // stored one.
    d.Reload = changeOfLook && !d.Skin.isEmpty() &&
               d.Skin.trimmed().compare(in.StoredSkin.trimmed(), Qt::CaseInsensitive) != 0;
    return d;
}

TCoverDecision DecideCover(const TCoverInput& in) {
    TCoverDecision d;
    if (in.HasVideo) {
        // The renderer's cover for sound must not stay over a film.
        d.Show = TIdleShow::Hide;
        d.BuiltInCover = 0;
        return d;
    }
    d.Log << "+LoadCover(" + in.FileName + ")";
    const bool L = in.ShowLogo, C = in.ShowCover;
    auto end = [&d](TIdleShow show) {
        d.Show = show;
        d.Log << QStringLiteral("-LoadCover");
        return d;
    };
    if (!L && !C) {
        d.Log << QStringLiteral(" Disabled (logo AND cover)");
        return end(TIdleShow::Hide);
    }
    // Here at least one of the two is on: the first case is cover only with no file loaded, the
    // second logo only with a file loaded.
    if ((!L && !in.FileLoaded) || (L && !C && in.FileLoaded)) {
        d.Log << QStringLiteral(" Disabled (logo or cover)");
        d.BuiltInCover = 0;
        return end(TIdleShow::Logo);
    }
    // Provisional: a cover file found below turns the renderer's cover off again, while the
    // background and a failed search leave it on.
    if (C && in.FileLoaded)
        d.BuiltInCover = 1;
    if (!in.Background.isEmpty() && in.BackgroundExists && C) {
        d.Log << QStringLiteral(" Use user background");
        d.Picture = in.Background;
        return end(TIdleShow::Background);
    }
    const bool empty = in.FileName == QLatin1String("empty");
    if (L && empty) {
        d.Log << QStringLiteral(" Use skin logo");
        return end(TIdleShow::Logo);
    }
    if (in.PlayingFile.isEmpty() && in.LoadingPath.isEmpty()) {
        d.Log << QStringLiteral(" No entry loaded");
        return end(TIdleShow::Logo);
    }
    if (C) {
        if (!empty)
            d.Picture = FindCoverFile(in.LoadingPath.isEmpty() ? in.PlayingFile : in.LoadingPath);
        if (!d.Picture.isEmpty()) {
            d.Log << " CoverFileName = " + d.Picture;
            d.BuiltInCover = 0;
            return end(TIdleShow::CoverFile);
        }
        d.Log << QStringLiteral(" = Cover could not be found!");
    }
    // A cover of another file must not stay: without a logo the panel shows nothing.
    return end(L ? TIdleShow::Logo : TIdleShow::Hide);
}

}  // namespace qv
