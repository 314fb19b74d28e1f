/*
 * Builds the system settings page: storage place, logging, the battery indicator with a live
 * preview, and export or import of the settings. ReadPrefs loads stored values into the controls
 * and ApplyChanges writes them back, so edits stay in the widgets until then, and the preview
 * draws from the widgets. Moving the storage and switching the log also touch files on disk and
 * ask for a restart through NeedReloadApp. Import and the expert dialog act at once, without
 * ApplyChanges, and then close the dialog if a close callback is set.
 */
#include "settings/CfgPgSystem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/CoreHost.h"
#include "core/StatusText.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "settings/HiddenSetTable.h"
#include "settings/PageControls.h"
#include "settings/StorageMove.h"
#include "settings/uHiddenSet.h"

namespace qv {

namespace {

constexpr int kBorder = 2;

// Edges as the drawing rules give them: right and bottom outside the rectangle.
QRect Edges(int left, int top, int right, int bottom) {
    // The two-point QRect constructor counts both corners as inside, hence the minus one: edges
    // 10, 10, 110, 54 give a rectangle 100 wide and 44 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

// Maps a percentage onto the 0 to 255 alpha scale: 40 gives 102 and 100 gives 255. Positions above
// 100 are capped at 255, but negative ones are not raised to 0.
int BatteryOpacity(int position) {
    return std::min(255, int(std::nearbyint(position * 2.55)));
}

// Paints the battery in layers, each over the last: the border colour as a full block, the
// terminal on its right, the background inset by the border width, and the charge bar on top. The
// order matters, because the frame is only what the later fills leave uncovered.
QImage DrawBattery(const QSize& size, int level, const TBatteryLook& look, const QColor& background) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter p(&image);
    const int left = 10, top = 10, right = size.width() - 10, bottom = size.height() - 10;
    // The margin is 10 pixels a side, so a width or height of 20 or less leaves no body and
    // returns the plain background.
    if (right <= left || bottom <= top)
        return image;
    const double h = bottom - top;
    p.fillRect(Edges(left, top, right, bottom), ColorFromRef(look.Border));
    // The terminal is a third of the body height, centred on it. For a 120 by 64 image the body
    // spans 10 to 54, so the terminal runs from 24 to 39 vertically and from 110 to 117
    // horizontally.
    p.fillRect(Edges(right, int(top + h / 2 - h / 6), int(right + h / 6), int(top + h / 2 + h / 6)),
               ColorFromRef(look.Border));
    p.fillRect(Edges(left + kBorder, top + kBorder, right - kBorder, bottom - kBorder),
               ColorFromRef(look.Back));
    // Both thresholds are exclusive: a level equal to HighLevel still gets the middle colour, and
    // one equal to LowLevel gets the low colour. The high test comes first, so the low threshold
    // is looked at only when it fails.
    const quint32 color = level > look.HighLevel ? look.High : level > look.LowLevel ? look.Middle : look.Low;
    const int barLeft = left + kBorder + 1;
    const int w = right - left - kBorder;
    // At 120 pixels wide, w is 98 and barLeft is 13. Level 100 gives 97 + 11 = 108, the inner edge
    // of the frame; level 50 gives 59; level 0 gives 11, which is raised to 13, so the bar is
    // empty. Truncation also leaves levels 1 to 3 without a bar.
    const int barRight = std::max(barLeft, int((w - 1) * level / 100.0 + left + 1));
    if (barRight > barLeft)
        p.fillRect(Edges(barLeft, top + kBorder + 1, barRight, bottom - kBorder - 1), ColorFromRef(color));
    return image;
}

TCPSystem::TCPSystem(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPSystem");
    // Creates the box and stores it in the member through the reference, so the same expression
    // can be handed straight to addWidget.
    auto check = [](QCheckBox*& cb) { return cb = new QCheckBox; };
    auto* options = new QVBoxLayout;
    for (QCheckBox** cb :
         {&cbMultiUser, &cbEnableLogs, &cbCPUUsage, &cbMultiInstance, &cbShowTackBarState, &cbCheckUpdates})
        options->addWidget(check(*cb));

    gbBattery = new QGroupBox;
    auto* battery = new QGridLayout(gbBattery);
    battery->addWidget(check(cbShowBattery), 0, 0, 1, 3);
    gbBatteryPos = new QGroupBox;
    rbBattPos = new QButtonGroup(this);
    auto* corners = new QGridLayout(gbBatteryPos);
    for (int i = 0; i < 4; ++i) {
        auto* corner = new QRadioButton;
        // The button id is the stored value of Core.Battery.Pos and also the suffix of the tooltip
        // key in UpdateLang. The grid fills row by row, so ids 0 and 1 share the top row and 2 and
        // 3 the bottom one.
        rbBattPos->addButton(corner, i);
        corners->addWidget(corner, i / 2, i % 2);
    }
    battery->addWidget(gbBatteryPos, 1, 0, 2, 1);
    battery->addWidget(lblTrans = new QLabel, 1, 1);
    tbTrans = new QSlider(Qt::Horizontal);
    // The lower limit keeps the preview from fading out entirely.
    tbTrans->setRange(10, 100);
    battery->addWidget(tbTrans, 2, 1);
    pbBattery = new QWidget;
    pbBattery->setFixedSize(120, 64);
    // The preview is a plain QWidget, so its painting is done in eventFilter instead of in a
    // subclass.
    pbBattery->installEventFilter(this);
    battery->addWidget(pbBattery, 1, 2, 2, 1);
    int row = 3;
    // The pairs hold addresses of the member pointers, because the labels and buttons are only
    // created inside the loop.
    for (auto [label, shape] : {std::pair{&lblBatBorder, &shBatBrd},
                                {&lblBatBack, &shBatBack},
                                {&lblBatLow, &shBatLow},
                                {&lblBatMiddle, &shBatMiddle},
                                {&lblBatHight, &shBatHight}}) {
        battery->addWidget(*label = new QLabel, row, 0, 1, 2);
        battery->addWidget(*shape = new TColorButton, row++, 2);
        // Look reads the colours from the buttons, so a repaint is enough to show the new one
        // before it is stored.
        connect(*shape, &TColorButton::ColorChanged, this, [this] {
            NeedReloadMedia = true;
            pbBattery->update();
        });
    }

    auto* buttons = new QGridLayout;
    buttons->addWidget(btnExeName = new QPushButton, 0, 0);
    buttons->addWidget(btnOpenLogsDir = new QPushButton, 0, 1);
    buttons->addWidget(pbtnExport = new QPushButton, 1, 0);
    buttons->addWidget(pbtnImport = new QPushButton, 1, 1);
    buttons->addWidget(pbtnExpert = new QPushButton, 2, 0, 1, 2);
    LP = new QLabel;
    LP->setWordWrap(true);
    lbProgress = new QLabel;

    auto* grid = new QGridLayout(this);
    grid->addLayout(options, 0, 0);
    grid->addWidget(gbBattery, 0, 1, 2, 1);
    grid->addLayout(buttons, 1, 0);
    grid->addWidget(LP, 2, 0, 1, 2);
    grid->addWidget(lbProgress, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    tmrBattery = new QTimer(this);
    tmrBattery->setInterval(50);
    connect(tmrBattery, &QTimer::timeout, this, &TCPSystem::tmrBatteryTimer);
    connect(cbShowBattery, &QCheckBox::toggled, this, &TCPSystem::cbShowBatteryClick);
    connect(cbEnableLogs, &QCheckBox::toggled, btnOpenLogsDir, &QWidget::setEnabled);
    connect(tbTrans, &QSlider::valueChanged, pbBattery, qOverload<>(&QWidget::update));
    connect(btnExeName, &QPushButton::clicked, this,
            [this] { Host().ShowInFileManager(QCoreApplication::applicationFilePath()); });
    connect(btnOpenLogsDir, &QPushButton::clicked, this, [this] { Host().OpenFolder(Host().PrefsFolder()); });
    connect(pbtnExport, &QPushButton::clicked, this, &TCPSystem::btnExportClick);
    connect(pbtnImport, &QPushButton::clicked, this, &TCPSystem::btnImportClick);
    connect(pbtnExpert, &QPushButton::clicked, this, &TCPSystem::btnExpertClick);

    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    LP->setText(program);
    LP->setToolTip(program);
}

// Colours come from the page's buttons, including edits not yet applied. The two thresholds have
// no control here and are read from the settings.
TBatteryLook TCPSystem::Look() const {
    TBatteryLook look;
    look.Border = shBatBrd->ColorRef();
    look.Back = shBatBack->ColorRef();
    look.Low = shBatLow->ColorRef();
    look.Middle = shBatMiddle->ColorRef();
    look.High = shBatHight->ColorRef();
    look.LowLevel = ReadInteger("Core.Battery.LowLevel");
    look.HighLevel = ReadInteger("Core.Battery.HighLevel");
    return look;
}

// Replaces the preview's painting: returning true stops the event, so the widget's own paint
// handler does not run. Everything else goes on to the base class.
bool TCPSystem::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pbBattery && e->type() == QEvent::Paint) {
        QPainter p(pbBattery);
        const QColor face = palette().color(QPalette::Button);
        p.fillRect(pbBattery->rect(), face);
        // The image background has the same face colour as the widget beneath it, so the opacity
        // visibly fades only the battery.
        p.setOpacity(BatteryOpacity(tbTrans->value()) / 255.0);
        p.drawImage(0, 0, DrawBattery(pbBattery->size(), iBatteryLevel, Look(), face));
        return true;
    }
    return TConfigPageForm::eventFilter(watched, e);
}

// Runs the preview down from 100 to 0 and starts over. At 50 ms a step, the 101 levels take about
// five seconds.
void TCPSystem::tmrBatteryTimer() {
    if (--iBatteryLevel < 0)
        iBatteryLevel = 100;
    pbBattery->update();
}

void TCPSystem::showEvent(QShowEvent* e) {
    TConfigPageForm::showEvent(e);
    lbProgress->clear();
    iBatteryLevel = 100;
    tmrBattery->start();
}

void TCPSystem::hideEvent(QHideEvent* e) {
    lbProgress->clear();
    tmrBattery->stop();
    TConfigPageForm::hideEvent(e);
}

void TCPSystem::cbShowBatteryClick() {
    const bool on = cbShowBattery->isChecked();
    gbBatteryPos->setEnabled(on);
    tbTrans->setEnabled(on);
    if (on)
        tmrBattery->start();
    else
        tmrBattery->stop();
}

void TCPSystem::ReadPrefs() {
    LogEnter("ReadPrefs");
    const QString program = Host().ProgramFolder();
    cbMultiUser->setChecked(ReadBool("App.Portable") || QVHasPortableMarker(program));
    // A marker in the settings folder turns the stored flag on. ApplyChanges compares the box with
    // this flag, so with both on it starts no move.
    if (!ReadBool("App.Portable") && QFileInfo::exists(Host().PrefsFolder() + "QV.portable"))
        WriteBool("App.Portable", true);
    cbCPUUsage->setChecked(ReadBool("Core.CPUUsage"));
    cbShowBattery->setChecked(ReadBool("Core.Battery.Enabled"));
    // Called directly because toggled is not emitted when setChecked leaves the state unchanged,
    // and the dependent controls would then keep their old state.
    cbShowBatteryClick();
    // Logging shows as on only if the setting is on and the log file exists. With the file gone
    // the box is clear, and the next ApplyChanges stores logging as off.
    cbEnableLogs->setChecked(ReadBool("Core.EnableLogs") &&
                             QFileInfo::exists(Host().PrefsFolder() + "QV.log"));
    const int pos = ReadInteger("Core.Battery.Pos");
    SetRadioIndexExact(pos);
    tbTrans->setValue(ReadInteger("Core.Battery.Trans"));
    shBatBrd->SetColorRef(quint32(ReadInteger("Core.Battery.Colors.Border")));
    shBatBack->SetColorRef(quint32(ReadInteger("Core.Battery.Colors.Back")));
    shBatLow->SetColorRef(quint32(ReadInteger("Core.Battery.Colors.Low")));
    shBatMiddle->SetColorRef(quint32(ReadInteger("Core.Battery.Colors.Middle")));
    shBatHight->SetColorRef(quint32(ReadInteger("Core.Battery.Colors.Hight")));
    cbMultiInstance->setChecked(ReadBool("FrontEnd.MultiInstance"));
    cbShowTackBarState->setChecked(ReadBool("Nastr.ShowTackBarState"));
    cbCheckUpdates->setChecked(ReadBool("Core.UpdateCheckEnabled"));
    // Set by hand for the same reason as the battery controls: an unchanged box sends no signal.
    btnOpenLogsDir->setEnabled(cbEnableLogs->isChecked());
    LogLeave("ReadPrefs");
}

// Checks the button with the given id and clears the others. An exclusive group refuses to uncheck
// its current button, so exclusivity is lifted for the loop and then restored. An index outside 0
// to 3, such as 7, leaves no corner chosen.
void TCPSystem::SetRadioIndexExact(int index) {
    const bool exclusive = rbBattPos->exclusive();
    rbBattPos->setExclusive(false);
    for (QAbstractButton* b : rbBattPos->buttons())
        b->setChecked(rbBattPos->id(b) == index);
    rbBattPos->setExclusive(exclusive);
}

void TCPSystem::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    for (QWidget* w : {static_cast<QWidget*>(cbCPUUsage), static_cast<QWidget*>(pbtnExport),
                       static_cast<QWidget*>(pbtnImport), static_cast<QWidget*>(pbtnExpert)})
        w->setVisible(ExMd);
}

