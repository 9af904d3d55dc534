#pragma once

#include "DialogAnswerer.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Answers, one after another, the modal dialogs a user action opens. A dialog
// the steps do not close, a dialog no step was written for, and a step whose
// dialog never came all fail the test instead of hanging it.
class DialogSequence {
public:
    using Step = std::function<void(QDialog&)>;

    explicit DialogSequence(std::vector<Step> steps)
        : steps_(std::move(steps)),
          answerer_([this](QDialog& dialog) { Answer(dialog); },
                    [this](QDialog&) { ADD_FAILURE() << "dialog " << next_ << " was left open"; })
    {
    }

    explicit DialogSequence(Step step) : DialogSequence(std::vector<Step>{std::move(step)}) {}

    ~DialogSequence()
    {
        if (next_ < steps_.size())
            ADD_FAILURE() << "only " << next_ << " of " << steps_.size() << " dialogs opened";
    }

    DialogSequence(const DialogSequence&) = delete;
    DialogSequence& operator=(const DialogSequence&) = delete;

private:
    void Answer(QDialog& dialog)
    {
        if (next_ == steps_.size()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            dialog.reject();
            return;
        }
        EXPECT_TRUE(dialog.isActiveWindow()) << "dialog " << next_ + 1 << " never became active";
        steps_[next_++](dialog);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    DialogAnswerer answerer_;
};
