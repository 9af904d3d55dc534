#pragma once

#include "TForm.h"

#include <QApplication>

#include <memory>

class QuitSignals;

// The application object: one per process. It carries the title and icon,
// owns the main window and runs the one message loop; what a user action
// throws goes to the error report.
class TApplication {
public:
    // Qt sees only the program's name: the program takes no options.
    explicit TApplication(const char* programPath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the main window; `reference` points at it before it is built.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>(reference);
        AdoptMainForm(std::move(form));
    }

    // Shows the main window as the show command asks, runs the message loop
    // until the window closes or a quit signal arrives, then destroys the
    // window. Returns the exit code, 0.
    int Run(int showCommand);
    void Terminate();

private:
    void AdoptMainForm(std::unique_ptr<TForm> form);

    int argc_ = 1;
    char* argv_[2];
    QApplication qt_;
    std::unique_ptr<TForm> mainForm_;
    std::unique_ptr<QuitSignals> quitSignals_;
};
