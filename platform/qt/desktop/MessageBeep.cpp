#include "desktop/MessageBeep.h"

#include "desktop/EventSound.h"

#include <QApplication>
#include <QPointer>

namespace {

BellOutputs DesktopOutputs()
{
    return {[](std::function<void()> unavailable) { PlayEventSound("bell", std::move(unavailable)); },
            [] { QApplication::beep(); }};
}

BellOutputs& Outputs()
{
    static BellOutputs outputs = DesktopOutputs();
    return outputs;
}

} // namespace

void MessageBeep(unsigned /*type*/)
{
    const BellOutputs& outputs = Outputs();
    // The X bell needs the GUI thread; an application gone by the time the
    // answer comes has nothing left to ring.
    QPointer<QCoreApplication> application = QCoreApplication::instance();
    outputs.eventSound([application, xBell = outputs.xBell] {
        if (application)
            QMetaObject::invokeMethod(application, xBell, Qt::QueuedConnection);
    });
}

void SetBellOutputs(BellOutputs outputs)
{
    Outputs() = outputs.eventSound && outputs.xBell ? std::move(outputs) : DesktopOutputs();
}
