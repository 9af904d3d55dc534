#pragma once

#include <QPushButton>

// A push button of the classic dialog size. Enter presses it only when no
// Shift, Ctrl or Alt is held, the same rule the dialog keeps for its default
// button; QPushButton alone would click on any Enter.
class DialogButton : public QPushButton {
public:
    DialogButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
