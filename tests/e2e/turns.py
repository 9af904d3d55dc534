"""Whole guess turns, for tests that need one played rather than examined."""

import driver
import messages
from layout import BUTTON2
from waiting import WaitTimeout


def play_turn(game, answer, boxes, caption=messages.TITLE, on_entry=None):
    """Opens the entry dialog with a click on Button2 (and hands it to
    `on_entry`, if given), types `answer` and Enter (no answer: Esc), then
    reads and closes `boxes` message boxes with Enter. Returns the texts
    they showed."""
    game.click(BUTTON2)
    entry = game.next_dialog(messages.ENTRY_CAPTION)
    if on_entry:
        on_entry(entry)
    if answer is None:
        driver.key(game.session, "Escape")
    else:
        driver.type_text(game.session, answer)
        driver.key(game.session, "Return")
    entry.wait_closed()
    return read_boxes(game, boxes, caption)


def read_boxes(game, count, caption=messages.TITLE):
    """Reads and closes with Enter the next `count` message boxes; checks
    each is a window of that caption on the screen too."""
    texts = []
    for _ in range(count):
        box = game.next_dialog(caption)
        box.window_id()
        texts.append(box.message())
        driver.key(game.session, "Return")
        box.wait_closed()
    return texts


def finish_turn(game, quiet=0.7):
    """Closes with Enter whatever message boxes a turn still shows, until
    none has opened for `quiet` seconds. Returns their texts."""
    texts = []
    while True:
        try:
            box = game.next_dialog(messages.TITLE, timeout=quiet)
        except WaitTimeout:
            return texts
        texts.append(box.message())
        driver.key(game.session, "Return")
        box.wait_closed()
