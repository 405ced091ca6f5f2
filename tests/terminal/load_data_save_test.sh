# Trag.Dat that cannot be saved (a directory under the name): the module
# says the stored data are not used, takes the forms, shows every page,
# then says the load data are not saved and goes on to the printout and
# the way back; a new face width goes to kalderox and back, and the module
# computes at once with the load data just typed.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
cp "$BUILD/Tol.Dat" "$WORK/"
ln -s "$BUILD/kalderox-trag" "$WORK/Trag.Chn"
mkdir "$WORK/Trag.Dat"
printf '%s\n' '{"kind": "A", "z": [20, 40], "b": 20, "mn": 2, "alfa_n": 20, "beta": 15, "sum_x": 0.5, "way": 3,
  "ProfName": ["I", "II"], "tolerance": ["25 cd", "26 h"]}' > "$WORK/case.json"
(cd "$WORK" && "$BUILD/kalderox-cli" calc --geo-dat Geo.Dat case.json > /dev/null) || fail "no Geo.Dat"

not_read() {
  wait_for_row 10 "Die gespeicherten Lastdaten werden nicht verwendet:"
  check "why not" "Trag.Dat ist nicht lesbar (Fehler 21, ist ein Verzeichnis)" "$(screen_row 12)"
  type_text "W"
}
torque_row="Drehmoment am belasteten Rad           T                  120.00         Nm"
# The four pages, the torque typed on the first; then the failed save.
pages_then_not_saved() {
  wait_for_text "BELASTUNG UND FAKTOREN:"
  check "the torque typed" "$torque_row" "$(screen_row 5)"
  check "the face width" "$1" "$(screen_row 2 | sed 's/.*  b \([0-9.]*\)  .*/\1/')"
  type_text "WWWW"
  wait_for_row 10 "Die Lastdaten sind nicht gespeichert:"
  check "why not" "Trag.Dat ist nicht schreibbar (Fehler 21, ist ein Verzeichnis)" "$(screen_row 12)"
  check "and then" "Sie gelten für diese Sitzung weiter, auch nach einer neuen Zahnbreite." "$(screen_row 14)"
  type_text "W"
  wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
  type_text "n"
  wait_for_text "3) Ende der Tragfähigkeitsberechnung"
}

start_program "$BUILD/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
type_text "2WWWn"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"
not_read
type_load_forms
pages_then_not_saved 20.00

# A new face width, kalderox's return path, and the module again: the
# load data typed, not the defaults.
type_text "2"
wait_for_text "NEUE ZAHNBREITE für die Geometrie"
enter 30
type_text "n"
wait_for_row 6 "Zahnbreite                             b                 30.0000         mm"
type_text "WWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
not_read
pages_then_not_saved 30.00
type_text "3"
check "exit code at the end" 0 "$(exit_code)"
check_sane_terminal
[ -d "$WORK/Trag.Dat" ] || fail "Trag.Dat is no longer the directory"
