#pragma once

#include "controls/TControl.h"

#include <QPushButton>

// A push button drawn by the style in the system's button colours. The
// focused one looks like the default button, Enter clicks it (EnterKey.h),
// and the arrow keys move the focus along the tab order.
class TButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

    QWidget& Widget() override { return *this; }
    bool TakesFocus() const override { return true; }
    // Whether the keyboard visits the button.
    void SetTabStop(bool tabStop);

protected:
    void CaptionChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
