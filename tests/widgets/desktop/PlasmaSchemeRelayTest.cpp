#include "desktop/PlasmaSchemeRelay.h"
#include "PrivateDesktop.h"
#include "SessionBusDaemon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The relay on a session bus of the test's own, with Plasma and another
// program as two more clients of it: Plasma's announcement of a new palette
// reaches the program's own KDE theme as the portal's word on the colour
// scheme, and no other program hears that word from it.

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
constexpr int kWait = 5000; // milliseconds; a bound, not a measure

// Plasma's change kinds, as KGlobalSettings numbers them.
constexpr int kPaletteChanged = 0, kFontChanged = 1, kStyleChanged = 2;

// Counts the portal's SettingChanged signals that reach one connection.
class SettingListener : public QObject {
    Q_OBJECT

public:
    explicit SettingListener(QDBusConnection bus)
    {
        // QtDBus passes a variant argument only to a slot of a known type.
        qRegisterMetaType<QDBusVariant>();
        bus.connect(QString(), kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(Heard(QString, QString, QDBusVariant)));
        bus.connect(QString(), QStringLiteral("/marker"), QStringLiteral("org.trambello.Test"),
                    QStringLiteral("Marker"), this, SLOT(MarkerHeard()));
    }

    QStringList settings; // "group key" of each SettingChanged heard
    int markers = 0;

signals:
    void Changed();

private slots:
    void Heard(const QString& group, const QString& key, const QDBusVariant&)
    {
        settings << group + u' ' + key;
        emit Changed();
    }
    void MarkerHeard()
    {
        ++markers;
        emit Changed();
    }
};

class PlasmaSchemeRelayTest : public ::testing::Test {
protected:
    // A failed start fails each test in SetUp: a failure here would have
    // GoogleTest skip them, which CTest reports as Skipped, not Failed.
    static void SetUpTestSuite()
    {
        bus_ = std::make_unique<SessionBusDaemon>(kWait);
        // The program's own session bus, before anything asks for it.
        if (!bus_->Address().empty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus_->Address()));
    }

    static void TearDownTestSuite() { bus_.reset(); }

    // Qt asks the bus for the signals each connection listens to without
    // waiting for its answer: one round trip of each, and the bus has them.
    void SetUp() override
    {
        ASSERT_EQ(bus_->Failure(), "");
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        Sync(QDBusConnection::sessionBus(), self_);
        Sync(otherBus_, other_);
    }

    static QDBusConnection Client(const QString& name)
    {
        return QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), name);
    }

    // Plasma's announcement of a change of the given kind.
    void Announce(int kind)
    {
        QDBusMessage change = QDBusMessage::createSignal(QStringLiteral("/KGlobalSettings"),
                                                         QStringLiteral("org.kde.KGlobalSettings"),
                                                         QStringLiteral("notifyChange"));
        change << kind << 0;
        plasma_.send(change);
    }

    // Sends a marker from `sender` and waits until `listener` hears it:
    // whatever `sender` had sent before, and whatever the bus had passed on
    // to `listener` before, has reached it then.
    static void Sync(QDBusConnection sender, SettingListener& listener)
    {
        const int before = listener.markers;
        sender.send(QDBusMessage::createSignal(QStringLiteral("/marker"), QStringLiteral("org.trambello.Test"),
                                               QStringLiteral("Marker")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener.markers > before; }, kWait));
    }

    static inline std::unique_ptr<SessionBusDaemon> bus_;
    QDBusConnection plasma_ = Client(QStringLiteral("plasma"));
    QDBusConnection otherBus_ = Client(QStringLiteral("other program"));
    SettingListener self_{QDBusConnection::sessionBus()};
    SettingListener other_{otherBus_};
    PlasmaSchemeRelay relay_;
};

TEST_F(PlasmaSchemeRelayTest, NewPaletteReachesThisProgramAloneAsTheColourSchemeSetting)
{
    Announce(kPaletteChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !self_.settings.isEmpty(); }, kWait));
    Sync(plasma_, other_);
    EXPECT_EQ(self_.settings, QStringList{QStringLiteral("org.kde.kdeglobals.General ColorScheme")});
    EXPECT_EQ(other_.settings, QStringList{});
}

TEST_F(PlasmaSchemeRelayTest, OtherChangesAreNotRelayed)
{
    for (int kind : {kFontChanged, kStyleChanged, kPaletteChanged})
        Announce(kind);
    // Once the program has heard all three, and then all it said itself.
    Sync(plasma_, self_);
    Sync(QDBusConnection::sessionBus(), self_);
    EXPECT_EQ(self_.settings.size(), 1) << self_.settings.join(u',').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    UsePrivateDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include "PlasmaSchemeRelayTest.moc"
