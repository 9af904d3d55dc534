#!/usr/bin/env python3
"""Checks what a desktop gets from `cmake --install` of trambello.

  check_install.py --build DIR --source DIR --version V --icon-sizes "16 24 ..."

cmake --install into a staging prefix; the launcher and the AppStream file
pass their validators with no error and no warning; the manual page renders
with no warning; the icons are PNGs of their sizes, the same as the artwork;
the ids agree; and the launcher's Exec line starts a window whose WM_CLASS is
the launcher's StartupWMClass, with its icon. check_package.py uses the
launcher run for the Debian package.

Needs desktop-file-validate, appstreamcli, man, Xvfb, xdotool, xprop; a
missing tool is a failure, not a skip.
"""

import argparse
import configparser
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

# The end-to-end tests' desktop starts the virtual X server here too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "e2e"))
import program_end  # noqa: E402
import session  # noqa: E402

APP_ID = "io.github.trambello.Trambello"
PROGRAM = "trambello"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def ok(message, since=None):
    """Reports a check as passed, unless a failure came after `since` (a count of failures)."""
    if since is None or len(failures) == since:
        print("ok: " + message, flush=True)


def run(cmd, **kwargs):
    return subprocess.run(cmd, capture_output=True, text=True, **kwargs)


def need_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("FAIL: missing tools: " + " ".join(missing) + " (tools/install-deps.sh --test installs them)")
        sys.exit(1)


# ---------------------------------------------------------------- the files

def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


def exec_argv(entry):
    """The Exec line as an argument list, without field codes."""
    argv = [a for a in shlex.split(entry["Exec"]) if not re.fullmatch(r"%[fFuUdDnNickvm]", a)]
    return argv


def exec_command(entry, search_path):
    """What the launcher starts: the program that `search_path` (a PATH) finds
    for its Exec line, or None, and the line's arguments."""
    argv = exec_argv(entry)
    return shutil.which(argv[0], path=search_path), argv[1:]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def validate_desktop(path):
    result = run(["desktop-file-validate", path])
    output = (result.stdout + result.stderr).strip()
    if result.returncode != 0 or output:
        fail(f"desktop-file-validate {os.path.basename(path)} exited {result.returncode}:\n{output}")
    else:
        ok(f"desktop-file-validate {os.path.basename(path)}: no error, warning or hint")


def validate_metainfo(path):
    result = run(["appstreamcli", "validate", "--no-net", "--no-color", path])
    output = (result.stdout + result.stderr).strip()
    bad = [line for line in output.splitlines() if re.match(r"\s*[EW]:", line)]
    if result.returncode != 0 or bad:
        fail(f"appstreamcli validate {os.path.basename(path)} exited {result.returncode}:\n{output}")
    else:
        ok(f"appstreamcli validate --no-net {os.path.basename(path)}: {output.splitlines()[-1] if output else ''}")


def validate_manual(path):
    """man --warnings prints groff's complaints on standard error."""
    result = run(["man", "--warnings", "-l", path], env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="0"))
    if result.returncode != 0 or result.stderr.strip():
        fail(f"man --warnings -l {os.path.basename(path)} exited {result.returncode}:\n{result.stderr.strip()}")
    else:
        ok(f"man --warnings -l {os.path.basename(path)}: no warning")


