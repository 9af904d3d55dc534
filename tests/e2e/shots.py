"""Screenshots kept for people to look at after a run."""

import os
import tempfile


def directory():
    """E2E_SHOTS_DIR, else tests/e2e-shots in the build tree."""
    chosen = os.environ.get("E2E_SHOTS_DIR")
    if not chosen:
        build = os.environ.get("E2E_BUILD_DIR") or tempfile.gettempdir()
        chosen = os.path.join(build, "tests", "e2e-shots")
    os.makedirs(chosen, exist_ok=True)
    return chosen


def save(image, name):
    """Saves `image` as <name>.png and prints where it went."""
    path = os.path.join(directory(), name + ".png")
    image.save_png(path)
    print(f"screenshot: {path}", flush=True)
    return path
