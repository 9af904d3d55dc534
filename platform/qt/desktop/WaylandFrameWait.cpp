#include "desktop/WaylandFrameWait.h"

#include "desktop/WaylandCompositor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace {

// How long a window waits at most: a compositor answers within a frame or
// two, also on a busy machine, but sends nothing for a window it does not
// show (a minimised one, say), which then closes after this.
constexpr int kFrameWaitMs = 1000;

// QtWaylandClient::QWaylandWindow::waitForFrameSync(int): exported by Qt's
// wayland client library in 6.4 and 6.8 alike, but declared only in its
// private headers, which Debian does not ship; so looked up by name. Called
// with the window object as its first argument, as the C++ ABI passes `this`.
using FrameSync = bool (*)(void* waylandWindow, int timeoutMs);

FrameSync QtFrameSync()
{
    static const FrameSync frameSync = []() -> FrameSync {
        void* library = dlopen("libQt6WaylandClient.so.6", RTLD_NOW | RTLD_NOLOAD);
        void* symbol = library ? dlsym(library, "_ZN15QtWaylandClient14QWaylandWindow16waitForFrameSyncEi") : nullptr;
        if (library)
            dlclose(library);
        if (!symbol)
            std::fputs("trambello: Qt's wayland frame wait was not found; a window closed just after it"
                       " was drawn may crash the game\n",
                       stderr);
        return reinterpret_cast<FrameSync>(symbol);
    }();
    return frameSync;
}

// Qt's wayland window behind `window`, or null. Its first base is a
// QObject, so the object starts where its QObject part does; checked, as
// the frame wait needs the object's own address.
QObject* WaylandWindowOf(QWindow& window)
{
    QPlatformWindow* platformWindow = window.handle();
    auto* object = dynamic_cast<QObject*>(platformWindow);
    const bool startsThere = object && dynamic_cast<void*>(platformWindow) == static_cast<void*>(object);
    return startsThere && object->inherits("QtWaylandClient::QWaylandWindow") ? object : nullptr;
}

void WaitForOwedFrame(QWindow& window)
{
    QObject* waylandWindow = WaylandWindowOf(window);
    if (FrameSync frameSync = QtFrameSync(); waylandWindow && frameSync)
        frameSync(waylandWindow, kFrameWaitMs);
}

// Hooks every window as Qt makes its surface: the window tells its hiding,
// which closing and destroying go through too, before Qt's platform window
// lets the surface and its frame callback go.
class HidingWatch : public QObject {
    static constexpr const char* kWatched = "trambelloWaitsForOwedFrame";

public:
    explicit HidingWatch(QObject* application) : QObject(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated) {
            auto* window = static_cast<QWindow*>(watched);
            if (!window->property(kWatched).toBool()) {
                window->setProperty(kWatched, true);
                connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
                    if (!visible)
                        WaitForOwedFrame(*window);
                });
            }
        }
        return false;
    }
};

// Qt delivers a window's update request once the frame it owes has come
// (at once when none is owed): the request asked for here tells when the
// last frame is shown. It is taken, not passed on, so that nothing is
// drawn; `then` runs from the event loop, outside Qt's frame handling.
class LastFrameWatch : public QObject {
public:
    LastFrameWatch(QWindow& window, std::function<void()> then) : QObject(&window), then_(std::move(then))
    {
        window.installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, &LastFrameWatch::Finish);
        window.requestUpdate();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        QMetaObject::invokeMethod(this, &LastFrameWatch::Finish, Qt::QueuedConnection);
        return true;
    }

private:
    void Finish()
    {
        if (!then_)
            return;
        const std::function<void()> then = std::exchange(then_, {});
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

} // namespace

void AfterLastFrameShown(QWindow& window, std::function<void()> then)
{
    if (!OnWayland()) {
        then();
        return;
    }
    new LastFrameWatch(window, std::move(then)); // owned by the window
}

void WaitForOwedFramesOnHiding()
{
    if (!OnWayland())
        return;
    QtFrameSync(); // says at once if Qt's wait is missing
    QCoreApplication::instance()->installEventFilter(new HidingWatch(QCoreApplication::instance()));
}
