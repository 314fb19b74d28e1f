/*
 * Shows the offered skins in a picker and the audio skins in a combo box. Fill stores the entries
 * and the picker rows in the same order, which lets SelectedSkin turn a row number back into an
 * identifier. Accepting a row passes that identifier on as a signal.
 */
#include "settings/SkinsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "skin/QVSkinList.h"

namespace qv {

TSkinsTab::TSkinsTab(QWidget* parent) : QWidget(parent) {
    sknLst = new TQVSkinList;
    cbMinAudioList = new QCheckBox;
    lblAudioSkin = new QLabel;
    cbAudioSkin = new QComboBox;
    cbAudioSkin->setMaxVisibleItems(20);
    auto* grid = new QGridLayout(this);
    grid->addWidget(sknLst, 0, 0, 1, 3);
    grid->addWidget(cbMinAudioList, 2, 0);
    grid->addWidget(lblAudioSkin, 2, 1, Qt::AlignRight);
    grid->addWidget(cbAudioSkin, 2, 2);
    grid->setColumnStretch(2, 1);
    connect(sknLst, &TQVSkinList::AcceptItem, this, [this] {
        if (!SelectedSkin().isEmpty())
            emit SkinAccepted(SelectedSkin());
    });
    connect(sknLst, &TQVSkinList::URLClick, this, &TSkinsTab::WebAddressClicked);
    connect(cbMinAudioList, &QCheckBox::toggled, cbAudioSkin, &QWidget::setEnabled);
}

void TSkinsTab::Fill(const TSkinOffer& offer, const QString& current, const QString& audio) {
    FEntries = offer.Skins;
    const QStringList ids = FillSkinList(*sknLst, FEntries);
    const int chosen = FindSkin(ids, current);
    sknLst->SetCurrentItem(chosen);
    // With no match chosen is -1 and row 0 is selected, the first skin of the offer.
    sknLst->SetItemIndex(chosen >= 0 ? chosen : 0);
    // The box isn't cleared, so a repeated Fill adds just the names it lacks, compared without
    // letter case.
    for (const QString& id : offer.AudioSkins)
        if (cbAudioSkin->findText(id, Qt::MatchFixedString) < 0)
            cbAudioSkin->addItem(id);
    const int audioAt = FindSkin(offer.AudioSkins, audio);
    // Looked up again by text, because names kept from an earlier Fill can make positions in the
    // box differ from those in the offer.
    if (audioAt >= 0)
        cbAudioSkin->setCurrentIndex(cbAudioSkin->findText(offer.AudioSkins[audioAt], Qt::MatchFixedString));
    FFilled = true;
}

QString TSkinsTab::SelectedSkin() const {
    const int row = sknLst->ItemIndex();
    return row >= 0 && row < FEntries.size() ? FEntries[row].Id : QString();
}

QString TSkinsTab::AudioSkin() const {
    return cbAudioSkin->currentIndex() >= 0 ? cbAudioSkin->currentText() : QString();
}

}  // namespace qv
