#!/usr/bin/env bash
# kalderox-cli under the signals a shell pipeline and a size limit bring:
# past the file size limit (ulimit -f) every written file is refused with
# the report of a full disk and its status, the old file whole and no
# temporary left, never an end by SIGXFSZ; a reader that goes away
# (calc | head) ends it without a word by SIGPIPE, as it ends any filter,
# even when the parent left SIGPIPE ignored.
set -uo pipefail
cli=$1
seeds=$2  # fuzz/corpus: real cases, Geo.Dat and printout files
case=$seeds/cli_case_fuzz/external_spur.json
geo=$seeds/geo_dat_fuzz/external_spur.dat
prn=$seeds/report_text_fuzz/three_printouts.prn
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bad=0
fail() { echo "FAIL: $*"; bad=1; }

limited() {  # limited STATUS OUTPUT ARGS...: run with a 1 KiB file size limit
  local want=$1 out=$2
  shift 2
  printf 'alt' > "$dir/$out"
  (ulimit -f 1 && exec "$cli" "$@") > /dev/null 2> "$dir/err"
  local got=$?
  [ "$got" = "$want" ] || fail "kalderox-cli $* under ulimit -f 1: status $got (expected $want)"
  grep -q "Datei zu groß" "$dir/err" || fail "kalderox-cli $*: no report of the limit: $(cat "$dir/err")"
  [ "$(cat "$dir/$out")" = alt ] || fail "kalderox-cli $*: $out changed"
  local left
  left=$(cd "$dir" && ls | grep -F '.tmp-')
  [ -z "$left" ] || fail "kalderox-cli $*: temporaries left: $left"
}
limited 1 out.svg draw "$geo" -o "$dir/out.svg"
limited 1 out.pdf print "$prn" -o "$dir/out.pdf"
limited 1 out.txt print "$prn" --text -o "$dir/out.txt"
limited 2 out.dat calc --geo-dat "$dir/out.dat" "$case"

for i in $(seq 2000); do cat "$case"; done > "$dir/many.json"
for parent in default ignoring; do
  if [ $parent = ignoring ]; then
    (trap '' PIPE && exec "$cli" calc "$dir/many.json") 2> "$dir/err" | head -c 1 > /dev/null
  else
    "$cli" calc "$dir/many.json" 2> "$dir/err" | head -c 1 > /dev/null
  fi
  got=${PIPESTATUS[0]}
  [ "$got" = 141 ] || fail "calc | head, parent $parent SIGPIPE: status $got (expected 141, SIGPIPE)"
  [ ! -s "$dir/err" ] || fail "calc | head, parent $parent SIGPIPE: a message: $(cat "$dir/err")"
done
[ $bad = 0 ] && echo "size limit and broken pipe handled as a filter does"
exit $bad
