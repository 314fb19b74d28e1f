/*
 * Shows the renderer's chain of elements as boxes in a scrollable diagram, with a text panel for
 * the selected one. The constructor only builds the controls and hooks up the diagram's callbacks;
 * RefreshList has to be called to read the chain and size the window. Selecting a box runs
 * FillProps, a double click runs FilterDialog, and dragging moves the scroll bars. The video
 * object may be missing, and then no chain is read and no settings open.
 */
#include "playback/frFilters.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include "foundation/DialogRows.h"
#include "playback/FilterBox.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/QVPlayerVideo.h"

namespace qv {

namespace {

const QSize kMinimum(500, 300);

// Moves a bar by a signed amount and stops at its ends: at 50 with a minimum of 0, a step of -120
// ends at 0.
void Scroll(QScrollBar* bar, int by) {
    bar->setValue(std::clamp(bar->value() + by, bar->minimum(), bar->maximum()));
}

}  // namespace

TfrFilters::TfrFilters(TPlaybackDialogEnv& env, QWidget* parent)
    : QDialog(parent),
      Env(env),
      mmProps(new QPlainTextEdit(this)),
      FSplitter(new QSplitter(Qt::Horizontal, this)),
      pnFltBox(new QScrollArea(this)),
      FFltBox(new TFilterBox(pnFltBox)) {
    setObjectName("frFilters");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(Env.MS("Video.Filters"));
    setMinimumSize(kMinimum);
    mmProps->setReadOnly(true);
    mmProps->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmProps->setMinimumWidth(290);
    pnFltBox->setMinimumWidth(150);
    QPalette grey = pnFltBox->palette();
    grey.setColor(QPalette::Window, ColorFromRef(0xA4A0A0));
    pnFltBox->setPalette(grey);
    pnFltBox->setBackgroundRole(QPalette::Window);
    pnFltBox->setWidget(FFltBox);
    pnFltBox->viewport()->installEventFilter(this);
    FSplitter->addWidget(mmProps);
    FSplitter->addWidget(pnFltBox);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FSplitter);

    FFltBox->OnSelectFilter = [this] { FillProps(); };
    FFltBox->OnFilterDblClick = [this](TFilterControl* box) { FilterDialog(box); };
    // The bars move against the drag, so the diagram follows the pointer.
    FFltBox->OnDrag = [this](const QPoint& delta) {
        Scroll(pnFltBox->verticalScrollBar(), -delta.y());
        Scroll(pnFltBox->horizontalScrollBar(), -delta.x());
    };
}

QString TfrFilters::ModulePath() const {
    return QDir(Env.ProgramFolder()).filePath("WZRenderer.so");
}

void TfrFilters::RefreshList() {
    mmProps->clear();
    QStringList chain;
    if (CQVPlayerVideo* video = Env.Video()) {
        const int count = video->GetFiltersCount(true);
        for (int i = 0; i < count; ++i)
            chain << video->GetFilterName(i, true);
    }
    chain.removeAll(QString());
    FFltBox->EnumGraph(FilterGraph::FromChain(chain));
    FFltBox->adjustSize();
    if (FFltBox->FltCtls().isEmpty())
        FFltBox->resize(0, 0);

    QWidget* main = Env.MainWindow();
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Runs the pending layout now, because mapTo below needs the panel's position even if the
    // window has not been shown yet.
    layout()->activate();
    const QPoint offset = pnFltBox->mapTo(this, QPoint(0, 0));
    // The left edge counts as at least the facts panel's minimum of 290 plus the splitter handle,
    // should the mapped offset still be smaller.
    const QPoint panel(std::max(offset.x(), mmProps->minimumWidth() + FSplitter->handleWidth()), offset.y());
    setGeometry(FilterGraph::WindowRect(screen->availableGeometry(), panel, FFltBox->MaxFilterBoxX(),
                                        FFltBox->MaxFilterBoxY(), kMinimum));
}

void TfrFilters::FillProps() {
    mmProps->clear();
    if (TFilterControl* box = FFltBox->FocusedFilter())
        mmProps->setPlainText(FilterGraph::Facts(box->Filter(), ModulePath()).join('\n'));
}

void TfrFilters::FilterDialog(TFilterControl* box) {
    CQVPlayerVideo* video = Env.Video();
    if (!box || !video)
        return;
    const TGraphFilter& filter = box->Filter();
    // A non-zero command means that the player opens this element's settings itself. This window
    // stays on top of others, so it is hidden before the command runs.
    if (const int command = FilterGraph::CommandOf(filter.ClassId)) {
        hide();
        Env.Cmd(command);
        reject();
        return;
    }
    const int index = int(FFltBox->FltCtls().indexOf(box));
    if (!filter.Name.isEmpty() && !video->FiltersShowProps2(filter.Name, index, this, false))
        mmProps->appendPlainText('\n' + Env.MS("Filters.NotSupported"));
    raise();
    activateWindow();
}

// A wheel turn over the diagram scrolls it: sideways with Ctrl held.
bool TfrFilters::eventFilter(QObject* watched, QEvent* e) {
    if (watched != pnFltBox->viewport() || e->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, e);
    auto* wheel = static_cast<QWheelEvent*>(e);
    // A sideways turn leaves y at 0, so x is used. One notch up usually gives 120, negated below
    // to move the bar back by 120.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    Scroll(wheel->modifiers() & Qt::ControlModifier ? pnFltBox->horizontalScrollBar()
                                                    : pnFltBox->verticalScrollBar(),
           -delta);
    return true;
}

void TfrFilters::keyPressEvent(QKeyEvent* e) {
    // Escape closes when it is let go, not when it goes down.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void TfrFilters::keyReleaseEvent(QKeyEvent* e) {
    // A held key can send repeated releases too; only the real one closes the window.
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

}  // namespace qv
