#!/usr/bin/env bash
# The golden outputs: what the built programs write for a fixed input,
# compared byte for byte with the copies kept here.
#
#   tests/golden/check.sh BUILD_DIR SOURCE_DIR            compare (ctest "golden")
#   tests/golden/check.sh BUILD_DIR SOURCE_DIR --update   write them anew (make golden)
#
# What is kept: session/ (Geo.Dat, state file and printer bytes of a typed
# session, tests/tools/golden_session.cpp, and the printout as text), and
# for the cases of cases.jsonl the results of calc as JSON and CSV, each
# computed case's Geo.Dat from calc --geo-dat, and show of that file as
# JSON and CSV; for the lines of load_cases.jsonl the results of load as
# JSON and CSV; module/ (the screens, printer bytes, Trag.Dat and handed
# back state of typed sessions of the load-capacity module,
# tests/tools/golden_module_session.cpp, the printout as text), and load
# with the module's Trag.Dat on the session's Geo.Dat. A change of an output on purpose regenerates them in a
# commit of its own that says why they differ.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
mode=${3:-}
golden=$src/tests/golden
cli=$build/src/cli/kalderox-cli
[[ -x $build/kalderox-cli ]] && cli=$build/kalderox-cli
session_tool=$build/golden_session
module_tool=$build/golden_module_session

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/session" "$out/module"

"$session_tool" "$out/session"
"$cli" print --text -o "$out/session/Druck.txt" "$out/session/Druck.prn"
"$module_tool" "$out/module"
"$cli" print --text -o "$out/module/Druck.txt" "$out/module/Druck.prn"

# calc: a refused case and the line that is no JSON give exit 1 or 2; the
# results of the others are what counts.
"$cli" calc -j 4 "$golden/cases.jsonl" >"$out/calc.json" 2>/dev/null || true
"$cli" calc -j 4 --csv "$golden/cases.jsonl" >"$out/calc.csv" 2>/dev/null || true

# load: refused lines and those that are no JSON give exit 1 or 2, with
# their messages on standard error kept as well (they name the input as
# given, hence the run beside it).
(cd "$golden" && "$cli" load -j 4 load_cases.jsonl) >"$out/load.json" 2>"$out/load.stderr" || true
"$cli" load -j 4 --csv "$golden/load_cases.jsonl" >"$out/load.csv" 2>/dev/null || true
"$cli" load --load-data "$out/module/Trag.Dat" "$out/session/Geo.Dat" >"$out/module/load.json" 2>&1 || true
"$cli" load --csv --load-data "$out/module/stage.Trag.Dat" "$out/session/Geo.Dat" >"$out/module/load.csv" 2>&1 || true
sed -i "s|$out/||g" "$out/module/load.json" "$out/module/load.csv" "$out/load.stderr"

: >"$out/cases.geo.dat"
: >"$out/show.json"
: >"$out/show.csv"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  if printf '%s\n' "$line" | "$cli" calc --geo-dat "$out/Geo.Dat" - >/dev/null 2>&1; then
    {
      printf 'case %d\r\n' "$n"
      cat "$out/Geo.Dat"
    } >>"$out/cases.geo.dat"
    "$cli" show "$out/Geo.Dat" >>"$out/show.json"
    "$cli" show --csv "$out/Geo.Dat" >>"$out/show.csv"
  fi
  rm -f "$out/Geo.Dat"
done <"$golden/cases.jsonl"

files=(session/Geo.Dat session/Kalderox.Zst session/Druck.prn session/Druck.txt
       calc.json calc.csv cases.geo.dat show.json show.csv
       load.json load.csv load.stderr
       module/screens.txt module/Druck.prn module/Druck.txt module/Trag.Dat module/stage.Trag.Dat
       module/Kalderox.Zst module/load.json module/load.csv)
if [[ $mode == --update ]]; then
  mkdir -p "$golden/session" "$golden/module"
  for f in "${files[@]}"; do cp "$out/$f" "$golden/$f"; done
  echo "golden: written anew under tests/golden/"
  exit 0
fi

bad=0
for f in "${files[@]}"; do
  if ! cmp -s "$out/$f" "$golden/$f"; then
    echo "golden: tests/golden/$f differs from what the build writes:"
    diff -a "$golden/$f" "$out/$f" | head -20 || true
    bad=1
  fi
done
if ((bad)); then
  echo "golden: outputs changed (tests/golden/check.sh BUILD SOURCE --update, or make golden, writes them anew)"
  exit 1
fi
echo "golden: every output as kept"
