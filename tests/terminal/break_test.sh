# Ctrl-C at a key wait and the signals SIGINT, SIGTERM, SIGHUP, SIGUSR1 and
# SIGALRM (as every signal that would end it) end kalderox at once with
# exit code 1 and a short report, and leave the terminal as it was: cooked
# mode with echo, the shell's screen back.
# Without a terminal kalderox ends with a report at once.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
for way in key INT TERM HUP USR1 ALRM; do
  start_kalderox
  case $way in
    key) keys C-c ;;
    *) kill -s "$way" "$(cat "$WORK/pid")" ;;
  esac
  check "exit code after $way" 1 "$(exit_code)"
  check_sane_terminal
  wait_for_text "Programmabbruch"
  screen_has "Bitte wählen Sie" && fail "$way: the menu is still on the screen"
  # The report is the first row of the cleared shell screen.
  case $way in
    key) check "report" "Programmabbruch: Abbruch durch Benutzer" "$(screen_row 1)" ;;
    *) [[ $(screen_row 1) =~ ^"Programmabbruch: Signal "[0-9]+": SIG$way"$ ]] || fail "report after SIG$way" ;;
  esac
done

# A signal away from any key wait (a computation, a timed wait) is handled
# in the signal handler itself: the same end, the same report.
start_program "$BUILD/term_probe" busy
wait_for_text "Rechnung"
kill -s TERM "$(cat "$WORK/pid")"
check "exit code after SIGTERM while busy" 1 "$(exit_code)"
check_sane_terminal
wait_for_text "Programmabbruch"
check "report" "Programmabbruch: Signal 15: SIGTERM" "$(screen_row 1)"

# Without a terminal to run on, kalderox says so and ends.
run_command "'$BUILD/kalderox' < /dev/null"
check "exit code without a terminal" 1 "$(exit_code)"
check "report" "Programmabbruch: Terminal 25: Standardeingabe (kein Terminal)" "$(screen_row 1)"
