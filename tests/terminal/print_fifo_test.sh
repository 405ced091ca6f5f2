# A FIFO named Druck.prn, no spooler that takes the job (a stand-in "lp"
# that refuses it): the printout file is refused at once, the refusal is
# reported on the screen, and the calculation is saved as ever.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
stand_in_lp 'cat >/dev/null\nexit 1'
mkfifo "$WORK/Druck.prn"
start_kalderox env PATH="$WORK/bin:$PATH"
type_calculation 20 40 20 2 20 0
print_from_results
wait_for_text "Der Ausdruck ist nicht möglich:"
check "refusal row 12" "Druck.prn kann nicht geschrieben werden: keine reguläre Datei" "$(screen_row 12)"
type_text "W"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
[ -s "$WORK/Geo.Dat" ] || fail "no Geo.Dat after the refused printout"
[ -p "$WORK/Druck.prn" ] || fail "Druck.prn is no longer the FIFO"
type_text "n"
wait_for_text ">>>Bitte wählen Sie!"
keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"
