"""Reading the program through its accessibility tree (AT-SPI)."""

import warnings

from waiting import wait_until

FIND_TIMEOUT = 10


def _pyatspi():
    # Imported on first use: the session must have set the bus address first.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ImportWarning)
        import pyatspi
    return pyatspi


def _alive(read):
    """Runs a read that may meet an object which has just gone away."""
    from gi.repository import GLib
    try:
        return read()
    except GLib.Error:
        return None


def application(pid, timeout=FIND_TIMEOUT):
    """The accessible application of the process `pid`."""
    def find():
        for app in _pyatspi().Registry.getDesktop(0):
            if app is not None and _alive(app.get_process_id) == pid:
                return app
        return None
    return wait_until(find, timeout, f"the accessible application of pid {pid}")


def walk(node):
    """`node` and everything under it, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRoleName()


def find_all(node, role_name, name=None):
    return [n for n in walk(node)
            if role(n) == role_name and (name is None or n.name == name)]


def find_one(node, role_name, name=None):
    found = find_all(node, role_name, name)
    if len(found) != 1:
        raise AssertionError(f"expected one {role_name} {name!r}, found {len(found)}: "
                             f"{[n.name for n in found]}")
    return found[0]


def has_state(node, state_name):
    pyatspi = _pyatspi()
    state = getattr(pyatspi, "STATE_" + state_name.upper())
    return _alive(lambda: node.getState().contains(state))


def extents(node):
    """(x, y, width, height) of a node on the screen."""
    from gi.repository import Atspi
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def top_windows(app):
    return [w for w in (_alive(lambda: list(app)) or []) if w is not None]


DIALOG_ROLES = ("dialog", "alert")  # an error report is an alert


def dialogs(app):
    return [w for w in top_windows(app) if _alive(lambda: role(w)) in DIALOG_ROLES]


def path(node):
    """What tells one accessible object from another, even one of the same look."""
    return node.path


def text_of(node):
    """The text an editable field holds."""
    from gi.repository import Atspi
    return Atspi.Text.get_text(node, 0, -1)


def selections_of(node):
    """The selected ranges of a text field, as (start, end) offsets."""
    from gi.repository import Atspi
    count = Atspi.Text.get_n_selections(node)
    ranges = [Atspi.Text.get_selection(node, i) for i in range(count)]
    return [(r.start_offset, r.end_offset) for r in ranges]
