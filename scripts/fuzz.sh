#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: the resource readers (.res files, PE resource
# directories, bitmaps), the settings file, the high-score file, the kept
# game's file and the launcher's options. Builds them with clang in their own
# build folder (every library instrumented), with the program's resources and card libraries,
# which seed the resource readers beside the small valid files fuzz_seeds
# writes. Each target runs for a bounded time in libFuzzer's fork mode, its
# workers in parallel, over a work copy of its committed corpus
# (tests/fuzz/corpus/<target>) and the seeds; then what it found that adds
# coverage, in small inputs, is merged back into the committed corpus for a
# developer to commit. A crash, leak, timeout or running out of memory is
# copied into tests/fuzz/regressions/<target>, which the test suite replays,
# and fails the run once every target has had its turn. Prints each target's
# executions.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [workers, default nproc]
#                        [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh [seconds per target] [workers] [extra cmake arguments...]" >&2
    exit 2
}

# The numbers come first; the first argument starting with '-' begins cmake's.
number='^[1-9][0-9]*$'
seconds=60
workers=$(nproc)
if [[ $# -gt 0 && $1 != -* ]]; then
    [[ $1 =~ $number ]] || usage
    seconds=$1
    shift
    if [[ $# -gt 0 && $1 != -* ]]; then
        [[ $1 =~ $number ]] || usage
        workers=$1
        shift
    fi
fi

build=build-fuzz
sanitizers=address,undefined
targets=(res pe dib settings highscore keptgame options statistics)
# The committed corpus keeps inputs of up to 4 KiB, and of the build's own
# files those of up to 16 KiB: the program's resources (8 KiB), not the card
# libraries (45 to 150 KiB). Their mutants would make it megabytes, and the
# build makes them again for every run.
kept_size=4096
kept_build_size=16384

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANE_FUZZ=ON -DZELVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" "$@"
cmake --build "$build" --target "${targets[@]/#/fuzz_}" fuzz_seeds program_res card_libraries

work=$build/fuzzing
# seeds/<target>: fuzz_seeds' small files; program/<target>: the build's own
# resources and card libraries.
seeds=$work/seeds
program=$work/program
rm -rf "$seeds" "$program"
"$build/tests/fuzz/fuzz_seeds" "$seeds"
mkdir -p "$program/res" "$program/pe"
cp "$build/res/Zelvane21.res" "$program/res/"
cp "$build"/data/*.dll "$program/pe/"

failed=()
summary=()
for target in "${targets[@]}"; do
    fuzzer=$build/tests/fuzz/fuzz_$target
    committed=tests/fuzz/corpus/$target
    regressions=tests/fuzz/regressions/$target
    corpus=$work/corpus/$target
    artifacts=$work/artifacts/$target
    log=$work/$target.log
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$committed" "$corpus" "$artifacts"
    cp -R "$committed/." "$corpus/"
    inputs=("$corpus" "$seeds/$target")
    [[ -d $program/$target ]] && inputs+=("$program/$target")

    echo "Fuzzing $target for $seconds s with $workers workers"
    started=$SECONDS
    status=0
    # The log keeps the functions each job reached first; the screen shows the rest.
    "$fuzzer" -fork="$workers" -max_total_time="$seconds" -timeout=10 \
        -ignore_timeouts=0 -ignore_ooms=0 -artifact_prefix="$artifacts/" "${inputs[@]}" 2>&1 |
        tee "$log" | sed -u '/^  NEW_FUNC/d' || status=$?
    wall=$((SECONDS - started))

    # What the work copy, with the workers' finds, the seeds and the build's
    # files cover beyond the committed corpus, in the inputs it keeps. New
    # edges count, not new hit counts of known ones: a fifth of the files keep
    # every edge. A target that failed keeps its corpus: the work copy may
    # hold the failing input.
    before=$(find "$committed" -type f | wc -l)
    found=("$artifacts"/*)
    if [[ $status == 0 && ! -e ${found[0]} ]]; then
        small=$work/small/$target
        rm -rf "$small"
        mkdir -p "$small"
        find "$corpus" "$seeds/$target" -type f -size -$((kept_size + 1))c \
            -exec cp -t "$small" {} +
        if [[ -d $program/$target ]]; then
            find "$program/$target" -type f -size -$((kept_build_size + 1))c \
                -exec cp -t "$small" {} +
        fi
        "$fuzzer" -merge=1 -use_counters=0 -timeout=10 -artifact_prefix="$artifacts/" \
            "$committed" "$small" > "$work/$target-merge.log" 2>&1 || status=$?
        found=("$artifacts"/*)
    fi
    after=$(find "$committed" -type f | wc -l)

    if [[ -e ${found[0]} ]]; then
        mkdir -p "$regressions"
        cp "${found[@]}" "$regressions/"
        echo "fuzz_$target found ${#found[@]} failing inputs, now in $regressions:"
        printf '    %s\n' "${found[@]##*/}"
        failed+=("$target")
    elif [[ $status != 0 ]]; then
        echo "fuzz_$target ended with status $status (logs: $work/$target*.log)"
        failed+=("$target")
    fi

    # Fork mode's last status line, "#<executions>: cov: ... time: <seconds>s ...",
    # counts the jobs finished by then; its exec/s is the last job's alone.
    status_line=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
    executions=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<< "$status_line")
    fuzzed=$(sed -nE 's/.* time: ([0-9]+)s .*/\1/p' <<< "$status_line")
    rate=$((${executions:-0} / (${fuzzed:-0} > 0 ? fuzzed : 1)))
    summary+=("$(printf '%-10s %12s %10s %6s s %6s files (+%s)' "$target" "${executions:-?}" \
        "$rate" "$wall" "$after" "$((after - before))")")
done

echo
printf '%-10s %12s %10s %8s %6s\n' target executions exec/s wall corpus
printf '%s\n' "${summary[@]}"
find tests/fuzz/corpus -type f -printf '%s\n' |
    awk '{ bytes += $1 } END { printf "tests/fuzz/corpus: %d files, %d bytes\n", NR, bytes }'
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
