#pragma once

#include "forms/TForm.h"
#include "StartFailureExit.h"

#include <QApplication>

#include <memory>
#include <vector>

class PlasmaSchemeRelay;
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

    // Creates a window the application owns; `reference` points at it before
    // it is built (the window's constructor sets it), and is null again if
    // the window cannot be built, rather than pointing at what is gone. The
    // first window created is the main window; later ones stay hidden until
    // shown.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        try {
            AdoptForm(std::make_unique<Form>(reference));
        } catch (...) {
            reference = nullptr;
            throw;
        }
    }

    // Shows the main window as the show command asks, runs the message loop
    // until the main window closes or a quit signal arrives, then destroys
    // every window. Returns the exit code, 0.
    int Run(int showCommand);
    void Terminate();

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    TForm* MainForm() const;

    int argc_ = 1;
    char* argv_[2];
    StartFailureExit startFailureExit_; // made before Qt, released once it is up
    QApplication qt_;
    std::vector<std::unique_ptr<TForm>> forms_; // the main window first
    std::unique_ptr<QuitSignals> quitSignals_;
    std::unique_ptr<PlasmaSchemeRelay> plasmaSchemeRelay_;
};
