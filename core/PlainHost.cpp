/*
 * Carries out the host's window and playlist calls on a plain QMainWindow and a TPlayList that
 * this object owns. The list lives as long as the host, but the window exists only between
 * CreateMainWindow and DestroyMainWindow, so window calls outside that span do nothing or answer
 * false. A next or previous step goes through a short-lived TEndOfMedia, which sees the list
 * through this same object. Starting an entry ends in PlPlayEntry, which only moves the play
 * position and logs.
 */
#include "core/PlainHost.h"

#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playlist/PlayList.h"

namespace qv {

TPlainHost::TPlainHost() : FPlayList(std::make_unique<TPlayList>()) {}

// Defaulted here, where TPlayList is a complete type: unique_ptr cannot delete a type that is only
// forward-declared, as in the header.
TPlainHost::~TPlainHost() = default;

void TPlainHost::CreateMainWindow() {
    FWindow = std::make_unique<QMainWindow>();
    FWindow->setObjectName("QorvaneFront");
    FWindow->setWindowTitle("Qorvane");
    FWindow->resize(640, 480);
}

void TPlainHost::ShowMainWindow() {
    if (FWindow)
        FWindow->show();
}

void TPlainHost::HideMainWindow() {
    if (FWindow)
        FWindow->hide();
}

void TPlainHost::DestroyMainWindow() {
    FWindow.reset();
}

void TPlainHost::SetCaption(const QString& text) {
    // An empty text brings the program's name back, which is how the core ends a progress caption.
    if (FWindow)
        FWindow->setWindowTitle(text.isEmpty() ? QString("Qorvane") : text);
}

void TPlainHost::PopupWindow() {
    if (!FWindow)
        return;
    // Raising alone does not restore a minimized window, so that comes first.
    if (FWindow->isMinimized())
        FWindow->showNormal();
    FWindow->raise();
    FWindow->activateWindow();
}

bool TPlainHost::IsMinimized() const {
    return FWindow && FWindow->isMinimized();
}

void TPlainHost::ToggleMinimize() {
    if (!FWindow)
        return;
    if (FWindow->isMinimized()) {
        FWindow->showNormal();
    } else {
        FWindow->showMinimized();
    }
}

void TPlainHost::ToggleMaximize() {
    if (!FWindow)
        return;
    if (FWindow->isMaximized()) {
        FWindow->showNormal();
    } else {
        FWindow->showMaximized();
    }
}

void TPlainHost::ResizeFullScreen() {
    if (FWindow)
        FWindow->showFullScreen();
}

void TPlainHost::ResizeUser() {
    if (FWindow)
        FWindow->showNormal();
}

bool TPlainHost::FullScreen() const {
    return FWindow && FWindow->isFullScreen();
}

int TPlainHost::PlCount() const {
    return FPlayList->Count();
}

int TPlainHost::PlPlayPos() const {
    return FPlayList->GetPlayPos();
}

void TPlainHost::PlSetPlayPos(int index) {
    FPlayList->SetPlayPos(index);
}

QString TPlainHost::PlPath(int index) const {
    const TPlayEntry* entry = FPlayList->GetEntryByIndex(index);
    return entry ? entry->PathFileName : QString();
}

int TPlainHost::PlIndexOf(const QString& path) const {
    return FPlayList->GetEntryIndex(path, false);
}

int TPlainHost::PlAddList(const QStringList& paths) {
    // The old count is the index of the first new entry as long as new ones go to the end: 5
    // entries growing to 8 return 5. An add that brings nothing in returns -1.
    const int before = FPlayList->Count();
    FPlayList->AddList(&paths, -1, QString(), false);
    return FPlayList->Count() > before ? before : -1;
}

void TPlainHost::PlAddFolder(const QString& folder) {
    FPlayList->AddFolder(folder, QString());
}

void TPlainHost::PlPlayEntry(int index) {
    // A stale index, or -1 for no entry, is dropped before it can move the play position.
    if (index < 0 || index >= FPlayList->Count())
        return;
    FPlayList->SetPlayPos(index);
    Log("TPlainHost: no player attached, entry " + QString::number(index) + " only selected");
}

void TPlainHost::PlClear() {
    FPlayList->Clear();
}

void TPlainHost::PlDelete(int index) {
    FPlayList->DeleteEntry(index);
}

void TPlainHost::PlNext() {
    // isShuffleActivated is a global that can change between steps, so it is copied anew before
    // each one.
    FNavSettings.Shuffle = isShuffleActivated;
    TEndOfMedia(*this, FNavSettings).Next();
}

void TPlainHost::PlPrev() {
    FNavSettings.Shuffle = isShuffleActivated;
    TEndOfMedia(*this, FNavSettings).Prev();
}

void TPlainHost::PlShuffle() {
    FPlayList->Shuffle();
}

void TPlainHost::PlSortByTitle() {
    FPlayList->SortByTitle();
}

void TPlainHost::PlVisualShuffle() {
    FPlayList->VisualShuffle();
}

void TPlainHost::PlSetSkippedSelected() {
    FPlayList->SetSkippedSelected();
}

void TPlainHost::PlSetCurrentBookmark() {
    FPlayList->SetCurrentBookmark();
}

void TPlainHost::PlSearchFilesSelected() {
    FPlayList->SearchFilesSelected();
}

bool TPlainHost::PlLoad(const QString& qvpFile) {
    return FPlayList->AddFromQVP(qvpFile) >= 0;
}

bool TPlainHost::PlSaveQVP(const QString& file, bool ignoreEraseOnExit) {
    return FPlayList->SaveToQVP(file, ignoreEraseOnExit);
}

bool TPlainHost::PlSaveM3U(const QString& file) {
    return FPlayList->SaveToM3U(file);
}

bool TPlainHost::IsBroken(int index) const {
    const TPlayEntry* entry = FPlayList->GetEntryByIndex(index);
    // An index without an entry counts as not broken; IsSkipped treats it the same way.
    return entry && entry->IsBroken;
}

bool TPlainHost::IsSkipped(int index) const {
    const TPlayEntry* entry = FPlayList->GetEntryByIndex(index);
    return entry && entry->IsSkipped;
}

void TPlainHost::SwapEntries(int a, int b) {
    FPlayList->SwapEntries(a, b);
}

void TPlainHost::InsertPath(int index, const QString& path) {
    // AddList takes the list by address, so the single path needs a named QStringList that lasts
    // through the call.
    const QStringList one{path};
    FPlayList->AddList(&one, index, QString(), true);
}

int TPlainHost::GetRandomPlayPos(int count, bool forward) {
    return FPlayList->GetRandomPlayPos(count, forward, false);
}

void TPlainHost::SendCommand(int code) {
    // The core deletes Center at shutdown and sets it to null; a command arriving after that is
    // dropped.
    if (Center)
        Center->ProcessCommand(code);
}

void TPlainHost::Cmd(int code) {
    if (Core)
        Core->Cmd(code);
}

}  // namespace qv
