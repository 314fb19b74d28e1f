#include "settings/CfgPgFileTypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/CorePrefs.h"
#include "foundation/QVXMLPrefs.h"
#include "platform/XdgAssociations.h"

namespace qv {

namespace {

// A small picture of the kind of media, for desktops whose icon theme has none for the type.
QIcon KindIcon(const QString& mime) {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const bool video = mime.startsWith("video/"), audio = mime.startsWith("audio/");
    const QColor colour = video ? QColor(46, 92, 140) : audio ? QColor(60, 130, 70) : QColor(150, 110, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 2, 14, 12), 2, 2);
    p.setBrush(Qt::white);
    if (video) {
        p.drawPolygon(QPolygonF{QPointF(6, 5), QPointF(11, 8), QPointF(6, 11)});
    } else if (audio) {
        p.drawEllipse(QRectF(4, 8.5, 4, 3.5));
        p.drawRect(QRectF(7, 4, 1.3, 6));
        p.drawRect(QRectF(7, 4, 4, 1.3));
    } else {
        for (int y : {5, 8, 11})
            p.drawRect(QRectF(4, y - 0.6, 8, 1.3));
    }
    return QIcon(pix);
}

}  // namespace

QList<TFileTypeRow> FileTypeRows(TCorePrefs& prefs) {
    QList<TFileTypeRow> rows;
    auto* store = dynamic_cast<TXMLCorePrefs*>(&prefs);
    const TXMLNode* root = store ? store->Store().Document().Root.get() : nullptr;
    const TXMLNode* types = root ? root->FindChild(u"FileTypes") : nullptr;
    if (!types)
        return rows;
    for (const auto& node : types->Nodes) {
        if (node->Tag.compare("EXT", Qt::CaseInsensitive) != 0)
            continue;
        const QString ext = node->Attr("id").trimmed().toUpper();
        const QString mime = XdgAssociations::MimeOfExtension(ext);
        if (ext.isEmpty() || mime.isEmpty() || mime == "inode/directory")
            continue;
        rows.append({ext, mime, node->Attr("desc")});
    }
    return rows;
}

TCPFileTypes::TCPFileTypes(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CfgPgFileTypes");
    auto* root = new QVBoxLayout(this);
    clbFileTypes = new QListWidget(this);
    clbFileTypes->setViewMode(QListView::ListMode);
    clbFileTypes->setIconSize(QSize(16, 16));
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    btnAll = new QPushButton(this);
    btnNone = new QPushButton(this);
    buttons->addWidget(btnAll);
    buttons->addWidget(btnNone);
    buttons->addStretch();
    root->addWidget(clbFileTypes, 1);
    root->addLayout(buttons);
    root->addWidget(lblStatus);
    const auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < clbFileTypes->count(); ++i)
            clbFileTypes->item(i)->setCheckState(state);
    };
    connect(btnAll, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(btnNone, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
}

TCPFileTypes::~TCPFileTypes() = default;

XdgAssociations TCPFileTypes::Writer() const {
    if (MakeWriter)
        return MakeWriter();
    return XdgAssociations::ForUser(Host().PrefsFolder() + "QV-Associations.ini");
}

void TCPFileTypes::ReadPrefs() {
    FRows = FileTypeRows(Host().Prefs());
    const XdgAssociations writer = Writer();
    const QMimeDatabase db;
    clbFileTypes->clear();
    FWasChecked.clear();
    for (const TFileTypeRow& row : FRows) {
        const QMimeType type = db.mimeTypeForName(row.Mime);
        QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (icon.isNull())
            icon = KindIcon(row.Mime);
        auto* item = new QListWidgetItem(
            icon, row.Ext + "  " + (row.Desc.isEmpty() ? type.comment() : row.Desc), clbFileTypes);
        item->setToolTip(row.Mime);
        const bool ours = writer.IsAssociated(row.Mime);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ours ? Qt::Checked : Qt::Unchecked);
        FWasChecked << ours;
    }
}

void TCPFileTypes::UpdateLang() {
    btnAll->setText(MS("Config.FileTypes.All"));
    btnNone->setText(MS("Config.FileTypes.None"));
    lblStatus->setText(MS("Config.FileTypes.Hint"));
}

void TCPFileTypes::ApplyChanges() {
    AssociateFiles();
}

void TCPFileTypes::AssociateFiles() {
    QStringList take, give;
    for (int i = 0; i < FRows.size() && i < clbFileTypes->count(); ++i) {
        const bool checked = clbFileTypes->item(i)->checkState() == Qt::Checked;
        if (checked && !FWasChecked[i])
            take << FRows[i].Mime;
        if (!checked && FWasChecked[i])
            give << FRows[i].Mime;
    }
    if (take.isEmpty() && give.isEmpty())
        return;
    XdgAssociations writer = Writer();
    if (!take.isEmpty())
        writer.EnsureDesktopFile(QApplication::applicationFilePath(),
                                 QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    const bool ok = writer.Associate(take) && writer.Restore(give);
    if (!ok) {
        lblStatus->setText(MS("Config.FileTypes.Error") + "\n" + writer.Error());
        Host().Message(this, MS("Config.FileTypes.Error") + "\n" + writer.Error());
    }
    for (int i = 0; i < FRows.size() && i < FWasChecked.size(); ++i)
        FWasChecked[i] = writer.IsAssociated(FRows[i].Mime);
}

}  // namespace qv