// Moves the stored files between the settings folder or program folder and the new place, then
// switches the settings file and the portable marker to match. The marker changes only after a
// successful move, so a failure leaves it agreeing with where the files are.
void TCPSystem::MoveStorage(bool toPortable) {
    const QString program = Host().ProgramFolder();
    const QString user = Host().UserDataFolder();
    TStorageMoveRequest request;
    request.Source = toPortable ? Host().PrefsFolder() : program;
    request.Target = toPortable ? program : user;
    request.MediaLoaded = Host().MediaLoaded();
    request.ActivePrefsFile = Host().PrefsFile();
    request.SavePrefs = [this](const QString& file) { return Host().SavePrefsTo(file); };
    const TStorageMoveResult result = qv::MoveStorage(request);
    if (!result.Moved) {
        // Nothing moved: the storage place stays as it was.
        cbMultiUser->setChecked(!toPortable);
        Host().Message(this, FillPlaceholder(MS("Config.MoveFailed"), result.Failure));
        return;
    }
    // An empty name means there is no new settings file to switch to, and the current one stays in
    // use.
    if (!result.NewPrefsFile.isEmpty())
        Host().SetPrefsFile(result.NewPrefsFile);
    if (toPortable)
        CreateEmptyFile(program + "QV.portable");
    else
        QFile::remove(program + "QV.portable");
    if (!result.KeptAsOld.isEmpty())
        Host().Message(this, FillPlaceholder(MS("Config.MoveKeptOld"), result.KeptAsOld.join(", ")));
    NeedReloadApp = true;
}

