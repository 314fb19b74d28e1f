#pragma once

#include <QWidget>
#include <array>
#include <functional>

// The position holder of the main window: position, duration and 100 bookmark slots.
// It draws nothing; the skin's seek bar shows its values.
// A bar whose position follows the mouse while the left button is held on it.
class TDragTrackBar : public QWidget {
public:
    using QWidget::QWidget;
    // Moves the position to the one under pixel x.
    virtual void TrackMouse(int x) = 0;
    bool Captured() const { return FCaptured; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FCaptured = false;
};

class TTimeTrackBar : public TDragTrackBar {
    Q_OBJECT
public:
    explicit TTimeTrackBar(QWidget* parent = nullptr);

    void SetPosition(qint64 value);
    qint64 Position() const { return FPosition; }
    void SetMax(qint64 value);
    qint64 Max() const { return FMax / 100000; }
    int GetSliderPos() const;
    void SetBookMark(int index, qint64 pos);
    qint64 GetBookMark(int index) const;
    void ClearBookMarks();
    void SetShowBookmarks(bool value);
    bool ShowBookmarks() const { return FShowBookmarks; }
    void TrackMouse(int x) override;

    std::function<void()> OnChange;
    int SliderPos = -1;
    static constexpr int HMargin = 18;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qint64 FPosition = 0;
    qint64 FMax = 10000000;
    bool FShowBookmarks = true;
    std::array<qint64, 100> Bookmarks{};
};

// The program-wide holder of the volume (per cent); its change event applies it.
class TVolumeTrackBar : public TDragTrackBar {
    Q_OBJECT
public:
    explicit TVolumeTrackBar(QWidget* parent = nullptr, int max = 100);

    void SetPosition(int value);
    int Position() const { return FPosition; }
    void SetMax(int value);
    int Max() const { return FMax; }
    int GetSliderPos() const;
    void TrackMouse(int x) override;

    std::function<void()> OnChange;
    int SliderPos = -1;
    static constexpr int HMargin = 5;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int FPosition = 0;
    int FMax = 100;
};

// Position for pixel x on a track with margins: d × M div W within 0 … M; 0 when the track has no width.
qint64 TrackBarValueAt(int x, int clientWidth, int margin, qint64 max);
