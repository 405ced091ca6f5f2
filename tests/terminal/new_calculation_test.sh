# kalderox on a real terminal: a whole new calculation typed like a user
# would (the example pair z = 20/40, m-n = 2, alfa-n = 20, Σx = 0.5), the
# form after the check, the split, the ball proposal and the tolerances,
# then the result pages, the load-capacity question and Geo.Dat written.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
start_kalderox

type_text "1"
wait_for_row 10 "Möchten Sie ein Außenradpaar (=A) oder ein Innenradpaar (=I) berechnen?"
type_text "a"
wait_for_row 21 "Bitte Werte einsetzen (entweder Achsabstand oder Profilverschiebungssumme)!"
for value in 40 20 20 2 20 "" "" 0.5; do enter "$value"; done
wait_for_row 21 "Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?"
expect_screen <<'ROWS'
GETRIEBE-BERECHNUNGEN, KONTROLLE                             Programm *KALDEROX*


Zähnezahl Rad 1_______________________________________z-1        20         -

Zähnezahl Rad 2_______________________________________z-2        40         -

Zahnbreite (bei ungleicher Breite kleinerer Wert)_____b          20.000     mm

Modul im Normalschnitt________________________________m-n         2.000     mm

Normaleingriffswinkel am Teilkreis____________________alfa-n     20.000     Grad

Schrägungswinkel am Teilkreis_________________________beta        0.000     Grad

Achsabstand___________________________________________a          60.947     mm

Profilverschiebungssumme______________________________Σx          0.50000   -

────────────────────────────────────────────────────────────────────────────────
Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?




ROWS

type_text "n"
wait_for_row 5 "Profilverschiebungssumme Σx = 0.50000"
wait_for_text ">>>Bitte wählen Sie!"
type_text "3"
wait_for_row 9 "Die Aufteilung ergibt: x-1 =  0.36954     x-2 =  0.13046"
type_text "n"

wait_for_row 5 "Bezugsprofil des Verzahnwerkzeuges nach DIN 3972:"
type_text "12"
wait_for_row 20 ">>> Rad 1 > I                >>> Rad 2 > II"
type_text "n"

wait_for_row 7 "            gewählter Durchmesser:            4.0   mm"
check "ball proposal" ">>> Rad 1 > berechneter Meßkugeldurchmesser:  3.823 mm" "$(screen_row 5)"
enter ""
wait_for_row 9 "            Ihre Korrektur:                   4.000 mm"
type_text "n"
wait_for_text ">>> Rad 2 > berechneter Meßkugeldurchmesser:"
enter "3.6"
wait_for_row 9 "            Ihre Korrektur:                   3.600 mm"
type_text "n"

wait_for_row 5 "Zahndickentoleranzen nach DIN 3967:"
enter 25
enter CD
enter 26
enter h
wait_for_row 16 "Möchten Sie Ihre Eingabe korrigieren  (J=Ja/N=Nein)?"
check "wheel 1" ">>> Rad 1 > Toleranz: 25 cd" "$(screen_row 12)"
check "wheel 2" ">>> Rad 2 > Toleranz: 26 h" "$(screen_row 14)"
type_text "n"

# The result pages, no printout, no load-capacity calculation: back at the
# start menu, with the calculation stored.
wait_for_text "W=Weiter"
type_text "WWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
wait_for_text "Berechnung der Tragfähigkeit"
type_text "n"
wait_for_text ">>>Bitte wählen Sie!"
[ -s "$WORK/Geo.Dat" ] || fail "no Geo.Dat after the calculation"

keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"
check_sane_terminal
