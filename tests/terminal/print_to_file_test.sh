# No print spooler installed: each printout, kalderox's and the module's,
# is appended to Druck.prn, and the screen that follows it says so in a row
# it leaves empty, without a key to wait for; kalderox-cli print reads both.
source "$(dirname "$0")/lib.sh" "$@"

said="Ausdruck in Druck.prn gespeichert - lesbar mit kalderox-cli print Druck.prn"
start_terminal
ln -s "$BUILD/kalderox-trag" "$WORK/Trag.Chn"
mkdir -p "$WORK/nothing"
# A PATH without lp.
start_kalderox env PATH="$WORK/nothing"
type_calculation 20 40 20 2 20 0
print_from_results
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
check "kalderox: row 12 after the printout" "$said" "$(screen_row 12)"
[ -s "$WORK/Druck.prn" ] || fail "no Druck.prn after kalderox's printout"
type_text "j"

type_load_forms
wait_for_text "BELASTUNG UND FAKTOREN:"
type_text "WWWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "j"
wait_for_text "3) Ende der Tragfähigkeitsberechnung"
check "module: row 20 after the printout" "$said" "$(screen_row 20)"
type_text "3"
check "exit code" 0 "$(exit_code)"

"$BUILD/kalderox-cli" print --text -o "$WORK/Druck.txt" "$WORK/Druck.prn" || fail "kalderox-cli print"
check "printouts in Druck.prn" 2 "$(grep -c 'GETRIEBE-BERECHNUNGEN' "$WORK/Druck.txt")"
grep -q "^EINGABEDATEN:" "$WORK/Druck.txt" || fail "the module's printout without its inputs"
