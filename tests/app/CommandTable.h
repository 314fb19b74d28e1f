#pragma once
// The commands of the program, each driven once through the whole window with a check of what the user
// gets. Rows register themselves from the files of this folder, one file per area.
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <initializer_list>
#include <vector>

#include "kit/WholeWindow.h"

namespace qv {

class TfrConfig;

struct CommandRow {
    int Code = 0;
    const char* Effect = "";  // what the user gets, in words
    // Sets the scene (a file playing, entries selected); the default plays nothing.
    std::function<void(WholeWindow&)> Prepare = {};
    // Sends the command; the default is the command as a key or button sends it.
    std::function<void(WholeWindow&)> Run = {};
    // Checks the effect with gtest's EXPECT/ASSERT macros.
    std::function<void(WholeWindow&)> Check = {};
    QMap<QString, QString> Prefs = {};  // written over the defaults before the window is made
};

std::vector<CommandRow>& CommandTable();

// Registers the rows of one area: `static CommandRows area{{...}, {...}};`
struct CommandRows {
    CommandRows(std::initializer_list<CommandRow> rows);
};

// The addresses of one scheme the program hands to the desktop, caught instead of opened.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    void Catch(const QString& scheme);
    QList<QUrl> Release();
public slots:
    void Open(const QUrl& url) { FUrls << url; }

private:
    QString FScheme;
    QList<QUrl> FUrls;
};
OpenedUrls& TheOpenedUrls();

// A film of two files playing (the first), for rows that need one.
void PlayTwoFiles(WholeWindow& w);

// A station played (an address of sound alone that announced its sound kind), broken off by its
// server when `diedWhilePlaying`; then a film of the test's folder, "film.mkv", plays at ten seconds.
void FilmAfterAStation(WholeWindow& w, bool diedWhilePlaying = false);

// The file or folder dialog the command opens is answered with `name` in the test's folder; a question
// that follows is answered with `reply`.
std::function<void(WholeWindow&)> Answer(int code, const QString& name,
                                         QMessageBox::StandardButton reply = QMessageBox::NoButton);

// Counts the times a window is hidden.
class HideCounter : public QObject {
public:
    using QObject::QObject;
    int Hides = 0;
    bool eventFilter(QObject*, QEvent* e) override;
};

}  // namespace qv
