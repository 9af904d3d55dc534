#pragma once

#include <QDialog>

// A dialog run with exec() whose window, once the player has answered,
// goes only when the compositor has shown the last frame drawn into it
// (desktop/WaylandFrameWait.h): on Wayland, Qt 6.4 handles that frame on a
// thread of its own, which crashed on a window gone meanwhile. Until then
// the dialog takes no more input, so that the answer stays as given.
class ModalDialog : public QDialog {
public:
    using QDialog::QDialog;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool answered_ = false;
};
