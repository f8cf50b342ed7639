#!/usr/bin/env bash
# scripts/check-layers.sh on a copy of the sources: it passes them as they
# are, and each include below, planted in a file of a subfolder or of the
# top of a folder, makes it fail with a line naming the file and the rule.
#
# Usage: check_layers_test.sh path/to/repository
set -euo pipefail
repo=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/dwellwise-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

copy_sources() {
    rm -rf "$work/src"
    mkdir -p "$work/src/scripts"
    cp -r "$repo"/{numbers,worksheet,core,cli,window_kit,screens,app} "$work/src/"
    cp "$repo/scripts/check-layers.sh" "$work/src/scripts/"
}

copy_sources
if ! output=$("$work/src/scripts/check-layers.sh" 2>&1); then
    fail "the sources as they are do not pass: $output"
fi

# file | include planted at its end | what the failure must say
cases=(
    "core/price_range.h|core/schedule/schedule_summary.h|the core's own files include no feature"
    "core/schedule/schedule_csv.cpp|core/what_if/what_if_csv.h|the features never include each other"
    "core/what_if/scenarios.h|QString|core/what_if/ uses no Qt"
    "core/lending/program_cost.cpp|core/what_if/loan_programs.h|core/lending/ includes no feature"
    "core/lending/lending_rules.h|core/schedule/paid_schedule.h|core/lending/ includes no feature"
    "core/loan_schedule.cpp|core/lending/lending_rules.h|core/ includes from core/lending/, a layer above it"
    "worksheet/worksheet.cpp|core/lending/program_cost.h|worksheet/ includes from core/lending/, a layer above it"
    "core/lending/mortgage_insurance.cpp|QString|core/lending/ uses no Qt"
    "core/loan_terms.cpp|window_kit/text.h|core/ includes from window_kit/, a layer above it"
    "numbers/amount.h|worksheet/worksheet.h|numbers/ includes from worksheet/, a layer above it"
    "worksheet/worksheet.cpp|QFile|worksheet/ uses no Qt"
    "window_kit/figure_window.cpp|core/schedule/schedule_summary.h|the window kit includes no feature"
    "window_kit/dialogs.h|screens/what_if/what_if_window.h|the window kit includes no window"
    "window_kit/text.h|screens/form2.h|the window kit includes no window"
    "screens/schedule/schedule_chart.cpp|core/what_if/scenarios.h|a feature's window includes only its own feature"
    "screens/what_if/what_if_report.cpp|screens/schedule/schedule_report.h|the features' windows never include each other"
    "screens/schedule/loan_schedule_window.cpp|screens/program_window.h|a feature's window includes no step window"
    "screens/form4.cpp|screens/schedule/loan_schedule_window.h|the step windows include no feature window"
    "screens/program_window.cpp|app/program_schedule.h|only the program includes from app/"
    "cli/usage.h|QString|cli/ uses no Qt"
    "cli/command_line.cpp|window_kit/text.h|cli/ includes from window_kit/, a layer above it"
    "window_kit/dialogs.cpp|cli/command_line.h|only the program includes from cli/"
    "screens/form2.cpp|cli/argument_text.h|only the program includes from cli/"
    "screens/what_if/what_if_window.cpp|cli/compare_command.h|only the program includes from cli/"
    "cli/schedule_command.cpp|core/schedule/schedule_csv_testing.h|only its own file, the tests"
    "screens/schedule/loan_schedule_window.cpp|screens/schedule/schedule_chart_testing.h|only its own file, the tests"
)
for case in "${cases[@]}"; do
    IFS='|' read -r file include expected <<<"$case"
    copy_sources
    echo "#include \"$include\"" >>"$work/src/$file"
    if output=$("$work/src/scripts/check-layers.sh" 2>&1); then
        fail "$file with $include passed"
    elif [[ $output != *"$file:"*"$expected"* ]]; then
        fail "$file with $include: expected \"$expected\", got: $output"
    fi
done

# A feature's window may include its own feature, a feature and its window
# the lending rules, the command line every feature, and the program
# anything.
for case in "screens/schedule/schedule_chart.cpp|core/schedule/schedule_csv.h" \
    "core/schedule/schedule_csv.cpp|core/lending/program_cost.h" \
    "screens/schedule/schedule_chart.cpp|core/lending/lending_rules.h" \
    "cli/usage.cpp|core/what_if/what_if_csv.h" \
    "app/main.cpp|screens/what_if/what_if_window.h"; do
    IFS='|' read -r file include <<<"$case"
    copy_sources
    echo "#include \"$include\"" >>"$work/src/$file"
    output=$("$work/src/scripts/check-layers.sh" 2>&1) || fail "$file with $include failed: $output"
done

((failures == 0)) && echo "check-layers: $((${#cases[@]} + 6)) cases as expected"
exit $((failures > 0))
