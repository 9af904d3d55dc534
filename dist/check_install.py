#!/usr/bin/env python3
"""Checks what a desktop gets from trambello: the installed tree and the .deb.

  check_install.py install --build DIR --source DIR --version V --icon-sizes "16 24 ..."
      cmake --install into a staging prefix; the launcher and the AppStream
      file pass their validators with no error and no warning; the icons are
      PNGs of their sizes, the same as the artwork; the ids agree; and the
      launcher's Exec line starts a window whose WM_CLASS is the launcher's
      StartupWMClass, with its icon.

  check_install.py deb --build DIR --source DIR --version V --icon-sizes "..."
      cpack -G DEB; the package's fields, its file list and modes; and every
      library, platform plugin, icon reader and font that the packaged program
      really loads (read from /proc/PID/maps while it runs) comes from a
      package that its Depends pull in.

Needs desktop-file-validate, appstreamcli, Xvfb, xdotool, xprop, dpkg-deb,
dpkg-shlibdeps; a missing tool is a failure, not a skip.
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


def check_tree(root, source, version, sizes):
    """root is the installed prefix (…/usr)."""
    binary = os.path.join(root, "bin", PROGRAM)
    desktop = os.path.join(root, "share", "applications", APP_ID + ".desktop")
    metainfo = os.path.join(root, "share", "metainfo", APP_ID + ".metainfo.xml")
    for path in (binary, desktop, metainfo):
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
    drawn = sorted(int(d.split("x")[0]) for d in os.listdir(os.path.join(source, "app", "icons", "hicolor"))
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
        drawn_icon = os.path.join(source, "app", "icons", "hicolor", f"{n}x{n}", "apps", PROGRAM + ".png")
        if os.path.isfile(drawn_icon):
            with open(icon, "rb") as a, open(drawn_icon, "rb") as b:
                if a.read() != b.read():
                    fail(f"icon {n}x{n} differs from the artwork's")
    ok(f"icons: {', '.join(f'{n}x{n}' for n in sizes)} are PNGs of their size, as drawn", before)
    return entry


# ---------------------------------------------------------------- running it

class VirtualScreen:
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(10)


def launch(entry, bindir, display):
    """Starts the program as the launcher says, with bindir first on PATH."""
    env = dict(os.environ)
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_PLUGIN_PATH", "LD_LIBRARY_PATH"):
        env.pop(name, None)
    env["DISPLAY"] = display
    env["PATH"] = bindir + os.pathsep + env.get("PATH", "")
    argv = exec_argv(entry)
    found = shutil.which(argv[0], path=env["PATH"])
    if found is None or os.path.realpath(found) != os.path.realpath(os.path.join(bindir, argv[0])):
        fail(f"Exec {argv[0]!r} resolves to {found}, not to the installed program")
    return subprocess.Popen([found or argv[0]] + argv[1:], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def find_window(process, display, timeout=30):
    env = dict(os.environ, DISPLAY=display)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        result = run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", "."], env=env)
        windows = result.stdout.split()
        if windows:
            return windows[0]
        time.sleep(0.3)
    return None


def window_property(window, display, name):
    result = run(["xprop", "-id", window, name], env=dict(os.environ, DISPLAY=display))
    return result.stdout.strip()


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


def run_from_launcher(entry, bindir, on_window=None):
    """Runs the launcher's Exec under Xvfb; checks the window; calls on_window(pid)."""
    with VirtualScreen() as screen:
        process = launch(entry, bindir, screen.display)
        try:
            window = find_window(process, screen.display)
            if window is None:
                fail(f"no window appeared (program exit code {process.poll()})")
                return
            title = window_property(window, screen.display, "_NET_WM_NAME")
            wm_class = window_property(window, screen.display, "WM_CLASS")
            classes = re.findall(r'"([^"]*)"', wm_class)
            if len(classes) != 2 or classes[1] != entry["StartupWMClass"]:
                fail(f"window {wm_class!r}: its class is not StartupWMClass={entry['StartupWMClass']}")
            else:
                ok(f"window {title} has WM_CLASS {classes}, matching StartupWMClass")
            # xprop draws the icon as "Icon (W x H):" followed by its pixels.
            icon = re.search(r"Icon \((\d+) x (\d+)\)", window_property(window, screen.display, "_NET_WM_ICON"))
            if icon is None:
                fail("the window has no _NET_WM_ICON: the program's icon did not load")
            else:
                ok(f"the window carries its {icon.group(1)}x{icon.group(2)} icon (_NET_WM_ICON)")
            if on_window:
                on_window(process.pid)
        finally:
            errors = stop(process)
            if process.returncode not in (0, -signal.SIGTERM):
                fail(f"the program ended with {process.returncode}: {errors}")


# ---------------------------------------------------------------- the package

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


def parse_depends(field):
    groups = []
    for group in field.split(","):
        names = [re.sub(r"[\s(:].*", "", alt.strip()) for alt in group.split("|")]
        names = [n for n in names if n]
        if names:
            groups.append(names)
    return groups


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


