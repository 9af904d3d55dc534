"""What a screen reader gets through AT-SPI: the main window as a frame,
the comparison symbols in words, the error report as an alert, and the
entry's prompt tied to its box."""

import a11y
import driver
import layout
from base import E2ETestCase
from messages import (CHANGED, ENTRY_CAPTION, EQUAL, GREATER, NOT_AN_INTEGER, PROMPT, SMALLER, TITLE,
                      WINDOW_CAPTION)
from turns import play_turn

LEGEND = ["maggiore", "minore", "uguale", "(maggiore)", "(minore)", "(uguale)"]


def relation_targets(node, kind):
    """The objects `node` stands in the relation `kind` to (e.g. "LABELLED_BY")."""
    from gi.repository import Atspi
    wanted = getattr(Atspi.RelationType, kind)
    return [relation.get_target(i)
            for relation in node.get_relation_set() if relation.get_relation_type() == wanted
            for i in range(relation.get_n_targets())]


class ScreenReaderTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        self.game = self.start_game()

    def test_main_window_is_a_frame_named_by_its_caption(self):
        roles = [(a11y.role(w), w.name) for w in a11y.top_windows(self.game.app)]
        self.assertEqual(roles, [("frame", WINDOW_CAPTION)])
        labels = [n.name for n in a11y.find_all(self.game.main_window(), "label")]
        self.assertEqual(labels[:len(LEGEND)], LEGEND)

    def test_entry_prompt_is_the_label_of_its_box(self):
        self.game.click(layout.BUTTON2)
        entry = self.game.next_dialog(ENTRY_CAPTION)
        prompt = a11y.find_one(entry.node, "label", PROMPT)
        edit = entry.edit()
        self.assertEqual(edit.name, PROMPT)
        self.assertEqual([a11y.path(n) for n in relation_targets(edit, "LABELLED_BY")], [a11y.path(prompt)])
        self.assertEqual([a11y.path(n) for n in relation_targets(prompt, "LABEL_FOR")], [a11y.path(edit)])
        driver.key(self.game.session, "Escape")
        entry.wait_closed()
        self.assertEqual(self.read_boxes(2), [("dialog", EQUAL.format(0)), ("dialog", CHANGED)])

    def test_every_comparison_is_said_in_words(self):
        # From the start the secret is 0, and a right guess draws 0 again.
        self.assertEqual(play_turn(self.game, None, 2), [EQUAL.format(0), CHANGED])
        self.assertEqual(play_turn(self.game, "50", 1), [SMALLER.format(50)])
        self.game.click(layout.BUTTON1)  # the secret becomes 3
        self.assertEqual(play_turn(self.game, "1", 1), [GREATER.format(1)])

    def test_error_report_is_an_alert_with_a_named_stop_sign(self):
        self.game.click(layout.BUTTON2)
        entry = self.game.next_dialog(ENTRY_CAPTION)
        driver.type_text(self.game.session, "abc")
        driver.key(self.game.session, "Return")
        entry.wait_closed()
        box = self.game.next_dialog(TITLE)
        self.assertEqual(a11y.role(box.node), "alert")
        self.assertEqual(a11y.find_one(box.node, "image").name, "Error")
        self.assertEqual(box.message(), NOT_AN_INTEGER.format("abc"))
        driver.key(self.game.session, "Return")
        box.wait_closed()

    def read_boxes(self, count):
        """Reads and closes the next `count` boxes: (role, text) of each."""
        seen = []
        for _ in range(count):
            box = self.game.next_dialog(TITLE)
            seen.append((a11y.role(box.node), box.message()))
            driver.key(self.game.session, "Return")
            box.wait_closed()
        return seen
