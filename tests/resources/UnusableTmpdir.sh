#!/usr/bin/env bash
# A test program whose TMPDIR names a regular file stops at once, says why, and writes nothing:
# not in the folder it was started from, not in its HOME, not at the root of the file system.
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/start"
touch "$work/not-a-folder"
output="$(cd "$work/start" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
  TMPDIR="$work/not-a-folder" HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 60 "$program" 2>&1)"
status=$?
fail() { echo "UnusableTmpdir: $*" >&2; echo "$output" >&2; exit 1; }
[ "$status" -eq 124 ] && fail "$program did not stop"
[ "$status" -eq 0 ] && fail "$program passed without its temporary folder"
grep -q "test environment: cannot make a temporary folder in \"$work/not-a-folder\"" <<<"$output" ||
  fail "$program did not say why it stopped"
left="$(cd "$work" && find home start -mindepth 1)"
[ -z "$left" ] || fail "$program wrote $left"
for f in /work /config; do [ -e "$f/Charts.ret" ] && fail "$program wrote $f/Charts.ret"; done
exit 0
