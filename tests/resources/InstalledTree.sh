#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a staging folder under a prefix of its
# own; the tree, its desktop entry and its AppStream metadata checked; then the staged program and
# the build tree's program, each started offscreen from an empty folder with a fresh home, must
# run, lay their files out in the user's Horion folder, and write nothing into the folder they
# were started from, their installation or the build tree.
#   InstalledTree.sh <build folder> <scratch folder>
set -euo pipefail
build="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage="$scratch/stage"
prefix=/opt/horion-staged
# cmake --install writes its list of what it installed into the build folder, the list a user
# uninstalls a real installation by: it is kept as it was before the staging.
manifest="$build/install_manifest.txt"
if [ -e "$manifest" ]; then
  kept=$(mktemp)
  cp -p "$manifest" "$kept"
  trap 'mv -f "$kept" "$manifest"' EXIT
else
  trap 'rm -f "$manifest"' EXIT
fi
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
root="$stage$prefix"
id=com.quillfen.Horion

# The tree: the program, its read-only files, the desktop's files and the licence texts.
for path in bin/horion bin/horion-fetch-atlas share/horion/shipped.sha256 share/horion/Templates/Template.html \
  share/horion/Reports/graphics/Sun.gif share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/doc/horion/copyright share/doc/horion/changelog.gz; do
  [ -f "$root/$path" ] || fail "the installation lacks $path"
done
[ -x "$root/bin/horion" ] && [ -x "$root/bin/horion-fetch-atlas" ] || fail "the programs are not executable"
texts=$(find "$root/share/horion/Data" -name '*.txt' | wc -l)
[ "$texts" -eq 384 ] || fail "$texts interpretation texts installed, not 384"
# Each icon is as large as the folder it is in says.
for size in 16 22 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no icon of $size pixels"
  read -r w h < <(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the icon of ${size}x${size} is ${w}x${h}"
done
desktop="$root/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli refuses the metadata"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = horion ] || fail "the desktop entry's command is \"$exec_line\", not horion without field codes"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"

# What a folder holds: every entry with its size, time and mode.
listing() { [ -d "$1" ] && (cd "$1" && find . -printf '%p %s %T@ %m %l\n' | LC_ALL=C sort); return 0; }

# Starts a program offscreen from an empty folder with a fresh home, lets it come up (its user
# folder laid out, its glyph font written there and, after the first paint, for the user) and run
# past its splash screen, ends it, and checks where it wrote. Folders given after the program
# must not change.
run_from_empty_folder() {
  local name="$1" program="$2"
  shift 2
  local home="$scratch/$name-home" start="$scratch/$name-start" runtime="$scratch/$name-runtime"
  mkdir -p "$home" "$start" "$runtime"
  chmod 700 "$runtime"
  local folder before=()
  for folder in "$@"; do before+=("$(listing "$folder")"); done
  (cd "$start" && exec env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=offscreen "$program") >"$scratch/$name.log" 2>&1 &
  local pid=$!
  local user="$home/.local/share/horion" waited=0
  until [ -f "$user/.shipped.sha256" ] && [ -f "$user/quillfont.ttf" ] && [ -f "$home/.local/share/fonts/quillfont.ttf" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/$name.log" >&2; fail "$name: the program ended before it came up"; }
    [ "$waited" -lt 600 ] || { kill -KILL "$pid"; fail "$name: the program did not come up within 60 s"; }
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 4
  kill -0 "$pid" 2>/dev/null || fail "$name: the program ended by itself"
  kill -TERM "$pid"
  wait "$pid" || true
  [ -z "$(ls -A "$start")" ] || fail "$name: it wrote into the folder it was started from: $(ls -A "$start")"
  local i=0
  for folder in "$@"; do
    [ "$(listing "$folder")" = "${before[$i]}" ] || fail "$name: it changed $folder"
    i=$((i + 1))
  done
  [ -f "$user/Data/Aries.txt" ] && [ -f "$user/Templates/Template.html" ] && [ -d "$user/Charts" ] ||
    fail "$name: the user's folder was not laid out"
  # Only the user's own folders: the Horion folder, the settings, the font registered for the
  # user with fontconfig's cache of it, and the atlas cache.
  local stray
  stray=$(cd "$home" && find . -type f | grep -v -e '^\./\.local/share/horion/' -e '^\./\.local/share/fonts/' \
    -e '^\./\.config/Quillfen Technologies/' -e '^\./\.cache/fontconfig/' -e '^\./\.cache/horion/' || true)
  [ -z "$stray" ] || fail "$name: it wrote outside the user's folders: $stray"
}

run_from_empty_folder installed "$root/bin/horion" "$root"
cmp "$scratch/installed-home/.local/share/horion/.shipped.sha256" "$root/share/horion/shipped.sha256" >/dev/null ||
  fail "the staged program did not lay out the staged files"
run_from_empty_folder build-tree "$build/bin/horion" "$build/bin" "$build/share" "$build/work"
cmp "$scratch/build-tree-home/.local/share/horion/.shipped.sha256" "$build/share/horion/shipped.sha256" >/dev/null ||
  fail "the build tree's program did not lay out the build tree's files"
rm -rf "$scratch"
echo "The staged installation and the build tree's program run and keep their files in the user's folder."
