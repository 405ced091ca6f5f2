#!/usr/bin/env bash
# Fails when a shipped program carries a test double or test helper: their
# symbols live in namespace kx::testing.
set -euo pipefail
bad=0
for prog in "$@"; do
  found=$(nm -C "$prog" | grep -E 'kx::testing::|MemoryConsole|MemoryFileSystem|MemoryPrinter|FakeClock|FakeProcess' || true)
  if [[ -n $found ]]; then
    echo "$prog carries test code:"
    echo "$found" | head -20
    bad=1
  fi
done
((bad)) && exit 1
echo "shipped programs without test code: $*"
