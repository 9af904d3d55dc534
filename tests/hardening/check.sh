#!/usr/bin/env bash
# Checks that the built program carries its hardening: a position-independent
# executable, stack protector, fortified libc calls, full RELRO with immediate
# binding, and every program source compiled with _FORTIFY_SOURCE=3 as the
# last word on the fortify level.
set -euo pipefail
executable=$1
compile_commands=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

report=$(hardening-check "$executable" || true)
echo "$report"
for expected in "Position Independent Executable: yes" "Stack protected: yes" \
                "Fortify Source functions: yes" \
                "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$expected" <<<"$report" || { echo "not hardened: expected '$expected'"; exit 1; }
done

# hardening-check sees only the calls the compiler could not prove safe, so
# the flag itself is checked for every source too.
/usr/bin/python3 - "$compile_commands" "$source_dir" <<'PY'
import json, os, re, sys
# Judged by the path inside the checkout, which may itself lie in a folder called tests.
def is_program(path):
    parts = os.path.relpath(path, sys.argv[2]).split(os.sep)
    return "tests" not in parts and "bench" not in parts
def level(command):
    settings = re.findall(r"-([UD])_FORTIFY_SOURCE(?:=(\d))?", command)
    return settings[-1] if settings else None
entries = [e for e in json.load(open(sys.argv[1])) if is_program(e["file"])]
unfortified = [e["file"] for e in entries if level(e["command"]) != ("D", "3")]
print(f"{len(entries)} program sources, {len(unfortified)} without _FORTIFY_SOURCE=3")
for f in unfortified:
    print("  unfortified:", f)
sys.exit(1 if unfortified or not entries else 0)
PY
