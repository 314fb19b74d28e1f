#pragma once
// The screens tour: every window, dialog and menu of the program, opened as a user opens it, one after
// another. With QV_SCREENS_DIR set, a picture of each is written there as <name>.png.
#include <QImage>
#include <QMap>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "kit/WholeWindow.h"

namespace qv {

struct ScreenRow {
    const char* Name = "";  // the picture's file name, without ".png"
    // Opens the screen through what a user does (a command as a key sends it, a click).
    std::function<void(WholeWindow&)> Open;
    // "main" for the main window itself; else the object name or class name of the window that opens.
    const char* Expect = "main";
    QMap<QString, QString> Prefs = {};  // written over the defaults before the window is made
    bool RealRenderer = false;
    std::function<void(WholeWindow&)> Arrange = {};  // the scene before opening (a file playing, ...)
};

std::vector<ScreenRow>& ScreenTable();

// Writes the picture to $QV_SCREENS_DIR as <name>.png when that is set.
void KeepScreen(const QImage& picture, const QString& name);
// Whether a picture shows more than one flat colour (sampled on a grid).
bool HasContent(const QImage& picture);

// Registers the screens of one area: `static ScreenRows area{{...}, {...}};`
struct ScreenRows {
    ScreenRows(std::initializer_list<ScreenRow> rows);
};

}  // namespace qv
