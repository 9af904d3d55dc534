#!/usr/bin/python3
"""Screenshots of the game for people: the window as the player first sees
it, under the classic palette, a dark and a high-contrast one, and at the
desktop scales 125 %, 150 % and 200 %. Each is the real program in a virtual
X server with openbox drawing the frame; the dark and high-contrast palettes
come through qt6ct, as a player would set them. Then the game with its entry
dialog open on GNOME and on KDE Plasma, each on Wayland: mutter's and KWin's
own compositors, nested in the virtual X server as in the end-to-end tests;
and again with each desktop's dark scheme, set as the desktop sets it
(Breeze Dark in kdeglobals, GNOME's dark style through the desktop portal).
And an error report on the third of three monitors, where the player has
dragged the game, on the end-to-end tests' X server of several monitors.

    tools/screenshots/take.py [path/to/trambello [name...]]   (default: build/app/trambello, all)

writes docs/screenshots/<name>.png.
"""

import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import driver  # noqa: E402
import layout  # noqa: E402
import monitors  # noqa: E402
import schemes  # noqa: E402
import screen  # noqa: E402
import session  # noqa: E402
from game import Game  # noqa: E402
from messages import ENTRY_CAPTION, TITLE  # noqa: E402
from program import Program  # noqa: E402

OUT = os.path.join(ROOT, "docs", "screenshots")
HERE = os.path.dirname(os.path.abspath(__file__))
DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"
HIGH_CONTRAST_SCHEME = os.path.join(HERE, "high-contrast.conf")

# name: (colour scheme or None for the classic palette, scale factor)
SHOTS = {
    "classic": (None, "1"),
    "dark": (DARK_SCHEME, "1"),
    "high-contrast": (HIGH_CONTRAST_SCHEME, "1"),
    "scale-125": (None, "1.25"),
    "scale-150": (None, "1.5"),
    "scale-200": (None, "2"),
}
# name: the desktop whose compositor shows the game and its entry dialog,
# and the desktop's colour scheme (None: the session's default)
DESKTOP_SHOTS = {
    "gnome-wayland": (session.GNOME_WAYLAND, None),
    "kde-wayland": (session.KDE_WAYLAND, None),
    "gnome-dark": (session.GNOME_WAYLAND, schemes.DARK),
    "kde-dark": (session.KDE_WAYLAND, schemes.DARK),
}
# name: the monitor, of monitors.SIDE_BY_SIDE, the game is dragged to
MONITOR_SHOTS = {"monitors": "third"}
DESKTOP_MARGIN = 24  # pixels of the desktop kept around the window
POINTER_PARK = (1270, 1014)  # off the windows, on the default screen
DIALOG_TIMEOUT = 10


def use_scheme(desktop, scheme):
    """Points qt6ct, in the session's own home, at `scheme`."""
    config = os.path.join(desktop.home, ".config", "qt6ct")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "qt6ct.conf"), "w") as conf:
        conf.write(f"[Appearance]\ncolor_scheme_path={scheme}\ncustom_palette=true\nstyle=Fusion\n")


def settled_shot(desktop, rect):
    """The screen's `rect`, once two grabs in a row agree."""
    last = None
    for _ in range(40):
        image = screen.grab(desktop).crop(rect)
        if last is not None and image.rgb == last.rgb:
            return image
        last = image
        time.sleep(0.25)
    raise RuntimeError("the window kept changing")


def take(executable, name, scheme, scale):
    desktop = session.Session()
    try:
        desktop.start()
        desktop.env.update(QT_SCALE_FACTOR=scale, XDG_CONFIG_HOME=os.path.join(desktop.home, ".config"))
        if scheme:
            use_scheme(desktop, scheme)
            desktop.env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
        game = Program(desktop, executable)
        try:
            game.window()
            path = os.path.join(OUT, name + ".png")
            settled_shot(desktop, game.frame_rect()).save_png(path)
            print(path)
        finally:
            game.stop()
    finally:
        desktop.stop()


def take_on_desktop(executable, name, platform, scheme_name):
    desktop = session.Session(platform)
    try:
        desktop.start()
        if scheme_name:
            scheme = schemes.for_session(desktop)
            desktop.env.update(scheme.program_env())
            # Announced, so that the window manager's title bars take it too.
            scheme.change(scheme_name)
        driver.move_to(desktop, *POINTER_PARK)
        game = Game(desktop, executable)
        try:
            # Found on the screen and in the protocol log: the accessibility
            # bus of a process belongs to its first session alone.
            game.program.window()
            game.click(layout.BUTTON2)
            game.program.find_window(ENTRY_CAPTION, DIALOG_TIMEOUT)
            driver.move_to(desktop, *POINTER_PARK)
            x, y, width, height = game.program.decorated_rect()
            around = (x - DESKTOP_MARGIN, y - DESKTOP_MARGIN, width + 2 * DESKTOP_MARGIN, height + 2 * DESKTOP_MARGIN)
            path = os.path.join(OUT, name + ".png")
            settled_shot(desktop, around).save_png(path)
            print(path)
        finally:
            game.stop()
    finally:
        desktop.stop()


def take_on_monitors(executable, name, monitor_name):
    """The game dragged onto a monitor that is not the primary one, with
    the error report for "abc" open: centred on that monitor, its text
    wrapped at half the narrow primary monitor's width."""
    desktop = session.Session(session.X11, monitors.SIDE_BY_SIDE)
    try:
        desktop.start()
        (monitor,) = [m for m in monitors.read(desktop) if m.name == monitor_name]
        game = Game(desktop, executable)
        try:
            x, _, width, _ = game.program.frame_rect()
            game.drag_title_bar(monitor.x + (monitor.width - width) // 2 - x, 60)
            for _ in range(DIALOG_TIMEOUT * 4):
                if monitor.contains(*game.program.frame_rect()[:2]):
                    break
                time.sleep(0.25)
            game.click(layout.BUTTON2)
            game.program.find_window(ENTRY_CAPTION, DIALOG_TIMEOUT)
            driver.type_text(desktop, "abc")
            driver.key(desktop, "Return")
            game.program.find_window(TITLE, DIALOG_TIMEOUT)
            driver.move_to(desktop, monitor.x + monitor.width - 10, monitor.y + monitor.height - 10)
            path = os.path.join(OUT, name + ".png")
            settled_shot(desktop, monitor.rect).save_png(path)
            print(path)
        finally:
            game.stop()
    finally:
        desktop.stop()


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "trambello"))
    os.environ["TRAMBELLO_EXE"] = executable
    wanted = set(sys.argv[2:]) or set(SHOTS) | set(DESKTOP_SHOTS) | set(MONITOR_SHOTS)
    os.makedirs(OUT, exist_ok=True)
    for name, monitor_name in MONITOR_SHOTS.items():
        if name in wanted:
            take_on_monitors(executable, name, monitor_name)
    for name, (platform, scheme_name) in DESKTOP_SHOTS.items():
        if name in wanted:
            take_on_desktop(executable, name, platform, scheme_name)
    session.SCREEN_SIZE = (2560, 1600)  # room for the window at 200 %
    for name, (scheme, scale) in SHOTS.items():
        if name in wanted:
            take(executable, name, scheme, scale)


if __name__ == "__main__":
    main()
