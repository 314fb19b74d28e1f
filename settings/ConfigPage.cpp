/*
 * Gives the settings pages their common base: the order in which a page loads, access to the
 * preferences and texts of the host, and log lines marked with the page's class. A page is
 * constructed first and then gets Create, which fills in texts, values and options. The read,
 * write and text methods pass straight to FHost and keep no copy, so a written value is visible to
 * the next read.
 */
#include "settings/ConfigPage.h"

#include "core/CoreHost.h"
#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"

namespace qv {

bool TConfigHost::EditSubtitleFolders(QWidget*) {
    NotBuilt(QStringLiteral("TConfigHost::EditSubtitleFolders"));
    return false;
}

bool TConfigHost::EditSubtitleLanguages(QWidget*) {
    NotBuilt(QStringLiteral("TConfigHost::EditSubtitleLanguages"));
    return false;
}

TConfigPageForm::TConfigPageForm(TConfigHost& host, TConfigState& state, QWidget* parent)
    : QWidget(parent), FHost(host), FState(state) {}

// This is separate from the constructor so that the calls reach the finished derived page and its
// object name is already set. The name is compared in upper case, so its spelling may vary in
// case.
void TConfigPageForm::Create() {
    // The system page reads its preferences before its texts; every other page sets its texts first.
    if (objectName().toUpper() == QLatin1String("CPSYSTEM")) {
        ReadPrefs();
        RefreshPageOptions();
        UpdateLang();
    } else {
        UpdateLang();
        ReadPrefs();
        RefreshPageOptions();
    }
}

void TConfigPageForm::TabMessage(int&, Qt::KeyboardModifiers) {}

void TConfigPageForm::RefreshPageOptions() {
    ExMd = ReadBool("FrontEnd.Expert");
}

void TConfigPageForm::WriteKeyData(int, Qt::KeyboardModifiers, TGlobalKeysDestination) {}

void TConfigPageForm::OSD_mmInfoStr(const QString&) {}

bool TConfigPageForm::KeyExists(const QString& key) const {
    return FHost.Prefs().KeyExists(key);
}

QString TConfigPageForm::ReadString(const QString& key) const {
    return FHost.Prefs().ReadString(key);
}

int TConfigPageForm::ReadInteger(const QString& key) const {
    return FHost.Prefs().ReadInteger(key);
}

bool TConfigPageForm::ReadBool(const QString& key) const {
    return FHost.Prefs().ReadBool(key);
}

void TConfigPageForm::WriteString(const QString& key, const QString& value) {
    FHost.Prefs().WriteString(key, value);
}

void TConfigPageForm::WriteInteger(const QString& key, int value) {
    FHost.Prefs().WriteInteger(key, value);
}

void TConfigPageForm::WriteBool(const QString& key, bool value) {
    FHost.Prefs().WriteBool(key, value);
}

QString TConfigPageForm::MS(const QString& key) const {
    return FHost.Text(key);
}

QString TConfigPageForm::MS_TAS(const QString& key) const {
    // Trimming first leaves exactly one space on each side: "  Save" becomes " Save ". An empty
    // text gives two spaces.
    return ' ' + FHost.Text(key).trimmed() + ' ';
}

namespace {

// The class name without its namespace: "TCPEvents".
QString ClassName(const QObject& object) {
    const QString name = QString::fromLatin1(object.metaObject()->className());
    // For "qv::TCPEvents" the last colon is at 3, so the name starts at 4. Without a colon
    // lastIndexOf gives -1 and the whole name is kept.
    return name.mid(name.lastIndexOf(':') + 1);
}

}  // namespace

QString TConfigPageForm::MS_CLS(const QString& key) const {
    return ClsText(FHost.Text(key));
}

void TConfigPageForm::LogEnter(const char* operation) const {
    Log('+' + ClassName(*this) + '.' + QLatin1String(operation));
}

void TConfigPageForm::LogLeave(const char* operation) const {
    Log('-' + ClassName(*this) + '.' + QLatin1String(operation));
}

}  // namespace qv
