"""Bounded waits: every wait in the tests polls and gives up with a clear message."""

import time

POLL_INTERVAL = 0.05


class WaitTimeout(AssertionError):
    """A condition did not come true in time; fails the test that waited."""


def wait_until(condition, timeout, what):
    """Polls `condition` until it returns something true and returns that.

    `what` names the awaited condition in the failure message.
    """
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"gave up after {timeout} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


# How long what the screen shows must stay the same to count as settled: a
# compositor's animation of a new window lasts about a quarter of a second.
STEADY_FOR = 0.4


def wait_steady(read, timeout, what, key=lambda value: value, steady_for=STEADY_FOR):
    """Polls `read` until it has returned values that are true and equal by
    `key` for `steady_for` seconds, and returns the last of them: what the
    screen shows once nothing moves it any more."""
    first = {}

    def steady():
        value = read()
        now = time.monotonic()
        if not value or "key" not in first or key(value) != first["key"]:
            first.update(key=key(value) if value else None, since=now)
            return None
        return value if now - first["since"] >= steady_for else None
    return wait_until(steady, timeout, what)


# How long a check keeps the program in play before it judges what did not
# happen: longer than the late reactions it is there to catch, a program that
# acts on a timer of its own a second or a second and a half after an input
# (closing its window, a second bell, a plugin loaded after the start).
IN_PLAY_FOR = 2  # seconds


def keep_in_play(step, at_least=IN_PLAY_FOR):
    """Calls `step` again and again, at least once, until `at_least` seconds
    have passed since this call. Each step sends the program an input and
    returns only once the program is seen to have handled it (and fails
    otherwise), so the program is proven alive and at work all along, not
    merely waited for; the time only bounds how long that goes on."""
    start = time.monotonic()
    step()
    while time.monotonic() - start < at_least:
        step()
