#pragma once

class QDialog;

// Tells the Wayland compositor that `dialog` is a modal dialog of the window
// it belongs to, where the compositor has a word for that which Qt does not
// say itself: GNOME's mutter, told through its gtk_shell1, then places the
// dialog over that window instead of wherever an ordinary window would go.
// Nothing changes where Qt says it already (xdg_wm_dialog_v1, from Qt 6.8),
// where the compositor has no such word (weston, KWin 5), or on X11.
void TellCompositorDialogIsModal(QDialog& dialog);
