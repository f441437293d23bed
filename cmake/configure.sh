#!/usr/bin/env bash
# Sourced by ./run and ./test. Configures the build folder of a preset only when it has not been
# configured yet or the presets changed since; otherwise the build tool's own check re-runs CMake
# when a CMakeLists.txt, a cmake/ file or a source folder changed.
rotmarch_configure() {
  local preset="$1"
  local dir="build/$preset"
  if [ -f "$dir/CMakeCache.txt" ] && [ -f "$dir/build.ninja" ] && [ ! CMakePresets.json -nt "$dir/CMakeCache.txt" ]; then
    return 0
  fi
  cmake --preset "$preset" >/dev/null
}
