/*
 * Shows the preferences' file extensions as a checkable list and turns the checks into desktop
 * associations through an XdgAssociations writer. ReadPrefs loads the rows, asks the writer which
 * types are associated now and builds the list. User changes only set AssocChanged; ApplyChanges
 * then hands the differences to the writer. FRows and FWasChecked run in parallel, and a list item
 * finds its entry in both through the index under kRowRole, because the list is ordered
 * differently. FFilling is set while code changes the list, so that the change signals are not
 * taken for the user's edits.
 */
#include "settings/CfgPgFileTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "core/CorePrefs.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVXMLPrefs.h"
#include "platform/XdgAssociations.h"

namespace qv {

namespace {

constexpr int kRowRole = Qt::UserRole;  // index into the rows; -1 on a header
constexpr int kIcon = TFileTypeIconSet::kIconSize;

// A picture of the kind of media, for rows while no icon set is chosen.
QIcon KindIcon(QChar type) {
    // A new pixmap has undefined content, so it is made transparent before painting. The scale
    // makes one unit below two pixels: the rounded plate of 14 by 12 units covers 28 by 24 pixels.
    QPixmap pix(kIcon, kIcon);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const bool video = type == 'V', audio = type == 'A';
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

// The order here is the order of the groups on the page. BuildRows makes items only for these
// types, so a row with another letter stays in FRows without being listed.
const QList<std::pair<QChar, const char*>> kGroups = {
    {'P', "Forms.FileTypes.PlayLists"}, {'V', "Forms.FileTypes.Video"}, {'A', "Forms.FileTypes.Audio"}};

}  // namespace

// Gives an empty list when the preferences are not XML based or hold no FileTypes node. Entries
// with an empty id, or a type that is not exactly one character, are dropped. Both are trimmed and
// upper-cased first, so " mkv" with type "v" becomes "MKV" and 'V', which later comparisons with
// 'V' and 'A' rely on.
QList<TFileTypePageRow> FileTypeRows(TCorePrefs& prefs) {
    QList<TFileTypePageRow> rows;
    auto* store = dynamic_cast<TXMLCorePrefs*>(&prefs);
    const TXMLNode* root = store ? store->Store().Document().Root.get() : nullptr;
    const TXMLNode* types = root ? root->FindChild(u"FileTypes") : nullptr;
    if (!types)
        return rows;
    for (const auto& node : types->Nodes) {
        if (node->Tag.compare("EXT", Qt::CaseInsensitive) != 0)
            continue;
        const QString ext = node->Attr("id").trimmed().toUpper();
        const QString type = node->Attr("type").trimmed().toUpper();
        if (ext.isEmpty() || type.size() != 1)
            continue;
        // Only video and audio name a kind for the lookup; a playlist passes an empty one.
        const QString kind = type == "V" ? "video" : type == "A" ? "audio" : QString();
        QString mime = XdgAssociations::MimeOfExtension(ext, kind);
        if (mime == "inode/directory")
            mime.clear();  // folders are never taken
        rows.append({ext, type[0], mime, XdgAssociations::OtherKindsOfExtension(ext), node->Attr("desc")});
    }
    return rows;
}

// Creates the widgets and connections only: the texts come from UpdateLang and the contents from
// ReadPrefs.
TCPFileTypes::TCPFileTypes(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CfgPgFileTypes");
    auto* root = new QHBoxLayout(this);
    clbFileTypes = new QListWidget(this);
    clbFileTypes->setIconSize(QSize(kIcon, kIcon));
    clbFileTypes->setUniformItemSizes(true);
    // Mouse presses are delivered to the viewport rather than to the list itself, so the filter
    // has to sit there to see a click on a header.
    clbFileTypes->viewport()->installEventFilter(this);
    auto* left = new QVBoxLayout;
    left->addWidget(clbFileTypes, 1);
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    left->addWidget(lblStatus);
    root->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* gbIcons = new QGroupBox(this);
    // UpdateLang finds the box by this name, as no member points to it; the two strings must stay
    // the same.
    gbIcons->setObjectName("gbIcons");
    auto* icons = new QVBoxLayout(gbIcons);
    lbIcons = new QListWidget(gbIcons);
    memIconsAuthor = new QPlainTextEdit(gbIcons);
    memIconsAuthor->setReadOnly(true);
    memIconsAuthor->setMaximumHeight(90);
    icons->addWidget(lbIcons, 1);
    icons->addWidget(memIconsAuthor);
    right->addWidget(gbIcons, 1);
    bFilesAll = new QPushButton(this);
    bFilesVideo = new QPushButton(this);
    bFilesAudio = new QPushButton(this);
    bFilesClear = new QPushButton(this);
    for (QPushButton* b : {bFilesAll, bFilesVideo, bFilesAudio, bFilesClear})
        right->addWidget(b);
    cbAddToContext = new QCheckBox(this);
    right->addWidget(cbAddToContext);
    root->addLayout(right, 2);

    connect(bFilesAll, &QPushButton::clicked, this,
            [this] { CheckRows([](const TFileTypePageRow&) { return true; }); });
    connect(bFilesVideo, &QPushButton::clicked, this, [this] {
        // IFO is taken with the video files whatever type letter its entry carries.
        CheckRows([](const TFileTypePageRow& r) { return r.Type == 'V' || r.Ext.toUpper() == "IFO"; });
    });
    connect(bFilesAudio, &QPushButton::clicked, this,
            [this] { CheckRows([](const TFileTypePageRow& r) { return r.Type == 'A'; }); });
    connect(bFilesClear, &QPushButton::clicked, this,
            [this] { CheckRows([](const TFileTypePageRow&) { return false; }); });
    // itemChanged also fires for icons and check marks set by code, hence the FFilling test.
    // Header marks are derived from the rows, so a change to one is no edit either.
    connect(clbFileTypes, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (FFilling || IsHeader(item))
            return;
        AssocChanged = true;
        ShowGroupMarks();
    });
    connect(lbIcons, &QListWidget::currentRowChanged, this, [this] {
        if (FFilling)
            return;
        AssocChanged = true;
        ReloadIcons();
    });
    connect(cbAddToContext, &QCheckBox::toggled, this, [this] {
        if (!FFilling)
            AssocChanged = true;
    });
}

TCPFileTypes::~TCPFileTypes() = default;

// MakeWriter, when set, replaces the user's own writer. The file name is appended to the folder as
// it is, so PrefsFolder has to end with a separator.
XdgAssociations TCPFileTypes::Writer() const {
    if (MakeWriter)
        return MakeWriter();
    return XdgAssociations::ForUser(Host().PrefsFolder() + "QV-Associations.ini");
}

// Null for a header, a null item or an index out of range. The pointer leads into FRows and is
// valid only until ReadPrefs replaces that list.
const TFileTypePageRow* TCPFileTypes::RowOf(const QListWidgetItem* item) const {
    const int row = item ? item->data(kRowRole).toInt() : -1;
    return row >= 0 && row < FRows.size() ? &FRows[row] : nullptr;
}

// A null item is no header, so the result of itemAt over empty space can be passed in directly.
bool TCPFileTypes::IsHeader(const QListWidgetItem* item) const {
    return item && item->data(kRowRole).toInt() == -1;
}

// The order matters: FRows and FWasChecked must be complete before BuildRows reads them, and the
// icon set must be selected before ReloadIcons loads it. AssocChanged is cleared at the end, so a
// freshly read page has nothing to apply.
void TCPFileTypes::ReadPrefs() {
    LogEnter("ReadPrefs");
    FFilling = true;
    FRows = FileTypeRows(Host().Prefs());
    const XdgAssociations writer = Writer();
    FWasChecked.clear();
    // One entry is added for each row, those without a type included, so that the indexes of both
    // lists keep matching.
    for (const TFileTypePageRow& row : FRows)
        FWasChecked << (!row.Mime.isEmpty() && writer.IsAssociated(row.Mime));
    BuildRows();

    lbIcons->clear();
    lbIcons->addItems(TFileTypeIconSet::Names(Host().ProgramFolder() + "Icons"));
    // Folder and extension are cut off before comparing, so a stored "Icons/Blue.ini" selects the
    // set "blue". If no name matches, index stays 0 and the first set is selected.
    const QString chosen = QFileInfo(ReadString("FileTypes.IconsName")).completeBaseName();
    int index = 0;
    for (int i = 0; i < lbIcons->count(); ++i)
        if (lbIcons->item(i)->text().compare(chosen, Qt::CaseInsensitive) == 0)
            index = i;
    if (lbIcons->count() > 0)
        lbIcons->setCurrentRow(index);
    // The call is needed here because the row change handler returns at once while FFilling is
    // set.
    ReloadIcons();
    cbAddToContext->setChecked(ReadBool("FileTypes.AddToContextMenu"));
    AssocChanged = false;
    FFilling = false;
    LogLeave("ReadPrefs");
}

// A header row per group (playlists, video, audio), then its extensions in name order.
void TCPFileTypes::BuildRows() {
    // ReadPrefs calls this with FFilling set. Without it, the setters below would count as edits
    // through itemChanged.
    clbFileTypes->clear();
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    QFont headerFont = clbFileTypes->font();
    headerFont.setBold(true);
    for (const auto& [type, key] : kGroups) {
        auto* header = new QListWidgetItem(MS(QLatin1String(key)), clbFileTypes);
        header->setData(kRowRole, -1);
        // The header is not user checkable, so Qt does not switch its mark on a click; eventFilter
        // does that for the whole group.
        header->setFlags(Qt::ItemIsEnabled);
        header->setBackground(QColor(192, 192, 192));
        header->setForeground(QColor(0, 0, 255));
        header->setFont(headerFont);
        // Indexes are sorted instead of the rows, which leaves FRows in step with FWasChecked.
        // With MKV at 0, MP3 at 1 and AVI at 2, the video members 0 and 2 become 2 and 0, and the
        // AVI item stores 2.
        QList<int> members;
        for (int i = 0; i < FRows.size(); ++i)
            if (FRows[i].Type == type)
                members << i;
        std::sort(members.begin(), members.end(),
                  [&](int a, int b) { return byName.compare(FRows[a].Ext, FRows[b].Ext) < 0; });
        for (int i : members) {
            const TFileTypePageRow& row = FRows[i];
            auto* item = new QListWidgetItem(row.Ext + " - " + row.Desc, clbFileTypes);
            item->setData(kRowRole, i);
            if (row.Mime.isEmpty()) {
                // Without ItemIsEnabled the row is also passed over by CheckRows, ToggleGroup and
                // the counts in ShowGroupMarks.
                item->setFlags(Qt::ItemIsUserCheckable);  // shown, but there is nothing to associate
                item->setToolTip(MS("Forms.FileTypes.NoMimeType"));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setToolTip(row.Mime);
            }
            item->setCheckState(FWasChecked[i] ? Qt::Checked : Qt::Unchecked);
        }
    }
    ShowGroupMarks();
}

// The rows' icons from the chosen set, then the set's author.
void TCPFileTypes::ReloadIcons() {
    const QString name = lbIcons->currentItem() ? lbIcons->currentItem()->text() : QString();
    FIcons = TFileTypeIconSet::Load(Host().ProgramFolder() + "Icons", name);
    // The flag is saved and put back, not simply cleared, because ReadPrefs calls this in the
    // middle of its own filling while the icon list's handler calls it outside of any.
    const bool filling = FFilling;
    FFilling = true;
    for (int i = 0; i < clbFileTypes->count(); ++i) {
        QListWidgetItem* item = clbFileTypes->item(i);
        const TFileTypePageRow* row = RowOf(item);
        if (!row)
            continue;
        if (FIcons.IsEmpty()) {
            item->setIcon(KindIcon(row->Type));
            continue;
        }
        const QImage icon = FIcons.Icon(FIcons.IconIndex(row->Ext, row->Type));
        // A null image sets an empty icon, so that the picture of the previously chosen set does
        // not stay on the row.
        item->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
    }
    FFilling = filling;
    ReadAuthor();
}

void TCPFileTypes::ReadAuthor() {
    memIconsAuthor->setPlainText(FIcons.Author().join('\n'));
}

// With FFilling set the item handler stays quiet, so the group marks are worked out once at the
// end instead of after each row. For the same reason AssocChanged has to be set by hand.
void TCPFileTypes::CheckRows(const std::function<bool(const TFileTypePageRow&)>& take) {
    FFilling = true;
    for (int i = 0; i < clbFileTypes->count(); ++i) {
        QListWidgetItem* item = clbFileTypes->item(i);
        const TFileTypePageRow* row = RowOf(item);
        if (row && (item->flags() & Qt::ItemIsEnabled))
            item->setCheckState(take(*row) ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
    AssocChanged = true;
    ShowGroupMarks();
}

// The group runs from the row after the header to the next header or the end of the list. The
// first enabled row decides for all: checked, unchecked, unchecked becomes three unchecked rows. A
// group without enabled rows is left alone and does not count as a change.
void TCPFileTypes::ToggleGroup(int headerRow) {
    QList<QListWidgetItem*> members;
    for (int i = headerRow + 1; i < clbFileTypes->count() && !IsHeader(clbFileTypes->item(i)); ++i)
        if (clbFileTypes->item(i)->flags() & Qt::ItemIsEnabled)
            members << clbFileTypes->item(i);
    if (members.isEmpty())
        return;
    const Qt::CheckState next = members.first()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    FFilling = true;
    for (QListWidgetItem* item : members)
        item->setCheckState(next);
    FFilling = false;
    AssocChanged = true;
    ShowGroupMarks();
}

// A header's mark says whether all, some or none of its group's rows are checked.
void TCPFileTypes::ShowGroupMarks() {
    const bool filling = FFilling;
    FFilling = true;
    QListWidgetItem* header = nullptr;
    int checked = 0, total = 0;
    // Writes the counts to the header they belong to; before the first header there is none. With
    // 2 of 3 rows checked the mark is partial. Zero is tested first, so a group without enabled
    // rows shows unchecked, not checked.
    const auto mark = [&] {
        if (header)
            header->setCheckState(checked == 0       ? Qt::Unchecked
                                  : checked == total ? Qt::Checked
                                                     : Qt::PartiallyChecked);
    };
    for (int i = 0; i < clbFileTypes->count(); ++i) {
        QListWidgetItem* item = clbFileTypes->item(i);
        if (IsHeader(item)) {
            // Reaching a header ends the group before it, so its mark is set before the counts
            // start again. The last group has no header after it and needs the call behind the
            // loop.
            mark();
            header = item;
            checked = total = 0;
        } else if (item->flags() & Qt::ItemIsEnabled) {
            ++total;
            checked += item->checkState() == Qt::Checked;
        }
    }
    mark();
    FFilling = filling;
}

// Asks the style where it would draw the check indicator in this item, so the answer follows the
// desktop's theme. Only x is compared, since the caller found the item under the point. If the
// indicator ends at 18, x up to 20 counts.
bool TCPFileTypes::InCheckColumn(const QListWidgetItem* item, const QPoint& at) const {
    QStyleOptionViewItem option;
    option.initFrom(clbFileTypes);
    option.rect = clbFileTypes->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect check =
        clbFileTypes->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, clbFileTypes);
    return at.x() <= check.right() + 2;
}

// A press in the check column of a header row switches its group.
bool TCPFileTypes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clbFileTypes->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QListWidgetItem* item = clbFileTypes->itemAt(at);
        if (IsHeader(item)) {
            if (InCheckColumn(item, at))
                ToggleGroup(clbFileTypes->row(item));
            // A press on a header is consumed whether or not it hit the mark, so the list does not
            // handle it further. Presses on extension rows go on to the normal handling.
            return true;
        }
    }
    return TConfigPageForm::eventFilter(watched, event);
}

