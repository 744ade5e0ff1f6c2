#!/bin/sh
# Installs the build into a fresh prefix and checks it as a desktop would read it: both programs
# in bin/, the desktop entry (desktop-file-validate), the file types (xmllint, and the MIME
# database built from them), the icon, the thumbnailer entry run as a file manager runs it, and
# a compressed manual page for each program.
#   check_install.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "install tree: $*" >&2; exit 1; }
share=$prefix/share
for f in bin/umbrix bin/umbrix-cli; do [ -x "$prefix/$f" ] || fail "$f is missing or not executable"; done
for f in applications/umbrix.desktop mime/packages/umbrix.xml icons/hicolor/scalable/apps/umbrix.svg \
         thumbnailers/umbrix.thumbnailer man/man1/umbrix.1.gz man/man1/umbrix-cli.1.gz \
         doc/umbrix/copyright doc/umbrix/changelog.Debian.gz; do
    [ -s "$share/$f" ] || fail "share/$f is missing"
done

desktop-file-validate "$share/applications/umbrix.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=umbrix %f' "$share/applications/umbrix.desktop" || fail "the desktop entry does not open files"
xmllint --noout "$share/mime/packages/umbrix.xml" || fail "the MIME file is not well-formed XML"
xmllint --noout "$share/icons/hicolor/scalable/apps/umbrix.svg" || fail "the icon is not well-formed SVG"
for ext in rlt clt rlq clq; do
    n=$(xmllint --xpath "count(//*[local-name()='glob'][@pattern='*.$ext'])" "$share/mime/packages/umbrix.xml")
    [ "$n" = 1 ] || fail "no MIME type for *.$ext"
done
if command -v update-mime-database >/dev/null; then
    update-mime-database "$share/mime" || fail "update-mime-database refuses the MIME file"
    grep -q 'application/x-umbrix-sundial:\*\.rlt' "$share/mime/globs" || fail "*.rlt is not in the MIME globs"
fi
for page in umbrix umbrix-cli; do
    gzip -dc "$share/man/man1/$page.1.gz" | grep -q "^\.TH" || fail "$page.1.gz is not a manual page"
done

# The thumbnailer as a file manager runs it: %i the dial, %o the picture, %s the size.
"$prefix/bin/umbrix-cli" defaults "$work/d.txt" >/dev/null
# Its messages stay on stderr, in the test's log, to say why a compute failed.
(cd "$work" && "$prefix/bin/umbrix-cli" compute d.txt >/dev/null) || fail "umbrix-cli compute d.txt failed"
dial=$(ls "$work"/*.rlt | head -n 1)
[ -n "$dial" ] || fail "umbrix-cli compute wrote no sundial file"
touch "$work/thumb.png"  # file managers hand over an existing temporary file
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/umbrix.thumbnailer")
cmd=$(printf '%s' "$exec_line" | sed "s|%i|$dial|; s|%o|$work/thumb.png|; s|%s|128|")
PATH=$prefix/bin:$PATH sh -c "$cmd" || fail "the thumbnailer command failed: $cmd"
size=$(file "$work/thumb.png" 2>/dev/null | grep -o '[0-9]* x [0-9]*' || true)
[ -s "$work/thumb.png" ] || fail "the thumbnailer wrote no picture"
echo "install tree: all checks passed ${size:+(thumbnail $size)}"
