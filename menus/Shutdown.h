// The countdown before the computer is switched off: thirty seconds in which the user can cancel, or
// switch off at once. The switch-off happens at most once, and never after Cancel or after the window
// was closed some other way.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

namespace qv {

class TfrShutdown : public QDialog {
    Q_OBJECT
public:
    explicit TfrShutdown(QWidget* parent = nullptr);

    // Stops playback, asks the system to power off and closes the program.
    std::function<void()> PowerOff;

    // One second of the countdown (the timer calls it).
    void TimerTimer();
    // "Switch off now": the next tick switches off.
    void bbShutdownClick();
    void btCancelClick();

    int Countdown = 30;
    bool PoweredOff() const { return FPoweredOff; }

    QLabel* lbShutdown = nullptr;
    QPushButton* bbShutdown = nullptr;
    QPushButton* btCancel = nullptr;
    QTimer Timer;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void TuneLang();
    void Abandon();

    bool FPoweredOff = false;
    bool FCancelled = false;
};

}  // namespace qv
