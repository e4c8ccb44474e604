#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as the build machine is set, and
# once more as on a decimal-comma desktop (German), where no number may change.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build="${HORION_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || status=$?
# install-deps.sh generates the locale; without it the C library would fall back to "C" silently
# and the second run would prove nothing.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "test.sh: the locale de_DE.UTF-8 is missing (scripts/install-deps.sh generates it)" >&2
  exit 1
fi
echo "The suite again under LC_ALL=de_DE.UTF-8:"
LC_ALL=de_DE.UTF-8 ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || status=$?
exit "$status"
