"""Starting helper processes that cannot outlive the tests, and stopping them."""

import ctypes
import signal
import subprocess

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # Should the test process be killed outright, the X server, the bus and
    # the program go with it instead of lingering on the machine.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def spawn(argv, env=None, **kwargs):
    """Starts `argv` as a child tied to the life of the test process."""
    kwargs.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, **kwargs)


def stop(process, timeout=5):
    """Ends a child: SIGTERM first, SIGKILL when it does not go in time."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout)
    return process.returncode


def run(argv, env, timeout=10, check=True):
    """Runs a short command and returns its standard output as text."""
    result = subprocess.run(argv, env=env, capture_output=True, text=True,
                            timeout=timeout, stdin=subprocess.DEVNULL)
    if check and result.returncode != 0:
        raise RuntimeError(f"{argv} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def backtrace(pid):
    """Every thread's stack of a running process, read by gdb, to show where
    a program that should have ended is: hung on a lock, or still busy (the
    sanitizer's leak check on a loaded machine)."""
    try:
        result = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 15"],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    except FileNotFoundError:
        return "(gdb is not installed: no backtrace)"
    except subprocess.TimeoutExpired:
        return "(gdb did not finish in 120 s)"
    frames = [line for line in result.stdout.splitlines() if line.startswith(("Thread ", "#"))]
    return "\n".join(frames) or result.stderr.strip()
