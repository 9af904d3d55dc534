#!/usr/bin/env bash
# tools/install-deps.sh, with each of its options, names every package once.
# It runs with a dpkg-query of this test's own first on PATH, which notes
# each package asked about and says it is installed, so nothing is installed.
#
#   install-deps-once.sh <path to install-deps.sh>
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/dpkg-query" <<'FAKE'
#!/bin/sh
for package; do :; done
echo "$package" >> "$ASKED"
printf 'install ok installed'
FAKE
chmod +x "$work/dpkg-query"

status=0
for option in "" --test --bench --package; do
  : > "$work/asked"
  ASKED="$work/asked" PATH="$work:$PATH" "$script" $option
  if [ ! -s "$work/asked" ]; then
    echo "install-deps.sh ${option:-without option}: asked about no package"
    status=1
  fi
  repeated=$(sort "$work/asked" | uniq -d | tr '\n' ' ')
  if [ -n "$repeated" ]; then
    echo "install-deps.sh ${option:-without option} names more than once: $repeated"
    status=1
  fi
done
exit $status
