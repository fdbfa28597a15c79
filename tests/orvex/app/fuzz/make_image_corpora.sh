#!/bin/sh
# Makes the seed files of the image readers' fuzz corpora: small pictures in
# each storage kind a reader meets, written by ImageMagick and libtiff's
# tools, and by hand where no tool writes the kind.  Inputs that once found
# faults sit beside the seeds under names beginning "found-" and are kept.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() { timeout 60 "$@"; }

# A 7 x 3 picture with runs, single pixels and a half-transparent row.
printf 'P7\nWIDTH 7\nHEIGHT 3\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n' >"$tmp/a.pam"
printf '\000\000\000\377\000\000\000\377\000\000\000\377\377\377\377\377\001\002\003\377\004\005\006\377\007\010\011\377' >>"$tmp/a.pam"
printf '\377\000\000\200\377\000\000\200\377\000\000\200\000\377\000\200\000\377\000\200\000\377\000\200\000\000\377\200' >>"$tmp/a.pam"
printf '\012\024\036\000\012\024\036\000\012\024\036\000\012\024\036\000\012\024\036\000\200\200\200\000\012\024\036\000' >>"$tmp/a.pam"
run $convert "$tmp/a.pam" -alpha off "$tmp/a.ppm"

out=$here/sgirgb
mkdir -p "$out"
run $convert "$tmp/a.ppm" -compress RLE "sgi:$out/rle.rgb"
run $convert "$tmp/a.ppm" -compress None "sgi:$out/verbatim.rgb"
run $convert "$tmp/a.ppm" -depth 16 -compress None "sgi:$out/verbatim16.rgb"
run $convert "$tmp/a.pam" -compress RLE "sgi:$out/rgba.rgb"
