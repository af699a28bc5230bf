#!/usr/bin/env bash
# Checks that every C++ file of ours is formatted as .clang-format says;
# lists the files that are not. `--fix` formats them in place instead.
set -uo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fuzz/seeds/')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
# All files in one process; it stops at the first file out of shape, so only
# then is every file checked on its own, to list them all.
if ! clang-format --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
fi
if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted (bash scripts/check-format.sh --fix):\n'
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
