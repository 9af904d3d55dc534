"""The title comes from the executable's file name, whatever it is called."""

import os
import shutil
import tempfile

import program
from base import E2ETestCase
from messages import CHANGED, EQUAL, WINDOW_CAPTION
from turns import play_turn


class TitleFromFileNameTest(E2ETestCase):
    def test_copy_named_guess_game_exe_is_titled_guess(self):
        folder = tempfile.mkdtemp(prefix="trambello-title-")
        self.addCleanup(shutil.rmtree, folder)
        copy = os.path.join(folder, "Guess.Game.EXE")
        shutil.copy2(program.executable(), copy)
        game = self.start_game(copy)
        self.assertEqual(game.app.name, "Guess")
        self.assertEqual(play_turn(game, None, 2, caption="Guess"), [EQUAL.format(0), CHANGED])
        # The main window keeps its own caption.
        self.assertEqual(game.main_window().name, WINDOW_CAPTION)
