#!/usr/bin/env bash
# Checks that every tracked C++ source follows the project's .clang-format;
# names each place that does not and fails then. Changes no file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
