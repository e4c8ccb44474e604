#!/usr/bin/env bash
# Configures and builds into build/ (or $HORION_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HORION_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  -DHORION_LINE_TABLES_ONLY="${HORION_LINE_TABLES_ONLY:-OFF}" >/dev/null
cmake --build "$build" -j "${HORION_JOBS:-$(nproc)}"
