#!/bin/sh
# Makes the seed files of the SGI reader's fuzz corpus: small images in each
# storage kind and byte count, written by ImageMagick.
set -eu
out=$(dirname "$0")/sgi_corpus
convert=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'P6\n5 3\n255\n' >"$tmp/a.ppm"
printf '\000\000\000\000\000\000\000\000\000\377\377\377\001\002\003\004\005\006\007\010\011\012\013\014\377\000\000\377\000\000\377\000\000\000\377\000\000\377\000\000\377\000\000\000\377' >>"$tmp/a.ppm"
timeout 60 $convert "$tmp/a.ppm" -compress RLE "sgi:$out/rle8.rgb"
timeout 60 $convert "$tmp/a.ppm" -compress None "sgi:$out/verbatim8.rgb"
timeout 60 $convert "$tmp/a.ppm" -depth 16 -compress None "sgi:$out/verbatim16.rgb"
timeout 60 $convert "$tmp/a.ppm" -colorspace Gray -compress RLE "sgi:$out/grey.rgb"
