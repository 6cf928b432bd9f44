#!/usr/bin/env bash
# The installed game runs from its prefix alone. Installs the build into a
# temporary prefix (with a space in it), then, from a folder outside the
# source tree:
#   - the layout: binary, built content (no drawings, no sound recipes, no
#     examples), menu entry naming the binary, 256 x 256 icon;
#   - the binary is stripped and has none of the examples' components;
#   - the installed binary passes --check-content and plays a few seconds
#     headless, saving into the user's data folder and never into the prefix;
#   - it draws a frame with the installed atlas (when built with a window);
#   - it reads its prefix, not the source or build tree: a template or a
#     face of the bundled font removed from the installed content fails the
#     check, naming the installed file, and atlas pages removed from it are
#     missed when drawing;
#   - a moved prefix still works, started by name as the menu entry does.
# usage: installed_game.sh BUILD_DIR CMAKE SHOT(0|1)
set -euo pipefail
build=$1
cmake=$2
shot=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/the prefix"
fail() {
  echo "installed_game: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

share="$prefix/share/vorazavivo"
for f in bin/vorazavivo share/vorazavivo/scenes/Play2.scene.json share/vorazavivo/templates/ShopGUI.json \
  share/vorazavivo/GameData/MissionData.csv share/vorazavivo/art/atlas.json share/vorazavivo/art/atlas_0.png \
  share/vorazavivo/art/sprites.txt share/vorazavivo/audio/sounds.txt share/applications/vorazavivo.desktop \
  share/vorazavivo/fonts/NotoSansCJKjp-Regular.subset.otf share/vorazavivo/fonts/NotoSansCJKjp-Bold.subset.otf \
  share/icons/hicolor/256x256/apps/vorazavivo.png share/icons/hicolor/scalable/apps/vorazavivo.svg; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/vorazavivo" ] || fail "bin/vorazavivo is not executable"
leftovers=$(find "$share" -name '*.svg' -o -name '*.sh' -o -name '*.md' -o -path '*/raster*' | head -3)
[ -z "$leftovers" ] || fail "sources installed with the built content: $leftovers"
while read -r sound; do
  compgen -G "$share/audio/$sound.*" >/dev/null || fail "sounds.txt names $sound, which is not installed"
done <"$share/audio/sounds.txt"
desktop="$prefix/share/applications/vorazavivo.desktop"
grep -qx 'Categories=Game;ActionGame;' "$desktop" || fail "$desktop: Categories"
grep -qx "Exec=vorazavivo" "$desktop" || fail "$desktop: Exec does not name the binary alone"
grep -qx "TryExec=vorazavivo" "$desktop" || fail "$desktop: TryExec does not name the binary alone"
! grep -q "$prefix" "$desktop" || fail "$desktop: names the prefix, which a move would break"
# Neither the examples' scenes nor their components ship.
[ ! -e "$share/examples" ] || fail "the examples were installed"
for s in SdlDemo SeamCheck ShopFixture; do
  [ ! -e "$share/scenes/$s.scene.json" ] || fail "the example scene $s was installed"
done
for c in DemoSpin SeamProbe PopUpFixtureLobby BenchLoad; do
  ! grep -qaw "$c" "$prefix/bin/vorazavivo" || fail "bin/vorazavivo holds the example component $c"
done
# Stripped: no symbol table and no debugging sections.
if readelf -S "$prefix/bin/vorazavivo" | grep -q '\.symtab\|\.debug_'; then
  fail "bin/vorazavivo is not stripped"
fi
grep -qx 'Icon=vorazavivo' "$desktop" || fail "$desktop: Icon"
# The PNG header's width and height.
size=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/vorazavivo.png" | tr -d ' \n')
[ "$size" = "0000010000000100" ] || fail "the icon is not 256 x 256 (IHDR $size)"

mkdir -p "$tmp/elsewhere" "$tmp/data"
cd "$tmp/elsewhere"
export XDG_DATA_HOME="$tmp/data" HOME="$tmp/home"
touch "$tmp/stamp"

"$prefix/bin/vorazavivo" --check-content >"$tmp/check.log" 2>&1 || { cat "$tmp/check.log" >&2; fail "--check-content failed"; }
"$prefix/bin/vorazavivo" --headless --scene Play2 --autoplay --seconds 3 --trace >"$tmp/run.log" 2>&1 ||
  { tail -20 "$tmp/run.log" >&2; fail "the headless run failed"; }
grep -q 'scene Play2' "$tmp/run.log" || fail "the headless run never loaded the play scene"
[ -f "$tmp/data/vorazavivo/prefs.sqlite3" ] || fail "no save in the user's data folder"
written=$(find "$prefix" -newer "$tmp/stamp" | head -3)
[ -z "$written" ] || fail "the game wrote into its prefix: $written"

if [ "$shot" = 1 ]; then
  "$prefix/bin/vorazavivo" --headless --scene MainLobby2 --screenshot "$tmp/lobby.png" --at 0.5 --seconds 0.6 \
    >"$tmp/shot.log" 2>&1 || { tail -20 "$tmp/shot.log" >&2; fail "the screenshot run failed"; }
  [ -s "$tmp/lobby.png" ] || fail "no screenshot written"
  ! grep -qi 'atlas\|cannot be read' "$tmp/shot.log" || { cat "$tmp/shot.log" >&2; fail "the installed atlas did not load"; }
fi

# Moved: still runs from its new place, started by name as the menu starts it.
mv "$prefix" "$tmp/moved"
PATH="$tmp/moved/bin:$PATH" vorazavivo --check-content >"$tmp/check.log" 2>&1 ||
  { cat "$tmp/check.log" >&2; fail "a moved prefix fails its check"; }

# Its own content, not the source tree's: a template gone from the prefix is missed.
rm "$tmp/moved/share/vorazavivo/templates/ShopGUI.json"
if "$tmp/moved/bin/vorazavivo" --check-content >"$tmp/check.log" 2>&1; then
  fail "a template removed from the installed content went unnoticed: the game read another content folder"
fi
grep -q "$tmp/moved/share/vorazavivo" "$tmp/check.log" || { cat "$tmp/check.log" >&2; fail "the fault does not name the installed content"; }
# Its own bundled font too: a face gone from the prefix is missed.
rm "$tmp/moved/share/vorazavivo/fonts/NotoSansCJKjp-Bold.subset.otf"
"$tmp/moved/bin/vorazavivo" --check-content >"$tmp/check.log" 2>&1 || true
grep -q "the bundled font $tmp/moved/share/vorazavivo/fonts/NotoSansCJKjp-Bold.subset.otf is missing" "$tmp/check.log" ||
  { cat "$tmp/check.log" >&2; fail "a font face removed from the prefix went unnoticed"; }
# And its own atlas, not the build's: pages gone from the prefix are missed.
if [ "$shot" = 1 ]; then
  rm "$tmp/moved/share/vorazavivo/art/"atlas_*.png
  "$tmp/moved/bin/vorazavivo" --headless --scene Play2 --screenshot "$tmp/play.png" --at 0.2 --seconds 0.3 >"$tmp/shot.log" 2>&1 || true
  grep -q "$tmp/moved/share/vorazavivo/art/atlas_" "$tmp/shot.log" ||
    { cat "$tmp/shot.log" >&2; fail "atlas pages removed from the prefix went unnoticed: the game drew from another atlas"; }
fi
echo "installed_game: ok"
