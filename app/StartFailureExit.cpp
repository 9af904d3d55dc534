#include "StartFailureExit.h"

#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousHandler(type, context, message);
    // Nothing is built yet that would need tearing down.
    if (type == QtFatalMsg)
        std::_Exit(1);
}

} // namespace

StartFailureExit::StartFailureExit()
{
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