def check_tree(root, source, version, sizes):
    """root is the installed prefix (…/usr)."""
    binary = os.path.join(root, "bin", PROGRAM)
    desktop = os.path.join(root, "share", "applications", APP_ID + ".desktop")
    metainfo = os.path.join(root, "share", "metainfo", APP_ID + ".metainfo.xml")
    manual = os.path.join(root, "share", "man", "man6", PROGRAM + ".6")
    for path in (binary, desktop, metainfo, manual):
        if not os.path.isfile(path):
            fail(f"not installed: {os.path.relpath(path, root)}")
    if failures:
        return None
    if not os.access(binary, os.X_OK):
        fail("bin/trambello is not executable")
    with open(binary, "rb") as f:
        if f.read(4) != b"\x7fELF":
            fail("bin/trambello is not an ELF program")

    validate_desktop(desktop)
    validate_metainfo(metainfo)
    validate_manual(manual)

    entry = read_desktop_entry(desktop)
    before = len(failures)
    if entry.get("Type") != "Application":
        fail(f"launcher Type is {entry.get('Type')!r}")
    if entry.get("Terminal") != "false":
        fail(f"launcher Terminal is {entry.get('Terminal')!r}")
    categories = entry.get("Categories", "").split(";")
    if "Game" not in categories:
        fail(f"launcher Categories lack Game: {categories}")
    if entry.get("Icon") != APP_ID:
        fail(f"launcher Icon is {entry.get('Icon')!r}, the icons are installed as {APP_ID}")
    argv = exec_argv(entry)
    if not argv or argv[0] != PROGRAM:
        fail(f"launcher Exec runs {argv!r}, the program is installed as bin/{PROGRAM}")
    if not entry.get("StartupWMClass"):
        fail("launcher has no StartupWMClass")
    ok(f"launcher: Icon={entry.get('Icon')} Exec={entry.get('Exec')} StartupWMClass={entry.get('StartupWMClass')}",
       before)

    component = ET.parse(metainfo).getroot()
    before = len(failures)
    if component.tag != "component" or component.get("type") != "desktop-application":
        fail(f"metainfo root is <{component.tag} type={component.get('type')!r}>")
    if component.findtext("id") != APP_ID:
        fail(f"metainfo id is {component.findtext('id')!r}, its file is named {APP_ID}")
    launchable = component.find("launchable[@type='desktop-id']")
    if launchable is None or launchable.text != os.path.basename(desktop):
        fail(f"metainfo launchable is {None if launchable is None else launchable.text!r}, "
             f"the launcher is {os.path.basename(desktop)}")
    binaries = [b.text for b in component.findall("provides/binary")]
    if binaries != [PROGRAM]:
        fail(f"metainfo provides binaries {binaries}")
    rating = component.find("content_rating")
    if rating is None or rating.get("type") != "oars-1.1":
        fail("metainfo has no oars-1.1 content rating")
    releases = [r.get("version") for r in component.findall("releases/release")]
    if not releases or releases[0] != version:
        fail(f"metainfo's newest release is {releases[:1]}, the project is {version}")
    if not component.findall("summary[@{http://www.w3.org/XML/1998/namespace}lang='it']"):
        fail("metainfo has no Italian summary")
    ok(f"metainfo: id {component.findtext('id')}, release {releases[:1]}, launchable and binary agree", before)

    before = len(failures)
    drawn = sorted(int(d.split("x")[0]) for d in os.listdir(os.path.join(source, "dist", "icons", "hicolor"))
                   if re.fullmatch(r"(\d+)x\1", d))
    if drawn != sorted(sizes):
        fail(f"artwork has icon sizes {drawn}, the install lays out {sorted(sizes)}")
    for n in sizes:
        icon = os.path.join(root, "share", "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png")
        if not os.path.isfile(icon):
            fail(f"icon {n}x{n} not installed")
            continue
        size = png_size(icon)
        if size != (n, n):
            fail(f"icon {n}x{n} is {'not a PNG' if size is None else 'a PNG of %dx%d' % size}")
        drawn_icon = os.path.join(source, "dist", "icons", "hicolor", f"{n}x{n}", "apps", PROGRAM + ".png")
        if os.path.isfile(drawn_icon):
            with open(icon, "rb") as a, open(drawn_icon, "rb") as b:
                if a.read() != b.read():
                    fail(f"icon {n}x{n} differs from the artwork's")
    ok(f"icons: {', '.join(f'{n}x{n}' for n in sizes)} are PNGs of their size, as drawn", before)
    return entry


# ---------------------------------------------------------------- running it

