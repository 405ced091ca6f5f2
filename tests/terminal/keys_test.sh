# The keys as the terminal backend delivers them to the program, typed at a
# real terminal: UTF-8 letters as their code page 437 codes, both Enter
# forms as 13, all Backspace forms as 8, cursor and function keys as codes
# without a character; a key seen by the poll is not lost.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
start_program "$BUILD/term_probe" keys
wait_for_text "Taste:"
type_text "äöüÄÖÜßa1 "
keys Enter C-j C-h BSpace Up Left F1 Home End DC IC PPage F5 Escape
type_text "q"
check "exit code" 0 "$(exit_code)"
# ä ö ü Ä Ö Ü ß a 1 blank, CR, LF, ^H, DEL, nine keys without a character
# (shown as "x": they only need to be from 256 on), Escape. Home and End
# come from tmux as sequences that the terminfo entry of xterm-256color does
# not name; not one of their characters may arrive as typed text.
got=$(awk '{ print ($1 >= 256 ? "x" : $1) }' "$WORK/keys.txt" | tr '\n' ' ')
check "key codes" "132 148 129 142 153 154 225 97 49 32 13 13 8 8 x x x x x x x x x 27 " "$got"
check_sane_terminal

# Polling: 10001 polls take about half a second (the marker's dwell on one
# row), and the key that ends the polling is the one read next.
start_program "$BUILD/term_probe" pace
wait_for_text "Abfrage fertig"
type_text "z"
check "exit code" 0 "$(exit_code)"
read -r ms key < <(sed 's/[a-z]*=//g' "$WORK/pace.txt")
check "key after the poll" 122 "$key"
[ "$ms" -ge 450 ] && [ "$ms" -le 2000 ] || fail "10001 polls took $ms ms"
echo "10001 polls: $ms ms"
