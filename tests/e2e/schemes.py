"""The desktop's colour scheme, light or dark, set the way each desktop sets
it while programs run:

- KDE Plasma writes the scheme's colours into kdeglobals, in the player's
  home, and announces it on the session bus: KConfig's own notice of the
  keys it wrote (org.kde.kconfig.notify ConfigChanged) and Plasma's notice
  of a new palette (org.kde.KGlobalSettings notifyChange, PaletteChanged),
  which its colour settings and plasma-apply-colorscheme send last.
- GNOME keeps the style, light or dark, as the desktop portal's
  org.freedesktop.appearance color-scheme (0 no preference, 1 dark) and
  announces a change with the portal's SettingChanged; a stand-in portal
  serves it here (settings_portal.py).

Each also names what its session tells the programs it starts (the
XDG_CURRENT_DESKTOP Qt chooses its desktop theme by)."""

import os

LIGHT, DARK = "light", "dark"

# What the desktop's own platform theme, which Qt loads where the session
# names the desktop, leaves at exit.
THEME_LEAKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-desktop-themes.supp")

# Breeze Light and Breeze Dark as Plasma 5.27 writes them into kdeglobals:
# the groups Qt's KDE theme reads, and the title bars' colours KWin reads.
_BREEZE = {
    LIGHT: {
        "General": {"ColorScheme": "BreezeLight"},
        "Colors:Button": {"BackgroundNormal": "252,252,252", "ForegroundNormal": "35,38,41"},
        "Colors:Window": {"BackgroundNormal": "239,240,241", "ForegroundNormal": "35,38,41"},
        "Colors:View": {"BackgroundNormal": "255,255,255", "BackgroundAlternate": "247,247,247",
                        "ForegroundNormal": "35,38,41", "ForegroundLink": "41,128,185",
                        "ForegroundVisited": "155,89,182"},
        "Colors:Selection": {"BackgroundNormal": "61,174,233", "ForegroundNormal": "255,255,255"},
        "Colors:Tooltip": {"BackgroundNormal": "247,247,247", "ForegroundNormal": "35,38,41"},
        "Colors:Header": {"BackgroundNormal": "222,224,226", "ForegroundNormal": "35,38,41"},
        "WM": {"activeBackground": "227,229,231", "activeForeground": "35,38,41",
               "inactiveBackground": "239,240,241", "inactiveForeground": "112,125,138"},
    },
    DARK: {
        "General": {"ColorScheme": "BreezeDark"},
        "Colors:Button": {"BackgroundNormal": "49,54,59", "ForegroundNormal": "252,252,252"},
        "Colors:Window": {"BackgroundNormal": "42,46,50", "ForegroundNormal": "252,252,252"},
        "Colors:View": {"BackgroundNormal": "27,30,32", "BackgroundAlternate": "35,38,41",
                        "ForegroundNormal": "252,252,252", "ForegroundLink": "29,153,243",
                        "ForegroundVisited": "155,89,182"},
        "Colors:Selection": {"BackgroundNormal": "61,174,233", "ForegroundNormal": "252,252,252"},
        "Colors:Tooltip": {"BackgroundNormal": "49,54,59", "ForegroundNormal": "252,252,252"},
        "Colors:Header": {"BackgroundNormal": "49,54,59", "ForegroundNormal": "252,252,252"},
        "WM": {"activeBackground": "49,54,59", "activeForeground": "252,252,252",
               "inactiveBackground": "42,46,50", "inactiveForeground": "161,169,177"},
    },
}


def _rgb(text):
    return tuple(int(part) for part in text.split(","))


class PlasmaScheme:
    """Breeze Light or Breeze Dark in the session's kdeglobals."""

    # A Plasma scheme names the colours of buttons, windows and texts itself.
    names_colours = True

    def __init__(self, session):
        self.session = session
        self.path = os.path.join(session.home, ".config", "kdeglobals")
        # What the session keeps there already (KWin's animations off).
        with open(self.path) as kept:
            self._kept = kept.read()

    def program_env(self):
        return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true",
                "KDE_SESSION_VERSION": str(self._plasma_version())}

    def _plasma_version(self):
        # KWin's own major version: 5 on Debian 12, 6 on Debian 13.
        version = self.session.run("dpkg-query", "-W", "-f=${Version}", "kwin-x11")
        return int(version.partition(":")[2].partition(".")[0])

    def button_face(self, name):
        """The face of buttons and dialogs the scheme names."""
        return _rgb(_BREEZE[name]["Colors:Button"]["BackgroundNormal"])

    def window_text(self, name):
        return _rgb(_BREEZE[name]["Colors:Window"]["ForegroundNormal"])

    def use(self, name):
        """Writes the scheme, as it stands when the session starts."""
        groups = _BREEZE[name]
        text = "".join(f"[{group}]\n" + "".join(f"{key}={value}\n" for key, value in keys.items()) + "\n"
                       for group, keys in groups.items())
        with open(self.path, "w") as settings:
            settings.write(self._kept + "\n" + text)

    def change(self, name):
        """Writes the scheme and announces it, as Plasma's colour settings do."""
        self.use(name)
        written = "{" + ", ".join(f'"{group}": [' + ", ".join(f'b"{key}"' for key in keys) + "]"
                                  for group, keys in _BREEZE[name].items()) + "}"
        self.session.run("gdbus", "emit", "--session", "--object-path", "/kdeglobals",
                         "--signal", "org.kde.kconfig.notify.ConfigChanged", "@a{saay} " + written)
        self.session.run("gdbus", "emit", "--session", "--object-path", "/KGlobalSettings",
                         "--signal", "org.kde.KGlobalSettings.notifyChange", "0", "0")


class GnomeStyle:
    """GNOME's style, light or dark, as the desktop portal serves it."""

    # The style names no colours: each toolkit draws it in its own, and
    # GTK 3's theme and Qt's palette on GNOME stay light under the dark
    # style, which only GTK 4's programs follow.
    names_colours = False

    _VALUES = {LIGHT: "uint32 0", DARK: "uint32 1"}

    def __init__(self, session):
        self._portal = session.start_settings_portal(
            "org.freedesktop.appearance", "color-scheme", self._VALUES[LIGHT])

    def program_env(self):
        # On GNOME Qt draws through GTK's theme, and GTK would put an
        # accessible application of its own, empty, beside the program's
        # on the accessibility bus, under the same process: left out.
        return {"XDG_CURRENT_DESKTOP": "GNOME", "NO_AT_BRIDGE": "1"}

    def button_face(self, name):
        return None  # the toolkit's own: Fusion's on Debian 12, GTK's on 13

    def window_text(self, name):
        return (0, 0, 0)  # Qt's text on GNOME, in either style, on both releases

    def use(self, name):
        self.change(name)

    def change(self, name):
        self._portal.set("org.freedesktop.appearance", "color-scheme", self._VALUES[name])


def for_session(session):
    """The way the session's desktop keeps its colour scheme."""
    return PlasmaScheme(session) if session.platform.startswith("kde") else GnomeStyle(session)
