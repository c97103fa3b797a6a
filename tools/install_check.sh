#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program from another
# folder: it must find its shipped side menus and pointer shapes there.
set -eu
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/plandor share/plandor/menu1.cme share/plandor/cross.mse share/applications/plandor.desktop \
            share/icons/hicolor/scalable/apps/plandor.svg share/man/man1/plandor.1; do
    if [ ! -e "$prefix/$file" ]; then
        echo "not installed: $file"
        exit 1
    fi
done
printf 'key space\ntype MF\nwait 1\n' > "$work/show-menu.txt"
cd "$work"
"$prefix/bin/plandor" --script show-menu.txt --trace trace.txt --dir "$work"
# The first side menu's title and the crosshair shape from the shipped files.
grep -q '^DrawText "DRAW"' trace.txt || { echo "the installed program found no side menu"; exit 1; }
grep -q '^SetPointerShape 8 7 ' trace.txt || { echo "the installed program set no pointer shape"; exit 1; }
echo "installed program runs from $prefix"
