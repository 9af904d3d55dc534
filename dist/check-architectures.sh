#!/usr/bin/env bash
# Builds the Debian package for other Debian architectures and runs its own
# tests there (dh_auto_test: the unit and widget tests), as Debian's build
# daemons do, each in a fresh root made by mmdebstrap from a clean clone of
# the committed HEAD; then, in a root of the architecture itself, installs
# the package and runs its autopkgtest (the game, started from its launcher,
# plays a turn).
#
#   dist/check-architectures.sh                   arm64 armhf i386 s390x, Debian 12
#   dist/check-architectures.sh arm64 s390x       the architectures named
#   SUITE=trixie dist/check-architectures.sh      Debian 13 (bookworm is 12)
#   AUTOPKGTEST="arm64 s390x" ...                 where the autopkgtest runs
#                                                 (default arm64; empty: nowhere)
#   KEEP=1 ...                                    keeps the roots, logs and packages
#   JOBS=4 ...                                    compilers at once (default: one per
#                                                 core, and at most one per GiB of
#                                                 free memory)
#
# A cross build: the compiler runs at this machine's own speed, building for
# ARCH with Debian's cross compilers (crossbuild-essential-ARCH) against
# ARCH's libraries (apt-get build-dep -a ARCH); the package's tests, being
# ARCH programs, run under qemu-user through binfmt_misc, as they would run
# on ARCH. A compiler under qemu runs many times slower (dist/README.md has
# the figures). The autopkgtest root holds ARCH's programs only: apt, the
# X server and Python all run under qemu there.
#
# As root: it installs mmdebstrap, qemu-user-static, binfmt-support and
# arch-test when missing, and has the kernel run ARCH's programs through qemu
# where it does not yet (i386 among them on x86-64 kernels without 32-bit
# support: registered for this run alone). The roots take Debian from this
# machine's own apt sources (dist/debian-archive.sh). Every line names the
# architecture and release, with the minutes and seconds since the start;
# the last lines say how each architecture ended. The exit status is 0 only
# when every one passed.
set -euo pipefail

suite=${SUITE:-bookworm}
autopkgtest_archs=${AUTOPKGTEST-arm64}
[ $# -gt 0 ] || set -- arm64 armhf i386 s390x
archs=("$@")
project=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$project" rev-parse HEAD)
native=$(dpkg --print-architecture)
. "$project/dist/debian-archive.sh"

SECONDS=0
label="${archs[*]}"
# stamp: each line of the input, prefixed with the architecture, release and time.
stamp() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    printf '[%s %s %3d:%02d] %s\n' "$label" "$suite" $((SECONDS / 60)) $((SECONDS % 60)) "$line"
  done
}
say() { echo "$*" | stamp; }
die() { say "check-architectures: FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || die "mmdebstrap, chroot and binfmt_misc need root"
for arch in "${archs[@]}"; do
  [ "$arch" != "$native" ] || die "$arch is this machine's own architecture: the test command covers it"
done
if [ -n "$(git -C "$project" status --porcelain --untracked-files=no)" ]; then
  say "uncommitted changes stay out of the roots; they hold ${commit:0:7}"
fi

# What the roots need on this machine.
tools=(mmdebstrap qemu-user-static binfmt-support arch-test)
mapfile -t missing < <(for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
done)
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
      install -y -qq "${missing[@]}"; } 2>&1 | stamp
  [ "${PIPESTATUS[0]}" -eq 0 ] || die "could not install ${missing[*]}"
fi

