"""How a run of the program ended, judged: its exit status and every line it
printed. A healthy run prints nothing the lists below do not name; in the
sanitizer build every leak, memory or undefined-behaviour report goes to
standard error, so an unlisted line fails the test that started the run."""

import re
import signal

# Qt 6.8's answer when it is asked about an object that is gone: a dialog
# that has just closed. The tests read the program's windows while one
# closes (a11y.dialogs passes over a window gone), and so does Orca where it
# listens; a slow run (the sanitizer build on GNOME's Wayland) gives them time
# to ask.
ACCESSIBLE_GONE = r'qt\.accessibility\.atspi: Could not find accessible on path: "/org/a11y/atspi/accessible/\d+"$'

# What the program may print in any run, and why.
USUAL = [
    ACCESSIBLE_GONE,
]

MAX_SHOWN = 200  # lines of a report quoted in the failure

# Qt's report of a key the screen reader did not answer within the 100 ms
# Qt waits; the program then takes the key all the same. Only where a screen
# reader listens to the keys, and is busy.
KEY_NOT_ANSWERED = (r'QSpiApplication::keyEventError  "org\.freedesktop\.DBus\.Error\.NoReply" '
                    r'"Did not receive a reply\.')

# Qt 6.8's answer when Orca 48 asks for an event kind its AT-SPI bridge does
# not send. Only where a screen reader listens.
SUBSCRIPTION_NOT_HANDLED = r'qt\.accessibility\.atspi: Subscription string not handled: "[A-Za-z:-]+"$'

# Qt 6.8's text input on Wayland, when the compositor (mutter 48) says the
# focus left a surface that is gone already: a dialog with a text box that
# has just closed.
TEXT_INPUT_LEFT_GONE_SURFACE = (r"qt\.qpa\.wayland\.textinput: .*zwp_text_input_v3_leave\(wl_surface\*\) "
                                r"Got leave event for surface 0x0 focused surface 0x[0-9a-f]+$")

# Qt 6.8's report when a compositor tells a new window its fractional scale
# (wp_fractional_scale_v1) in the same burst as its first configure, as
# mutter 48 does at 1.5: QtWayland queues the change of device pixel ratio
# but hands over the expose at once, so the first paint finds the ratio it
# had cached stale, says so, and draws at the new one. Only on mutter at a
# fractional scale, never seen on KWin; the frames are judged there all the
# same.
STALE_DEVICE_PIXEL_RATIO = (r"The cached device pixel ratio value was stale on window update\.  "
                            r"Please file a QTBUG which explains how to reproduce\.$")

# Qt's own report when the X server goes away under the program.
X_SERVER_GONE = r"The X11 connection broke \(error 1\)\. Did the X11 server die\?$"


def suppressions_table(*paths):
    """The lines of LeakSanitizer's table of the suppressions it used, for
    the rules of the files `paths` alone: what was left out stays in view,
    and a leak no rule names is still reported."""
    templates = []
    for path in paths:
        with open(path) as rules:
            templates += [line.strip()[len("leak:"):] for line in rules if line.startswith("leak:")]
    return [r"-{40,}$", r"Suppressions used:$", r"\s*count\s+bytes\s+template$",
            r"\s*\d+\s+\d+\s+(" + "|".join(re.escape(t) for t in templates) + r")$"]


def unexpected_lines(output, expected=()):
    """The lines of `output` that no pattern of USUAL or `expected` matches
    from their start."""
    patterns = [re.compile(p) for p in [*USUAL, *expected]]
    return [line for line in output.splitlines()
            if line.strip() and not any(p.match(line) for p in patterns)]


def judge(code, output, expected_code=0, expected_lines=(), ended_by_itself=False):
    """Raises AssertionError unless the run ended with `expected_code`,
    printed only lines the patterns allow and was still running when it was
    stopped (`ended_by_itself`: it had ended first, and nobody expected it
    to)."""
    problems = []
    if ended_by_itself:
        problems.append("had ended on its own when the test stopped it, and the test expected no end")
    if code != expected_code:
        how = f"by {signal.Signals(-code).name}" if code < 0 else f"with {code}"
        problems.append(f"ended {how}, expected to end with {expected_code}")
    unexpected = unexpected_lines(output, expected_lines)
    if unexpected:
        shown = unexpected[:MAX_SHOWN] + (["..."] if len(unexpected) > MAX_SHOWN else [])
        problems.append("printed what no healthy run prints:\n  " + "\n  ".join(shown))
    if problems:
        raise AssertionError("the program " + "; ".join(problems))
