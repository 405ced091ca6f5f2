# The whole loop with the real programs: kalderox computes a helical pair,
# "J" hands over to the load-capacity module (Trag.Chn a link to
# kalderox-trag, as make run lays it), whose forms take the load data; its
# results agree with kalderox-cli load for the same files; a new face width
# goes back to kalderox, whose return path shows the new overlap ratio and
# hands over again; the module computes with the stored load data at once
# and ends with exit code 0, the terminal sane. Started from the shell, the
# module says what it is (exit code 2).
source "$(dirname "$0")/lib.sh" "$@"

# KX_SCREENS=DIR keeps every screen looked at, for a reader.
shot() { [ -z "${KX_SCREENS:-}" ] || stable_screen > "$KX_SCREENS/$1.txt"; }

# kalderox-cli load for the working directory's Geo.Dat and Trag.Dat: the
# values named, in the decimals given, from its CSV.
cli_values() {
  local decimals=$1
  shift
  (cd "$WORK" && "$BUILD/kalderox-cli" load --csv --load-data Trag.Dat Geo.Dat) > "$WORK/cli.csv" ||
    fail "kalderox-cli load: $(cat "$WORK/cli.csv")"
  LC_ALL=C awk -F, -v want="$*" -v d="$decimals" '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    NR == 2 { n = split(want, w, " "); for (k = 1; k <= n; k++) printf "%s%.*f", (k > 1 ? " " : ""), d, $(col[w[k]]) }
  ' "$WORK/cli.csv"
}

start_terminal
ln -s "$BUILD/kalderox-trag" "$WORK/Trag.Chn"
# A stand-in spooler that keeps the job it gets.
mkdir "$WORK/bin"
printf '#!/bin/sh\ncat > "%s/lp.job"\n' "$WORK" > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"

run_command "$BUILD/kalderox-trag"
check "exit code from the shell" 2 "$(exit_code)"
wait_for_text "kalderox-trag: Tragfähigkeitsberechnung zu kalderox"

start_kalderox env PATH="$WORK/bin:$PATH"
# z = 20/40, b = 20, m-n = 2, alfa-n = 20, beta = 15, Σx = 0.5.
type_calculation 20 40 20 2 20 15
type_text "WWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"

# The forms: the load typed, every other proposal kept.
wait_for_text "LASTDATEN: Belastung, Drehzahl und Lebensdauer"
check "the mesh in one line" "z 20/40  m-n 2.000  alfa-n 20.00  beta 15.00  x 0.357/0.143  b 20.00  a 63.068" \
  "$(screen_row 2)"
FORM_SHOT=shot type_load_forms

# The results, equal to kalderox-cli load for Geo.Dat and Trag.Dat, which
# is saved after the pages.
wait_for_text "BELASTUNG UND FAKTOREN:"
[ ! -e "$WORK/Trag.Dat" ] || fail "Trag.Dat saved before the pages"
shot 07-page-1
screen_has "Dynamikfaktor                          K-V" || fail "no K-V row"
kv_shown=$(screen_text | sed -n 's/^Dynamikfaktor *K-V *\([0-9.]*\) .*/\1/p')
type_text "W"
wait_for_text "GRÜBCHENTRAGFÄHIGKEIT:"
shot 08-page-2
sh_shown=$(screen_text | sed -n 's/^Sicherheit gegen Grübchenbildung *S-H *\([0-9.]*\) *\([0-9.]*\) .*/\1 \2/p')
type_text "W"
wait_for_text "ZAHNFUSSTRAGFÄHIGKEIT:"
shot 09-page-3
sf_shown=$(screen_text | sed -n 's/^Sicherheit gegen Zahnbruch *S-F *\([0-9.]*\) *\([0-9.]*\) .*/\1 \2/p')
type_text "W"
wait_for_text "SICHERHEITEN, DREHMOMENTE:"
shot 10-page-4
type_text "W"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
[ -s "$WORK/Trag.Dat" ] || fail "no Trag.Dat after the pages"
check "K-V as kalderox-cli load" "$(cli_values 4 K_V)" "$kv_shown"
check "S-H as kalderox-cli load" "$(cli_values 3 S_H1 S_H2)" "$sh_shown"
check "S-F as kalderox-cli load" "$(cli_values 3 S_F1 S_F2)" "$sf_shown"
type_text "n"
wait_for_text "3) Ende der Tragfähigkeitsberechnung"
shot 11-way-back
type_text "2"
wait_for_text "NEUE ZAHNBREITE für die Geometrie"
shot 12-face-width
enter 30
type_text "n"

# kalderox's return path: the new overlap ratio, printout question, and
# the hand-over again.
wait_for_row 6 "Zahnbreite                             b                 30.0000         mm"
type_text "W"
wait_for_text "Z=Zurück/W=Weiter"
eps_bet=$(LC_ALL=C awk 'BEGIN { pi = atan2(0, -1); printf "%.4f", 30 * sin(15 * pi / 180) / 2 / pi }')
check "eps-bet after the way back" \
  "Sprungüberdeckung                      eps-bet            $eps_bet         -" "$(screen_row 14)"
type_text "WW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "n"

# The module again, on the stored load data without a form: its first page
# with the new face width.
wait_for_text "BELASTUNG UND FAKTOREN:"
check "the mesh with the new b" "z 20/40  m-n 2.000  alfa-n 20.00  beta 15.00  x 0.357/0.143  b 30.00  a 63.068" \
  "$(screen_row 2)"
shot 13-page-1-again
kv=$(cli_values 4 K_V)
check "K-V with b = 30 as kalderox-cli load" "$kv" \
  "$(screen_text | sed -n 's/^Dynamikfaktor *K-V *\([0-9.]*\) .*/\1/p')"
type_text "W"
wait_for_text "GRÜBCHENTRAGFÄHIGKEIT:"
sh_row=$(screen_text | grep '^Sicherheit gegen Grübchenbildung')
type_text "WWW"
wait_for_text "Ergebnisse ausdrucken (J=Ja/N=Nein)?"
type_text "j"
# The printout: the spooler gets its text form, with the rows of the pages.
wait_for_text "3) Ende der Tragfähigkeitsberechnung"
wait_for_file lp.job
[ -z "${KX_SCREENS:-}" ] || cp "$WORK/lp.job" "$KX_SCREENS/14-printout.txt"
grep -qxF -- "$sh_row" "$WORK/lp.job" || fail "the printout without '$sh_row': $(cat "$WORK/lp.job")"
grep -q '^GETRIEBE-BERECHNUNGEN$' "$WORK/lp.job" || fail "the printout without its head"
type_text "3"
check "exit code at the end" 0 "$(exit_code)"
check_sane_terminal
grep -q $'^3.0000000000E+01\r$' "$WORK/Geo.Dat" || fail "Geo.Dat without b = 30"

# The break key in the module ends the run with exit code 1.
start_kalderox
type_text "2WWWn"
wait_for_text "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?"
type_text "j"
wait_for_text "LASTDATEN: Belastung, Drehzahl und Lebensdauer"
check "proposed from Trag.Dat" "Drehmoment am belasteten Rad (0: Leistung gegeben)____T          120.00    Nm" \
  "$(screen_row 6)"
keys C-c
check "exit code after the break key" 1 "$(exit_code)"
check_sane_terminal
check_report "Programmabbruch: Abbruch durch Benutzer*"
