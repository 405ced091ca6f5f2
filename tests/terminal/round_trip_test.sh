# The way to the load-capacity module and back on a real terminal, with the
# stand-in module as "Trag.Chn": a new helical calculation, "J" at the
# load-capacity question; the module gets Mode 2 and the whole set, doubles
# the face width and gives control back with Mode 3; kalderox shows eps-bet
# anew from the new face width, saves it in Geo.Dat and hands over again
# with Mode 3, after which the module ends. Then, with no module anywhere
# (no Trag.Chn, none installed beside the program), a start from the shell
# is cold, and the hand-over ends the program with exit code 1, a report
# and the terminal restored.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
cp "$BUILD/trag_stub" "$WORK/Trag.Chn"
start_kalderox
# z = 20/40, b = 20, m-n = 2, alfa-n = 20, beta = 15, Σx = 0.5.
type_calculation 20 40 20 2 20 15
eps_bet_row() {
  printf '%s' "Sprungüberdeckung                      eps-bet            $1         -"
}

type_text "W"
wait_for_text "Z=Zurück/W=Weiter"
check "eps-bet before" "$(eps_bet_row 0.8238)" "$(screen_row 14)"
type_text "WW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"

# The module's first start, and kalderox again on the returned state: the
# result pages at once, no start menu, no data entry.
wait_for_row 6 "Zahnbreite                             b                 40.0000         mm"
type_text "W"
wait_for_text "Z=Zurück/W=Weiter"
check "eps-bet after the way back" "$(eps_bet_row 1.6477)" "$(screen_row 14)"
type_text "WW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
check "exit code (the module's second start)" 0 "$(exit_code)"

log=$WORK/Trag.Log
check "module starts" 2 "$(grep -c '^=== Start' "$log")"
first=$(sed -n '/^=== Start 1/,/^=== Start 2/p' "$log")
second=$(sed -n '/^=== Start 2/,$p' "$log")
grep -qx 'Mode=2' <<<"$first" || fail "first hand-over without Mode 2"
grep -qx 'b=0x1.4p+4' <<<"$first" || fail "first hand-over without b = 20"
grep -qx 'z\[2\]=40' <<<"$first" || fail "first hand-over without z-2"
grep -qx 'Mode=3' <<<"$second" || fail "second hand-over without Mode 3"
grep -qx 'b=0x1.4p+5' <<<"$second" || fail "second hand-over without b = 40"
# eps-bet = b·sin(beta) / mn / π with b = 40, beta = 15°, m-n = 2.
eps_bet=$(LC_ALL=C awk 'BEGIN { pi = atan2(0, -1); printf "%.10E", 40 * sin(15 * pi / 180) / 2 / pi }')
check "eps-bet handed over again" "$eps_bet" "$(LC_ALL=C printf '%.10E' "$(sed -n 's/^eps_bet=//p' <<<"$second")")"
# Geo.Dat was written on the way back, with the new face width and eps-bet.
grep -q $'^4.0000000000E+01\r$' "$WORK/Geo.Dat" || fail "Geo.Dat without b = 40"
grep -qx "$eps_bet"$'\r' "$WORK/Geo.Dat" || fail "Geo.Dat without the new eps-bet"

# With no module, neither Trag.Chn nor a kalderox-trag beside the program
# (a copy of kalderox in a directory of its own): the state file lying
# around does not matter to a start from the shell, and the hand-over ends
# the program.
rm "$WORK/Trag.Chn"
mkdir "$WORK/alone"
cp "$BUILD/kalderox" "$WORK/alone/"
cp "$BUILD/Tol.Dat" "$WORK/"
start_program "$WORK/alone/kalderox"
wait_for_text ">>>Bitte wählen Sie!"
type_text "2"
wait_for_row 6 "Zahnbreite                             b                 40.0000         mm"
type_text "WWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
wait_for_text "Berechnung der Tragfähigkeit"
type_text "j"
check "exit code without a module" 1 "$(exit_code)"
check_sane_terminal
check_report 'Programmabbruch: *Trag.Chn*(Datei nicht gefunden)*'
