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
