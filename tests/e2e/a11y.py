"""Reading the program through its accessibility tree (AT-SPI).

A read that fails raises Unreadable: a check never passes on what it could
not read. The AT-SPI library hides some failures in its answers (a child
count of -1, a child read as None, a state set holding only "defunct"), so
those are turned into errors here too. Only a window that has gone away
while the windows are read (a dialog just closed) is passed over: its role
reads as gone (`dialogs`), or its place in the list as None, and then the
list is read again (`top_windows`); nothing read as None is dropped."""

import warnings

from waiting import wait_until

FIND_TIMEOUT = 10
# What Qt's bridge answers for an object that no longer exists.
GONE = "No such object path"


class Unreadable(AssertionError):
    """The program could not be read: it hung, ended, or the object went."""


def _pyatspi():
    # Imported on first use: the session must have set the bus address first.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ImportWarning)
        import pyatspi
    return pyatspi


def _process_id(app):
    """The process of an accessible application, or None when it cannot say:
    other programs on the bus may be ending while the tests look for theirs."""
    from gi.repository import GLib
    try:
        return app.get_process_id()
    except GLib.Error:
        return None


def application(pid, timeout=FIND_TIMEOUT):
    """The accessible application of the process `pid`."""
    def find():
        for app in _pyatspi().Registry.getDesktop(0):
            if app is not None and _process_id(app) == pid:
                return app
        return None
    return wait_until(find, timeout, f"the accessible application of pid {pid}")


def children(node):
    """Every child of `node`; one that reads as None is a read that failed."""
    count, found = _read_children(node)
    if None in found:
        raise Unreadable(f"cannot read child {found.index(None)} of the {count} of {node}")
    return found


def _read_children(node):
    count = node.get_child_count()
    if count < 0:
        raise Unreadable(f"cannot read the children of {node}")
    return count, [node.get_child_at_index(i) for i in range(count)]


def walk(node):
    """`node` and everything under it, depth first."""
    yield node
    for child in children(node):
        yield from walk(child)


def role(node):
    """The name of a node's role from pyatspi's own table, the same on every
    release: AT-SPI's own names change (2.56 calls a push button "button")
    while the roles keep their values."""
    return _pyatspi().ROLE_NAMES.get(int(node.getRole()), node.getRoleName())


def release_role_name(role_name):
    """What this release's AT-SPI calls the role that pyatspi's table names
    `role_name`, and so the word Orca says for it: a push button is a
    "button" from AT-SPI 2.56."""
    pyatspi = _pyatspi()
    from gi.repository import Atspi
    value = next(value for value, name in pyatspi.ROLE_NAMES.items() if name == role_name)
    return Atspi.role_get_name(Atspi.Role(value))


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
    states = node.getState()
    if states.contains(pyatspi.STATE_DEFUNCT):
        raise Unreadable(f"cannot read the states of {node}")
    return states.contains(getattr(pyatspi, "STATE_" + state_name.upper()))


def extents(node):
    """(x, y, width, height) of a node on the screen."""
    from gi.repository import Atspi
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def top_windows(app):
    """The application's windows, read whole. A window that closes while
    they are read shortens the list, and a read past its new end gives None:
    then they are read again. A window that reads as None read after read
    is one that cannot be read, and fails."""
    def read_whole():
        found = _read_children(app)[1]
        return None if None in found else (found,)
    try:
        return wait_until(read_whole, FIND_TIMEOUT, "a read of the windows with none missing")[0]
    except AssertionError as error:
        raise Unreadable(f"{app}: {error}") from None


DIALOG_ROLES = ("dialog", "alert")  # an error report is an alert


def dialogs(app):
    """The open dialogs; one that closes while they are read is not open."""
    return [w for w in top_windows(app) if _role_unless_gone(w) in DIALOG_ROLES]


def _role_unless_gone(window):
    from gi.repository import GLib
    try:
        return role(window)
    except GLib.Error as error:
        if GONE in error.message:
            return None
        raise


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
