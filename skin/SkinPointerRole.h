// The window's side of the pointer on the skin's controls: presses on the caption bar and the skin's texts
// (a drag there moves the window), and the pointer's idle time.
#pragma once

#include "foundation/NotBuilt.h"

class QMouseEvent;
class QWidget;

class TSkinPointerRole {
public:
    virtual ~TSkinPointerRole() = default;

    virtual void ControlMouseDown(QWidget* /*sender*/, QMouseEvent* /*e*/) {
        NotBuilt(QStringLiteral("TSkinPointerRole::ControlMouseDown"));
    }
    virtual void ControlMouseMove(QWidget* /*sender*/, QMouseEvent* /*e*/) {
        NotBuilt(QStringLiteral("TSkinPointerRole::ControlMouseMove"));
    }
    virtual void ControlMouseUp(QWidget* /*sender*/, QMouseEvent* /*e*/) {
        NotBuilt(QStringLiteral("TSkinPointerRole::ControlMouseUp"));
    }
    // The pointer moved over a control: its idle time starts again.
    virtual void ResetMouseTimeOut() { NotBuilt(QStringLiteral("TSkinPointerRole::ResetMouseTimeOut")); }
};
