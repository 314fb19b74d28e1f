// A bare toolkit window, the yardstick of the idle window's answers: one empty top-level widget of the
// player's idle size, shown on the display named by DISPLAY, and nothing else until SIGTERM. The idle
// window bench (bench/idle_window.py) pings it the same way as the player's window.
#include <signal.h>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // SIGTERM ends the process as it ends the player: at once.
    signal(SIGTERM, [](int) { _exit(0); });
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