work=$(mktemp -d /var/tmp/trambello-architectures.XXXXXX)
registered=()  # binfmt_misc entries this run added, taken away at its end
finish() {
  local entry
  for entry in "${registered[@]}"; do
    echo -1 >"/proc/sys/fs/binfmt_misc/$entry" || true
  done
  if [ -n "${KEEP:-}" ]; then
    echo "check-architectures: roots, logs and packages are kept in $work"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap finish EXIT

# qemu's name for each Debian architecture.
declare -A qemu_name=([arm64]=aarch64 [armhf]=arm [armel]=arm [i386]=i386 [ppc64el]=ppc64le
                      [riscv64]=riscv64 [s390x]=s390x [mips64el]=mips64el [amd64]=x86_64)

# can_run ARCH: the kernel runs ARCH's programs, itself or through qemu;
# otherwise qemu is registered for them. qemu-user-static registers no
# handler for an architecture this machine's could run itself (i386 on
# amd64): that one is registered here, for this run.
can_run() {
  local arch=$1 name=${qemu_name[$1]:-}
  [ -n "$name" ] || die "$arch: no qemu for it known here"
  arch-test "$arch" >/dev/null 2>&1 && return 0
  [ -e /proc/sys/fs/binfmt_misc/register ] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  if [ -e "/usr/share/binfmts/qemu-$name" ]; then
    update-binfmts --enable "qemu-$name" 2>&1 | stamp || true
  elif [ "$arch" = i386 ] && [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    # ELF, 32 bits, little-endian, an executable or a shared object, Intel 80386;
    # F: the kernel holds qemu open, so that it serves inside the roots too.
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
      >/proc/sys/fs/binfmt_misc/register
    registered+=(qemu-i386)
  fi
  arch-test "$arch" >/dev/null 2>&1 || die "$arch: this machine cannot run its programs, not even through qemu"
}

# The commit as it is now, kept for the whole run: the branch may move on
# while it builds.
git clone -q --no-local --no-checkout "$project" "$work/src"
git -C "$work/src" checkout -q --detach "$commit"

mapfile -t sources < <(debian_sources "$suite") && [ ${#sources[@]} -gt 0 ] || die "no Debian archive to make the roots from"
say "Debian $suite from this machine's apt sources: ${sources[0]}"

# The packages each root downloads, kept for the others of this run.
cache="$work/apt-archives"
mkdir -p "$cache/partial"

# make_root ROOT ARCHITECTURES VARIANT [PACKAGES]: a fresh root of this
# release, holding a clean clone of HEAD in /root/src. mmdebstrap runs in a
# mount namespace of its own, so that the cache's mount goes with it.
make_root() {
  local root=$1 architectures=$2 variant=$3 packages=${4:-}
  # The security archive only where it serves every architecture of the root;
  # one-line sources, which mmdebstrap knows by the name ending in .list.
  debian_sources "$suite" ${architectures//,/ } 2> >(stamp) >"$root.list" || return 1
  unshare --mount --propagation private -- mmdebstrap --quiet --mode=root --variant="$variant" \
    --architectures="$architectures" ${packages:+--include="$packages"} \
    --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\" && mount --bind '$cache' \"\$1/var/cache/apt/archives\"" \
    --customize-hook="umount \"\$1/var/cache/apt/archives\"" \
    "$suite" "$root" "$root.list" 2>&1 | stamp
  [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone -q --no-local --no-checkout "$work/src" "$root/root/src" &&
    git -C "$root/root/src" checkout -q --detach "$commit"
}

# in_root ROOT COMMAND: runs the shell command in the root, in namespaces of
# its own: its mounts and whatever it leaves running end with it.
in_root() {
  local root=$1 command=$2
  unshare --mount --propagation private --pid --fork --kill-child -- /bin/bash -c '
    set -e
    root=$1 cache=$2 command=$3
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/tmp"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      /bin/bash -c "cd /root/src && $command" </dev/null
  ' in-root "$root" "$cache" "$command"
}

# Compilers at once: one per core, but no more than free memory holds, as
# each compiler of the widget tests takes about half a GiB and the kernel
# kills one that does not fit, failing the build.
if [ -z "${JOBS:-}" ]; then
  free_gib=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
  JOBS=$(( free_gib < $(nproc) ? free_gib : $(nproc) ))
  [ "$JOBS" -ge 1 ] || JOBS=1
fi

minutes() { echo "$(( ($1 + 30) / 60 )) min"; }

# build ARCH: the package built for ARCH with its tests run; sets verdict to
# the tests' outcome, or to what went wrong.
build() {
  local arch=$1 root="$work/$1-build" log="$work/$1-build.log"
  say "making a Debian $suite root for a cross build to $arch"
  if ! make_root "$root" "$native,$arch" buildd "crossbuild-essential-$arch"; then
    verdict="no root: mmdebstrap or the clone of ${commit:0:7} failed"
    return 1
  fi
  say "installing the build dependencies for $arch"
  if ! in_root "$root" "apt-get update -qq && apt-get build-dep -y -qq -a $arch ./" >"$work/$arch-deps.log" 2>&1; then
    tail -n 20 "$work/$arch-deps.log" | stamp
    verdict="the build dependencies did not install: $work/$arch-deps.log"
    return 1
  fi
  say "building the package for $arch and running its tests under qemu ($log)"
  local status=0
  in_root "$root" "DEB_BUILD_OPTIONS='parallel=$JOBS crossbuildcanrunhostbinaries' dpkg-buildpackage -a $arch -us -uc -b" >"$log" 2>&1 || status=$?
  # The tests' verdicts: the summary, and every test that did not pass.
  grep -E "tests passed|Total Test time|\*\*\*|Not Run|Skipped|Failed|Timeout|^dpkg-deb: building" "$log" | stamp || true
  if [ $status -ne 0 ]; then
    tail -n 30 "$log" | stamp
    verdict="dpkg-buildpackage ended with status $status: $log"
    return 1
  fi
  mkdir -p "$work/packages/$arch"
  cp "$root"/root/trambello_*_"$arch".deb "$work/packages/$arch/"
  [ -n "${KEEP:-}" ] || rm -rf --one-file-system "$root"
  # A test that did not run is counted apart from those that passed.
  local skipped
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
  verdict="$(grep -E "tests passed" "$log" | tail -n 1), $skipped of them skipped"
}

# run_autopkgtest ARCH: the built package's autopkgtest in a root of ARCH
# alone; sets verdict.
run_autopkgtest() {
  local arch=$1 root="$work/$1-autopkgtest" log="$work/$1-autopkgtest.log"
  say "making a Debian $suite root of $arch programs alone, for the autopkgtest"
  if ! make_root "$root" "$arch" apt autopkgtest; then
    verdict="no root for the autopkgtest: mmdebstrap or the clone of ${commit:0:7} failed"
    return 1
  fi
  cp "$work/packages/$arch"/*.deb "$root/root/"
  say "autopkgtest of $(basename "$work/packages/$arch"/*.deb) in the $arch root ($log)"
  local status=0
  # mmdebstrap takes apt's lists out of the roots it makes: the test's
  # dependencies are found once apt has read them again.
  in_root "$root" "apt-get update -qq && autopkgtest /root/trambello_*_$arch.deb ./ -- null" >"$log" 2>&1 || status=$?
  sed -n '/^autopkgtest .*: @@@@@@@@@@@@@@@@@@@@ summary/,$p' "$log" | stamp
  [ -n "${KEEP:-}" ] || rm -rf --one-file-system "$root"
  if [ $status -ne 0 ]; then
    tail -n 30 "$log" | stamp
    verdict="autopkgtest ended with status $status: $log"
    return 1
  fi
  verdict="autopkgtest passed"
}

results=()
failed=0
verdict=""
for arch in "${archs[@]}"; do
  label=$arch
  can_run "$arch"
  start=$SECONDS
  if build "$arch"; then
    line="$arch $suite: PASS: built, $verdict, in $(minutes $((SECONDS - start)))"
    if [[ " $autopkgtest_archs " == *" $arch "* ]]; then
      start=$SECONDS
      if run_autopkgtest "$arch"; then
        line+="; $verdict in $(minutes $((SECONDS - start)))"
      else
        line="$arch $suite: FAIL: built and tested, but $verdict"
        failed=1
      fi
    fi
  else
    line="$arch $suite: FAIL: $verdict"
    failed=1
  fi
  say "$line"
  results+=("$line")
done

label="${archs[*]}"
say "check-architectures: how each architecture ended, after $(minutes $SECONDS) in all:"
for line in "${results[@]}"; do
  echo "check-architectures: $line"
done
exit $failed
