#!/usr/bin/env bash
# The Windows window's search against the bare search under Wine, on the shared 200,000-file tree
# (made once into build-win64/benchtree): win32_search_bench run RUNS times, each with ROUNDS
# rounds, then the min and median of the window's ratio over the runs.
#   bench/win32/search_bench.sh [RUNS=3] [ROUNDS=5]
# Needs the Windows build (scripts/cross-test, or cmake --build build-win64 --target
# win32_search_bench). Windows go to SWEEPORA_WINE_DISPLAY, else to a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
rounds=${2:-5}
build=$PWD/build-win64
bench=$build/bin/win32_search_bench.exe
[ -f "$bench" ] || { echo "search_bench: build win32_search_bench in build-win64 first"; exit 1; }
tree=$build/benchtree
if [ ! -d "$tree" ]; then
    python3 "${MAKE_TREE:-../shared/bench/make_tree.py}" "$tree.part" 200000 1 >/dev/null
    mv "$tree.part" "$tree"
fi

xvfb=
if [ -z "${SWEEPORA_WINE_DISPLAY:-}" ]; then
    n=90
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    export SWEEPORA_WINE_DISPLAY=":$n"
fi
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT

ratios=()
for run in $(seq "$runs"); do
    out=$("$build/wine/wine-run.sh" "$bench" "Z:${tree//\//\\}" "$rounds")
    echo "run $run:"
    echo "$out" | sed 's/^/  /'
    ratios+=("$(echo "$out" | sed -n 's/^window \/ FindJunkFiles: //p')")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '
    { r[NR] = $1 }
    END { printf "window / bare search over %d runs: min %.3f, median %.3f\n", NR, r[1], r[int((NR + 1) / 2)] }'
