#!/usr/bin/env bash
# The command line as a user meets it: --help and --version on standard output, an unknown
# option refused with the usage, a drawing named on the command line opened from its own
# folder (a DXF named so says on standard error what it left out), and a save beyond the
# file size limit of the run refused without ending it.
set -u
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fail() { echo "$1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$binary" --help > "$work/help.txt" 2> "$work/err.txt" || fail "--help failed"
grep -q -- '--version' "$work/help.txt" || fail "--help names no --version"
grep -q -- '--dir DIR' "$work/help.txt" || fail "--help names no --dir"
for option in --export --export-dir --thumbnail --paper --scale --no-footer --background; do
    grep -q -- "$option " "$work/help.txt" || fail "--help names no $option"
done
[ -s "$work/err.txt" ] && fail "--help wrote to standard error"
grep -q -- '--help-commands' "$work/help.txt" || fail "--help names no --help-commands"
grep -q -- 'man plandor' "$work/help.txt" || fail "--help names no manual page"
"$binary" --help-commands > "$work/commands.txt" 2> "$work/err.txt" || fail "--help-commands failed"
grep -q -- '^  RE  Rectangl' "$work/commands.txt" || fail "--help-commands lists no RE"
[ -s "$work/err.txt" ] && fail "--help-commands wrote to standard error"
version=$("$binary" --version) || fail "--version failed"
[[ $version =~ ^plandor\ 2\.0\.[0-9]+$ ]] || fail "--version printed: $version (the title screen says v2.0)"
"$binary" --frobnicate > /dev/null 2> "$work/err.txt"
[ $? -eq 2 ] || fail "an unknown option did not exit with 2"
grep -q '^usage:' "$work/err.txt" || fail "an unknown option gave no usage"
# A drawing in another folder: saved there by DS, as a user would expect of "plandor FILE".
mkdir "$work/plans"
printf 'click left 100 100\nclick left 200 150\nclick middle\ntype DS\nkey enter\nwait 1\n' > "$work/save.txt"
(cd "$work" && "$binary" --script save.txt --dump first.json plans/house.dwg) || fail "the first run failed"
[ -f "$work/plans/house.dwg" ] || fail "DS did not write the named file into its folder"
printf 'wait 1\n' > "$work/open.txt"
(cd "$work" && "$binary" --script open.txt --dump second.json plans/house.dwg) || fail "the second run failed"
grep -q '"line_count": *1' "$work/second.json" || grep -q '"line_count":1' "$work/second.json" || fail "the saved drawing did not open"
# A DXF with kinds the reader does not draw: loaded, and the kinds named on standard error.
printf '0\nSECTION\n2\nENTITIES\n0\nIMAGE\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n' > "$work/plans/site.dxf"
(cd "$work" && "$binary" --headless --script open.txt --dump dxf.json plans/site.dxf 2> dxf_err.txt) || fail "the DXF run failed"
grep -q 'Left out: 1 IMAGE' "$work/dxf_err.txt" || fail "the DXF's left-out kinds were not said on standard error"
grep -q '"line_count": *1' "$work/dxf.json" || grep -q '"line_count":1' "$work/dxf.json" || fail "the DXF did not open"
# A save beyond the file size limit of the run (ulimit -f) fails as on a full disk and says so;
# the run goes on and the old file stays.
before=$(cksum < "$work/plans/house.dwg")
printf 'click left 300 300\nclick left 400 350\nclick middle\ntype DS\nkey enter\nwait 1\n' > "$work/limit.txt"
# The trace goes through a pipe, which the limit does not touch.
(cd "$work" && ulimit -f 0 && "$binary" --script limit.txt --trace /dev/stdout plans/house.dwg) | cat > "$work/limit.trace"
status=${PIPESTATUS[0]}
[ $status -eq 0 ] || fail "a save beyond the file size limit ended the run with status $status"
grep -q 'DrawText "Cannot save (house.dwg):" 10 418 0 14' "$work/limit.trace" &&
    grep -q 'DrawText "disk full" 10 426 0 14' "$work/limit.trace" ||
    fail "a save beyond the file size limit did not say so"
[ "$(cksum < "$work/plans/house.dwg")" = "$before" ] || fail "a save beyond the file size limit changed the old file"
ls "$work/plans" | grep -q '\.new$' && fail "a save beyond the file size limit left its new file"
echo "command line as expected"
