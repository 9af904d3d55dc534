#pragma once

#include <QString>

class QDialog;

// The look every dialog and message box of the program shares: a caption
// bar with only a close box, the dialog font, the button-face background,
// application-wide modality and the program's rule for Enter. The dialog
// belongs to the window in use and is put on the screen of the window the
// player was using: measure it on `dialog.screen()`.
void SetUpDialogFrame(QDialog& dialog, const QString& caption);

// Half the width of the dialog's own screen: the widest the entry dialog's
// prompt may run, so that the dialog fits the monitor it opens on; with no
// screen, as wide as a widget can be.
int HalfScreenWidth(const QDialog& dialog);

// Half the width of the primary screen: where a message box wraps its text,
// on whichever monitor it opens; with no screen, as wide as a widget can be.
int HalfPrimaryScreenWidth();

// Freezes the dialog at the size its layout asks for and centres it on its
// screen.
void FixSizeAndCentre(QDialog& dialog);
