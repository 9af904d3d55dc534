#pragma once

class QDialog;

// Gives a dialog a caption bar drawn by the program itself: the caption and
// a close box, nothing else. Used where the platform's own decorations would
// offer minimise and maximise on a modal dialog, and a minimised dialog could
// not be brought back while it blocks the game (Qt's decorations on Wayland).
// The dialog's contents keep their look; they sit below the bar.
void DrawOwnCaption(QDialog& dialog);

// Whether dialogs need DrawOwnCaption on the platform the program runs on.
bool DialogsNeedOwnCaption();
