#include "StartFailureExit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

QtMessageHandler previousHandler = nullptr;
const char* programName = "";

// A variable that is there but empty names no display either.
const char* DisplayVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string Described(const char* name, const char* value)
{
    return value ? std::string(name) + "=" + value : std::string(name) + " not set";
}

// Qt fails to start almost only for want of a display: say whether there is
// none at all or which one could not be opened.
std::string DisplayFailureLine()
{
    const char* x11 = DisplayVariable("DISPLAY");
    const char* wayland = DisplayVariable("WAYLAND_DISPLAY");
    const std::string lead = std::string(programName) + ": ";
    if (!x11 && !wayland)
        return lead + "there is no X11 or Wayland display to show the window on"
                      " (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return lead + "could not open a display to show the window on (" + Described("DISPLAY", x11) + ", "
           + Described("WAYLAND_DISPLAY", wayland) + ")\n";
}

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousHandler(type, context, message);
    if (type != QtFatalMsg)
        return;
    std::fputs(DisplayFailureLine().c_str(), stderr);
    // Nothing is built yet that would need tearing down.
    std::_Exit(1);
}

const char* FileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

StartFailureExit::StartFailureExit(const char* programPath)
{
    programName = FileName(programPath);
    previousHandler = qInstallMessageHandler(ExitOnFatal);
}

StartFailureExit::~StartFailureExit()
{
    Release();
}

void StartFailureExit::Release()
{
    if (released_)
        return;
    released_ = true;
    qInstallMessageHandler(previousHandler);
}
