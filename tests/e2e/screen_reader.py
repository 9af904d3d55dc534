"""The Orca screen reader on the test desktop, speaking into files.

The session's PulseAudio, started before the reader, with only a null sink
stands for the sound card; speech-dispatcher hands every text to an output
module that appends it to a file instead of synthesising it; Orca's debug
log records each "SPEECH OUTPUT" it sends."""

import os
import re
import threading
import time

import processes
from waiting import wait_until

START_TIMEOUT = 20
# Orca logs every step of its work: a log quiet this long means it has worked
# through every event that came so far.
QUIET = 0.5  # seconds
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{")
# The lines of Orca's log that tell which events it took and what it made
# of them: what a failure shows, as the whole log runs to thousands.
STEP_LINE = re.compile(r"EVENT|SPEECH OUTPUT|locus of focus|window", re.IGNORECASE)
STEPS_SHOWN = 60

SPEECHD_CONF = """\
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule textfile
AudioOutputMethod "pulse"
"""

# $DATA is the text to say; it stays UTF-8 for Italian.
TEXTFILE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\"$DATA\\" >> {spoken}"
GenericLanguage "it" "it" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "it" "MALE1" "it"
AddVoice "en" "MALE1" "en"
"""


def utterance(text):
    """A text Orca said, without the full stop it may end with: Orca 43 ends
    every announcement with one, Orca 48 leaves it off a dialog's."""
    return text.removesuffix(".")


class ScreenReader:
    def __init__(self, session):
        self.session = session
        self.home = os.path.join(session.home, "screen-reader")
        config = os.path.join(self.home, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        self._log_lines = []
        self._last_logged = time.monotonic()
        self.spoken_file = os.path.join(self.home, "spoken.txt")
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "textfile.conf"), "w") as conf:
            conf.write(TEXTFILE_CONF.format(spoken=self.spoken_file))
        self._config = config
        self._children = []
        self._terminal = None

    def start(self):
        env = dict(self.session.env, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"))
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--config-dir", self._config, "--log-dir", self.home], env)
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_until(lambda: os.path.exists(socket), START_TIMEOUT, "speech-dispatcher")
        # Orca writes its log a block at a time to a file, a line at a time
        # to a terminal: it gets one, and a thread here reads it.
        master, terminal = os.openpty()
        self._start(["orca", "--replace", "--debug-file", os.ttyname(terminal)], env)
        # Held open until the end: with no writer left the reader sees an error.
        self._terminal = terminal
        threading.Thread(target=self._read_log, args=(master,), daemon=True).start()
        self.wait_for("Screen reader on")
        self.settle()

    def stop(self):
        for child in reversed(self._children):
            processes.stop(child)
        self._children.clear()
        if self._terminal is not None:
            os.close(self._terminal)
            self._terminal = None

    def settle(self):
        """Waits until Orca has worked through every event so far.

        Orca works through events one at a time, well after they came, and
        takes an input event (a key, a click) for one in whatever window is
        active when it gets to it. A key it reaches late, after the program
        has closed one window and before Orca has seen the next one come up,
        makes that next window Orca's silently: its opening then goes
        unspoken. Qt waits only 100 ms for the screen reader to see a key
        before the program acts on it, so keys that change windows go to an
        Orca that has caught up."""
        wait_until(lambda: time.monotonic() - self._last_logged >= QUIET, START_TIMEOUT,
                   "Orca to work through the events so far")

    def said(self):
        """Every text Orca has sent to speech so far, in order (as `utterance`
        gives it)."""
        return [utterance(m.group(1)) for m in map(SPEECH_LINE.search, list(self._log_lines)) if m]

    def _read_log(self, master):
        with os.fdopen(master, "rb") as log:
            try:
                for line in log:
                    self._log_lines.append(line.decode("utf-8", "replace"))
                    self._last_logged = time.monotonic()
            except OSError:  # the terminal closes with Orca
                pass

    def voiced(self):
        """What reached the speech output, one text a line."""
        if not os.path.exists(self.spoken_file):
            return []
        with open(self.spoken_file, encoding="utf-8", errors="replace") as spoken:
            return [utterance(line) for line in spoken.read().splitlines()]

    def wait_for(self, text, since=0, timeout=START_TIMEOUT):
        """Waits until Orca has said `text` (a whole utterance) after its first
        `since` utterances; returns all it said from there."""
        try:
            return wait_until(lambda: text in self.said()[since:] and self.said()[since:], timeout,
                              f"Orca to say {text!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.said()}\n{self.last_steps()}") from None

    def last_steps(self):
        """The last events Orca took and what it said, from its log."""
        steps = [line.rstrip() for line in list(self._log_lines) if STEP_LINE.search(line)]
        return "Orca's last steps:\n" + "\n".join(steps[-STEPS_SHOWN:])

    def _start(self, argv, env):
        log = open(os.path.join(self.home, os.path.basename(argv[0]) + ".out"), "ab")
        with log:
            self._children.append(processes.spawn(argv, env=env, stdout=log, stderr=log))
