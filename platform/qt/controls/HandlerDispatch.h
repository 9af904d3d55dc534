#pragma once

#include <exception>
#include <functional>

// Every event handler of the program runs through here, so that no error
// ever crosses Qt's event loop: what a handler throws goes to the installed
// error report and the loop carries on.
using ErrorReport = std::function<void(const std::exception&)>;

void SetErrorReport(ErrorReport report);
void RunHandler(const std::function<void()>& handler);
