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


class BeepTest(E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.start_sound_server()

    def sounds_started(self, log_path):
        with open(log_path, encoding="utf-8") as log:
            return log.read().count(NEW_SOUND)

    def test_every_turn_plays_the_bell(self):
        log_path = os.path.join(self.session.home, "pactl-subscribe.log")
        with open(log_path, "wb") as log:
            watcher = processes.spawn(["pactl", "subscribe"], env=self.session.env,
                                      stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(processes.stop, watcher)
        game = self.start_game()
        self.assertEqual(self.sounds_started(log_path), 0)
        self.assertEqual(play_turn(game, None, 2), [EQUAL.format(0), CHANGED])
        wait_until(lambda: self.sounds_started(log_path) == 1, 5, "the first bell")
        self.assertEqual(play_turn(game, None, 2), [EQUAL.format(0), CHANGED])
        self.assertEqual(play_turn(game, "1", 1), [GREATER.format(1)])
        wait_until(lambda: self.sounds_started(log_path) == 3, 5, "a bell for each turn")