void TCPFileTypes::UpdateLang() {
    findChild<QGroupBox*>("gbIcons")->setTitle(MS("Forms.FileTypes.gbIcons"));
    bFilesAll->setText(MS("Forms.FileTypes.bFilesAll"));
    bFilesVideo->setText(MS("Forms.FileTypes.bFilesVideo"));
    bFilesAudio->setText(MS("Forms.FileTypes.bFilesAudio"));
    bFilesClear->setText(MS("Forms.FileTypes.bFilesClear"));
    cbAddToContext->setText(MS("Forms.FileTypes.AddToContextMenu"));
    cbAddToContext->setToolTip(
        MS("Forms.FileTypes.AddToContextMenu.Hint").arg(MS("Shell.PlayIn"), MS("Shell.Enqueue")));
    lblStatus->setText(MS("Config.FileTypes.Hint"));
}

// Without a change nothing is written, the icon choice and the menu setting included. AssocChanged
// remains set until the next ReadPrefs.
void TCPFileTypes::ApplyChanges() {
    LogEnter("ApplyChanges");
    if (!AssocChanged) {
        Log("No assoc changed");
        LogLeave("ApplyChanges");
        return;
    }
    WriteBool("FileTypes.AddToContextMenu", cbAddToContext->isChecked());
    AssociateFiles();
    if (lbIcons->currentRow() >= 0) {
        // Both the position and the name are stored, but ReadPrefs selects the set by name only.
        WriteInteger("FileTypes.Icons", lbIcons->currentRow());
        if (const QString name = lbIcons->currentItem()->text(); !name.isEmpty())
            WriteString("FileTypes.IconsName", name);
    }
    LogLeave("ApplyChanges");
}

