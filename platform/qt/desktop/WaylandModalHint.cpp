#include "desktop/WaylandModalHint.h"

#include "desktop/WaylandCompositor.h"
#include "gtk-shell-client-protocol.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace {

// gtk_surface1.release, the request that ends a gtk_surface1, came in version 4.
constexpr uint32_t kReleaseSince = 4;

wl_surface* SurfaceOf(QWindow& window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window)) : nullptr;
}

// GNOME's shell, where the program has to say "modal" through it: the
// compositor offers it, and Qt does not say it itself with xdg_wm_dialog_v1
// (which it does from 6.8 on).
gtk_shell1* GtkShellForModal()
{
    if (CompositorOffers("xdg_wm_dialog_v1") && QLibraryInfo::version() >= QVersionNumber(6, 8))
        return nullptr;
    auto destroy = [](wl_proxy* shell) { gtk_shell1_destroy(reinterpret_cast<gtk_shell1*>(shell)); };
    return reinterpret_cast<gtk_shell1*>(SharedGlobal(gtk_shell1_interface, destroy));
}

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
        wl_surface* surface = SurfaceOf(window);
        if (!window.isExposed() || !surface || surface == marked_)
            return;
        Release();
        marked_ = surface;
        if (gtk_shell1* shell = GtkShellForModal()) {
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
    if (!OnWayland())
        return;
    ListCompositorGlobals(); // while the dialog is made
    new ModalMark(dialog);   // owned by the dialog
}
