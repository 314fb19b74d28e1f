// The skins the settings offer: every installed skin with its information and preview picture, split
// into the skins for the window and the audio skins; a skin is found by its whole identifier.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qv {

class TQVSkinList;

struct TSkinEntry {
    QString Id;  // package file name, folder name, or "<QVOmega>"
    QString Caption, Author, Version, WWW, Comment;
    QImage Preview;  // scaled into the preview size; null when the skin has none or it is unreadable
};

struct TSkinOffer {
    QList<TSkinEntry> Skins;  // the built-in skin first
    QStringList AudioSkins;   // identifiers, without duplicates (letter case aside)
};

// The preview size from "Nastr.Skin.PreviewSkinWidth"/"...Height": outside 50..400 gives 200 x 150.
QSize PreviewSize(int width, int height);

// Walks the skins folder. A package or folder whose information cannot be read, or whose "SkinAudio"
// is neither empty, "0" nor "1", is offered nowhere.
TSkinOffer FillSkins(const QString& skinsFolder, const QString& builtInCaption, const QSize& previewSize);
// One picker row per skin, in order (only web addresses become links); returns the skins' identifiers.
QStringList FillSkinList(TQVSkinList& list, const QList<TSkinEntry>& skins);

// The position of the skin whose identifier equals id (blanks around id and letter case aside); -1.
int FindSkin(const QStringList& ids, const QString& id);

// Only web addresses reach the browser.
bool IsSkinWebAddress(const QString& url);

}  // namespace qv
