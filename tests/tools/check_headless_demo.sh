#!/usr/bin/env bash
# What `tools/dev run` does without a display: the headless demo must write both of its files,
# the sundial file and its picture, and end with status 0 (under pipefail, as the script runs).
#   check_headless_demo.sh TOOLS_DIR UMBRIX_CLI WORK_DIR
set -euo pipefail
tools=$1
cli=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "headless demo: $*" >&2; exit 1; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$tools/headless-demo" "$cli" "$work" >"$work/log" 2>&1 || status=$?
cat "$work/log"
[ "$status" -eq 0 ] || fail "ended with status $status"
[ -s "$work/demo.rlt" ] || fail "wrote no demo.rlt"
[ -s "$work/demo.png" ] || fail "wrote no demo.png"
[ "$(head -c 8 "$work/demo.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "demo.png is not a PNG picture"
records=$("$cli" dump "$work/demo.rlt" | wc -l)
grep -q "^Wrote $work/demo.rlt ($records records)" "$work/log" || fail "the log does not count the $records records"
[ "$(grep -c '^[0-9]' "$work/log")" -eq 5 ] || fail "the log does not show the first five records"
echo "headless demo: both files written ($records records)"
