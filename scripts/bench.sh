#!/usr/bin/env bash
# Measures the built Orvanta2 VST 2 plug-in beside the pass-through baseline at 48 kHz in blocks of
# 32, 64 and 512 samples: the figures of the README's table. Extra arguments go to orvanta-bench,
# for example --seconds 5, or --compare PATH for another plug-in file to measure in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
build_dir="${ORVANTA_BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build_dir" --target orvanta-bench

"$build_dir/tools/orvanta-bench" --rates 48000 --blocks 32,64,512 "$@"
