#!/usr/bin/env bash
# Runs a Windows test program under Wine: wine-retry.sh LOADER PROGRAM [ARGS].
# Wine 8's own loader process has been seen to die of SIGSEGV under heavy load
# (i686, in different tests, never when run alone, 370 runs without it), which
# no code of ours can cause: a fault in the program is a Windows exception and
# ends with an exception code, not a signal. Such a death is retried once, and
# reported; any other result stands.
loader=$1
shift
"$loader" "$@"
rc=$?
if [ "$rc" -eq 139 ]; then
    echo "wine-retry: the Wine loader died of SIGSEGV; running the program once more" >&2
    "$loader" "$@"
    rc=$?
fi
exit "$rc"
