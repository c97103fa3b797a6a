#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program from another
# folder: it must find its shipped side menus and pointer shapes there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/plandor share/plandor/menu1.cme share/plandor/cross.mse share/applications/plandor.desktop \
            share/icons/hicolor/scalable/apps/plandor.svg share/man/man1/plandor.1.gz \
            share/thumbnailers/plandor.thumbnailer share/mime/packages/plandor.xml \
            share/doc/plandor/copyright share/doc/plandor/changelog.gz; do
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

# The file types, as a desktop sees them with the prefix among its data folders: drawings
# whose names the shared database gives to image/vnd.dwg are offered to PLANDOR under
# "Open with", the default another program holds stays its own, and where nothing else
# claims *.DWG it is PLANDOR's own type.
if ! command -v update-mime-database > /dev/null || ! command -v update-desktop-database > /dev/null ||
   ! command -v gio > /dev/null || ! command -v xdg-mime > /dev/null; then
    echo "installed program runs from $prefix (file types not checked: shared-mime-info, desktop-file-utils, libglib2.0-bin or xdg-utils missing)"
    exit 0
fi
update-mime-database "$prefix/share/mime" > /dev/null 2>&1
update-desktop-database "$prefix/share/applications"
cp "$here/../tests/unit/files/fixtures/complete.dwg" "$work/house.dwg"
mkdir -p "$work/other/applications" "$work/config" "$work/home"
printf '[Desktop Entry]\nType=Application\nName=Other viewer\nExec=true %%f\nMimeType=image/vnd.dwg;\n' \
    > "$work/other/applications/otherview.desktop"
update-desktop-database "$work/other/applications"
printf '[Default Applications]\nimage/vnd.dwg=otherview.desktop\n' > "$work/config/mimeapps.list"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/home" XDG_CURRENT_DESKTOP=GNOME
before=$(XDG_DATA_DIRS="$work/other:/usr/share" xdg-mime query default image/vnd.dwg)
export XDG_DATA_DIRS="$prefix/share:$work/other:/usr/share" PATH="$prefix/bin:$PATH"
after=$(xdg-mime query default image/vnd.dwg)
[ "$before" = "$after" ] || { echo "the install changed the default for image/vnd.dwg: $before -> $after"; exit 1; }
gio mime image/vnd.dwg | sed -n '/Registered applications/,/Recommended/p' | grep -q 'plandor.desktop' ||
    { echo "PLANDOR is not registered for image/vnd.dwg:"; gio mime image/vnd.dwg; exit 1; }
if [ -e /usr/share/mime/image/vnd.dwg.xml ]; then
    type=$(xdg-mime query filetype "$work/house.dwg")
    [ "$type" = image/vnd.dwg ] || { echo "house.dwg is $type, not the shared image/vnd.dwg"; exit 1; }
fi
cp "$work/house.dwg" "$work/HOUSE.DWG"
type=$(XDG_DATA_DIRS="$prefix/share" gio info -a standard::content-type "$work/HOUSE.DWG" | sed -n 's/.*content-type: //p')
[ "$type" = application/x-plandor-drawing ] || { echo "without other claims HOUSE.DWG is $type"; exit 1; }
echo "installed program runs from $prefix; file types as expected"
