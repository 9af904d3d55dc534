#!/usr/bin/env bash
# Runs a command of the README on a fresh Debian machine: a new minimal root
# made by mmdebstrap, holding a clean clone of this repository's committed
# HEAD, so that nothing installed on this machine can hide a missing install
# step. CI runs the test command this way (.ci/run).
#
#   tools/fresh-root.sh                      # ./run-tests.sh on Debian 12
#   tools/fresh-root.sh ./run-game.sh        # any command, run from the clone's top
#   SUITE=trixie tools/fresh-root.sh         # Debian 13 instead (bookworm is 12)
#   KEEP=1 tools/fresh-root.sh               # keep the root afterwards, to look inside
#
# As root, with Debian's archive reachable. The root has its own mounts and
# process numbers: whatever the command leaves running ends with it, and no
# mount outlives the script. Each line is stamped with the release and the
# minutes and seconds since the script started. The command's exit status is
# the script's.
set -euo pipefail

suite=${SUITE:-bookworm}
[ $# -gt 0 ] || set -- ./run-tests.sh
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: run me as root (mmdebstrap and chroot need it)" >&2; exit 2; }
"$(dirname "$0")/install-root-tools.sh" || exit 1
project=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$project" rev-parse HEAD)
if [ -n "$(git -C "$project" status --porcelain --untracked-files=no)" ]; then
  echo "fresh-root: uncommitted changes stay out of the root; it holds ${commit:0:7}" >&2
fi

stamp() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    printf '[%s %3d:%02d] %s\n' "$suite" $((SECONDS / 60)) $((SECONDS % 60)) "$line"
  done
}

root=$(mktemp -d /var/tmp/trambello-root.XXXXXX)
finish() {
  if [ -n "${KEEP:-}" ]; then
    echo "fresh-root: the root is kept at $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap finish EXIT

SECONDS=0
echo "fresh-root: making a minimal Debian $suite root in $root" | stamp
mmdebstrap --quiet --variant=apt --mode=root "$suite" "$root" 2>&1 | stamp
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone -q --no-local --no-checkout "$project" "$root/root/project"
git -C "$root/root/project" checkout -q --detach "$commit"
echo "fresh-root: root ready; running '$*' in a clean clone of ${commit:0:7}" | stamp

# A mount namespace of its own, so its mounts go when it ends, and a process
# namespace whose first process is the chroot's shell: when that shell ends,
# every process left inside ends with it.
set +e
unshare --mount --propagation private --pid --fork --kill-child -- /bin/bash -c '
  set -e
  root=$1; shift
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/tmp"
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/project && exec \"\$@\" </dev/null" fresh-root "$@"
' fresh-root "$root" "$@" 2>&1 | stamp
status=${PIPESTATUS[0]}
set -e
echo "fresh-root: '$*' on Debian $suite ended with status $status after $((SECONDS / 60)) min $((SECONDS % 60)) s" | stamp
exit "$status"
