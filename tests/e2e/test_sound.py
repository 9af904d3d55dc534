"""The turn's beep, for real: the program plays the sound theme's bell on
the session's own PulseAudio server, whose null sink takes every sound, and
the server's event stream shows each one start."""

import os
import subprocess

import processes
from base import E2ETestCase
from messages import CHANGED, EQUAL, GREATER
from turns import play_turn
from waiting import wait_until

NEW_SOUND = "Event 'new' on sink-input"
HEARD_TIMEOUT = 5


class SoundEvents:
    """The session's sound server's events, as `pactl subscribe` prints them."""

    def __init__(self, test, session):
        self.session = session
        self.log_path = os.path.join(session.home, "pactl-subscribe.log")
        with open(self.log_path, "wb") as log:
            watcher = processes.spawn(["pactl", "subscribe"], env=session.env,
                                      stdout=log, stderr=subprocess.STDOUT)
        test.addCleanup(processes.stop, watcher)
        self.caught_up()

    def caught_up(self):
        """Returns once the listener has heard everything the server did so
        far: the server reports its events in order, so once a module
        loaded now is heard of, all that came before it has been too. The
        first call is also what shows the listener listens."""
        index = self.session.run("pactl", "load-module", "module-null-source").strip()
        wait_until(lambda: f"Event 'new' on module #{index}\n" in self.heard(), HEARD_TIMEOUT,
                   f"the listener to hear of module {index}, loaded now")
        self.session.run("pactl", "unload-module", index)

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
        # Once the program has ended it plays nothing more: one bell a turn, in all.
        game.stop()
        sounds.caught_up()
        self.assertEqual(sounds.sounds_started(), 3, "sounds in three turns")
