#!/usr/bin/env python3
"""Builds the Debian package from the working tree, as Debian builds it, and checks it.

  check_package.py --source DIR --version V --icon-sizes "16 24 ..."

The working tree (tracked files and new ones that git does not ignore, as
they are on disk) is copied to a temporary folder and built there with
dpkg-buildpackage, source and binary, without the package's own tests: the
suite runs them already. Then:

- lintian --pedantic on the .changes reports no error and no warning;
- the fields: name, version, architecture, Section games, the Qt libraries,
  libcanberra (opened at the first sound, so not linked) and the DejaVu fonts
  in Depends, qt6-wayland in Recommends;
- the files: exactly the program in /usr/games, its launcher, AppStream
  entry, icons, the compressed manual page, copyright, changelog and
  lintian overrides,
  root-owned, with modes 644 and 755, the program stripped; the manual page
  renders with no warning;
- the packaged program, started from its own launcher under Xvfb, given
  the keyboard focus and Tabs for a while, each seen handled, maps no
  library, platform plugin or font from a package that its Depends do not
  pull in and no font file but the three faces its window shows; and from
  its start to its end (the dynamic loader's own record) it loads no
  image-format plugin (it reads its own picture and icon) and, as it plays
  no sound, no sound library.

Needs dpkg-buildpackage with the build dependencies, lintian, git, man,
Xvfb, xdotool, xprop; a missing tool is a failure, not a skip.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from check_install import (APP_ID, PROGRAM, fail, failures, need_tools, ok, parse_arguments, read_desktop_entry,
                           run, run_from_launcher, validate_manual, verdict)

import layout  # noqa: E402  (tests/e2e, put on the path by check_install)
import screen  # noqa: E402
from waiting import keep_in_play  # noqa: E402

BUILD_TIMEOUT = 1500  # seconds
KEY_TIMEOUT = 10  # seconds for the window to show that it took the focus, or a key
# The window's regular, bold and bold oblique text.
SHOWN_FACES = ["DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSansCondensed.ttf"]


def copy_working_tree(source, dest):
    listed = run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"])
    if listed.returncode != 0:
        fail(f"git ls-files in {source}: {listed.stderr.strip()}")
        return False
    for rel in sorted(set(listed.stdout.split("\0")) - {""}):
        path = os.path.join(source, rel)
        if not os.path.lexists(path):
            continue  # deleted in the working tree, not yet in git
        target = os.path.join(dest, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(path, target, follow_symlinks=False)
    return True


def build_package(source, work, version, arch):
    """Returns the paths of the .changes and the .deb, or None."""
    tree = os.path.join(work, f"{PROGRAM}-{version}")
    if not copy_working_tree(source, tree):
        return None
    env = dict(os.environ, DEB_BUILD_OPTIONS="nocheck parallel=2")
    log = os.path.join(work, "build.log")
    with open(log, "w") as out:
        result = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-F"], cwd=tree, env=env,
                                stdout=out, stderr=subprocess.STDOUT, timeout=BUILD_TIMEOUT)
    if result.returncode != 0:
        with open(log) as f:
            tail = f.read()[-4000:]
        fail(f"dpkg-buildpackage exited {result.returncode}:\n{tail}")
        return None
    changes = os.path.join(work, f"{PROGRAM}_{version}_{arch}.changes")
    deb = os.path.join(work, f"{PROGRAM}_{version}_{arch}.deb")
    for path in (changes, deb):
        if not os.path.isfile(path):
            fail(f"dpkg-buildpackage made no {os.path.basename(path)}: {sorted(os.listdir(work))}")
            return None
    ok(f"dpkg-buildpackage made {os.path.basename(deb)} and its source package")
    return changes, deb


def check_lintian(changes):
    result = run(["lintian", "--pedantic", "--display-info", "--show-overrides", changes])
    tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIPXO]: ", line)]
    print("lintian --pedantic --display-info --show-overrides:", flush=True)
    for line in tags:
        print("  " + line, flush=True)
    bad = [line for line in tags if line.startswith(("E: ", "W: "))]
    if bad or result.returncode != 0:
        fail(f"lintian: {len(bad)} error(s) or warning(s), exit {result.returncode} {result.stderr.strip()}")
    else:
        ok(f"lintian: no error, no warning ({len(tags)} informational, pedantic or overridden)")


def parse_depends(field):
    groups = []
    for group in field.split(","):
        names = [re.sub(r"[\s(:].*", "", alt.strip()) for alt in group.split("|")]
        names = [n for n in names if n]
        if names:
            groups.append(names)
    return groups


def check_fields(deb, version, arch):
    names = ("Package", "Version", "Architecture", "Section", "Priority", "Maintainer", "Depends",
             "Recommends", "Homepage", "Description")
    fields = {name: run(["dpkg-deb", "-f", deb, name]).stdout.strip() for name in names}
    before = len(failures)
    expected = {"Package": PROGRAM, "Version": version, "Architecture": arch, "Section": "games",
                "Priority": "optional", "Recommends": "qt6-wayland"}
    for name, value in expected.items():
        if fields[name] != value:
            fail(f"{name} is {fields[name]!r}, not {value!r}")
    if not re.fullmatch(r".+ <[^ @]+@[^ @]+>", fields["Maintainer"]):
        fail(f"Maintainer {fields['Maintainer']!r} is not 'name <address>'")
    if not fields["Homepage"].startswith("https://"):
        fail(f"Homepage is {fields['Homepage']!r}")
    if len(fields["Description"].splitlines()) < 2:
        fail(f"Description has no long text: {fields['Description']!r}")
    depends = {alt for group in parse_depends(fields["Depends"]) for alt in group}
    for needed in ("fonts-dejavu-core", "fonts-dejavu-extra", "libcanberra0", "libqt6core6", "libqt6gui6",
                   "libqt6widgets6", "libc6", "libstdc++6"):
        # Debian 13 renamed the libraries whose interface holds a time_t,
        # libqt6core6 among them, with the suffix t64.
        if not {needed, needed + "t64"} & depends:
            fail(f"Depends lacks {needed}: {fields['Depends']}")
    ok(f"fields: {PROGRAM} {version} {arch}, Section games; Depends: {fields['Depends']}", before)
    return parse_depends(fields["Depends"])


def expected_files(sizes):
    """Path in the package -> mode."""
    files = {f"./usr/games/{PROGRAM}": "-rwxr-xr-x"}
    data = [f"./usr/share/applications/{APP_ID}.desktop",
            f"./usr/share/metainfo/{APP_ID}.metainfo.xml",
            f"./usr/share/man/man6/{PROGRAM}.6.gz",
            f"./usr/share/doc/{PROGRAM}/copyright",
            f"./usr/share/doc/{PROGRAM}/changelog.gz",
            f"./usr/share/lintian/overrides/{PROGRAM}"]
    data += [f"./usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in sizes]
    files.update({path: "-rw-r--r--" for path in data})
    return files


def check_file_list(deb, sizes):
    before = len(failures)
    modes = {}
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        parts = line.split(None, 5)
        mode, owners, path = parts[0], parts[1], parts[5].split(" -> ")[0].rstrip("/")
        modes[path] = mode
        if owners != "root/root":
            fail(f"{path} belongs to {owners}")
        if mode.startswith("d") and mode != "drwxr-xr-x":
            fail(f"folder {path} has mode {mode}")
    wanted = expected_files(sizes)
    for path, mode in wanted.items():
        if modes.get(path) != mode:
            fail(f"{path}: {'missing' if path not in modes else 'mode ' + modes[path]}")
    files = {p for p, m in modes.items() if not m.startswith("d")}
    if files != set(wanted):
        fail(f"files beyond the expected ones: {sorted(files - set(wanted))}")
    ok(f"package holds the {len(wanted)} expected files, root-owned, with their modes", before)


def check_unpacked(root):
    binary = os.path.join(root, "usr", "games", PROGRAM)
    sections = run(["readelf", "-S", "-W", binary]).stdout
    if ".debug_info" in sections or ".symtab" in sections or not sections:
        fail("the packaged program is not stripped")
    else:
        ok("the packaged program is stripped")
    validate_manual(os.path.join(root, "usr", "share", "man", "man6", PROGRAM + ".6.gz"))


# ------------------------------------------------ what the running program loads

def installed_packages():
    """name -> (depends groups, essential) for every installed package, plus provides -> names."""
    out = run(["dpkg-query", "-W", "-f",
               "${Package}\t${Status}\t${Essential}\t${Pre-Depends}\t${Depends}\t${Provides}\n"]).stdout
    packages, provides = {}, {}
    for line in out.splitlines():
        name, status, essential, pre, dep, prov = (line.split("\t") + [""] * 6)[:6]
        if not status.endswith(" installed"):
            continue
        packages[name] = (parse_depends(", ".join(x for x in (pre, dep) if x)), essential == "yes")
        for p in parse_depends(prov):
            for alt in p:
                provides.setdefault(alt, set()).add(name)
    return packages, provides


def dependency_closure(roots, packages, provides):
    """Installed packages that the dependency groups `roots` bring in."""
    closure, todo = set(), list(roots)
    while todo:
        group = todo.pop()
        for alt in group:
            candidates = ([alt] if alt in packages else []) + sorted(provides.get(alt, ()))
            chosen = [c for c in candidates if c in packages]
            if chosen:
                for c in chosen:
                    if c not in closure:
                        closure.add(c)
                        todo.extend(packages[c][0])
                break
    return closure


def owner(path):
    result = run(["dpkg-query", "-S", path])
    if result.returncode != 0:
        # A merged /usr: /lib/... and /usr/lib/... are the same file.
        alt = path[4:] if path.startswith("/usr/") else "/usr" + path
        result = run(["dpkg-query", "-S", alt])
    if result.returncode != 0:
        return None
    return result.stdout.split(":")[0].split(",")[0].strip()


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as f:
        return sorted({line.split(None, 5)[5].strip() for line in f
                       if len(line.split(None, 5)) == 6 and line.split(None, 5)[5].startswith("/")})


def is_font(path):
    return re.search(r"\.(ttf|otf|pfb|ttc)$", path) is not None


class NoStep(Exception):
    """A Tab that the window showed nothing of."""


def take_keys(window, desktop):
    """Shows the program past its start and keeps it in play: gives its
    window the keyboard focus, as a desktop gives a new window, and waits for
    the focus frame on the first button; then presses Tab again and again,
    each time waiting for the frame to show on the other button, for longer
    than a late reaction of the program to its start takes
    (`waiting.IN_PLAY_FOR`). The program handles its input in order, so
    after each Tab it has handled all that came before. False when a step
    shows nothing."""
    left, top = (int(v) for v in re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)",
                                            desktop.run("xwininfo", "-id", window)))

    def on_screen(rect):
        x, y, width, height = rect
        return (left + x, top + y, width, height)

    def shows_change(rect, before):
        deadline = time.monotonic() + KEY_TIMEOUT
        while time.monotonic() < deadline:
            if screen.changed(before, screen.grab(desktop).crop(rect)).any():
                return True
            time.sleep(0.1)
        return False
    buttons = [on_screen(layout.BUTTON1), on_screen(layout.BUTTON2)]
    before = screen.grab(desktop).crop(buttons[0])
    desktop.run("xdotool", "windowfocus", "--sync", window)
    if not shows_change(buttons[0], before):
        return False

    def tab():
        buttons.reverse()  # the focus goes to the other one
        before = screen.grab(desktop).crop(buttons[0])
        desktop.run("xdotool", "key", "Tab")
        if not shows_change(buttons[0], before):
            raise NoStep
    try:
        keep_in_play(tab)
    except NoStep:
        return False
    return True


def loaded_objects(ld_debug_prefix, pid):
    """Every object the dynamic loader loaded in the process, from its
    record (LD_DEBUG=files): the name as asked for, a path for a plugin."""
    path = f"{ld_debug_prefix}.{pid}"
    if not os.path.exists(path):
        fail(f"the dynamic loader left no record at {path}")
        return []
    with open(path, encoding="utf-8", errors="replace") as record:
        return sorted(set(re.findall(r"\bfile=(\S+) \[\d+\];", record.read())))


def check_loaded_files(root, depends, work):
    """Runs the packaged program from its launcher; what it cannot do without
    must come from packages that Depends pulls in."""
    packages, provides = installed_packages()
    missing_here = [g for g in depends if not any(a in packages or a in provides for a in g)]
    if missing_here:
        fail(f"Depends {missing_here} are not installed here, cannot follow them")
    closure = dependency_closure(depends, packages, provides)
    # Essential packages are always there; what they merely depend on (libc6,
    # libgcc-s1) is not, and a program that links it must say so.
    closure |= {name for name, (_, essential) in packages.items() if essential}

    binary = os.path.join(root, "usr", "games", PROGRAM)
    sonames = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]",
                         run(["readelf", "-d", "-W", binary]).stdout)
    loaded, pids = [], []

    def after_keys(pid, window, desktop):
        pids.append(pid)
        if not take_keys(window, desktop):
            fail("the program showed no sign of taking the keyboard focus or a Tab")
        loaded.extend(mapped_files(pid))
    record = os.path.join(work, "ld-debug")
    entry = read_desktop_entry(os.path.join(root, "usr", "share", "applications", APP_ID + ".desktop"))
    run_from_launcher(entry, os.path.join(root, "usr", "games"), after_keys,
                      {"LD_DEBUG": "files", "LD_DEBUG_OUTPUT": record})
    if not loaded:
        fail("could not read what the running program loaded")
        return
    ever_loaded = loaded_objects(record, pids[0])
    if not ever_loaded:
        fail("the dynamic loader's record names nothing loaded")

    # The libraries it links, the platform plugin that drew its window, its
    # fonts. It reads its picture and icon itself, so no image plugin loads.
    essential_files = [p for p in loaded
                       if any(os.path.basename(p) == s or os.path.basename(p).startswith(s + ".") for s in sonames)
                       or "/plugins/platforms/" in p
                       or is_font(p)]
    linked = [p for p in essential_files if "/plugins/" not in p and not is_font(p)]
    if len(linked) < len(sonames):
        fail(f"linked libraries {sonames}, but only {linked} are mapped")
    if not any("/plugins/platforms/" in p for p in essential_files):
        fail("no platform plugin is mapped")
    image_plugins = [p for p in ever_loaded if "/plugins/imageformats/" in p]
    if image_plugins:
        fail(f"image-format plugins were loaded: {image_plugins}")
    # A start loads the faces the window shows and nothing more (so at least
    # those); the sound library waits for the first sound, which never comes.
    faces = sorted(os.path.basename(p) for p in loaded if is_font(p))
    if faces != SHOWN_FACES:
        fail(f"font files mapped at start: {faces}, not {SHOWN_FACES}")
    sound = [p for p in ever_loaded if "libcanberra" in os.path.basename(p)]
    if sound:
        fail(f"the sound library was loaded in a run without a sound: {sound}")
    for path in essential_files:
        package = owner(path)
        if package is None:
            fail(f"{path}: no installed package owns it")
        elif package not in closure:
            fail(f"{path} comes from {package}, which Depends does not pull in")
        else:
            ok(f"{path} <- {package}")


def main():
    args, sizes = parse_arguments()

    need_tools("git", "dpkg-buildpackage", "dpkg-deb", "lintian", "readelf", "man", "Xvfb", "xdotool", "xprop")
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    with tempfile.TemporaryDirectory(prefix="trambello-package-") as work:
        built = build_package(args.source, work, args.version, arch)
        if built is not None:
            changes, deb = built
            check_lintian(changes)
            depends = check_fields(deb, args.version, arch)
            check_file_list(deb, sizes)
            root = os.path.join(work, "root")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            check_unpacked(root)
            check_loaded_files(root, depends, work)
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
