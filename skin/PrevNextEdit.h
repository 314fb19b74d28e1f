// A small value field with a "previous" button at its left end and a "next" button at its right end.
// The owner shows the value as the field's text and changes it in the buttons' handlers. A held button
// repeats its click, faster the longer it is held; the wheel clicks one of them.
#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qv {

class TPrevNextBtn : public QAbstractButton {
    Q_OBJECT
public:
    TPrevNextBtn(bool next, QWidget* parent);
    // Clicks a repeat tick gives when `ticks` ticks were counted before it: one for ticks 0..5, two
    // for 6..10, five from then on.
    static int ClicksOfTick(int ticks);
    void OnClickTimer();

    QTimer tmrClick;
    int iTickCount = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    bool FNext;
};

class TPrevNextEdit : public QWidget {
    Q_OBJECT
public:
    explicit TPrevNextEdit(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return FText; }
    std::function<void()> OnPrevClick;
    std::function<void()> OnNextClick;

    TPrevNextBtn* btnPrev = nullptr;
    TPrevNextBtn* btnNext = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QString FText;
};

}  // namespace qv
