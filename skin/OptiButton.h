#pragma once

#include "skin/OptiBuilder.h"

// Binds a skinned control to a named model: repaints on its changes, executes it on click.
class SkinModelLink {
public:
    SkinModelLink() = default;
    ~SkinModelLink();
    SkinModelLink(const SkinModelLink&) = delete;
    SkinModelLink& operator=(const SkinModelLink&) = delete;

    void Bind(const QString& name, QWidget* repaintTarget);
    const QString& Name() const { return Cmd; }
    // Whether the bound model is an integer model above 0 ("on").
    bool IsOn() const;
    void Execute() const;

private:
    QString Cmd;
    int Token = 0;
};

// A picture button: its look comes from a grid of state cells, its click executes its link.
class TOptiButton : public TOptiControl {
    Q_OBJECT
public:
    explicit TOptiButton(QWidget* parent);

    // The grid cell for a control of `size`: row = hovered + pressed, column 1 while on.
    static QRect StateCell(const QRect& grid, const QSize& size, bool hovered, bool pressed, bool on);

    TOptiArea arBG;
    bool Pressed = false;
    SkinModelLink Link;

protected:
    void OnHoverChanged() override { update(); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TOptiButtonWrapper : public TOptiWrapper {
public:
    void Load() override;
    TOptiButton* OB = nullptr;
};
