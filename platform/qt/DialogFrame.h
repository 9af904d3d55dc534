#pragma once

#include <QString>

class QDialog;

// The look every dialog and message box of the program shares: a caption
// bar with only a close box, the dialog font, the button-face background and
// application-wide modality.
void SetUpDialogFrame(QDialog& dialog, const QString& caption);

// Freezes the dialog at the size its layout asks for and centres it on the
// screen the player is looking at.
void FixSizeAndCentre(QDialog& dialog);