def check_deb(build, version, sizes, work):
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    result = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work])
    if result.returncode != 0:
        fail(f"cpack exited {result.returncode}:\n{result.stdout}{result.stderr}")
        return
    deb = os.path.join(work, f"{PROGRAM}_{version}_{arch}.deb")
    if not os.path.isfile(deb):
        fail(f"cpack made no {os.path.basename(deb)}: {os.listdir(work)}")
        return
    ok(f"cpack made {os.path.basename(deb)}")

    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Maintainer", "Depends", "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    expected = {"Package": PROGRAM, "Version": version, "Architecture": arch, "Section": "games"}
    for name, value in expected.items():
        if fields[name] != value:
            fail(f"{name} is {fields[name]!r}, not {value!r}")
    if not re.fullmatch(r".+ <[^ @]+@[^ @]+>", fields["Maintainer"]):
        fail(f"Maintainer {fields['Maintainer']!r} is not 'name <address>'")
    if len(fields["Description"].splitlines()) < 2:
        fail(f"Description has no long text: {fields['Description']!r}")
    print("Depends: " + fields["Depends"], flush=True)

    before = len(failures)
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    paths = {}
    for line in listing:
        parts = line.split(None, 5)
        mode, owners, path = parts[0], parts[1], parts[5].split(" -> ")[0]
        paths[path.rstrip("/")] = mode
        if owners != "root/root":
            fail(f"{path} belongs to {owners}")
        if not path.startswith("./usr/") and path != "./usr/" and path != "./":
            fail(f"{path} lies outside /usr")
        if mode.startswith("-") and mode not in ("-rw-r--r--", "-rwxr-xr-x"):
            fail(f"{path} has mode {mode}")
    wanted = {f"./usr/bin/{PROGRAM}": "-rwxr-xr-x",
              f"./usr/share/applications/{APP_ID}.desktop": "-rw-r--r--",
              f"./usr/share/metainfo/{APP_ID}.metainfo.xml": "-rw-r--r--"}
    wanted.update({f"./usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png": "-rw-r--r--" for n in sizes})
    for path, mode in wanted.items():
        if paths.get(path) != mode:
            fail(f"{path}: {'missing' if path not in paths else 'mode ' + paths[path]}")
    files = [p for p, m in paths.items() if m.startswith("-")]
    if sorted(files) != sorted(wanted):
        fail(f"files beyond the expected ones: {sorted(set(files) - set(wanted))}")
    ok(f"package holds {len(files)} files, root-owned, with their modes", before)

    extracted = os.path.join(work, "root")
    subprocess.run(["dpkg-deb", "-x", deb, extracted], check=True)
    binary = os.path.join(extracted, "usr", "bin", PROGRAM)
    sections = run(["readelf", "-S", "-W", binary]).stdout
    if ".debug_info" in sections or ".symtab" in sections:
        fail("the packaged program is not stripped")

    depends = parse_depends(fields["Depends"])
    packages, provides = installed_packages()
    missing_here = [g for g in depends if not any(a in packages or a in provides for a in g)]
    if missing_here:
        fail(f"Depends {missing_here} are not installed here, cannot follow them")
    closure = dependency_closure(depends, packages, provides)
    # Essential packages are always there; what they merely depend on (libc6,
    # libgcc-s1) is not, and a program that links it must say so.
    closure |= {name for name, (_, ess) in packages.items() if ess}

    needed = run(["readelf", "-d", "-W", binary]).stdout
    sonames = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", needed)

    loaded = []

    def record(pid):
        loaded.extend(mapped_files(pid))

    entry = read_desktop_entry(os.path.join(extracted, "usr", "share", "applications", APP_ID + ".desktop"))
    run_from_launcher(entry, os.path.join(extracted, "usr", "bin"), record)
    if not loaded:
        fail("could not read what the running program loaded")
        return

    # What the program cannot do without: the libraries it links, the platform
    # plugin that drew its window, the reader of its .ico icon, its fonts.
    # Other plugins Qt opens only because they are installed (svg, jpeg, ...).
    essential_files = []
    for path in loaded:
        base = os.path.basename(path)
        if any(base == s or base.startswith(s + ".") for s in sonames):
            essential_files.append(path)
        elif "/plugins/platforms/" in path or path.endswith("/plugins/imageformats/libqico.so"):
            essential_files.append(path)
        elif re.search(r"\.(ttf|otf|pfb|ttc)$", path):
            essential_files.append(path)
    linked = [p for p in essential_files if "/plugins/" not in p and not re.search(r"\.(ttf|otf|pfb|ttc)$", p)]
    if len(linked) < len(sonames):
        fail(f"linked libraries {sonames}, but only {linked} are mapped")
    if not any("/plugins/platforms/" in p for p in essential_files):
        fail("no platform plugin is mapped")
    if not any(p.endswith("libqico.so") for p in essential_files):
        fail("the ico reader is not mapped: the icon did not load")
    if not any(re.search(r"\.(ttf|otf|pfb|ttc)$", p) for p in essential_files):
        fail("no font file is mapped")

    for path in essential_files:
        pkg = owner(path)
        if pkg is None:
            fail(f"{path}: no installed package owns it")
        elif pkg not in closure:
            fail(f"{path} comes from {pkg}, which Depends does not pull in")
        else:
            ok(f"{path} <- {pkg}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("install", "deb"))
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--icon-sizes", required=True)
    args = parser.parse_args()
    sizes = [int(s) for s in args.icon_sizes.replace(";", " ").split()]

    need_tools("cmake", "Xvfb", "xdotool", "xprop")
    with tempfile.TemporaryDirectory(prefix="trambello-dist-") as work:
        if args.what == "install":
            need_tools("desktop-file-validate", "appstreamcli")
            prefix = os.path.join(work, "usr")
            result = run(["cmake", "--install", args.build, "--prefix", prefix])
            if result.returncode != 0:
                fail(f"cmake --install exited {result.returncode}:\n{result.stdout}{result.stderr}")
            else:
                entry = check_tree(prefix, args.source, args.version, sizes)
                if entry is not None and not failures:
                    run_from_launcher(entry, os.path.join(prefix, "bin"))
        else:
            need_tools("cpack", "dpkg-deb", "dpkg-shlibdeps", "readelf")
            check_deb(args.build, args.version, sizes, work)

    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
