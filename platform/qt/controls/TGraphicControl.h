#pragma once

#include "controls/TControl.h"

#include <QWidget>

// Base of the controls that have no window of their own in the designed
// program: they never take the focus and paint on their window's surface.
class TGraphicControl : public QWidget, public TControl {
    Q_OBJECT
public:
    QWidget& Widget() override { return *this; }
    bool TakesFocus() const override { return false; }

protected:
    TGraphicControl(QWidget* parent, TColor color, bool parentColor);
};
