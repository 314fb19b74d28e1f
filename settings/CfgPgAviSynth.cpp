/*
 * Builds a settings page that lists the .avs scripts in a folder under the program folder and
 * shows the text of the selected one. ReadPrefs loads the checkbox state and refills the list;
 * each change of row then reloads the text from disk. ApplyChanges stores the checkbox state and
 * the selected file name, which the next ReadPrefs matches against the list again.
 */
#include "settings/CfgPgAviSynth.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/QVSysStringsHelper.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

constexpr qint64 kMaxScriptSize = 1024 * 1024;

}  // namespace

QStringList AviSynthScripts(const QString& folder) {
    QStringList scripts;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        // Only the part after the last dot counts, in any case, so "a.b.AVS" is accepted and
        // "a.avs.bak" is not.
        if (entry.suffix().compare("avs", Qt::CaseInsensitive) == 0)
            scripts << entry.fileName();
    }
    scripts.sort();
    return scripts;
}

TCPAviSynth::TCPAviSynth(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPAviSynth");
    cbUseAviSynth = new QCheckBox;
    lblNotSupported = new QLabel;
    lblNotSupported->setWordWrap(true);
    lbScript = new QListWidget;
    // The widget orders the rows itself, so a row number need not match an index in the list
    // passed to addItems.
    lbScript->setSortingEnabled(true);
    mmScript = new QPlainTextEdit;
    mmScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmScript->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbUseAviSynth);
    layout->addWidget(lblNotSupported);
    layout->addWidget(lbScript, 1);
    layout->addWidget(mmScript, 2);
    connect(lbScript, &QListWidget::currentRowChanged, this, &TCPAviSynth::lbScriptClick);
}

QString TCPAviSynth::ScriptFolder() const {
    // Joined without a separator, so ProgramFolder() has to end with one.
    return Host().ProgramFolder() + "Plugins/AviSynth/";
}

void TCPAviSynth::FillScripts() {
    lbScript->clear();
    lbScript->addItems(AviSynthScripts(ScriptFolder()));
    if (lbScript->count() > 0)
        lbScript->setCurrentRow(0);
    // Row 0 is the fallback: it stays selected when the stored name matches no file exactly,
    // including case.
    const QString stored = ReadString("Modules.AviSynth.Script");
    for (int i = 0; i < lbScript->count(); ++i)
        if (lbScript->item(i)->text() == stored)
            lbScript->setCurrentRow(i);
    lbScriptClick();
}

void TCPAviSynth::lbScriptClick() {
    const QListWidgetItem* item = lbScript->currentItem();
    if (!item)
        return;
    mmScript->clear();
    QFile file(ScriptFolder() + item->text());
    // The size is tested before reading: 1,048,576 bytes still loads, one more leaves the view
    // empty, as does a failed open.
    if (file.size() <= kMaxScriptSize && file.open(QIODevice::ReadOnly))
        mmScript->setPlainText(QVDecodeText(file.readAll()));
}

void TCPAviSynth::ReadPrefs() {
    LogEnter("ReadPrefs");
    cbUseAviSynth->setChecked(ReadBool("Modules.AviSynth.Enabled"));
    FillScripts();
    LogLeave("ReadPrefs");
}

void TCPAviSynth::ApplyChanges() {
    LogEnter("ApplyChanges");
    WriteBool("Modules.AviSynth.Enabled", cbUseAviSynth->isChecked());
    // With nothing selected, the previously stored name is kept.
    if (const QListWidgetItem* item = lbScript->currentItem())
        WriteString("Modules.AviSynth.Script", item->text());
    LogLeave("ApplyChanges");
}

void TCPAviSynth::UpdateLang() {
    cbUseAviSynth->setText(MS("Config.AviSynth.UseScript"));
    lblNotSupported->setText(MS("Config.AviSynth.NotSupported"));
    ShowStoredOnly(cbUseAviSynth, "Modules.AviSynth.Enabled");
}

}  // namespace qv
