#!/usr/bin/env bash
# Makes one set of every file the program writes and prints their md5 sums, so two builds can be
# compared byte for byte:
#   tests/tools/output_checksums.sh UMBRIX_CLI OUT_DIR > sums.txt
#   tests/tools/output_checksums.sh --compare OLD_CLI NEW_CLI [WORK_DIR]
# The set: all six dial kinds with every family, without and with numbers on the lines; each
# clipped twice (scale 3; scale 2 with the foot moved) and exported to DXF, SVG, PDF, HP-GL and the
# coordinate list; both reference graphs. A command that fails stops the run, so a missing file
# can never pass for an unchanged one.
set -euo pipefail

make_set() {  # cli, out dir
    local cli dir k f b
    cli=$(realpath "$1"); dir=$2
    rm -rf "$dir"; mkdir -p "$dir"; cd "$dir"
    for k in 1 2 3 4 5 6; do
        mkdir "k$k" "k$k/lab"
        (
            cd "k$k"
            "$cli" defaults --kind "$k" --all-families d.txt >/dev/null
            "$cli" compute d.txt >/dev/null
            "$cli" compute d.txt --labels --out-dir lab >/dev/null
            for f in temp.rlt lab/temp.rlt; do
                b=${f%.rlt}
                "$cli" clip "$f" "$b-c.clt" --scale 3 --clip 220,160 >/dev/null
                "$cli" clip "$f" "$b-s.clt" --scale 2 --clip 200,150 --shift 0,40 >/dev/null
                "$cli" dxf "$f" "$b.dxf" >/dev/null
                "$cli" svg "$f" "$b.svg" --scale 2 >/dev/null
                "$cli" pdf "$f" "$b.pdf" --scale 2 >/dev/null
                "$cli" dxf "$b-s.clt" "$b-s.dxf" >/dev/null
                "$cli" plot "$b-c.clt" "$b.plt" >/dev/null
                "$cli" list "$b-c.clt" "$b.lst" >/dev/null
            done
        )
    done
    "$cli" graph eot 2026 --out eot.clt >/dev/null
    "$cli" graph timelimit 52 90 10 --out tl.clt >/dev/null
    find . -type f | LC_ALL=C sort | xargs md5sum
}

if [ "${1:-}" = --compare ]; then
    [ $# -ge 3 ] || { echo "usage: $0 --compare OLD_CLI NEW_CLI [WORK_DIR]" >&2; exit 2; }
    work=${4:-$(mktemp -d)}; mkdir -p "$work"; work=$(realpath "$work")
    (make_set "$2" "$work/old") > "$work/old.md5"
    (make_set "$3" "$work/new") > "$work/new.md5"
    if diff "$work/old.md5" "$work/new.md5"; then
        echo "identical: $(wc -l < "$work/new.md5") files ($work)"
    else
        echo "DIFFERENT (files in $work/old and $work/new)"; exit 1
    fi
else
    [ $# -eq 2 ] || { echo "usage: $0 UMBRIX_CLI OUT_DIR" >&2; exit 2; }
    make_set "$1" "$2"
fi
