"""The running game as a player meets it: its window, controls and dialogs."""

import a11y
import driver
import screen
from layout import EMPTY_SPOT
from messages import WINDOW_CAPTION
from program import Program
from wayland_program import WaylandProgram
from waiting import keep_in_play, wait_until

DIALOG_TIMEOUT = 10
PAINT_TIMEOUT = 5
# The two buttons that take the keyboard focus, in tab order.
FOCUS_BUTTONS = ("Nuovo numero segreto", "Proponi un numero")


class Dialog:
    """One open dialog or message box, as read through accessibility."""

    def __init__(self, game, node):
        self.game, self.node = game, node
        self.caption = node.name

    def labels(self):
        return [n.name for n in a11y.find_all(self.node, "label")]

    def message(self):
        """The text of a message box: its one label."""
        labels = self.labels()
        if len(labels) != 1:
            raise AssertionError(f"a message box shows one text, this one shows {labels}")
        return labels[0]

    def button_names(self):
        return [n.name for n in a11y.find_all(self.node, "push button")]

    def has_icon(self):
        return bool(a11y.find_all(self.node, "image"))

    def icon_rect(self):
        return a11y.extents(a11y.find_one(self.node, "image"))

    def edit(self):
        return a11y.find_one(self.node, "text")

    def click(self, button_name):
        driver.click_centre(self.game.session,
                            a11y.extents(a11y.find_one(self.node, "push button", button_name)))

    def window_id(self):
        return self.game.program.find_window(self.caption, DIALOG_TIMEOUT)

    def is_open(self):
        return a11y.path(self.node) in {a11y.path(d) for d in a11y.dialogs(self.game.app)}

    def wait_closed(self):
        wait_until(lambda: not self.is_open(), DIALOG_TIMEOUT, f"{self.caption!r} to close")


