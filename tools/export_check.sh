#!/usr/bin/env bash
# Printing and converting from the command line as a user and a file manager run it, with
# no display: --export, --export-dir with inputs that cannot be read among good ones, an
# output that cannot be written, and the thumbnailer's own command line.
set -u
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
thumbnailer=$2
fail() { echo "$1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
cd "$work"
printf 'click left 100 100\nclick left 200 150\nclick left 300 100\nclick middle\ntype DS\ntype HOUSE\nkey enter\nwait 1\n' > save.txt
run "$binary" --script save.txt || fail "could not make a drawing"
[ -f HOUSE.DWG ] || fail "no drawing made"
cp HOUSE.DWG SHED.DWG
head -c 9 HOUSE.DWG > BROKEN.DWG

run "$binary" --export house.pdf HOUSE.DWG || fail "--export to PDF failed"
[ "$(head -c 5 house.pdf)" = "%PDF-" ] || fail "house.pdf is no PDF"
run "$binary" --export lower.pdf house.dwg || fail "--export of a name in another case than the file's failed"
[ "$(head -c 5 lower.pdf)" = "%PDF-" ] || fail "lower.pdf is no PDF"
run "$binary" --export house.dxf --paper A3 --scale 1:2 HOUSE.DWG || fail "--export to DXF failed"
grep -q '^EOF' house.dxf || fail "house.dxf is no DXF"

mkdir out
run "$binary" --export-dir out --format svg HOUSE.DWG MISSING.DWG BROKEN.DWG SHED.DWG 2> err.txt
[ $? -eq 1 ] || fail "--export-dir with unreadable inputs did not exit with 1"
[ -s out/HOUSE.svg ] && [ -s out/SHED.svg ] || fail "the readable inputs were not converted"
[ -e out/MISSING.svg ] || [ -e out/BROKEN.svg ] && fail "an unreadable input left an output"
grep -q 'MISSING.DWG: no such file' err.txt || fail "a missing input was not named: $(cat err.txt)"
grep -q 'BROKEN.DWG: a damaged drawing file' err.txt || fail "a damaged input was not named: $(cat err.txt)"
[ "$(ls out | wc -l)" -eq 2 ] || fail "stray files in the output folder: $(ls out)"

mkdir other
cp SHED.DWG other/HOUSE.DWG
mkdir twice
run "$binary" --export-dir twice --format svg HOUSE.DWG other/HOUSE.DWG 2> err.txt
[ $? -eq 1 ] || fail "two inputs of one name did not exit with 1"
grep -q 'other/HOUSE.DWG: not converted' err.txt || fail "the second input of one name was not named: $(cat err.txt)"
cmp -s twice/HOUSE.svg out/HOUSE.svg || fail "the second input of one name replaced the first one's output"

touch notafolder
run "$binary" --export notafolder/house.png HOUSE.DWG 2> err.txt
[ $? -eq 1 ] || fail "an output that cannot be written did not exit with 1"
grep -q 'cannot write' err.txt || fail "an output that cannot be written was not told: $(cat err.txt)"
run "$binary" --export-dir nowhere HOUSE.DWG 2> err.txt
[ $? -eq 1 ] || fail "a missing output folder did not exit with 1"
grep -q 'nowhere does not exist' err.txt || fail "a missing output folder was not told: $(cat err.txt)"
run "$binary" --export house.doc HOUSE.DWG 2> /dev/null
[ $? -eq 2 ] || fail "an unknown output format did not exit with 2"

# The thumbnailer's command line, its fields filled as a file manager fills them.
grep -q '^TryExec=plandor$' "$thumbnailer" || fail "the thumbnailer has no TryExec"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
exec_line=${exec_line//%s/96}
exec_line=${exec_line//%i/$work/HOUSE.DWG}
exec_line=${exec_line//%o/$work/thumb.png}
read -r -a argv <<< "$exec_line"
[ "${argv[0]}" = plandor ] || fail "the thumbnailer does not run plandor"
run "$binary" "${argv[@]:1}" || fail "the thumbnailer's command failed: $exec_line"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(d[:8]==b"\x89PNG\r\n\x1a\n", *struct.unpack(">II", d[16:24]))' thumb.png)
[ "$size" = "True 96 96" ] || fail "the thumbnail is not a 96 x 96 PNG: $size"
echo "printing and converting as expected"
