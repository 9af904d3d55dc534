"""A stand-in for the desktop portal's settings, as GNOME's portal serves them:
org.freedesktop.portal.Settings on the session bus, under the portal's own
name. It answers Read, ReadOne and ReadAll from the settings it holds, and
changes one when a line on its standard input says so, emitting
SettingChanged as the portal does when the player picks another style.

    settings_portal.py NAMESPACE KEY VALUE ...   (VALUE in GVariant text: "uint32 1")

Each input line is "NAMESPACE KEY VALUE". It prints "ready" once it owns the
portal's name, and "set NAMESPACE KEY" after each change it announced.
Debian's python3-gi (which pyatspi brings) is all it needs."""

import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
XML = f"""
<node>
  <interface name="{INTERFACE}">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{{sa{{sv}}}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""
NOT_FOUND = "org.freedesktop.portal.Error.NotFound"


class SettingsPortal:
    def __init__(self, settings):
        self.settings = settings  # {(namespace, key): GLib.Variant}
        self.connection = None

    def call(self, connection, sender, path, interface, method, params, invocation):
        if method == "ReadAll":
            (wanted,) = params.unpack()
            found = {}
            for (namespace, key), value in self.settings.items():
                if not wanted or any(self._matches(namespace, w) for w in wanted):
                    found.setdefault(namespace, {})[key] = value
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
            return
        namespace, key = params.unpack()
        value = self.settings.get((namespace, key))
        if value is None:
            invocation.return_dbus_error(NOT_FOUND, f"no setting {namespace} {key}")
        elif method == "Read":
            # The first version of the portal wraps the value in one variant
            # more, and readers of Read unwrap it.
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
        else:
            invocation.return_value(GLib.Variant("(v)", (value,)))

    @staticmethod
    def _matches(namespace, pattern):
        if pattern.endswith(".*"):
            return namespace.startswith(pattern[:-1])
        return namespace == pattern

    def get_property(self, connection, sender, path, interface, name):
        return GLib.Variant("u", 2)

    def change(self, namespace, key, value):
        self.settings[(namespace, key)] = value
        self.connection.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                                    GLib.Variant("(ssv)", (namespace, key, value)))
        self.connection.flush_sync(None)


def parse_setting(words):
    namespace, key, text = words
    return (namespace, key), GLib.Variant.parse(None, text, None, None)


def main(argv):
    args = argv[1:]
    settings = dict(parse_setting(args[i:i + 3]) for i in range(0, len(args), 3))
    portal = SettingsPortal(settings)
    loop = GLib.MainLoop()
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    portal.connection = connection
    interface = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object(PATH, interface, portal.call, portal.get_property, None)

    def acquired(*_):
        print("ready", flush=True)

    def lost(*_):
        print(f"could not own {NAME}", file=sys.stderr, flush=True)
        loop.quit()
    Gio.bus_own_name_on_connection(connection, NAME, Gio.BusNameOwnerFlags.NONE, acquired, lost)

    def line_arrived(channel, condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        (namespace, key), value = parse_setting(line.split(None, 2))
        portal.change(namespace, key, value)
        print(f"set {namespace} {key}", flush=True)
        return True
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, line_arrived)
    loop.run()


if __name__ == "__main__":
    main(sys.argv)
