#!/usr/bin/env bash
# scripts/compile-seconds on a small build log: production and the rest summed apart, a step run
# twice counted by its last run, links left out, and the processor seconds where they were kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
printf '%s\n' '# ninja log v5' \
    '0	1500	0	platform/CMakeFiles/platform_base.dir/base/Log.cpp.o	1' \
    '0	2500	0	game/CMakeFiles/game.dir/core/Save.cpp.o	2' \
    '100	600	0	game/CMakeFiles/game.dir/core/Save.cpp.o	3' \
    '0	4000	0	tests/CMakeFiles/test_game_core.dir/game/core/SaveTest.cpp.o	4' \
    '0	9000	0	app/smashfield	5' > "$build/.ninja_log"
printf '%s\n' '1.25 0.25 c++ -c x -o platform/CMakeFiles/platform_base.dir/base/Log.cpp.o' > "$build/compile-cpu.log"
out=$("$root/scripts/compile-seconds" "$build")
fail() { echo "compile-seconds: $1"; echo "$out"; exit 1; }
grep -Eq '^production +2\.0 s +2 objects' <<<"$out" || fail "production should be 2.0 s in 2 objects"
grep -Eq '^other +4\.0 s +1 objects' <<<"$out" || fail "the rest should be 4.0 s in 1 object"
grep -q 'processor seconds: production 1.5' <<<"$out" || fail "the processor seconds kept should be summed"
echo ok
