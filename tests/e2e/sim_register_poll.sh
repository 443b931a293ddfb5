#!/bin/bash
# The end-to-end poll against the simulated register running as a program of its own, in a second
# process, at real timing, the machine's model being the register's: starts the simulator, reads the device path it prints, runs the poll
# rows with KERVALE_E2E_DEVICE set to it, and stops the simulator on every way out.
#
#   sim_register_poll.sh <kervale_sim_register> <kervale_e2e_tests> <model class> <fixtures> <report class>
#                        [<test filter> [<program class>]]
#
# The test filter chooses other rows to run the same way (the program round trip, with the
# program class as KERVALE_E2E_PROGRAM). When they fail, the simulator's time-stamped transcript
# of the line is shown.
set -u

if [ $# -lt 5 ] || [ $# -gt 7 ]; then
    echo "usage: $0 <kervale_sim_register> <kervale_e2e_tests> <model class> <fixtures> <report class>" \
        "[<test filter> [<program class>]]" >&2
    exit 2
fi
simulator=$1
tests=$2
model=$3
fixtures=$4
report=$5
filter=${6:-*PromptedPollEndToEnd*}
program=${7:-}

work=$(mktemp -d)
sim_pid=
stop_simulator() {
    # Closing its input ends the simulator; the kill covers one that no longer reads it.
    exec 3>&-
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null
        wait "$sim_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop_simulator EXIT
trap 'exit 1' INT TERM HUP

mkfifo "$work/input" "$work/output" || exit 1
"$simulator" "$model" "$fixtures" --transcript "$work/transcript" --report-jobs "$work/report-jobs" \
    <"$work/input" >"$work/output" &
sim_pid=$!
exec 3>"$work/input"

# The device path is the simulator's first line; it comes at once, or the simulator has failed
# (its output closes and the read ends empty).
device=
read -r -t 30 device <"$work/output"
if [ -z "$device" ] || [ ! -e "$device" ]; then
    echo "the simulated register did not start (device: '$device')" >&2
    exit 1
fi
echo "simulated register on $device"

# The tests do not hold the simulator's input open: if this script dies, the simulator ends.
KERVALE_E2E_DEVICE=$device KERVALE_E2E_REPORT_JOBS=$work/report-jobs KERVALE_E2E_MODEL=$model KERVALE_E2E_REPORT=$report KERVALE_E2E_PROGRAM=$program \
    QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter="$filter" 3>&-
status=$?
if [ $status -ne 0 ] && [ -s "$work/transcript" ]; then
    echo "--- the line as the register saw it (last 200 units) ---"
    tail -n 200 "$work/transcript"
fi
exit $status