// Compares the box with the stored setting and acts only on a difference. Switching off does not
// delete a log here: it puts QV_log_del.txt beside each QV.log found in the user and program
// folders. Switching on creates an empty QV.log, which ReadPrefs needs to show the box as ticked.
void TCPSystem::ApplyLogging() {
    const bool stored = ReadBool("Core.EnableLogs");
    const bool wanted = cbEnableLogs->isChecked();
    if (!wanted && stored) {
        for (const QString& folder : {Host().UserDataFolder(), Host().ProgramFolder()})
            if (QFileInfo::exists(folder + "QV.log"))
                CreateEmptyFile(folder + "QV_log_del.txt");
        if (ReadBool("App.Portable"))
            NeedReloadApp = true;
    } else if (wanted && !stored) {
        CreateEmptyFile(Host().PrefsFolder() + "QV.log");
        NeedReloadApp = true;
    }
    if (wanted != stored)
        NeedReloadApp = true;
    WriteBool("Core.EnableLogs", wanted);
}

// Stores the page. Each old value that decides something must be read before it is overwritten:
// the instance mode is compared here but written near the end, and the storage move depends on the
// old App.Portable.
void TCPSystem::ApplyChanges() {
    LogEnter("ApplyChanges");
    // The launcher's progress follows its setting at once; another instance mode needs a new start.
    if (cbMultiInstance->isChecked() != ReadBool("FrontEnd.MultiInstance"))
        NeedReloadApp = true;
    if (cbCPUUsage->isChecked() != ReadBool("Core.CPUUsage"))
        WriteBool("Core.CPUUsage", cbCPUUsage->isChecked());
    WriteBool("Core.Battery.Enabled", cbShowBattery->isChecked());
    const bool portable = ReadBool("App.Portable");
    if (cbMultiUser->isChecked() != portable)
        MoveStorage(cbMultiUser->isChecked());
    // Read from the box again, since MoveStorage may have reset it. It also has to come before
    // ApplyLogging, which reads this setting.
    WriteBool("App.Portable", cbMultiUser->isChecked());
    if (!cbShowBattery->isChecked() && Host().MediaLoaded())
        Host().HideBatteryIndicator();
    ApplyLogging();
    Host().SetCPUUsageShown(cbCPUUsage->isChecked());
    // A negative index means no corner is chosen, and the stored position is then left alone.
    if (RadioIndex(rbBattPos) >= 0)
        WriteInteger("Core.Battery.Pos", RadioIndex(rbBattPos));
    WriteInteger("Core.Battery.Trans", tbTrans->value());
    WriteInteger("Core.Battery.Colors.Border", int(shBatBrd->ColorRef()));
    WriteInteger("Core.Battery.Colors.Back", int(shBatBack->ColorRef()));
    WriteInteger("Core.Battery.Colors.Low", int(shBatLow->ColorRef()));
    WriteInteger("Core.Battery.Colors.Middle", int(shBatMiddle->ColorRef()));
    WriteInteger("Core.Battery.Colors.Hight", int(shBatHight->ColorRef()));
    WriteBool("FrontEnd.MultiInstance", cbMultiInstance->isChecked());
    WriteBool("Nastr.ShowTackBarState", cbShowTackBarState->isChecked());
    WriteBool("Core.UpdateCheckEnabled", cbCheckUpdates->isChecked());
    LogLeave("ApplyChanges");
}

