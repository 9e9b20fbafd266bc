#!/usr/bin/env bash
# The scenario harness fails a run that printed a sanitizer report, even a check of the runner
# whose expected failure the report's exit status would seem to satisfy.
#   sanitizer_report.sh RUN_SCENARIO WORK_FOLDER
set -uo pipefail
harness="$1" work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
script="$work/expected_failure.scenario"
printf 'frames 1\nexpect scene Nowhere # fails\n' > "$script"
failed=0
for report in "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010" \
              "src/x.cpp:12:5: runtime error: signed integer overflow" \
              ""; do
    # A stand-in for the program: the expected failure on line 2, and the report.
    cat > "$work/program" <<STUB
#!/usr/bin/env bash
echo "$script:2: expect scene Nowhere: the scene is Somewhere"
[ -n "$report" ] && echo "$report"
exit 1
STUB
    chmod +x "$work/program"
    "$harness" "$work/program" "$script" "$work/data" > "$work/out" 2>&1
    status=$?
    if [ -n "$report" ] && [ "$status" -eq 0 ]; then
        echo "sanitizer_report: a run with \"$report\" passed" >&2
        failed=1
    elif [ -z "$report" ] && [ "$status" -ne 0 ]; then
        echo "sanitizer_report: the expected failure without a report did not pass:" >&2
        cat "$work/out" >&2
        failed=1
    fi
done
exit "$failed"
