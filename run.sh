#!/usr/bin/env bash
# Installs what is missing, builds, and starts Horion (which works in the user's Horion folder,
# wherever it is started from).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build="${HORION_BUILD_DIR:-$here/build}"
exec "$build/bin/horion" "$@"
