# A spooler that never ends (a stand-in "lp" first in PATH): Ctrl-C during
# the wait ends the program at once, as at any key wait, with a sane
# terminal, and the spooler does not run on behind it.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal
stand_in_lp "echo \$\$ > '$WORK/lp.pid'\nexec sleep 600"
start_kalderox env PATH="$WORK/bin:$PATH"
type_calculation 20 40 20 2 20 0
print_from_results
wait_for_file lp.pid
wait_for_text "Einen Moment bitte..."
keys C-c
check "exit code after Ctrl-C" 1 "$(exit_code)"
check_sane_terminal
kill -0 "$(cat "$WORK/lp.pid")" 2>/dev/null && fail "the spooler runs on after the break key"
true