def launch(entry, bindir, desktop, extra_env=None):
    """Starts the program as the launcher says, with bindir first on PATH, in
    the environment of `desktop` alone: its display, and its named but absent
    session bus, so that nothing the caller's environment holds, and nothing
    started on demand, takes part; `extra_env` is added to it."""
    env = dict(desktop.env, **(extra_env or {}))
    env["PATH"] = bindir + os.pathsep + env.get("PATH", os.defpath)
    argv = exec_argv(entry)
    found, arguments = exec_command(entry, env["PATH"])
    if found is None or os.path.realpath(found) != os.path.realpath(os.path.join(bindir, argv[0])):
        fail(f"Exec {argv[0]!r} resolves to {found}, not to the installed program")
    return subprocess.Popen([found or argv[0]] + arguments, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def find_window(process, desktop, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        windows = desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                              "--name", ".", check=False).split()
        if windows:
            return windows[0]
        time.sleep(0.3)
    return None


def window_property(window, desktop, name):
    return desktop.run("xprop", "-id", window, name, check=False).strip()


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            fail("the program did not end on SIGTERM")
    return process.stderr.read() if process.stderr else ""


def run_from_launcher(entry, bindir, on_window=None, extra_env=None):
    """Runs the launcher's Exec under Xvfb, with `extra_env` added to its
    environment; checks the window; calls on_window(pid, window, desktop)
    before the program is stopped."""
    desktop = session.Session()
    try:
        desktop.start_bare()
        process = launch(entry, bindir, desktop, extra_env)
        try:
            window = find_window(process, desktop)
            if window is None:
                fail(f"no window appeared (program exit code {process.poll()})")
                return
            title = window_property(window, desktop, "_NET_WM_NAME")
            wm_class = window_property(window, desktop, "WM_CLASS")
            classes = re.findall(r'"([^"]*)"', wm_class)
            if len(classes) != 2 or classes[1] != entry["StartupWMClass"]:
                fail(f"window {wm_class!r}: its class is not StartupWMClass={entry['StartupWMClass']}")
            else:
                ok(f"window {title} has WM_CLASS {classes}, matching StartupWMClass")
            # xprop draws the icon as "Icon (W x H):" followed by its pixels.
            icon = re.search(r"Icon \((\d+) x (\d+)\)", window_property(window, desktop, "_NET_WM_ICON"))
            if icon is None:
                fail("the window has no _NET_WM_ICON: the program's icon did not load")
            else:
                ok(f"the window carries its {icon.group(1)}x{icon.group(2)} icon (_NET_WM_ICON)")
            if on_window:
                on_window(process.pid, window, desktop)
        finally:
            # Nothing here ends the program but this stop.
            ended_by_itself = process.poll() is not None
            printed = stop(process)
            try:
                program_end.judge(process.returncode, printed, ended_by_itself=ended_by_itself)
            except AssertionError as error:
                fail(str(error))
    finally:
        desktop.stop()


def parse_arguments(*options):
    """--source, --version, --icon-sizes and `options`, all required; returns them and the sizes."""
    parser = argparse.ArgumentParser()
    for name in ("--source", "--version", "--icon-sizes") + options:
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    return args, [int(s) for s in args.icon_sizes.replace(";", " ").split()]


def main():
    args, sizes = parse_arguments("--build")

    need_tools("cmake", "Xvfb", "xdotool", "xprop", "desktop-file-validate", "appstreamcli", "man")
    with tempfile.TemporaryDirectory(prefix="trambello-dist-") as work:
        prefix = os.path.join(work, "usr")
        result = run(["cmake", "--install", args.build, "--prefix", prefix])
        if result.returncode != 0:
            fail(f"cmake --install exited {result.returncode}:\n{result.stdout}{result.stderr}")
        else:
            entry = check_tree(prefix, args.source, args.version, sizes)
            if entry is not None and not failures:
                run_from_launcher(entry, os.path.join(prefix, "bin"))
    return verdict()


def verdict():
    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
