#include "desktop/WaylandModalHint.h"

#include "gtk-shell-client-protocol.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace {

// gtk_surface1.release, the request that ends a gtk_surface1, came in version 4.
constexpr uint32_t kReleaseSince = 4;

void* NativeResource(const char* name, QWindow* window = nullptr)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return window ? native->nativeResourceForWindow(name, window) : native->nativeResourceForIntegration(name);
}

// The compositor's globals that matter here, listed on an event queue of
// their own, so that Qt's dispatching never meets their events. Nothing
// waits for the list: it has arrived by the time a dialog is first exposed,
// since the compositor answers requests in order and the exposure follows
// its answer to the dialog's first commit. A child of the application: it
// outlives every dialog, and goes before Qt closes its connection.
class CompositorWords : public QObject {
public:
    static CompositorWords& Get()
    {
        if (!instance_)
            instance_ = new CompositorWords(QCoreApplication::instance());
        return *instance_;
    }

    ~CompositorWords() override
    {
        if (gtkShell_)
            gtk_shell1_destroy(gtkShell_);
        if (registry_)
            wl_registry_destroy(registry_);
        if (queue_)
            wl_event_queue_destroy(queue_);
        instance_ = nullptr;
    }

    // GNOME's shell, when the program has to say "modal" through it: the
    // compositor offers it, and Qt does not say it with xdg_wm_dialog_v1.
    gtk_shell1* GtkShellForModal()
    {
        // Takes in the globals listed so far and throws away the events of
        // the objects made here: nothing listens to them.
        if (queue_)
            wl_display_dispatch_queue_pending(display_, queue_);
        const bool qtSaysModal = offersDialogWord_ && QLibraryInfo::version() >= QVersionNumber(6, 8);
        if (qtSaysModal || gtkShellName_ == 0)
            return nullptr;
        if (!gtkShell_) {
            const auto version = std::min(gtkShellVersion_, static_cast<uint32_t>(gtk_shell1_interface.version));
            gtkShell_ = static_cast<gtk_shell1*>(
                wl_registry_bind(registry_, gtkShellName_, &gtk_shell1_interface, version));
        }
        return gtkShell_;
    }

private:
    explicit CompositorWords(QObject* application)
        : QObject(application), display_(static_cast<wl_display*>(NativeResource("wl_display")))
    {
        if (!display_)
            return;
        queue_ = wl_display_create_queue(display_);
        auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue_);
        registry_ = wl_display_get_registry(onQueue);
        wl_proxy_wrapper_destroy(onQueue);
        static constexpr wl_registry_listener kListener{&CompositorWords::Global, &CompositorWords::GlobalRemoved};
        wl_registry_add_listener(registry_, &kListener, this);
        wl_display_flush(display_);
    }

    // Notes what is offered; binds nothing until a dialog needs it.
    static void Global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
    {
        auto* self = static_cast<CompositorWords*>(data);
        if (std::strcmp(interface, gtk_shell1_interface.name) == 0) {
            self->gtkShellName_ = name;
            self->gtkShellVersion_ = version;
        } else if (std::strcmp(interface, "xdg_wm_dialog_v1") == 0) {
            self->offersDialogWord_ = true;
        }
    }

    static void GlobalRemoved(void*, wl_registry*, uint32_t) {}

    static inline CompositorWords* instance_ = nullptr;
    wl_display* display_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_registry* registry_ = nullptr;
    uint32_t gtkShellName_ = 0; // the global's name; 0 while none is offered
    uint32_t gtkShellVersion_ = 0;
    gtk_shell1* gtkShell_ = nullptr;
    bool offersDialogWord_ = false;
};

// Marks the dialog's surface modal as it is first exposed. Qt makes the
// surface, with its parent, when the dialog is shown; the compositor places
// the window at its first frame, which this exposure is about to paint.
class ModalMark : public QObject {
public:
    explicit ModalMark(QDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        dialog.installEventFilter(this);
    }

    ~ModalMark() override { Release(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show && dialog_.windowHandle())
            dialog_.windowHandle()->installEventFilter(this);
        else if (watched == dialog_.windowHandle() && event->type() == QEvent::Expose)
            Mark(*dialog_.windowHandle());
        return false;
    }

private:
    void Mark(QWindow& window)
    {
        auto* surface = static_cast<wl_surface*>(NativeResource("surface", &window));
        if (!window.isExposed() || !surface || surface == marked_)
            return;
        Release();
        marked_ = surface;
        if (gtk_shell1* shell = CompositorWords::Get().GtkShellForModal()) {
            gtkSurface_ = gtk_shell1_get_gtk_surface(shell, surface);
            gtk_surface1_set_modal(gtkSurface_);
        }
    }

    void Release()
    {
        if (!gtkSurface_)
            return;
        if (gtk_surface1_get_version(gtkSurface_) >= kReleaseSince)
            gtk_surface1_release(gtkSurface_);
        else
            gtk_surface1_destroy(gtkSurface_);
        gtkSurface_ = nullptr;
    }

    QDialog& dialog_;
    wl_surface* marked_ = nullptr;
    gtk_surface1* gtkSurface_ = nullptr;
};

} // namespace

void TellCompositorDialogIsModal(QDialog& dialog)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    CompositorWords::Get(); // lists the globals while the dialog is made
    new ModalMark(dialog);  // owned by the dialog
}
