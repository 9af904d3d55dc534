#!/usr/bin/env bash
# Installs what tools/fresh-root.sh needs on the machine that makes the
# roots, when it is missing: mmdebstrap, and the commands it runs the root
# with. Run it once before making roots side by side, so that they never
# race for apt's lock. Ends with status 1 and says which commands are
# missing when apt-get cannot install them; never leaves a later
# "command not found" to tell.
set -uo pipefail

# Each command the roots are made and run with, and the package holding it.
declare -A package_of=(
  [mmdebstrap]=mmdebstrap [git]=git [unshare]=util-linux [chroot]=coreutils [mount]=mount
)

missing_commands() {
  local command
  for command in "${!package_of[@]}"; do
    command -v "$command" >/dev/null || echo "$command"
  done
}

mapfile -t missing < <(missing_commands)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-root-tools: ${missing[*]} missing, and only root can install them" >&2
  exit 1
fi
packages=()
for command in "${missing[@]}"; do packages+=("${package_of[$command]}"); done
echo "install-root-tools: installing ${packages[*]}"
# Waits for another apt-get to finish rather than failing at its lock.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq)
if ! "${apt[@]}" update || ! "${apt[@]}" install -y "${packages[@]}" >/dev/null; then
  echo "install-root-tools: apt-get could not install ${packages[*]}; no root can be made" >&2
  exit 1
fi
mapfile -t missing < <(missing_commands)
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-root-tools: still missing after the install: ${missing[*]}" >&2
  exit 1
fi
