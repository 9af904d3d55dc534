"""Whole guess turns, for tests that need one played rather than examined."""

import driver
import messages
from layout import BUTTON2
from waiting import wait_until

TURN_TIMEOUT = 10
ENDED = "the turn ended"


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


def finish_turn(game, colour_before):
    """Closes with Enter the message boxes a turn still shows, until the
    turn is seen to end: its last step moves the window's background on
    from `colour_before` (read before the turn began), and comes only once
    every box has closed. Returns the boxes' texts; a dialog still open
    then fails. Not for a turn that ends in an error report, which leaves
    the colour as it was."""
    texts = []

    def box_or_end():
        box = game.new_dialog()
        if box or game.open_dialogs():
            return box
        return ENDED if game.background(game.grab()) != colour_before else None
    while (box := wait_until(box_or_end, TURN_TIMEOUT, "a message box or the turn's colour step")) is not ENDED:
        if box.caption != messages.TITLE:
            raise AssertionError(f"dialog captioned {box.caption!r} in a turn: {box.labels()}")
        texts.append(box.message())
        driver.key(game.session, "Return")
        box.wait_closed()
    captions = [d.caption for d in game.open_dialogs()]
    if captions:
        raise AssertionError(f"dialogs open after the turn ended: {captions}")
    return texts
