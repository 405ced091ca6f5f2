# The hand-over's exec on a real terminal: the module finds the wait message
# still on the screen and the terminal in cooked mode with echo; a module
# giving control back hands the terminal over again; a module that cannot
# be started ends the program with exit code 1 and a readable report, the
# terminal restored.
source "$(dirname "$0")/lib.sh" "$@"

start_terminal

# A module that records the terminal modes it finds, then waits to be let go.
cat > "$WORK/Trag.Chn" <<'MODULE'
#!/bin/sh
stty -a > module-stty.new && mv module-stty.new module-stty
n=0
while [ ! -e go ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n + 1)); done
exit 7
MODULE
chmod +x "$WORK/Trag.Chn"
start_program "$BUILD/term_probe" handover
wait_for_file module-stty
check "row 1" "GETRIEBE-BERECHNUNGEN, KONTROLLE                             Programm *KALDEROX*" "$(screen_row 1)"
check "row 10" "                        Einen Moment bitte..." "$(screen_row 10)"
check_modes "module got the terminal" "$WORK/module-stty" icanon echo isig
touch "$WORK/go"
check "exit code (the module's)" 7 "$(exit_code)"

# A module that gives control back at once: the program takes the terminal
# again, and after the break key the shell finds it as it was.
cat > "$WORK/Trag.Chn" <<'MODULE'
#!/bin/sh
exec "$KALDEROX_PROGRAM"
MODULE
start_program "$BUILD/term_probe" handover
wait_for_text "Zurück vom Modul"
keys C-c
check "exit code after the way back" 1 "$(exit_code)"
check_sane_terminal
wait_for_text "Programmabbruch"
check "report" "Programmabbruch: Abbruch durch Benutzer" "$(screen_row 1)"

# A module file that is executable but no program: the exec itself fails.
printf '\001\002\003' > "$WORK/Trag.Chn"
start_program "$BUILD/term_probe" handover
check "exit code" 1 "$(exit_code)"
check_sane_terminal
check_report "Programmabbruch: *$WORK/Trag.Chn*(kein ausführbares Programm)*"