// ---- Expert buttons ----

namespace {

// Turns a failed check into its message. The default branch would also catch Ok, so callers must
// test for that first.
QString SetFileMessage(TSetFileCheck check, const std::function<QString(const QString&)>& ms) {
    switch (check) {
        case TSetFileCheck::Reserved:
            return ms("Config.ErrorExport1");
        case TSetFileCheck::TooLarge:
            return ms("Config.ErrorImport.TooLarge");
        default:
            return ms("Config.ErrorImport.NotASet");
    }
}

}  // namespace

void TCPSystem::btnExportClick() {
    lbProgress->clear();
    const QString file = Host().AskSaveFile(this, MS("Config.SaveDialogExport"),
                                            Host().PrefsFolder() + "UserSet.ini", "*.ini");
    if (file.isEmpty())
        return;
    // The target is checked before anything is written, so a refused name leaves the file
    // untouched by the export.
    const TSetFileCheck check = CheckExportTarget(file);
    if (check != TSetFileCheck::Ok) {
        Host().Message(this, SetFileMessage(check, [this](const QString& k) { return MS(k); }));
        return;
    }
    lbProgress->setText(MS("Config.ErrorExport2"));
    const int written = ExportUserSet(Host().Prefs(), file, [this](int row, int count) {
        // Updates the label only on every hundredth row and the last: with 250 rows, the last text
        // is "250 - 250".
        if (row % 100 == 0 || row == count)
            lbProgress->setText(QString::number(row) + " - " + QString::number(count));
    });
    // A negative count signals failure, while zero rows still counts as a finished export.
    lbProgress->setText(written < 0 ? FillPlaceholder(MS("Config.MoveFailed"), file)
                                    : MS("Config.ErrorExport3"));
}

