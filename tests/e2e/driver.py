"""Real input through the X server: pointer clicks and keystrokes."""

import contextlib
import subprocess
import time

import processes
from waiting import wait_until


def click_at(session, x, y, button=1):
    # No --sync: moving to where the pointer already is would wait forever.
    session.run("xdotool", "mousemove", str(x), str(y), "click", str(button))


def move_to(session, x, y):
    session.run("xdotool", "mousemove", str(x), str(y))


def drag(session, start, end, steps=24, pause=0.02):
    """Presses the left button at `start`, moves to `end` in `steps` even
    steps, `pause` seconds apart, as a hand drags, and lets go there."""
    (x0, y0), (x1, y1) = start, end
    move_to(session, x0, y0)
    session.run("xdotool", "mousedown", "1")
    try:
        for step in range(1, steps + 1):
            move_to(session, x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps)
            time.sleep(pause)
    finally:
        session.run("xdotool", "mouseup", "1")


def click_centre(session, rect):
    x, y, width, height = rect
    click_at(session, x + width // 2, y + height // 2)


def key(session, *keys):
    """Presses and releases each key in turn, as xdotool names them."""
    session.run("xdotool", "key", "--delay", "50", *keys)


@contextlib.contextmanager
def held(session, name):
    """Holds a key down for the body of a with statement."""
    session.run("xdotool", "keydown", name)
    try:
        yield
    finally:
        session.run("xdotool", "keyup", name)


def type_text(session, text):
    """Types plain ASCII; xdotool drops characters it would have to remap."""
    if not text.isascii():
        raise ValueError("type only ASCII; paste other text")
    session.run("xdotool", "type", "--delay", "40", text)


def paste(session, text):
    """Puts `text` on the clipboard and presses Ctrl+V.

    Returns the clipboard owner, which must live until the paste is seen
    to have arrived; the caller stops it.
    """
    owner = processes.spawn(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                            env=session.env, stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    wait_until(lambda: session.run("xclip", "-o", "-selection", "clipboard", check=False) == text,
               5, "xclip to own the clipboard")
    key(session, "ctrl+v")
    return owner
