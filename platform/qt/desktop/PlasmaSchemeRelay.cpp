#include "desktop/PlasmaSchemeRelay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

// What Plasma's settings send once kdeglobals holds the new scheme.
const QString kGlobalSettingsPath = QStringLiteral("/KGlobalSettings");
const QString kGlobalSettingsInterface = QStringLiteral("org.kde.KGlobalSettings");
const QString kNotifyChange = QStringLiteral("notifyChange");
constexpr int kPaletteChanged = 0;

// What the desktop portal makes of it, and Qt's KDE theme listens for.
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kSettingChanged = QStringLiteral("SettingChanged");
const QString kSchemeGroup = QStringLiteral("org.kde.kdeglobals.General");
const QString kSchemeKey = QStringLiteral("ColorScheme");

} // namespace

PlasmaSchemeRelay::PlasmaSchemeRelay(QObject* parent) : QObject(parent)
{
    // Without a session bus there is no desktop to follow: nothing is connected.
    QDBusConnection::sessionBus().connect(QString(), kGlobalSettingsPath, kGlobalSettingsInterface, kNotifyChange,
                                          this, SLOT(Relay(int, int)));
}

void PlasmaSchemeRelay::Relay(int change, int /*detail*/)
{
    if (change != kPaletteChanged)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage news = QDBusMessage::createTargetedSignal(bus.baseService(), kPortalPath, kPortalSettings,
                                                           kSettingChanged);
    // Qt reads the scheme from kdeglobals itself; the name it is sent serves
    // only its log, so none is read here.
    news << kSchemeGroup << kSchemeKey << QVariant::fromValue(QDBusVariant(QString()));
    bus.send(news);
}
