#!/usr/bin/env bash
# Builds the Debian package twice, each time from a fresh clone of this
# repository, and compares the two results byte for byte. The second build
# differs from the first in its folder (name and depth), umask, time zone,
# locale and, when run as root, host name. Prints the packages' checksums;
# when they differ, names every file that differs and keeps both builds. A
# first build that makes no package, or two that make different sets of
# packages, fail too.
#
#   dist/check-reproducible.sh [COMMIT]      default HEAD
#
# The package's own tests are skipped (nocheck) unless DEB_BUILD_OPTIONS says
# otherwise: they do not change what is packaged.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")"
options="${DEB_BUILD_OPTIONS-nocheck parallel=2}"
work="$(mktemp -d "${TMPDIR:-/tmp}/trambello-reproducible.XXXXXX")"

# build FOLDER UMASK TZ LOCALE [HOSTNAME]
build() {
  local folder=$1 mask=$2 zone=$3 locale=$4 host=${5:-}
  mkdir -p "$folder"
  local steps="umask $mask && git clone -q '$repo' src && git -C src checkout -q $commit &&
    cd src && DEB_BUILD_OPTIONS='$options' TZ='$zone' LC_ALL='$locale' dpkg-buildpackage -us -uc -b"
  [ -n "$host" ] && steps="hostname '$host' && $steps"
  local shell=(bash -c "$steps")
  [ -n "$host" ] && shell=(unshare --uts "${shell[@]}")
  echo "building in $folder (umask $mask, TZ=$zone, LC_ALL=$locale${host:+, host $host})"
  if ! (cd "$folder" && "${shell[@]}") >"$folder/build.log" 2>&1; then
    echo "the build failed: see $folder/build.log"
    exit 1
  fi
}

# differences A.deb B.deb: the files of the two packages that differ.
differences() {
  local a="$work/unpacked-a" b="$work/unpacked-b"
  dpkg-deb -R "$1" "$a"
  dpkg-deb -R "$2" "$b"
  diff -rq "$a" "$b" | sed "s|$work/||g" || true
  # Same bytes but different metadata in the archive: modes, owners, dates.
  diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") || true
  rm -rf "$a" "$b"
}

host=""
[ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && host=elsewhere
build "$work/first" 022 UTC C.UTF-8
build "$work/second/one/level/deeper" 077 Pacific/Kiritimati C "$host"

# packages FOLDER: the names of the packages a build left in FOLDER.
packages() {
  find "$1" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.ddeb' \) -printf '%f\n' | sort
}

status=0
made=$(packages "$work/first")
if [ -z "$made" ]; then
  echo "the first build made no package: see $work/first/build.log"
  status=1
fi
for name in $made; do
  first="$work/first/$name"
  second="$work/second/one/level/deeper/$name"
  if [ ! -e "$second" ]; then
    echo "$name: made only by the first build"
    status=1
    continue
  fi
  sha256sum "$first" "$second" | sed "s|$work/||"
  if ! cmp -s "$first" "$second"; then
    echo "$name differs:"
    differences "$first" "$second"
    status=1
  fi
done
for name in $(comm -13 <(echo "$made") <(packages "$work/second/one/level/deeper")); do
  echo "$name: made only by the second build"
  status=1
done

if [ $status -eq 0 ]; then
  echo "reproducible: the two builds made the same packages, byte for byte"
  rm -rf "$work"
else
  echo "not shown reproducible; both builds are kept in $work"
fi
exit $status
