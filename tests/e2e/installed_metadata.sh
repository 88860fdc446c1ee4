#!/usr/bin/env bash
# What the installation tells the desktop: the desktop entry passes desktop-file-validate, the
# AppStream metadata (with the entry and the icon it names) passes appstreamcli, the icon is an
# SVG drawing of the sprite art, and both manual pages are found by man and render without a
# warning. Skipped (77) without desktop-file-validate or appstreamcli (scripts/deps installs them).
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: no $tool" >&2
        exit 77
    fi
done
source "$(dirname "$0")/common.bash"

PREFIX=$RUN_DIR/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >install.out 2>&1 || fail "cmake --install failed: $(cat install.out)"
share=$PREFIX/share

desktop=$(find "$share/applications" -name '*.desktop')
[ "$(echo "$desktop" | wc -l)" = 1 ] && [ -n "$desktop" ] || fail "not one desktop entry: $desktop"
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" >desktop.out 2>&1 || fail "desktop-file-validate: $(cat desktop.out)"
[ ! -s desktop.out ] || fail "desktop-file-validate has remarks: $(cat desktop.out)"
grep -qx "Exec=zantiro" "$desktop" || fail "the entry does not start zantiro"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the icon $id"

metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no $metainfo"
appstreamcli validate --no-net "$metainfo" >metainfo.out 2>&1 || fail "appstreamcli validate: $(cat metainfo.out)"
appstreamcli validate-tree --no-net "$PREFIX" >tree.out 2>&1 || fail "appstreamcli validate-tree: $(cat tree.out)"

icon=$share/icons/hicolor/scalable/apps/$id.svg
[ -f "$icon" ] || fail "no icon $icon"
python3 -B - "$icon" <<'EOF' || fail "the icon is no square SVG in the game's colours"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
x, y, w, h = map(float, root.get("viewBox").split())
assert w == h, (w, h)
fills = {r.get("fill") for r in root.iter("{http://www.w3.org/2000/svg}rect")}
# The play field's blue and the three colours of the sprites.
assert fills == {"#0000aa", "#55ffff", "#ff55ff", "#ffffff"}, fills
EOF

for page in zantiro:6 zpreguntas:1; do
    name=${page%:*} section=${page#*:}
    file=$share/man/man$section/$name.$section
    [ -f "$file" ] || fail "no manual page $file"
    if command -v man >/dev/null 2>&1; then
        MANPATH=$share/man MANPAGER=cat MANWIDTH=80 man "$section" "$name" >"$name.txt" 2>"$name.err" ||
            fail "man $section $name: $(cat "$name.err")"
        grep -q "^NAME" "$name.txt" || fail "man $name shows no NAME section"
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$name.warn" >/dev/null || true
        [ ! -s "$name.warn" ] || fail "the page of $name has warnings: $(cat "$name.warn")"
    fi
done
echo "ok"
