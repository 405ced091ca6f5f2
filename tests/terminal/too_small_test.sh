# A terminal smaller than 80 x 25 shows why instead of a garbled screen; the
# screen comes back once the terminal is large enough, and keys typed
# meanwhile are dropped.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
start_kalderox

tmx resize-window -t kx -x 70 -y 20
wait_for_text "Das Fenster ist zu klein: kalderox braucht 80 × 25 Zeichen."
wait_for_text "Jetzt sind es 70 × 20."
type_text "1"  # not seen by the menu: the user cannot see it

# Narrower than the message: broken at blanks, not cut off.
tmx resize-window -t kx -x 40 -y 10
wait_for_text "Jetzt sind es 40 × 10."
check "row 5" "Das Fenster ist zu klein: kalderox" "$(screen_row 5 | sed 's/^ *//')"
check "row 6" "braucht 80 × 25 Zeichen." "$(screen_row 6 | sed 's/^ *//')"
check "row 7" "Jetzt sind es 40 × 10." "$(screen_row 7 | sed 's/^ *//')"

tmx resize-window -t kx -x 80 -y 25
wait_for_text ">>>Bitte wählen Sie!"
check "row 1" "╔══════════════════════════════════════════════════════════════════════════════╗" "$(screen_row 1)"
check "row 14" "1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten" "$(screen_row 14)"
screen_has "zu klein" && fail "the message stayed"

# Larger than needed is fine: the screen stays in the top left corner.
tmx resize-window -t kx -x 100 -y 30
sleep 0.3
check "row 20" "└───>>>Bitte wählen Sie!" "$(screen_row 20)"

keys C-c
check "exit code" 1 "$(exit_code)"
check_sane_terminal
