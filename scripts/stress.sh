#!/usr/bin/env bash
# Stresses the game at length: builds the monkey (tests/stress) and runs it
# for SEEDS seeds of EVENTS events each, in parallel over the cores, then
# the stores' kill loops (every test named *KilledMidWrite* in engine_tests
# and platform_tests: a writer killed at random moments, many times over).
# Reports events per second, in all and per seed, and each seed that broke
# a rule with the command that replays it. Fails when anything was found.
# Usage: scripts/stress.sh SEEDS EVENTS [build-dir, default build]
#   SEEDS: a count (seeds 1 to N) or a range FIRST-LAST
#   ZELVANE_KILL_ROUNDS: rounds of each kill loop (default 20000, about
#   3.5 ms each); ZELVANE_KILL_SEED replays a kill loop's delays
# Each seed's report is kept in <build-dir>/stress/seed-N.log.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/stress.sh SEEDS EVENTS [build-dir]" >&2
    exit 2
}

[[ $# -ge 2 && $# -le 3 ]] || usage
if [[ $1 =~ ^([0-9]+)-([0-9]+)$ ]]; then
    first=${BASH_REMATCH[1]}
    last=${BASH_REMATCH[2]}
elif [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    first=1
    last=$1
else
    usage
fi
events=$2
[[ $events =~ ^[1-9][0-9]*$ && $first -le $last ]] || usage
build=${3:-build}
export ZELVANE_KILL_ROUNDS=${ZELVANE_KILL_ROUNDS:-20000}

scripts/deps.sh test
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target stress_monkey engine_tests platform_tests

logs=$build/stress
rm -rf "$logs"
mkdir -p "$logs"
monkey=$build/tests/stress/stress_monkey
seeds=$((last - first + 1))
echo "Monkey: $seeds seeds x $events events on $(nproc) cores"
start=$(date +%s.%N)
# A seed that breaks a rule fails its own run only; the logs tell.
seq "$first" "$last" | xargs -P "$(nproc)" -I{} \
    sh -c '"$1" --seed "$2" --events "$3" > "$4/seed-$2.log" 2>&1 || true' \
    sh "$monkey" {} "$events" "$logs"
end=$(date +%s.%N)

found=0
total=0
for seed in $(seq "$first" "$last"); do
    log=$logs/seed-$seed.log
    made=$(sed -n "s/^seed $seed: \([0-9]*\) events.*/\1/p" "$log")
    rate=$(sed -n 's/^events per second: //p' "$log")
    total=$((total + ${made:-0}))
    echo "seed $seed: ${made:-?} events, ${rate:-?} events per second"
    if ! grep -q "^seed $seed: every rule held" "$log"; then
        found=1
        sed -n 's/^BROKEN: /    broken: /p; s/^replay: /    replay: /p' "$log"
        grep -q '^replay: ' "$log" || echo "    no report; see $log"
    fi
done
awk -v n="$total" -v a="$start" -v b="$end" \
    'BEGIN { t = b - a; printf "all seeds: %d events in %.0f s, %.0f events per second\n", n, t, n / t }'

echo "Kill loops: $ZELVANE_KILL_ROUNDS rounds each"
for tests in engine_tests platform_tests; do
    if ! "$build/tests/$tests" --gtest_filter='*KilledMidWrite*' --gtest_brief=1; then
        found=1
        echo "    failed: ZELVANE_KILL_ROUNDS=$ZELVANE_KILL_ROUNDS $build/tests/$tests" \
            "--gtest_filter='*KilledMidWrite*'"
    fi
done

if [[ $found == 1 ]]; then
    echo "stress: something was found (above)" >&2
    exit 1
fi
echo "stress: nothing found"
