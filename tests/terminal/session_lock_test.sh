# Two sessions in one working directory: while the first runs, in kalderox
# or in a module that knows nothing of the lock (it got it through the
# exec), and on kalderox's return path, a second kalderox says so and ends
# with exit code 1 before it shows anything; after the first session's end
# the second one runs. A session killed with SIGKILL leaves its lock file,
# which the next session takes over.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
cp "$BUILD/Tol.Dat" "$WORK/"
printf '%s\n' '{"kind": "A", "z": [20, 40], "b": 20, "mn": 2, "alfa_n": 20, "beta": 0, "sum_x": 0.5, "way": 3,
  "ProfName": ["I", "II"], "tolerance": ["25 cd", "26 h"]}' > "$WORK/case.json"
(cd "$WORK" && "$BUILD/kalderox-cli" calc --geo-dat Geo.Dat case.json > /dev/null) || fail "no Geo.Dat"
# A module that waits to be let go and gives control back; handed over
# again, it ends.
cat > "$WORK/Trag.Chn" <<'MODULE'
#!/bin/sh
if grep -qx 'Mode=3' "$KALDEROX_STATE"; then exit 0; fi
echo "Modul wartet"
n=0
while [ ! -e go ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n + 1)); done
sed -i 's/^Mode=.*/Mode=3/' "$KALDEROX_STATE"
exec "$KALDEROX_PROGRAM"
MODULE
chmod +x "$WORK/Trag.Chn"

# The second session: a terminal of its own in the same directory.
env LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L "$SOCKET" -f /dev/null \
  new-session -d -s second -x 80 -y 25 -c "$WORK" \
  env -i PATH="$PATH" HOME="$WORK" HISTFILE= TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' \
  bash --norc --noprofile
second_screen() { tmx capture-pane -p -t second; }
# kalderox in the second session; its exit code in second.rc.
start_second() {
  rm -f "$WORK/second.rc"
  tmx send-keys -t second -l -- "clear; $BUILD/kalderox 2> second.err; echo \$? > second.rc.new; mv second.rc.new second.rc"
  tmx send-keys -t second Enter
}
# Waits for the second session's start menu.
wait_for_second_menu() {
  local deadline=$((SECONDS + LIMIT))
  until grep -qF ">>>Bitte wählen Sie!" <<< "$(second_screen)"; do
    [ $SECONDS -lt $deadline ] || fail "the second session does not start ($1): $(cat "$WORK/second.err")"
    sleep 0.05
  done
}
# The second session refused while the first one (process $1) runs.
check_refused() {
  start_second
  wait_for_file second.rc
  check "exit code of the second session ($2)" 1 "$(cat "$WORK/second.rc")"
  check "report of the second session ($2)" \
    "In diesem Verzeichnis läuft schon eine Sitzung von kalderox (Prozess $1).
Zwei Sitzungen in einem Verzeichnis würden einander Geo.Dat und Trag.Dat
überschreiben: bitte jene beenden oder in einem anderen Verzeichnis rechnen." "$(cat "$WORK/second.err")"
  if grep -qF "Bitte wählen" <<< "$(second_screen)"; then fail "the second session showed its menu"; fi
}

start_program "$BUILD/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
first=$(cat "$WORK/pid")
check_refused "$first" "start menu"

type_text "2WWWn"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"
wait_for_text "Modul wartet"
check_refused "$first" "in the module"

touch "$WORK/go"
wait_for_text "W=Weiter"
check_refused "$first" "on the return path"
type_text "WWWn"
check "exit code of the first session" 0 "$(exit_code)"

# The first session has ended: the second one runs.
start_second
wait_for_second_menu "after the first one's end"
tmx send-keys -t second C-c
wait_for_file second.rc
check "exit code of the second session after Ctrl-C" 1 "$(cat "$WORK/second.rc")"

# A session killed outright: its lock file stays, and is taken over.
start_program "$BUILD/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
killed=$(cat "$WORK/pid")
check "lock file of the running session" "$killed" "$(cat "$WORK/Kalderox.Lck")"
kill -KILL "$killed"
check "exit code after SIGKILL" 137 "$(exit_code)"
start_second
wait_for_second_menu "the stale lock not taken over"
[ "$(cat "$WORK/Kalderox.Lck")" != "$killed" ] || fail "the lock file still names the killed session"
tmx send-keys -t second C-c
wait_for_file second.rc
