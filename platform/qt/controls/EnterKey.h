#pragma once

class QAbstractButton;
class QDialog;
class QKeyEvent;

// The program's one rule for Enter, on the main keyboard or the keypad: it
// presses the focused push button, or a dialog's default button, only while
// none of Shift, Ctrl or Alt is held.

// Presses `button` on Enter by the rule, or leaves the key to the window when
// one of them is held. Returns whether `event` was Enter.
bool PressOnEnter(QAbstractButton& button, QKeyEvent& event);

// Holds `dialog` to the rule for the Enter its focused widget leaves, as a
// text box does: QDialog alone would press the default button on keypad
// Enter whatever is held, and never with Meta held.
void KeepEnterRule(QDialog& dialog);
