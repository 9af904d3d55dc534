#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Answers, one after another, the modal dialogs a user action opens: each
// step gets the next dialog as soon as it is up. A dialog the steps do not
// close, a dialog no step was written for, and a step whose dialog never
// came all fail the test instead of hanging it.
class DialogSequence {
public:
    using Step = std::function<void(QDialog&)>;

    explicit DialogSequence(std::vector<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start(1);
    }

    ~DialogSequence()
    {
        if (next_ < steps_.size())
            ADD_FAILURE() << "only " << next_ << " of " << steps_.size() << " dialogs opened";
    }

    DialogSequence(const DialogSequence&) = delete;
    DialogSequence& operator=(const DialogSequence&) = delete;

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == current_ || !dialog->isVisible())
            return;
        current_ = dialog;
        if (next_ == steps_.size()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        steps_[next_++](*dialog);
        if (current_ && current_->isVisible()) {
            ADD_FAILURE() << "dialog " << next_ << " was left open";
            current_->reject();
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QDialog> current_;
    QTimer timer_;
};

// The text a message box or error box shows.
inline QString MessageText(QDialog& dialog)
{
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("text"));
    return label ? label->text() : QString();
}
