#pragma once

#include <QPushButton>

// A push button of the classic dialog size. Enter presses it by the rule of
// every push button of the program (EnterKey.h); QPushButton alone would
// click on any Enter.
class DialogButton : public QPushButton {
public:
    DialogButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
