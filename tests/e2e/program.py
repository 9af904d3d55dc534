"""The game under test: one running process and its main window."""

import os
import re
import subprocess

import processes
import program_end
from messages import WINDOW_CAPTION
from waiting import wait_until

START_TIMEOUT = 20
# How long every wait for the program to end allows, whether a test ends
# it or waits for it to end by itself: the program ends at once, but the
# sanitizer build then checks the heap for leaks, which took up to five
# seconds on a busy machine. A bound that tells an end from a hang, not a
# measure of speed.
EXIT_TIMEOUT = 15
# Frames kept of each allocation's stack where a run's leaks are judged by
# rules: enough to reach the function a rule names through libraries built
# without frame pointers (libwayland-client's, Mesa's drivers', Pango's, 17
# deep in Mesa 22), few enough that the slow unwinder stays quick.
LEAK_STACK_FRAMES = 20


def executable():
    """The built program, as the build passes it in."""
    path = os.environ.get("TRAMBELLO_EXE")
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError("TRAMBELLO_EXE must name the built trambello executable")
    return path


class Program:
    def __init__(self, session, path=None):
        self.session = session
        self.path = path or executable()
        env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM=session.qt_platform, **self.extra_env())
        env.update(self._leak_options())
        log_path = os.path.join(session.home, f"program-{id(self)}.log")
        with open(log_path, "wb") as log:
            self.process = processes.spawn([self.path], env=env, stdout=log, stderr=log)
        # Read through a handle of its own: the session's home may go first.
        self._log = open(log_path, "rb")
        self._window = None
        self._expected_code, self._expected_lines = 0, []
        self._end_awaited = False
        self._judged = False

    def extra_env(self):
        return {}

    def leak_rules(self):
        """The files of LeakSanitizer rules this run's leaks are judged by:
        the session's own, for what its desktop loads into every program."""
        return list(self.session.leak_rules)

    def expected_output(self):
        """Lines this kind of run prints besides program_end.USUAL: with
        rules, the sanitizer's table of what they left out."""
        rules = self.leak_rules()
        return program_end.suppressions_table(*rules) if rules else []

    def _leak_options(self):
        # LeakSanitizer reads one file of rules: those of the run, joined;
        # each names a function, which only a whole stack shows.
        rules = self.leak_rules()
        if not rules:
            return {}
        joined = os.path.join(self.session.home, f"leak-rules-{id(self)}.supp")
        with open(joined, "w") as out:
            for path in rules:
                with open(path) as rule_file:
                    out.write(rule_file.read())
        options = [self.session.env.get("LSAN_OPTIONS"), "suppressions=" + joined,
                   "fast_unwind_on_malloc=0", f"malloc_context_size={LEAK_STACK_FRAMES}"]
        return {"LSAN_OPTIONS": ":".join(filter(None, options))}

    @property
    def pid(self):
        return self.process.pid

    def window(self):
        """The X window id of the main window, once it is mapped."""
        if self._window is None:
            self._window = wait_until(lambda: self._find_window(WINDOW_CAPTION), START_TIMEOUT,
                                      f"the {WINDOW_CAPTION} window of pid {self.pid}")
        return self._window

    def find_window(self, name, timeout):
        """The id of a visible window of this process titled exactly `name`."""
        return wait_until(lambda: self._find_window(name), timeout, f"a window named {name!r}")

    def _find_window(self, name):
        self._check_alive()
        # Names compared here: xdotool's own name match ignores case.
        out = self.session.run("xdotool", "search", "--onlyvisible", "--pid", str(self.pid),
                               check=False)
        for window in out.split():
            title = self.session.run("xdotool", "getwindowname", window, check=False)
            if title.rstrip("\n") == name:
                return window
        return None

    def client_rect(self, window=None):
        """(x, y, width, height) of a window's client area on the screen."""
        info = self.session.run("xwininfo", "-id", window or self.window())
        labels = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        return tuple(int(re.search(rf"{label}:\s+(-?\d+)", info).group(1)) for label in labels)

    def frame_extents(self, window=None):
        """(left, right, top, bottom) the window manager's frame adds."""
        out = self.session.run("xprop", "-id", window or self.window(), "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"\d+", out.partition("=")[2])
        if len(numbers) != 4:
            raise AssertionError(f"no frame extents on the window: {out.strip()}")
        return tuple(int(n) for n in numbers)

    def frame_rect(self, window=None):
        """(x, y, width, height) of the window with its frame."""
        x, y, width, height = self.client_rect(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def close_box_centre(self, window=None):
        """Where openbox draws the close box: the last square of the title bar."""
        x, y, width, _ = self.frame_rect(window)
        _, right, top, _ = self.frame_extents(window)
        return x + width - right - top // 2, y + top // 2

    def running(self):
        return self.process.poll() is None

    def send(self, signum):
        self.process.send_signal(signum)

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        """The exit code, or a failure when the program is still running.
        Waiting for the end is what says the test expects one."""
        self._end_awaited = True
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not exit within {timeout} s; where its threads "
                                 f"were:\n{processes.backtrace(self.process.pid)}") from None

    def expect_end(self, code, *lines):
        """This run is to end with exit code `code`, printing lines that the
        patterns `lines` match besides the usual ones."""
        self._expected_code, self._expected_lines = code, list(lines)

    def stop(self):
        """Ends the program if it still runs and judges how it ended: with the
        exit code expected (0 unless told), printing nothing unexpected, and
        not on its own unless the test waited for that end (`wait_exit`): a
        program that closes itself some time after an input, with code 0,
        is as wrong as one that crashes."""
        if self._judged:
            return
        self._judged = True
        ended_by_itself = self.process.poll() is not None and not self._end_awaited
        code = processes.stop(self.process, EXIT_TIMEOUT)
        self._final_log = self.log()
        self._log.close()
        program_end.judge(code, self._final_log, self._expected_code,
                          self.expected_output() + self._expected_lines, ended_by_itself)

    def log(self):
        """Everything the program has printed so far."""
        if self._log.closed:
            return self._final_log
        self._log.seek(0)
        return self._log.read().decode("utf-8", errors="replace")

    def _check_alive(self):
        code = self.process.poll()
        if code is not None:
            raise AssertionError(f"the program ended with code {code}:\n{self.log()}")
