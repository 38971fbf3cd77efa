#!/usr/bin/env bash
# Sets up, builds the optimised program and starts it from its program folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOLVA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
exec "$build/app/tolva" "$@"
