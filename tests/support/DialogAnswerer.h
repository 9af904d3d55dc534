#pragma once

#include <QPointer>
#include <QTimer>

#include <functional>

class QDialog;

// Answers the modal dialogs that open while it lives, each once, as soon as
// it is up and active. Polled rather than hooked: every dialog runs its own
// nested event loop. A dialog the answer leaves open is handed to `leftOpen`
// and then closed, so that a fault shows as a failure, never as a hang.
class DialogAnswerer {
public:
    using Handler = std::function<void(QDialog&)>;

    DialogAnswerer(Handler answer, Handler leftOpen);

    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

private:
    void Poll();

    Handler answer_;
    Handler leftOpen_;
    QPointer<QDialog> current_;
    QTimer timer_;
};
