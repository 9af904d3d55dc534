/*
 * Runs a handler and passes what it throws to the one report function held in a static, or drops
 * it when none is installed.
 */
#include "controls/HandlerDispatch.h"

#include <stdexcept>
#include <utility>

namespace {

ErrorReport& InstalledReport()
{
    static ErrorReport report;
    return report;
}

void Report(const std::exception& error)
{
    if (InstalledReport())
        InstalledReport()(error);
}

} // namespace

void SetErrorReport(ErrorReport report)
{
    InstalledReport() = std::move(report);
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        // A thrown value not derived from std::exception offers no text to pass on.
        Report(std::runtime_error("Unknown error"));
    }
}
