#include "settings/SkinsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace qv {

TSkinsTab::TSkinsTab(QWidget* parent) : QWidget(parent) {
    sknLst = new QListWidget;
    sknLst->setIconSize(PreviewSize(0, 0) / 2);
    lblSkinInfo = new QLabel;
    lblSkinInfo->setWordWrap(true);
    lblSkinInfo->setTextFormat(Qt::PlainText);
    cbMinAudioList = new QCheckBox;
    lblAudioSkin = new QLabel;
    cbAudioSkin = new QComboBox;
    cbAudioSkin->setMaxVisibleItems(20);
    auto* grid = new QGridLayout(this);
    grid->addWidget(sknLst, 0, 0, 1, 3);
    grid->addWidget(lblSkinInfo, 1, 0, 1, 3);
    grid->addWidget(cbMinAudioList, 2, 0);
    grid->addWidget(lblAudioSkin, 2, 1, Qt::AlignRight);
    grid->addWidget(cbAudioSkin, 2, 2);
    grid->setColumnStretch(2, 1);
    connect(sknLst, &QListWidget::itemActivated, this, [this] {
        if (!SelectedSkin().isEmpty())
            emit SkinAccepted(SelectedSkin());
    });
    connect(sknLst, &QListWidget::currentRowChanged, this, &TSkinsTab::ShowInfo);
    connect(lblSkinInfo, &QLabel::linkActivated, this, &TSkinsTab::WebAddressClicked);
    connect(cbMinAudioList, &QCheckBox::toggled, cbAudioSkin, &QWidget::setEnabled);
}

void TSkinsTab::Fill(const TSkinOffer& offer, const QString& current, const QString& audio) {
    FEntries = offer.Skins;
    sknLst->clear();
    QStringList ids;
    for (const TSkinEntry& entry : FEntries) {
        QString text = entry.Caption;
        if (!entry.Author.isEmpty())
            text += QStringLiteral("\nby ") + entry.Author;
        auto* item = new QListWidgetItem(text, sknLst);
        if (!entry.Preview.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(entry.Preview)));
        ids << entry.Id;
    }
    const int chosen = FindSkin(ids, current);
    sknLst->setCurrentRow(chosen >= 0 ? chosen : 0);
    if (chosen >= 0) {
        QFont font = sknLst->item(chosen)->font();
        font.setBold(true);
        sknLst->item(chosen)->setFont(font);
    }
    for (const QString& id : offer.AudioSkins)
        if (cbAudioSkin->findText(id, Qt::MatchFixedString) < 0)
            cbAudioSkin->addItem(id);
    const int audioAt = FindSkin(offer.AudioSkins, audio);
    if (audioAt >= 0)
        cbAudioSkin->setCurrentIndex(cbAudioSkin->findText(offer.AudioSkins[audioAt], Qt::MatchFixedString));
    FFilled = true;
    ShowInfo();
}

QString TSkinsTab::SelectedSkin() const {
    const int row = sknLst->currentRow();
    return row >= 0 && row < FEntries.size() ? FEntries[row].Id : QString();
}

QString TSkinsTab::AudioSkin() const {
    return cbAudioSkin->currentIndex() >= 0 ? cbAudioSkin->currentText() : QString();
}

void TSkinsTab::ShowInfo() {
    const int row = sknLst->currentRow();
    if (row < 0 || row >= FEntries.size()) {
        lblSkinInfo->clear();
        return;
    }
    const TSkinEntry& e = FEntries[row];
    QStringList lines;
    for (const QString& part : {e.Version, e.Comment})
        if (!part.isEmpty())
            lines << part.toHtmlEscaped();
    if (IsSkinWebAddress(e.WWW))
        lines << QStringLiteral("<a href=\"%1\">%2</a>").arg(e.WWW.toHtmlEscaped(), e.WWW.toHtmlEscaped());
    lblSkinInfo->setTextFormat(Qt::RichText);
    lblSkinInfo->setText(lines.join(QStringLiteral("<br>")));
}

}  // namespace qv
