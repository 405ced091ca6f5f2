# A printout that does not fit (here the file size limit, ulimit -f, as a
# full disk): kalderox is not ended by SIGXFSZ; the screen says that
# Druck.prn could not be written, Druck.prn stays as it was (no part of the
# printout in it) and the calculation is saved. And a signal that ends the
# load-capacity module (SIGALRM at its first form) ends it with the report,
# like kalderox.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
ln -s "$BUILD/kalderox-trag" "$WORK/Trag.Chn"
stand_in_lp 'cat >/dev/null\nexit 1'
# An earlier printout, so that the limit of 8 KiB falls inside the next
# one while Geo.Dat (1.4 kB) and the hand-over (3.3 kB) still fit.
head -c 7000 /dev/zero | tr '\0' x > "$WORK/Druck.prn"
cp "$WORK/Druck.prn" "$WORK/Druck.vorher"
run_command "ulimit -S -f 8"
exit_code > /dev/null
start_kalderox env PATH="$WORK/bin:$PATH"
type_calculation 20 40 20 2 20 0
print_from_results
wait_for_text "Der Ausdruck ist nicht möglich:"
check "refusal row 12" "Druck.prn kann nicht geschrieben werden: Fehler 27 (Datei zu groß)" "$(screen_row 12)"
cmp -s "$WORK/Druck.prn" "$WORK/Druck.vorher" || fail "Druck.prn changed by the failed printout"
type_text "W"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
[ -s "$WORK/Geo.Dat" ] || fail "no Geo.Dat after the failed printout"

type_text "j"
wait_for_text "LASTDATEN: Belastung, Drehzahl und Lebensdauer"
kill -s ALRM "$(cat "$WORK/pid")"
check "exit code after SIGALRM in the module" 1 "$(exit_code)"
check_sane_terminal
wait_for_text "Programmabbruch"
check "report" "Programmabbruch: Signal 14: SIGALRM" "$(screen_row 1)"
