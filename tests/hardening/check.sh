#!/usr/bin/env bash
# Checks that the built program carries Debian's hardening: a position-
# independent executable, stack protector, full RELRO with immediate binding,
# and every program source compiled with _FORTIFY_SOURCE=2.
set -euo pipefail
executable=$1
compile_commands=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

report=$(hardening-check "$executable" || true)
echo "$report"
for expected in "Position Independent Executable: yes" "Stack protected: yes" \
                "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$expected" <<<"$report" || { echo "not hardened: expected '$expected'"; exit 1; }
done

# hardening-check reports fortification only where a call has a bound the
# compiler could not prove; the program's few libc calls all have proven
# bounds, so it is the compile flag that is checked here.
/usr/bin/python3 - "$compile_commands" "$source_dir" <<'PY'
import json, os, sys
# Judged by the path inside the checkout, which may itself lie in a folder called tests.
def is_program(path):
    parts = os.path.relpath(path, sys.argv[2]).split(os.sep)
    return "tests" not in parts and "bench" not in parts
entries = [e for e in json.load(open(sys.argv[1])) if is_program(e["file"])]
unfortified = [e["file"] for e in entries if "-D_FORTIFY_SOURCE=2" not in e["command"]]
print(f"{len(entries)} program sources, {len(unfortified)} without _FORTIFY_SOURCE=2")
for f in unfortified:
    print("  unfortified:", f)
sys.exit(1 if unfortified or not entries else 0)
PY