void TCPFileTypes::AssociateFiles() {
    // Several extensions share a type: it is ours while any of them is checked.
    QSet<QString> wanted, had;
    for (int i = 0; i < clbFileTypes->count(); ++i) {
        const QListWidgetItem* item = clbFileTypes->item(i);
        const TFileTypePageRow* row = RowOf(item);
        if (!row || row->Mime.isEmpty())
            continue;
        if (item->checkState() == Qt::Checked)
            wanted.insert(row->Mime);
        if (FWasChecked[item->data(kRowRole).toInt()])
            had.insert(row->Mime);
    }
    // Only differences reach the writer: if types a and b were ours and b and c are wanted, c is
    // taken and a is given back.
    QStringList take, give;
    for (const QString& mime : wanted)
        if (!had.contains(mime))
            take << mime;
    for (const QString& mime : had)
        if (!wanted.contains(mime))
            give << mime;
    // Another kind of file an extension shares a type with goes back to its own handler, should an older
    // association have taken it (Restore leaves a type that is not ours alone).
    for (const TFileTypePageRow& row : FRows)
        for (const QString& mime : row.OtherKinds)
            if (!wanted.contains(mime) && !give.contains(mime))
                give << mime;
    XdgAssociations writer = Writer();
    const QString exec = QVStartPath();
    const QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The desktop entry is needed only when a type is newly taken, and it is ensured before
    // Associate runs.
    bool ok = take.isEmpty() || writer.EnsureDesktopFile(exec, dataDirs);
    const XdgAssociations::TActions actions{MS("Shell.PlayIn"), MS("Shell.Enqueue")};
    // The call stands before "&& ok" so that the actions are updated even if the step above
    // failed. A null pointer stands for no actions.
    ok = writer.SetDesktopActions(cbAddToContext->isChecked() ? &actions : nullptr, exec) && ok;
    if (!take.isEmpty() || !give.isEmpty())
        ok = writer.Associate(take) && writer.Restore(give) && ok;
    if (!ok) {
        lblStatus->setText(MS("Config.FileTypes.Error") + "\n" + writer.Error());
        Host().Message(this, MS("Config.FileTypes.Error") + "\n" + writer.Error());
    }
    // The new starting state is asked from the writer, not copied from the checks. After a partial
    // failure the next apply then compares with what the writer reports.
    for (int i = 0; i < FRows.size(); ++i)
        FWasChecked[i] = !FRows[i].Mime.isEmpty() && writer.IsAssociated(FRows[i].Mime);
}

}  // namespace qv
