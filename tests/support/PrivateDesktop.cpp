/*
 * Rewrites the process environment so that a Qt application object made afterwards finds an
 * offscreen platform and throwaway folders. One temporary directory, shared through PrivateHome(),
 * serves as home, holds the runtime folder and lends its path to the bus and sound addresses. A
 * folder that cannot be made ends the program with status 2.
 */
#include "PrivateDesktop.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>

namespace {

// Removed with its contents when the test program ends.
QTemporaryDir& PrivateHome()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/trambello-tests-XXXXXX"));
    return home;
}

QByteArray MakeFolder(const QString& path)
{
    // mkpath also succeeds on a folder that already exists, so the home passes through here to get
    // its owner-only mode (0700).
    if (!QDir().mkpath(path)
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        std::cerr << "cannot make the private folder " << path.toStdString() << '\n';
        std::exit(2);
    }
    return QFile::encodeName(path);
}

} // namespace

void UsePrivateDesktop(const char* offscreenOptions)
{
    const QTemporaryDir& home = PrivateHome();
    if (!home.isValid()) {
        std::cerr << "cannot make a private home: " << home.errorString().toStdString() << '\n';
        std::exit(2);
    }
    // Inherited scale, DPI and theme settings would change widget sizes and looks from one machine
    // to the next.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "AT_SPI_BUS_ADDRESS",
                             "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                             "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
                             "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen") + offscreenOptions);
    qputenv("HOME", MakeFolder(home.path()));
    qputenv("XDG_RUNTIME_DIR", MakeFolder(home.filePath(QStringLiteral("runtime"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-session-bus"))));
    // The beep reaches no sound server, and starts none.
    qputenv("CANBERRA_DRIVER", "pulse");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(home.filePath(QStringLiteral("no-sound-server"))));
}
