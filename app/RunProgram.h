#pragma once

#include "ErrorReports.h"
#include "ShowCommand.h"
#include "TApplication.h"

#include <exception>

// The program's whole life from its entry: the application object, the main
// window of class MainForm with `reference` pointing at it, and the message
// loop. A main window that cannot be made is reported as a start-up failure
// and ends the program with exit code 1.
template <class MainForm>
int RunProgram(const char* programPath, MainForm*& reference)
{
    TApplication application(programPath);
    try {
        application.CreateForm(reference);
    } catch (const std::exception& error) {
        ReportStartupFailure(error);
        return 1;
    }
    return application.Run(kShowNormal);
}
