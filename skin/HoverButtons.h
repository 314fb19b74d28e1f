#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

// The hidden buttons that hold the latched toggles and the media-dependent
// enabled states of the main window.
enum THButtonId {
    hiEject,
    hiStop,
    hiFrameStep,
    hiPlay,
    hiSpeedPlay,
    hiFullScreen,
    hiOriginal,
    hiPrev,
    hiPlayList,
    hiNext,
    hiMute,
    hiAudioDec,
    hiVideoDec,
    hiScreenShot,
    hiSubtitles,
    hiFilters,
    hiConfig,
    hiInfo,
    hiPLPlay,
    hiRepeat,
    hiAddFiles,
    hiAddFolder,
    hiDel,
    hiClear,
    hiPLUp,
    hiPLDown,
    hiRandom,
    hiPLReport,
    hiTree,
    hiPLSave,
    hiCapAbout,
    hiCapStayOnTop,
    hiCapMinimize,
    hiCapMaximize,
    hiCapExit,
    hiRadioRecord,
    hiCount
};

class THoverButton : public QWidget {
    Q_OBJECT
public:
    THoverButton(QWidget* parent, int command);
    ~THoverButton() override;

    bool Hovered() const { return FHovered; }
    bool Enabled() const { return FEnabled; }
    bool Pressed() const { return FPressed; }
    bool Down() const { return FDown; }
    void SetDown(bool value);
    void SetFEnabled(bool value);
    void SetHovered(bool value);
    void SetPressed(bool value);

    int Command = 0;
    const QImage* bmpBG = nullptr;
    // Repaints asked for by state changes (the look follows them).
    int RepaintCount = 0;

    // Where a release posts its command; the main window sets it. The call is queued.
    static void SetCommandPoster(std::function<void(int)> poster);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Repaint();

    bool FHovered = false;
    bool FEnabled = true;
    bool FPressed = false;
    bool FDown = false;
};

// The command each button stands for, by THButtonId.
int HoverButtonCommand(THButtonId id);

extern std::array<THoverButton*, hiCount> HoverButtons;

// Creates the 36 buttons outside the visible area of their panels.
void SetButtons(QWidget* pnStandard, QWidget* pnAdvanced, QWidget* pnPlayListBottom, QWidget* caption);
