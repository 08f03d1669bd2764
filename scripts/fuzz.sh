#!/usr/bin/env bash
# Fuzzes the resource readers (.res files, PE resource directories, bitmaps)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer: builds
# them with clang in their own build folder, builds there too the program's
# resources and card libraries, which seed them beside small valid files, and
# runs each for a bounded time. Fails on any crash; the input is kept beside
# the corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds per target] [extra cmake arguments...]" >&2
    exit 2
fi
build=build-fuzz
sanitizers=address,undefined

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANE_FUZZ=ON -DZELVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" "$@"
cmake --build "$build" --target fuzz_pe fuzz_res fuzz_dib fuzz_seeds program_res card_libraries

work=$build/fuzzing
seeds=$work/seeds
rm -rf "$seeds"
"$build/tests/fuzz/fuzz_seeds" "$seeds"
cp "$build/res/Zelvane21.res" "$seeds/res/"
cp "$build"/data/*.dll "$seeds/pe/"

for target in res pe dib; do
    corpus=$work/corpus/$target
    mkdir -p "$corpus"
    echo "Fuzzing $target for $seconds s"
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/crash-$target-" "$corpus" "$seeds/$target"
done
