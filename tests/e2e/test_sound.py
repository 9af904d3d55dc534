"""The turn's beep, for real: the program plays the sound theme's bell on
the session's own PulseAudio server, whose null sink takes every sound, and
the server's event stream shows each one start."""

import os
import subprocess

import processes
from base import E2ETestCase
from messages import CHANGED, EQUAL, GREATER
from turns import play_turn
from waiting import WaitTimeout, wait_until

NEW_SOUND = "Event 'new' on sink-input"
HEARD_TIMEOUT = 5
LISTEN_TRY = 0.5  # seconds, before one more module is loaded for a listener not yet listening


class SoundEvents:
    """The session's sound server's events, as `pactl subscribe` prints them."""

    def __init__(self, test, session):
        self.session = session
        self.log_path = os.path.join(session.home, "pactl-subscribe.log")
        with open(self.log_path, "wb") as log:
            watcher = processes.spawn(["pactl", "subscribe"], env=session.env,
                                      stdout=log, stderr=subprocess.STDOUT)
        test.addCleanup(processes.stop, watcher)
        # It hears nothing until it has subscribed, in its own time: a module
        # is loaded now and then until it hears of one of them.
        loaded = []

        def listens():
            loaded.append(self.load_module())
            return self.wait_heard(loaded, LISTEN_TRY)
        wait_until(listens, HEARD_TIMEOUT * 4, "the listener to hear of a module loaded now")

    def caught_up(self):
        """Returns once the listener has heard everything the server did so
        far: the server reports its events in order, so once a module
        loaded now is heard of, all that came before it has been too."""
        if not self.wait_heard([self.load_module()], HEARD_TIMEOUT):
            raise AssertionError(f"the listener heard of no module loaded now in {HEARD_TIMEOUT} s")

    def load_module(self):
        """Loads a module and unloads it again; its index."""
        index = self.session.run("pactl", "load-module", "module-null-source").strip()
        self.session.run("pactl", "unload-module", index)
        return index

    def wait_heard(self, modules, timeout):
        """Whether the listener hears of one of `modules` within `timeout`."""
        try:
            return wait_until(lambda: any(f"Event 'new' on module #{i}\n" in self.heard() for i in modules),
                              timeout, f"the listener to hear of module {modules[-1]}, loaded now")
        except WaitTimeout:
            return False

    def heard(self):
        with open(self.log_path, encoding="utf-8") as log:
            return log.read()

    def sounds_started(self):
        return self.heard().count(NEW_SOUND)


class BeepTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.start_sound_server()

    def test_every_turn_plays_the_bell(self):
        sounds = SoundEvents(self, self.session)
        game = self.start_game()
        sounds.caught_up()
        self.assertEqual(sounds.sounds_started(), 0, "a sound before any turn")
        self.assertEqual(play_turn(game, None, 2), [EQUAL.format(0), CHANGED])
        wait_until(lambda: sounds.sounds_started() == 1, HEARD_TIMEOUT, "the first bell")
        self.assertEqual(play_turn(game, None, 2), [EQUAL.format(0), CHANGED])
        self.assertEqual(play_turn(game, "1", 1), [GREATER.format(1)])
        wait_until(lambda: sounds.sounds_started() == 3, HEARD_TIMEOUT, "a bell for each turn")

        # And no bell comes late: the game kept in play a while, the
        # listener caught up after each step.
        def no_more_sounds():
            sounds.caught_up()
            self.assertEqual(sounds.sounds_started(), 3, "sounds after three turns, the game still in play")
        game.keep_in_play(no_more_sounds)
        # Once the program has ended it plays nothing more: one bell a turn, in all.
        game.stop()
        sounds.caught_up()
        self.assertEqual(sounds.sounds_started(), 3, "sounds in three turns")
