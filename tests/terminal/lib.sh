# Helpers for the real-terminal tests. Each test script is called as
#   bash tests/terminal/NAME_test.sh BUILD_DIR SOURCE_DIR
# and starts with: source "$(dirname "$0")/lib.sh" "$@"
#
# A private tmux server (own socket, no configuration file) holds one window
# of exactly 80 x 25 with a plain bash in a fresh working directory, with
# TERM=xterm-256color and a UTF-8 locale. Programs are typed at that shell
# like a user would; their exit code and the terminal modes after them are
# written to files. Every wait polls with a time limit; the server and the
# working directory go away however the script ends.

set -euo pipefail

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kx-terminal.XXXXXX")
SOCKET="kx-terminal-$$-$RANDOM"
LIMIT=${KX_TERMINAL_TIMEOUT:-20}  # seconds for any one wait

tmx() { tmux -u -L "$SOCKET" -f /dev/null "$@"; }

finish() {
  local rc=$?
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK" 2>/dev/null || true
  exit "$rc"
}
trap finish EXIT

screen_text() { tmx capture-pane -p -t kx; }
# Row n (1..25) as text, trailing blanks removed.
screen_row() { screen_text | sed -n "${1}p" | sed 's/ *$//'; }
# The screen once two captures 50 ms apart agree (a frame fully drawn).
stable_screen() {
  local deadline=$((SECONDS + LIMIT)) last now
  last=$(screen_text)
  while sleep 0.05; now=$(screen_text); [ "$now" != "$last" ]; do
    [ $SECONDS -lt $deadline ] || fail "the screen does not settle"
    last=$now
  done
  printf '%s\n' "$now"
}
cursor() { tmx display-message -p -t kx '#{cursor_x},#{cursor_y}'; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  exit 1
}

