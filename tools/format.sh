#!/usr/bin/env bash
# Checks (or, with --fix, applies) the house style of .clang-format over our own C++ sources.
# The style is that of one version of the formatter, so it is pinned: another version formats
# some lines otherwise, and the check would fail on a tree nobody changed.
set -euo pipefail
cd "$(dirname "$0")/.."
FORMATTER=clang-format-14
command -v "$FORMATTER" >/dev/null || tools/install-deps.sh clang-format-14 >&2
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^third-party/')
if [ "${1:-}" = "--fix" ]; then
  "$FORMATTER" -i "${files[@]}"
else
  "$FORMATTER" --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files follow .clang-format" >&2
fi
