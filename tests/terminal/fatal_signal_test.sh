# SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGXCPU (as every signal that
# dumps core) and an exception that nothing catches end kalderox with the
# terminal put back (cooked mode, echo, signals) and the report on a clean
# line, and then take their default course: the exit status is the
# signal's. On a terminal without an alternate screen (vt100) the program's
# screen stays and the report comes on the line below it, never into it.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
run_command "ulimit -c 0"  # the default action may dump core; not here
exit_code > /dev/null

signal_number() { kill -l "$1"; }

for sig in QUIT ABRT SEGV BUS FPE XCPU; do
  start_kalderox
  kill -s "$sig" "$(cat "$WORK/pid")"
  check "exit status after SIG$sig" "$((128 + $(signal_number "$sig")))" "$(exit_code)"
  check_sane_terminal
  wait_for_text "Programmabbruch"
  screen_has "Bitte wählen Sie" && fail "SIG$sig: the menu is still on the screen"
  check "report after SIG$sig" "Programmabbruch: Signal $(signal_number "$sig"): SIG$sig" "$(screen_row 1)"
done

# Away from any key wait, and an exception through std::terminate.
start_program "$BUILD/term_probe" busy
wait_for_text "Rechnung"
kill -s QUIT "$(cat "$WORK/pid")"
check "exit status after SIGQUIT while busy" 131 "$(exit_code)"
check_sane_terminal
check "report" "Programmabbruch: Signal 3: SIGQUIT" "$(screen_row 1)"

start_program "$BUILD/term_probe" throw
check "exit status after an uncaught exception" 134 "$(exit_code)"
check_sane_terminal
check "report" "Programmabbruch: interner Fehler (unbehandelte Ausnahme)" "$(screen_row 1)"

# vt100: the report on a row of its own below the program's last row, the
# program's screen above it untouched. Both ways: a signal at the key wait
# (the program unwinds) and one handled in the handler.
for sig in TERM QUIT; do
  start_kalderox env TERM=vt100
  kill -s "$sig" "$(cat "$WORK/pid")"
  exit_code > /dev/null
  check_sane_terminal
  wait_for_text "Programmabbruch"
  screen=$(stable_screen | sed 's/ *$//')
  report_row=$(grep -n "Programmabbruch" <<< "$screen" | cut -d: -f1)
  menu_row=$(grep -n ">>>Bitte wählen Sie!" <<< "$screen" | cut -d: -f1)
  [ -n "$menu_row" ] || fail "vt100, SIG$sig: the program's screen is gone"
  check "vt100, SIG$sig: report row" \
    "Programmabbruch: Signal $(signal_number "$sig"): SIG$sig" "$(sed -n "${report_row}p" <<< "$screen")"
  [ "$report_row" -gt "$menu_row" ] || fail "vt100, SIG$sig: report in row $report_row, above the menu"
  # The rows of the screen between the menu and the report are the
  # program's empty rows, moved up by the line end: nothing overwritten.
  check "vt100, SIG$sig: menu row" "└───>>>Bitte wählen Sie!" "$(sed -n "${menu_row}p" <<< "$screen")"
done