check() {  # check WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# Does the screen show the text (a fixed string)? (Captured first: with
# pipefail, "capture | grep -q" fails when grep stops reading early.)
screen_has() { grep -qF -- "$1" <<< "$(screen_text)"; }

# Waits until the screen shows the text.
wait_for_text() {
  local deadline=$((SECONDS + LIMIT))
  until screen_has "$1"; do
    [ $SECONDS -lt $deadline ] || fail "no '$1' on the screen after ${LIMIT}s"
    sleep 0.05
  done
}

# Waits until row n reads exactly the text (trailing blanks do not count).
wait_for_row() {
  local deadline=$((SECONDS + LIMIT))
  until [ "$(screen_row "$1")" = "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "row $1 is not '$2' after ${LIMIT}s"
    sleep 0.05
  done
}

wait_for_file() {
  local deadline=$((SECONDS + LIMIT))
  until [ -s "$WORK/$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "no file $1 after ${LIMIT}s"
    sleep 0.05
  done
}

start_terminal() {
  unset TMUX
  env LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L "$SOCKET" -f /dev/null \
    new-session -d -s kx -x 80 -y 25 -c "$WORK" \
    env -i PATH="$PATH" HOME="$WORK" HISTFILE= TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' \
    bash --norc --noprofile
  wait_for_text '$'
}

keys() { tmx send-keys -t kx "$@"; }
type_text() { tmx send-keys -t kx -l -- "$1"; }

# Types a command line at the shell on a cleared screen; its exit code goes
# to rc, "stty -a" right after it to stty.
run_command() {
  rm -f "$WORK/rc" "$WORK/stty"
  type_text "clear; $1; echo \$? > rc.new; stty -a > stty; mv rc.new rc"
  keys Enter
}

# Starts a program (arguments: the words of its command line, quoted for the
# shell by the caller where needed) through run_command, its pid in pid.
start_program() {
  rm -f "$WORK/pid"
  run_command "bash -c 'echo \$\$ > pid; exec \"\$0\" \"\$@\"' $*"
  wait_for_file pid
}

# The exit code of the program started last.
exit_code() {
  wait_for_file rc
  cat "$WORK/rc"
}

# Fails unless the "stty -a" output in the file shows every flag as set.
check_modes() {
  local what=$1 file=$2 flag modes
  shift 2
  modes=$(tr ' ;' '\n\n' < "$file")
  for flag in "$@"; do
    grep -qx -- "$flag" <<< "$modes" || fail "$what without $flag: $(cat "$file")"
  done
}

# Fails unless the terminal is back in cooked mode with echo (after rc).
check_sane_terminal() {
  wait_for_file rc
  check_modes "terminal left" "$WORK/stty" icanon echo isig icrnl opost
}

# Compares the whole screen with the 25 rows given on standard input.
expect_screen() {
  local want got
  want=$(cat)
  got=$(screen_text | sed 's/ *$//')
  [ "$want" = "$got" ] || fail "screen differs:
$(diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") || true)"
}

# A value (may be empty) and Enter in the field that waits.
enter() {
  [ -z "$1" ] || type_text "$1"
  keys Enter
}

# kalderox started in the working directory with Tol.Dat, waiting in the
# start menu. Arguments go before the program (e.g. env VAR=value).
start_kalderox() {
  cp "$BUILD/Tol.Dat" "$WORK/"
  start_program "$@" "$BUILD/kalderox"
  wait_for_text ">>>Bitte wählen Sie!"
}

# From the start menu, a new external calculation with the values given
# (z-1 z-2 b m-n alfa-n beta; no centre distance, Σx = 0.5), split way 3,
# profiles I and II, the proposed balls (BALL1, BALL2 when set: the
# diameters typed instead), tolerances 25cd and 26h (TOLERANCES when set:
# series and letters of both wheels); ends on result page 1.
type_calculation() {
  type_text "1"
  wait_for_row 10 "Möchten Sie ein Außenradpaar (=A) oder ein Innenradpaar (=I) berechnen?"
  type_text "a"
  wait_for_row 21 "Bitte Werte einsetzen (entweder Achsabstand oder Profilverschiebungssumme)!"
  for value in "$@" "" 0.5; do enter "$value"; done
  wait_for_row 21 "Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?"
  type_text "n"
  wait_for_text ">>>Bitte wählen Sie!"
  type_text "3"
  wait_for_text "Die Aufteilung ergibt:"
  type_text "n"
  wait_for_row 5 "Bezugsprofil des Verzahnwerkzeuges nach DIN 3972:"
  type_text "12"
  wait_for_row 20 ">>> Rad 1 > I                >>> Rad 2 > II"
  type_text "n"
  local i ball
  for i in 1 2; do
    wait_for_text ">>> Rad $i > berechneter Meßkugeldurchmesser:"
    ball="BALL$i"
    enter "${!ball:-}"
    wait_for_text "            Ihre Korrektur:  "
    type_text "n"
  done
  wait_for_row 5 "Zahndickentoleranzen nach DIN 3967:"
  for value in ${TOLERANCES:-25 cd 26 h}; do enter "$value"; done
  wait_for_row 16 "Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?"
  type_text "n"
  wait_for_text "W=Weiter"
}

# A stand-in spooler first in the PATH of start_kalderox's "env PATH=...":
# $WORK/bin/lp, a shell script of the lines given (printf's format).
stand_in_lp() {
  mkdir -p "$WORK/bin"
  printf "#!/bin/sh\n$1\n" > "$WORK/bin/lp"
  chmod +x "$WORK/bin/lp"
}

# From result page 1: the pages on, "J" at the printout question, no
# comment: the printout goes out.
print_from_results() {
  type_text "WWW"
  wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
  type_text "j"
  wait_for_text "zu versehen:"
  enter ""
}

# Fails unless the first rows of the screen hold a report of an abnormal
# end matching the shell pattern.
check_report() {
  wait_for_text "Programmabbruch"
  local report
  report=$(screen_text | sed -n '1,4p' | tr -d '\n')
  case $report in
    $1) ;;
    *) fail "report: $report" ;;
  esac
}

# In the load-capacity module, from its first form: the load data with the
# torque 120 Nm at 1450 1/min and K-A 1.25 typed, every other proposal and
# the K-factors as computed kept (no scuffing check); ends on its first result page. With
# FORM_SHOT set, that command is called with a name on each form.
type_load_forms() {
  local shot=${FORM_SHOT:-true} i n value
  wait_for_text "LASTDATEN: Belastung, Drehzahl und Lebensdauer"
  $shot 01-load
  for value in "" 120 "" 1450 1.25 ""; do enter "$value"; done
  wait_for_row 21 "Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?"
  type_text "n"
  wait_for_text "LASTDATEN: Art der Stufe"
  $shot 02-stage
  for value in "" "" "" "" "" ""; do enter "$value"; done
  type_text "n"
  for i in 1 2; do
    wait_for_text "WERKSTOFF RAD $i"
    $shot "03-material-$i"
    enter ""
    wait_for_text "RAD $i: Werkstoff"
    $shot "04-wheel-$i"
    for n in 1 2 3 4 5 6 7 8; do enter ""; done
    type_text "n"
  done
  wait_for_text "LASTDATEN: Schmierstoff und Mindestsicherheiten"
  $shot 05-lubricant
  for n in 1 2 3; do enter ""; done
  type_text "n"
  wait_for_text "LASTDATEN: Öl und Fresstragfähigkeit"
  $shot 05-scuffing
  for n in 1 2 3 4 5 6 7; do enter ""; done
  type_text "n"
  wait_for_text "K-FAKTOREN, wie berechnet oder vorgegeben"
  $shot 06-k-factors
  for n in 1 2 3 4 5; do enter ""; done
  type_text "n"
}
