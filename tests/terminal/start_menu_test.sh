# kalderox on a real terminal: the start menu as the user sees it, in its
# colours, with the cursor behind the prompt; keys outside the menu change
# nothing.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
start_kalderox

check_menu() {
  expect_screen <<'ROWS'
╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║                                  *KALDEROX*                                  ║
║                                                                              ║
║                 KALDEROXBERECHNUNG NACH DIN 3960 UND DIN 3990                ║
║                                                                              ║
║                                  Stand 1985                                  ║
║                                                                              ║
║                  *******************************************                 ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝


1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten
│
2) Laden der zuletzt bearbeiteten Geometrie- und Fertigungsdaten
│
├───────────────────────────────────────────────────────────────────────────────
│
└───>>>Bitte wählen Sie!
ROWS
  # Column 26 of row 20, behind "Bitte wählen Sie! " (tmux counts from 0).
  check "cursor" "25,19" "$(cursor)"
}
check_menu

# The title box in inverse video (black on light grey), the menu in normal
# video (green on black).
# The first escape sequences of row n: its colours from column 1 on.
row_colours() {
  local line
  line=$(tmx capture-pane -e -p -t kx -S "$(($1 - 1))" -E "$(($1 - 1))")
  printf '%s' "${line:0:10}"
}
check "colours of row 1" $'\e[30m\e[47m' "$(row_colours 1)"
check "colours of row 14" $'\e[32m\e[40m' "$(row_colours 14)"

# Keys the menu does not offer: letters, an umlaut, cursor and function keys.
type_text "x3äÄ "
keys Up F1 Enter BSpace
sleep 0.3  # nothing to wait for: the screen must simply stay as it is
check_menu

keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"
