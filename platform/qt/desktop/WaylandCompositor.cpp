/*
 * Lists the compositor's globals through a registry of its own on Qt's connection and binds the
 * ones asked for. The free functions share one CompositorGlobals, made on first use, which sends
 * the registry request and returns without waiting. The replies collect on a private queue and are
 * handled only when Offered dispatches it, so a question asked too early gets false or null and
 * can be asked again.
 */
#include "desktop/WaylandCompositor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <iterator>
#include <utility>

wl_display* QtDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

namespace {

// The compositor's globals by interface name, with the version offered,
// listed on a queue of the program's own. A child of the application: it
// outlives every window, and goes before Qt closes its connection.
class CompositorGlobals : public QObject {
public:
    static CompositorGlobals* Get()
    {
        if (!instance_ && OnWayland())
            if (wl_display* display = QtDisplay())
                instance_ = new CompositorGlobals(display, QCoreApplication::instance());
        return instance_;
    }

    // Proxies and registry are destroyed before the queue they are attached to; clearing instance_
    // keeps Get from returning a dangling pointer.
    ~CompositorGlobals() override
    {
        for (const Bound& bound : std::as_const(bound_))
            bound.destroy(bound.proxy);
        wl_registry_destroy(registry_);
        wl_event_queue_destroy(queue_);
        instance_ = nullptr;
    }

    struct Global {
        uint32_t name = 0;
        uint32_t version = 0;
    };

    // What is offered so far; also throws away the events of objects bound
    // here, which nothing listens to.
    const QHash<QByteArray, Global>& Offered()
    {
        // Runs Added and Removed for events already read from the socket; it neither reads nor
        // blocks.
        wl_display_dispatch_queue_pending(display_, queue_);
        return offered_;
    }

    wl_proxy* Shared(const wl_interface& interface, void (*destroy)(wl_proxy*))
    {
        // A kept proxy is returned even after Removed has dropped its global, and the first
        // caller's destroy stays in force.
        if (const auto kept = bound_.constFind(interface.name); kept != bound_.cend())
            return kept->proxy;
        const auto offered = Offered().constFind(interface.name);
        if (offered == offered_.cend())
            return nullptr;
        // Offered 5 with an interface at 3 binds 3; binding above the offered version is a
        // protocol error.
        const auto version = std::min(offered->version, static_cast<uint32_t>(interface.version));
        auto* proxy = static_cast<wl_proxy*>(wl_registry_bind(registry_, offered->name, &interface, version));
        bound_.insert(interface.name, Bound{proxy, destroy});
        return proxy;
    }

private:
    CompositorGlobals(wl_display* display, QObject* application)
        : QObject(application), display_(display), queue_(wl_display_create_queue(display))
    {
        // The registry inherits the wrapper's queue at creation. Moved there only afterwards, it
        // could have its first events dispatched on the default queue, before the listener is set.
        auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue_);
        registry_ = wl_display_get_registry(onQueue);
        wl_proxy_wrapper_destroy(onQueue);
        static constexpr wl_registry_listener kListener{&CompositorGlobals::Added, &CompositorGlobals::Removed};
        wl_registry_add_listener(registry_, &kListener, this);
        wl_display_flush(display_);
    }

    static void Added(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
    {
        // An interface announced several times, as wl_output is with several screens, keeps only
        // its latest entry.
        static_cast<CompositorGlobals*>(data)->offered_.insert(interface, Global{name, version});
    }

    static void Removed(void* data, wl_registry*, uint32_t name)
    {
        auto& offered = static_cast<CompositorGlobals*>(data)->offered_;
        // The event carries just the number, while the hash is keyed by interface, so the values
        // are searched.
        for (auto global = offered.begin(); global != offered.end();)
            global = global->name == name ? offered.erase(global) : std::next(global);
    }

    static inline CompositorGlobals* instance_ = nullptr;
    wl_display* display_;
    wl_event_queue* queue_;
    wl_registry* registry_ = nullptr;
    QHash<QByteArray, Global> offered_;
    struct Bound {
        wl_proxy* proxy;
        void (*destroy)(wl_proxy*);
    };
    QHash<QByteArray, Bound> bound_; // by interface name
};

} // namespace

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ListCompositorGlobals()
{
    CompositorGlobals::Get();
}

bool CompositorOffers(const char* interface)
{
    CompositorGlobals* globals = CompositorGlobals::Get();
    return globals && globals->Offered().contains(interface);
}

wl_proxy* SharedGlobal(const wl_interface& interface, void (*destroy)(wl_proxy*))
{
    CompositorGlobals* globals = CompositorGlobals::Get();
    return globals ? globals->Shared(interface, destroy) : nullptr;
}