class Game:
    def __init__(self, session, path=None):
        self.session = session
        kind = WaylandProgram if session.on_wayland else Program
        self.program = kind(session, path)
        self.window = self.app = None
        self._handled = set()  # paths of the dialogs already returned

    def wait_ready(self):
        """Waits for the main window on the screen and in the accessibility tree."""
        self.window = self.program.window()
        return self.attach()

    def attach(self):
        """Finds the program in the accessibility tree, with or without a window."""
        self.app = a11y.application(self.program.pid)
        return self

    def stop(self):
        self.program.stop()

    def to_screen(self, x, y):
        left, top, _, _ = self.program.client_rect()
        return left + x, top + y

    def click(self, rect):
        """A real click in the middle of a rectangle given in client coordinates."""
        x, y, width, height = rect
        driver.click_at(self.session, *self.to_screen(x + width // 2, y + height // 2))

    def drag_title_bar(self, dx, dy):
        """Drags the window by (dx, dy) with the pointer, holding its title
        bar a third of the way along (X11)."""
        x, y, width, _ = self.program.frame_rect()
        _, _, top, _ = self.program.frame_extents()
        grab = (x + width // 3, y + top // 2)
        driver.drag(self.session, grab, (grab[0] + dx, grab[1] + dy))

    def wait_active(self, timeout=DIALOG_TIMEOUT):
        """Waits until the main window is the active one, which the window
        manager makes it in its own time: keys, its own (Alt+F4, Alt+Space)
        and the program's, go to the active window, and the focus frame
        shows only there."""
        wait_until(self.is_active, timeout, "the main window to be active")

    def is_active(self):
        return a11y.has_state(self.main_window(), "active")

    def main_window(self):
        return a11y.find_one(self.app, "frame", WINDOW_CAPTION)

    def push_button(self, name):
        return a11y.find_one(self.main_window(), "push button", name)

    def next_dialog(self, caption, timeout=DIALOG_TIMEOUT):
        """Waits for a dialog not met before, with the keyboard focus in it."""
        dialog = wait_until(self.new_dialog, timeout, f"a new dialog (expecting {caption!r})")
        if dialog.caption != caption:
            raise AssertionError(f"dialog captioned {dialog.caption!r}, expected {caption!r}: "
                                 f"{dialog.labels()}")
        return dialog

    def new_dialog(self):
        """A dialog not met before with the keyboard focus in it, now
        counted as met; None while there is none."""
        for node in a11y.dialogs(self.app):
            if a11y.path(node) not in self._handled and self._ready_for_keys(node):
                self._handled.add(a11y.path(node))
                return Dialog(self, node)
        return None

    def open_dialogs(self):
        return [Dialog(self, d) for d in a11y.dialogs(self.app)]

    def assert_no_dialog_so_far(self):
        """Checks that the input sent so far opened no dialog, once the
        program is seen to have handled all of it: quiet alone proves
        nothing, the program may not have got to it yet. X delivers input in
        order and the program handles it in order, so once a Tab sent now
        has moved the focus to the other button, what came before has been
        handled; a second Tab puts the focus back. Any dialog open on the
        way fails. Needs the focus on one of the two buttons."""
        self.wait_handled(self.is_active, "the main window to be active")
        start = self.focused_button()
        for focus in (self._other_button(start), start):
            driver.key(self.session, "Tab")
            self.wait_handled(lambda: self.focused_button() == focus, f"a Tab to move the focus to {focus!r}")

    def keep_in_play(self, after_each_step=None):
        """Keeps the game in play for longer than a late reaction of the
        program to what came before takes (`waiting.IN_PLAY_FOR`): Tab
        round trips, each seen handled with no dialog opening, each followed
        by `after_each_step()` if given. Needs the focus on one of the two
        buttons."""
        def step():
            self.assert_no_dialog_so_far()
            if after_each_step:
                after_each_step()
        keep_in_play(step)

    def wait_handled(self, handled, what):
        """Waits until `handled()` shows the program has handled the input
        sent so far, then checks that no dialog is open; any dialog open on
        the way fails."""
        def check():
            done = handled()
            captions = [d.caption for d in self.open_dialogs()]
            if captions:
                raise AssertionError(f"unexpected dialogs: {captions}")
            return done
        wait_until(check, DIALOG_TIMEOUT, what)

    def focused_button(self):
        """The name of the button of the main window that holds the focus."""
        focused = [n.name for n in a11y.find_all(self.main_window(), "push button")
                   if a11y.has_state(n, "focused")]
        if len(focused) > 1:
            raise AssertionError(f"more than one button holds the focus: {focused}")
        return focused[0] if focused else None

    @staticmethod
    def _other_button(name):
        if name not in FOCUS_BUTTONS:
            raise AssertionError(f"the focus is on {name!r}, not on one of {FOCUS_BUTTONS}")
        return FOCUS_BUTTONS[1 - FOCUS_BUTTONS.index(name)]

    def grab(self):
        return screen.grab(self.session)

    def steady_grab(self):
        """A screenshot taken once the window's background has stopped changing."""
        last = []

        def steady():
            image = self.grab()
            last.append(self.background(image))
            return image if last[-2:] == [last[-1]] * 2 else None
        return wait_until(steady, PAINT_TIMEOUT, "the window to finish painting")

    def dialog_colour(self, dialog):
        """The colour a dialog wears: the button face, whatever the palette."""
        left, top, _, _ = self.program.client_rect(dialog.window_id())
        return self.grab().pixel(left + 3, top + 3)  # inside the margin

    def background(self, image):
        return image.pixel(*self.to_screen(*EMPTY_SPOT))

    def wait_background(self, expected):
        """The screenshot in which the window shows the colour `expected`."""
        seen = []

        def painted():
            image = self.grab()
            seen.append(self.background(image))
            return image if seen[-1] == expected else None
        try:
            return wait_until(painted, PAINT_TIMEOUT, f"the background colour {expected}")
        except AssertionError:
            raise AssertionError(f"background is {seen[-1]}, expected {expected}") from None

    def client_crop(self, image, rect):
        x, y, width, height = rect
        return image.crop((*self.to_screen(x, y), width, height))

    @staticmethod
    def _ready_for_keys(node):
        # Keys go where the focus is: a dialog is ready for them once it is
        # the active window and one of its controls holds the focus. One
        # that cannot be read (it closed meanwhile) is not: this only waits
        # for a dialog to be ready, it never passes a check.
        try:
            return a11y.has_state(node, "active") and any(
                a11y.has_state(n, "focused") for n in a11y.walk(node))
        except a11y.Unreadable:
            return False

