#pragma once

#include <QObject>

// Makes the window follow a change of the Plasma colour scheme at once.
//
// Plasma's colour settings write the new scheme into kdeglobals and then
// announce it on the session bus (org.kde.KGlobalSettings.notifyChange,
// PaletteChanged). Qt's own KDE theme, which Qt takes on Plasma when no
// platform theme of Plasma's is installed (always with Debian 12's Qt 6.4),
// re-reads kdeglobals only on the desktop portal's SettingChanged for the
// colour scheme, which reaches it only while a portal runs to relay the
// announcement. The relay hands each announcement to Qt's theme as the portal
// would, addressed to this program alone: Qt then reads the scheme again and
// repaints every window, open dialogs included.
class PlasmaSchemeRelay : public QObject {
    Q_OBJECT

public:
    explicit PlasmaSchemeRelay(QObject* parent = nullptr);

private slots:
    void Relay(int change, int detail);
};
