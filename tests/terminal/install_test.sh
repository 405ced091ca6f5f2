# make install and make run as a user meets them: a manual page per program
# that man shows without a warning, the documentation, an installed
# kalderox that finds its table and its load-capacity module from any
# working directory (and without a table ends before the first entry), and
# make run ended by Ctrl-C without an error line of make's.
source "$(dirname "$0")/lib.sh" "$@"

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null

for page in kalderox janein kalderox-cli kalderox-trag; do
  file="$PREFIX/share/man/man1/$page.1"
  [ -f "$file" ] || fail "no manual page $file"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 > "$WORK/page.txt")
  check "warnings of man for $page" "" "$warnings"
  grep -q "^NAME" "$WORK/page.txt" || fail "man -l $page shows no page: $(head -5 "$WORK/page.txt")"
  grep -q "^       $page - " "$WORK/page.txt" || fail "the page of $page names no $page"
done
for doc in README.md docs/cli.md docs/drawing.md docs/load-capacity-module.md docs/load-data-file.md docs/drawing-pair.png docs/kalderox-trag.md docs/examples/load-planetary-stage.jsonl; do
  [ -s "$PREFIX/share/doc/kalderox/$doc" ] || fail "no $doc in share/doc/kalderox"
done

[ -x "$PREFIX/bin/kalderox-trag" ] || fail "no kalderox-trag in bin"

start_terminal
# An empty working directory: the installed table is found.
start_program "$PREFIX/bin/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
type_text "1"
wait_for_row 10 "Möchten Sie ein Außenradpaar (=A) oder ein Innenradpaar (=I) berechnen?"
keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"

# No Trag.Chn in the working directory: "J" at the load-capacity question
# starts the kalderox-trag installed beside kalderox.
printf '%s\n' '{"kind": "A", "z": [20, 40], "b": 20, "mn": 2, "alfa_n": 20, "beta": 0, "sum_x": 0.5, "way": 3,
  "ProfName": ["I", "II"], "tolerance": ["25 cd", "26 h"]}' > "$WORK/case.json"
(cd "$WORK" && "$PREFIX/bin/kalderox-cli" calc --geo-dat Geo.Dat case.json > /dev/null) || fail "no Geo.Dat"
start_program "$PREFIX/bin/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
type_text "2WWWn"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"
wait_for_text "LASTDATEN: Belastung, Drehzahl und Lebensdauer"
keys C-c
check "exit code after Ctrl-C in the module" 1 "$(exit_code)"
[ ! -e "$WORK/Trag.Chn" ] || fail "a Trag.Chn in the working directory"
rm "$WORK/Geo.Dat" "$WORK/case.json" "$WORK/Kalderox.Zst"

# No table anywhere: "1" ends the program at once with its report.
rm "$PREFIX/share/kalderox/Tol.Dat"
start_program "$PREFIX/bin/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
type_text "1"
check "exit code without Tol.Dat" 1 "$(exit_code)"
check_report "Programmabbruch: Ein-/Ausgabefehler 2 bei Tol.Dat*"
check_sane_terminal

# make run, ended by the break key: only on a build directory that make
# configured (it records its settings in cmake-args), with those settings,
# so that make neither configures afresh nor rebuilds a directory that
# another configure made (the sanitizer builds of CI).
if [ -f "$BUILD/cmake-args" ]; then
  args=$(cat "$BUILD/cmake-args")
  run_command "make -s -C '$SOURCE' run BUILD='$BUILD' RUNDIR='$WORK/run' CMAKE_ARGS='$args' 2> make.err"
  wait_for_text ">>>Bitte wählen Sie!"
  keys C-c
  check "exit code of make run" 0 "$(exit_code)"
  check "standard error of make run" "Programmabbruch: Abbruch durch Benutzer" "$(cat "$WORK/make.err")"
  if screen_has "Error"; then fail "make run left an error line"; fi
  # The load-capacity module beside it, as kalderox looks for it.
  check "Trag.Chn of make run" "$BUILD/kalderox-trag" "$(readlink "$WORK/run/Trag.Chn")"
else
  echo "make run not tried: $BUILD was not configured by make"
fi
