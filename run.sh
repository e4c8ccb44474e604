#!/usr/bin/env bash
# Installs what is missing, builds, and starts Horion in its working folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build="${HORION_BUILD_DIR:-$here/build}"
cd "$build/work"
exec ./horion "$@"