void TCPSystem::btnImportClick() {
    lbProgress->clear();
    const QString file =
        Host().AskOpenFile(this, MS("Config.ErrorExport4"), Host().PrefsFolder() + "UserSet.ini", "*.ini");
    if (file.isEmpty())
        return;
    const TSetFileCheck check = CheckSetFile(file);
    if (check != TSetFileCheck::Ok) {
        Host().Message(this, SetFileMessage(check, [this](const QString& k) { return MS(k); }));
        return;
    }
    ImportUserSet(Host().Prefs(), file, [this](bool down) { Host().SetBookmarksButton(down); });
    // HideSubs is the inverse of the setting and has to be worked out again, because the import
    // may have changed Subtitles.Show.
    HideSubs = !ReadBool("Subtitles.Show");
    // This flag is separate from NeedReloadApp, which MoveStorage and ApplyLogging set.
    NeedAppReload = true;
    if (State().CloseDialog)
        State().CloseDialog();
}

// Does something further only when OpenHiddenSettings returns true; otherwise the page stays open
// and no reload is requested.
void TCPSystem::btnExpertClick() {
    lbProgress->clear();
    if (OpenHiddenSettings(Host(), this)) {
        NeedAppReload = true;
        if (State().CloseDialog)
            State().CloseDialog();
    }
}

