#!/usr/bin/env bash
# A snapshot of what the program shows, prints and unloads, and the comparison of two.
#   scripts/compare_snapshot.sh take <folder>    builds the snapshot program in build-test
#                                                and writes the snapshot into <folder>
#   scripts/compare_snapshot.sh diff <a> <b>     compares two snapshots; exit 0 when equal
# A snapshot holds every window's control table (windows/), the printed sheets
# (print/), the unload files (unload/) and the log tags and guarded handlers' names
# the sources hold (names.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
case "${1:-}" in
take)
    out="$(realpath -m "${2:?the folder to write into}")"
    rm -rf "$out" && mkdir -p "$out"
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache QT_QPA_PLATFORM=offscreen
    cmake --build "$build" --target tolva_snapshot -j6 >/dev/null
    ASAN_OPTIONS=detect_leaks=0 TOLVA_SNAPSHOT_DIR="$out" "$build/tolva_snapshot" >"$out/run.log" 2>&1 ||
        { tail -40 "$out/run.log"; exit 1; }
    {
        echo "== log tags"
        grep -rhoE '"\[[A-Za-z_0-9 .]+\]' "$root/src" | sort -u
        echo "== guarded handlers"
        grep -rhoE '"[A-Za-z0-9_]*_(Click|DblClick|Change|KeyPress|KeyDown|KeyUp|GotFocus|LostFocus|Activate|Load|Unload|QueryUnload|Validate|MouseDown|MouseUp|MouseMove|CloseUp|Scroll|RowColChange|Timer|Resize|Initialize|Terminate|ItemClick|ColumnClick|DropDown|Reposition|Error)"' "$root/src" | sort -u
    } >"$out/names.txt"
    rm "$out/run.log"
    find "$out" -type f | wc -l | xargs echo "files written:"
    ;;
diff)
    diff -r "${2:?first snapshot}" "${3:?second snapshot}" && echo "snapshots equal"
    ;;
*)
    sed -n 2,8p "$0" >&2
    exit 2
    ;;
esac
