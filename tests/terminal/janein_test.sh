# janein at a real terminal: the prompt, the echoed and editable line and
# the exit code of each kind of answer; Ctrl-C and SIGTERM; an answer from
# a pipe.
source "$(dirname "$0")/lib.sh" "$@"

PROMPT="Bitte eingeben (J/N) ->"

start_terminal

# answer LINE CODE KEYS...: after the keys (send-keys names, or "txt:" and
# literal text) the screen shows the prompt and LINE; Enter gives CODE.
answer() {
  local row want=$2
  row=$(printf '%s' "$PROMPT $1" | sed 's/ *$//')  # as the screen shows it
  shift 2
  start_program "$BUILD/janein"
  wait_for_text "$PROMPT"
  for k in "$@"; do
    case $k in
      txt:*) type_text "${k#txt:}" ;;
      *) keys "$k" ;;
    esac
  done
  wait_for_row 1 "$row"
  keys Enter
  check "exit code of '$*'" "$want" "$(exit_code)"
  # Nothing after the answer: the shell's prompt comes on the next row.
  check "row 1 after '$*'" "$row" "$(screen_row 1)"
  check_sane_terminal
}

answer "J" 1 txt:J
answer "j" 1 txt:j
answer "ja" 1 txt:ja
answer "Ja, gerne" 1 "txt:Ja, gerne"
answer "N" 0 txt:N
answer "n" 0 txt:n
answer "nein" 0 txt:nein
answer "x" 0 txt:x
answer "" 0
answer " j" 0 "txt: j"
answer "j" 1 txt:n BSpace txt:j           # corrected to yes
answer "n" 0 txt:j BSpace txt:n           # corrected to no
answer "" 0 txt:ja BSpace BSpace BSpace   # more backspaces than characters
answer "jä" 1 txt:jäö BSpace              # an umlaut taken back whole

# Ctrl-C during the input: exit code 1, terminal restored.
start_program "$BUILD/janein"
wait_for_text "$PROMPT"
type_text "j"
wait_for_text "$PROMPT j"
keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"
check_sane_terminal
wait_for_text "Programmabbruch"

# A terminating signal during the input: the same.
start_program "$BUILD/janein"
wait_for_text "$PROMPT"
kill -s TERM "$(cat "$WORK/pid")"
check "exit code after SIGTERM" 1 "$(exit_code)"
check_sane_terminal
wait_for_text "Programmabbruch: Signal 15: SIGTERM"

# Standard input that is not a terminal gives the line.
for case in "ja:1" "n:0" " j:0" ":0"; do
  line=${case%:*} want=${case##*:}
  run_command "printf '%s\\n' '$line' | '$BUILD/janein'"
  check "exit code of piped '$line'" "$want" "$(exit_code)"
done
run_command "'$BUILD/janein' < /dev/null"
check "exit code with empty input" 0 "$(exit_code)"
