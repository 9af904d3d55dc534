#include "dialogs/DialogFrame.h"

#include "controls/EnterKey.h"
#include "controls/TFont.h"
#include "desktop/WaylandModalHint.h"
#include "dialogs/DialogCaption.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

namespace {

// A null icon would fall back to the program's icon; a transparent one
// leaves the caption bar without any.
QIcon BlankIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

// The window a dialog belongs to: the one the player is using (`active`),
// else the program's main window; none while no window is up yet.
QWidget* OwnerWindow(QWidget* active)
{
    if (active)
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

} // namespace

void SetUpDialogFrame(QDialog& dialog, const QString& caption)
{
    // A child of its owner, so that the desktop keeps it over that window,
    // minimises it only with it and never lists it on its own (WM_TRANSIENT_FOR
    // on X11, xdg_toplevel.set_parent on Wayland). Still a window of its own:
    // it inherits neither font nor palette from its owner.
    QWidget* active = QApplication::activeWindow();
    dialog.setParent(OwnerWindow(active), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                              | Qt::WindowCloseButtonHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Where the compositor, not the program, places windows (Wayland), it
    // is told that the dialog is modal, so that it puts it over its owner.
    TellCompositorDialogIsModal(dialog);
    // The screen of the window the player was using, else the primary one.
    dialog.setScreen(active ? active->screen() : QGuiApplication::primaryScreen());
    KeepEnterRule(dialog);
    dialog.setWindowTitle(caption);
    dialog.setWindowIcon(BlankIcon());
    dialog.setAccessibleName(caption);
    // Dialogs keep the system look whatever the main window is painted with.
    dialog.setFont(ToQFont(DefaultDialogFont()));
    // Painted in the button face, as classic dialogs are, not the window colour.
    dialog.setBackgroundRole(QPalette::Button);
    dialog.setAutoFillBackground(true);
    if (DialogsNeedOwnCaption())
        DrawOwnCaption(dialog);
}

namespace {

// With no screen connected there is no half to keep to.
int HalfWidthOf(const QScreen* screen)
{
    return screen ? screen->geometry().width() / 2 : QWIDGETSIZE_MAX;
}

} // namespace

int HalfScreenWidth(const QDialog& dialog)
{
    return HalfWidthOf(dialog.screen());
}

int HalfPrimaryScreenWidth()
{
    return HalfWidthOf(QGuiApplication::primaryScreen());
}

void FixSizeAndCentre(QDialog& dialog)
{
    // Not adjustSize(): it would widen any window narrower than 200 pixels.
    dialog.setFixedSize(dialog.sizeHint());
    if (const QScreen* screen = dialog.screen()) {
        const QRect area = screen->geometry();
        // The frame the window manager adds is unknown until shown, so the
        // client area is what gets centred.
        const QPoint topLeft(area.x() + (area.width() - dialog.width()) / 2,
                             area.y() + (area.height() - dialog.height()) / 2);
        dialog.setGeometry(QRect(topLeft, dialog.size()));
    }
}
