// The skins tab of the interface page: the installed skins with their pictures and information, and
// the audio skin the window wears for audio-only media.
#pragma once

#include <QWidget>

#include "settings/SkinChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace qv {

class TQVSkinList;

class TSkinsTab : public QWidget {
    Q_OBJECT
public:
    explicit TSkinsTab(QWidget* parent = nullptr);

    // The offer shown; the skin equal to current is chosen and marked, and the audio skin equal to
    // audio chosen (a missing one leaves the audio choice as it was).
    void Fill(const TSkinOffer& offer, const QString& current, const QString& audio);
    bool Filled() const { return FFilled; }
    void SetUnfilled() { FFilled = false; }
    // The chosen skin's identifier; empty when none is chosen.
    QString SelectedSkin() const;
    QString AudioSkin() const;

    TQVSkinList* sknLst = nullptr;
    QCheckBox* cbMinAudioList = nullptr;
    QLabel* lblAudioSkin = nullptr;
    QComboBox* cbAudioSkin = nullptr;

signals:
    // A skin accepted (double click or Enter): shown on the window as a preview.
    void SkinAccepted(const QString& id);
    void WebAddressClicked(const QString& url);

private:
    QList<TSkinEntry> FEntries;
    bool FFilled = false;
};

}  // namespace qv