void TCPSystem::UpdateLang() {
    SetTexts(pbtnExport, MS("Config.Export"));
    SetTexts(pbtnImport, MS("Config.Import"));
    SetTexts(pbtnExpert, MS("Config.btnExpert"));
    SetTexts(cbMultiUser, MS("Config.MultiUser"), MS("Config.MultiUser.Hint"));
    SetTexts(btnExeName, MS("Config.System.OpenPlayer"), MS("Config.ExeName.Hint"));
    SetTexts(
        cbEnableLogs, MS("Forms.System.LogFiles"),
        FillPlaceholder(MS("Forms.System.LogFiles.Hint"), QDir::toNativeSeparators(Host().PrefsFolder())));
    SetTexts(cbCPUUsage, MS("Config.System.CPUUsage"), MS("Config.System.CPUUsage.Hint"));
    SetTexts(cbShowBattery, MS("Config.System.Battery"));
    gbBatteryPos->setTitle(MS_TAS("Config.System.Battery.Pos"));
    SetTexts(lblTrans, MS("Config.System.Battery.Trans"));
    // Relies on the constructor having given the corners the ids 0 to 3, as button returns null
    // for an unknown id.
    for (int i = 0; i < 4; ++i)
        rbBattPos->button(i)->setToolTip(MS("Config.System.Battery.Pos." + QString::number(i)));
    const QString low = QString::number(ReadInteger("Core.Battery.LowLevel"));
    const QString high = QString::number(ReadInteger("Core.Battery.HighLevel"));
    // Takes the text by value because replace edits it in place. With a threshold of 20, a text
    // "below %s" becomes "below 20"; a text without the mark stays as it is.
    auto level = [](QString text, const QString& value) {
        return text.replace(QStringLiteral("%s"), value, Qt::CaseInsensitive);
    };
    SetTexts(lblBatBorder, MS("Config.System.Battery.Border"));
    SetTexts(lblBatBack, MS("Config.System.Battery.Back"));
    SetTexts(lblBatLow, level(MS("Config.System.Battery.Low"), low));
    // The middle label shows the low threshold, since DrawBattery starts using the middle colour
    // just above it.
    SetTexts(lblBatMiddle, level(MS("Config.System.Battery.Middle"), low));
    SetTexts(lblBatHight, level(MS("Config.System.Battery.Hight"), high));
    SetTexts(btnOpenLogsDir, MS("Config.System.OpenLogs"));
    SetTexts(cbMultiInstance, MS("Config.Window.MultiInstance"), MS("Config.Window.MultiInstance.Hint"));
    SetTexts(cbShowTackBarState, MS("Config.Interface.ShowTackBarState"),
             MS("Config.Interface.ShowTackBarState.Hint"));
    SetTexts(cbCheckUpdates, MS("Config.System.CheckForUpdates"));
    UpdateHiddden();
}

}  // namespace qv
