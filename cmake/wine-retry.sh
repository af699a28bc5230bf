#!/usr/bin/env bash
# Runs a Windows test program under Wine: wine-retry.sh LOADER PROGRAM [ARGS].
# Wine 8's own loader has been seen to die under heavy load (SIGSEGV of the
# loader process, in different tests, never when run alone), which no code of
# ours can cause: a fault in the program is a Windows exception reported by the
# test framework, after it has printed that it started. A run that dies of
# SIGSEGV, or a test run that fails before the framework started its first
# test, is retried once and reported; any other result stands.
loader=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$loader" "$@" >"$log" 2>&1
rc=$?
cat "$log"
retry=
if [ "$rc" -eq 139 ]; then
    retry="the Wine loader died of SIGSEGV"
elif [ "$rc" -ne 0 ] && [[ " $* " == *" --gtest_filter="* ]] && ! grep -q '^\[==========\] Running' "$log"; then
    retry="the program ended with $rc before its first test started"
fi
if [ -n "$retry" ]; then
    echo "wine-retry: $retry; running the program once more" >&2
    "$loader" "$@"
    rc=$?
fi
exit "$rc"
