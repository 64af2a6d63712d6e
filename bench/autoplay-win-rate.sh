#!/bin/sh
# How often the bot wins a level, at several frame rates: the whole build played headless with
# seeds 1 to SEEDS, each run for LEVELS level ends, at each frame time (by default 1/30, 1/60 and
# 1/144 s). A manual measurement, not part of CI (about a minute of processor time with the
# defaults, more for each run that never ends its levels: it gets an hour of frames); every run
# keeps its settings in a folder of its own under a temporary folder that is removed at the end.
#
#   bench/autoplay-win-rate.sh [RIPOSTE]      (default: build/riposte; `make game` builds it)
#   SEEDS=64 LEVELS=10 FRAME_TIMES="0.0333333 0.0166667 0.00694444" JOBS=4 bench/autoplay-win-rate.sh
#
# Prints one line per frame time: the level attempts, the wins, the win rate and the losses by
# level. An attempt is a level end, won or lost; a run that stops short of its level ends (at its
# hour of frames) counts the level it was playing as one more attempt, lost, and is named below,
# as is a run that ended without a tally (a program that failed to start, say).
set -eu

RIPOSTE=${1:-build/riposte}
SEEDS=${SEEDS:-64}
LEVELS=${LEVELS:-10}
FRAME_TIMES=${FRAME_TIMES:-"0.0333333 0.0166667 0.00694444"}
JOBS=${JOBS:-4}

[ -x "$RIPOSTE" ] || { echo "autoplay-win-rate: no program at $RIPOSTE (make game builds it)" >&2; exit 2; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/autoplay-win-rate.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

# The quoted script is each run's own: its names expand there, not here.
# shellcheck disable=SC2016
for frame_time in $FRAME_TIMES; do
    seed=1
    while [ "$seed" -le "$SEEDS" ]; do
        echo "$frame_time $seed"
        seed=$((seed + 1))
    done
done | xargs -P "$JOBS" -n 2 sh -c '
    riposte=$0 work=$1 levels=$2 frame_time=$3 seed=$4
    run="$work/$frame_time-$seed"
    mkdir -p "$run/data"
    "$riposte" --headless --autoplay --seed "$seed" --levels "$levels" --frame-time "$frame_time" \
        --data-dir "$run/data" --event-log "$run/events.jsonl" 2>"$run/err" || true
' "$RIPOSTE" "$WORK" "$LEVELS"

printf "%-10s %9s %6s %8s  %s\n" "frame time" "attempts" "won" "win rate" "lost (level: times)"
for frame_time in $FRAME_TIMES; do
    seed=1
    while [ "$seed" -le "$SEEDS" ]; do
        run="$WORK/$frame_time-$seed"
        # The scene of each level end, and of the level a run stopped in.
        awk -v seed="$seed" '
            /"event":"scene_loaded"/ { match($0, /"scene":"[^"]*"/); scene = substr($0, RSTART + 9, RLENGTH - 10) }
            /"event":"level_ended"/ { print (/"victory":true/ ? "won" : "lost"), scene, seed }
            END { if (scene != "") print "last", scene, seed }
        ' "$run/events.jsonl" 2>/dev/null || true
        if grep -q "of the [0-9]* asked for" "$run/err" 2>/dev/null; then echo "short x $seed"; fi
        if ! grep -q "^riposte: [0-9]* level end" "$run/err" 2>/dev/null; then echo "failed x $seed"; fi
        seed=$((seed + 1))
    done | awk -v frameTime="$frame_time" '
        $1 == "won" { ++won; ++attempts }
        $1 == "lost" { ++attempts; ++lost[$2] }
        $1 == "last" { last[$3] = $2 }
        $1 == "short" { ++attempts; ++lost[last[$3] " (unfinished)"]; unfinished = unfinished " " $3 }
        $1 == "failed" { failed = failed " " $3 }
        END {
            losses = ""
            for (level in lost) losses = losses (losses == "" ? "" : ", ") level ": " lost[level]
            rate = attempts > 0 ? 100.0 * won / attempts : 0
            printf "%-10s %9d %6d %7.2f%%  %s\n", frameTime, attempts, won, rate, losses == "" ? "none" : losses
            if (unfinished != "") printf "%-10s unfinished runs, seeds:%s\n", "", unfinished
            if (failed != "") printf "%-10s runs that told no tally (see their errors), seeds:%s\n", "", failed
        }'
done
