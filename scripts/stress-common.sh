# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# The stress mode of the end-to-end tests (scripts/test.sh --stress N, scripts/windows.sh
# --stress N): every processor kept busy by stress-ng while each test runs N times. A test
# that drives a window must pass every time: a failure is counted and its whole output
# shown, never run again until it passes (a retry that turns a failure into a pass would
# hide the next lost click). Sourced; the caller has installed stress-ng
# (scripts/install-deps.sh test).

stress_pid=
stress_failures=0
stress_names=()
declare -A stress_passed=()
declare -A stress_runs=()

# Starts the load: one busy worker for each processor, until stress_load_stop (or exit).
stress_load_start() {
    if ! command -v stress-ng >/dev/null; then
        echo "stress-ng is missing (Debian package stress-ng; scripts/install-deps.sh test)" >&2
        exit 1
    fi
    stress-ng --cpu "$(nproc)" --quiet &
    stress_pid=$!
    trap stress_load_stop EXIT
    echo "=== load: stress-ng --cpu $(nproc) (pid $stress_pid)"
}

stress_load_stop() {
    if [ -n "$stress_pid" ]; then
        kill "$stress_pid" 2>/dev/null || true
        wait "$stress_pid" 2>/dev/null || true
        stress_pid=
    fi
}

# stress_run NAME COMMAND...: one run of a test; a pass when COMMAND ends with status 0 and
# its output does not say that a test was skipped. A failure's output is shown at once.
stress_run() {
    local name=$1 output line status=0
    shift
    if [ -z "${stress_runs[$name]+x}" ]; then
        stress_names+=("$name")
        stress_runs[$name]=0
        stress_passed[$name]=0
    fi
    stress_runs[$name]=$((stress_runs[$name] + 1))
    local start=$SECONDS
    output=$("$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ] && ! grep -qE "^The following tests did not run:|^SKIPPED|skipped=" \
        <<<"$output"; then
        stress_passed[$name]=$((stress_passed[$name] + 1))
        echo "pass  $name (run ${stress_runs[$name]}, $((SECONDS - start)) s)"
    else
        stress_failures=$((stress_failures + 1))
        echo "FAIL  $name (run ${stress_runs[$name]}, status $status, $((SECONDS - start)) s):"
        while IFS= read -r line; do printf '    | %s\n' "$line"; done <<<"$output"
    fi
}

# stress_selected WHAT NAME...: a usage error, ending the script with status 2, when no
# NAME is left: SKYVANE_STRESS_TESTS selected none of WHAT. A stress run of no test would
# pass, and say nothing about the tests that were meant.
stress_selected() {
    local what=$1
    shift
    if [ $# -eq 0 ]; then
        echo "SKYVANE_STRESS_TESTS=${SKYVANE_STRESS_TESTS:-} selects none of $what:" \
            "nothing to run" >&2
        exit 2
    fi
}

# The Wine test modules (tests/e2e/wine_*.py, by name) that SKYVANE_STRESS_TESTS selects,
# one a line; a usage error where it selects none (stress_selected).
stress_wine_modules() {
    local module name selected=()
    for module in tests/e2e/wine_*.py; do
        name=$(basename "$module" .py)
        if [[ $name =~ ${SKYVANE_STRESS_TESTS:-.} ]]; then selected+=("$name"); fi
    done
    stress_selected "the Wine test modules (tests/e2e/wine_*.py)" "${selected[@]}"
    printf '%s\n' "${selected[@]}"
}

# Prints each test's passes of its runs; status 1 when any run failed, or when none was
# made.
stress_summary() {
    local name
    if [ ${#stress_names[@]} -eq 0 ]; then
        echo "no test was run under load (SKYVANE_STRESS_TESTS=${SKYVANE_STRESS_TESTS:-})" >&2
        return 1
    fi
    echo "=== under load: passes of runs"
    for name in "${stress_names[@]}"; do
        printf '%4d of %-4d %s\n' "${stress_passed[$name]}" "${stress_runs[$name]}" "$name"
    done
    if [ "$stress_failures" -ne 0 ]; then
        echo "$stress_failures run(s) failed; their output is above" >&2
        return 1
    fi
}
