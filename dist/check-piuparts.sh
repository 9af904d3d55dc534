#!/usr/bin/env bash
# Installs the Debian package into a clean system of this machine's Debian
# release, made by piuparts from the Debian archive this machine's apt uses
# (its mirror, updates and security sources), with its dependencies from
# there; then removes and purges it. piuparts fails when a step fails, when a
# file is left behind or changed, or when a process is left running. Runs as
# root; tools/install-deps.sh --package installs piuparts.
#
#   dist/check-piuparts.sh [COMMIT]    default HEAD: builds the package from a fresh clone
#   dist/check-piuparts.sh FILE.deb    an already built package
#
# The package's own tests are skipped (nocheck) unless DEB_BUILD_OPTIONS says
# otherwise: they do not change what is packaged. The last line says PASS only
# when piuparts ran all its tests and said so.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/dist/debian-archive.sh"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:?no release codename in /etc/os-release}")"

die() { echo "check-piuparts: FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "piuparts makes and enters a chroot: run as root"
command -v piuparts >/dev/null || die "piuparts is missing (tools/install-deps.sh --package installs it)"
mapfile -t sources < <(debian_sources "$suite") && [ ${#sources[@]} -gt 0 ] || die "no Debian archive to make the clean system from"
read -r _ mirror _ <<<"${sources[0]}"  # deb URI SUITE main

work="$(mktemp -d "${TMPDIR:-/tmp}/trambello-piuparts.XXXXXX")"
if [ "${1:-}" != "" ] && [ "${1%.deb}" != "$1" ]; then
  deb="$(realpath "$1")"
  [ -f "$deb" ] || die "no package $1"
else
  commit="$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")"
  echo "building the package of $(git -C "$repo" rev-parse --short "$commit") in $work"
  if ! (cd "$work" && git clone -q "$repo" src && git -C src checkout -q "$commit" &&
        cd src && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS-nocheck parallel=2}" dpkg-buildpackage -us -uc -b) \
       >"$work/build.log" 2>&1; then
    die "the build failed: see $work/build.log"
  fi
  debs=("$work"/trambello_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || die "the build made no single trambello .deb: see $work/build.log"
  deb="${debs[0]}"
fi

echo "piuparts on $(basename "$deb"): a clean Debian $suite from $mirror"
log="$work/piuparts.log"
status=0
# The first source is the release itself; updates and security come as extra
# sources. The package is not in the archive: there is no earlier version to
# upgrade from.
extra=()
for line in "${sources[@]:1}"; do
  extra+=(--extra-repo="$line")
done
piuparts --distribution="$suite" --mirror="$mirror main" "${extra[@]}" \
  --no-upgrade-test --log-file="$log" "$deb" >/dev/null || status=$?
# Its steps and verdicts, without the commands' chatter.
grep -E "^[0-9.ms]+ (INFO|ERROR): " "$log" | tail -n 15
if [ $status -ne 0 ]; then
  sed -n '/ ERROR: /,$p' "$log" | head -n 40  # what went wrong, with what it names
  die "piuparts exited $status; its log is $log"
fi
grep -q "PASS: All tests\.$" "$log" || die "piuparts exited 0 but did not report its tests as passed; its log is $log"
rm -rf "$work"
echo "check-piuparts: PASS: installed, removed and purged in a clean Debian $suite, nothing left behind"
