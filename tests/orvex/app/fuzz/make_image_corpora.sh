#!/bin/sh
# Makes the seed files of the image readers' fuzz corpora: small pictures in
# each storage kind a reader meets, written by ImageMagick and libtiff's
# tools, and by hand where no tool writes the kind, plus hostile files
# ("bad-...") of the kinds a reader must refuse or bound: runs past a row or
# the picture, sizes beyond the row buffers, samples above their maximum.
# Inputs a fuzzer finds faults with are kept beside them as "found-..." files.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() { timeout 60 "$@"; }
# Writes the bytes given as hexadecimal pairs.
hex() { for b in "$@"; do printf "\\$(printf %o "0x$b")"; done; }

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

out=$here/targa
mkdir -p "$out"
for compression in None RLE; do
  run $convert "$tmp/a.ppm" -flip -compress $compression "tga:$out/rgb-$compression.tga"
  run $convert "$tmp/a.ppm" -orient TopLeft -compress $compression "tga:$out/rgb-top-$compression.tga"
  run $convert "$tmp/a.pam" -compress $compression "tga:$out/rgba-$compression.tga"
  run $convert "$tmp/a.ppm" -colorspace Gray -compress $compression "tga:$out/grey-$compression.tga"
done
# 16-bit pixels after a 3-byte identification field and a 2-entry colour map.
printf '\003\001\002\000\000\002\000\030\000\000\000\000\002\000\002\000\020\000IDS' >"$out/16bit-map.tga"
printf '\000\000\000\377\377\377\377\177\000\200\000\174\037\000' >>"$out/16bit-map.tga"
# 3 x 2 run-length: a run of 128 past the last row, then bytes that must not be read.
printf '\000\000\012\000\000\000\000\000\000\000\000\000\003\000\002\000\030\000\377\001\002\003\377\377' >"$out/bad-run-past-end.tga"
# 8193 pixels wide, one row.
printf '\000\000\002\000\000\000\000\000\000\000\000\000\001\040\001\000\010\000' >"$out/bad-too-wide.tga"

out=$here/alias
mkdir -p "$out"
# 3 x 2: a run of 2 and a single pixel, then a run of 3.
printf '\000\003\000\002\000\000\000\001\000\030\002\001\002\003\001\004\005\006\003\007\010\011' >"$out/small.pix"
printf '\000\003\000\002\000\000\000\001\000\030\000\001\002\003\003\004\005\006\003\007\010\011' >"$out/bad-count-0.pix"
# A run of 4 that goes on into the second row, which the run of 2 ends.
printf '\000\003\000\002\000\000\000\001\000\030\004\001\002\003\002\007\010\011' >"$out/run-past-row.pix"
# A run of 4, then one of 3 past the picture's end.
printf '\000\003\000\002\000\000\000\001\000\030\004\001\002\003\003\007\010\011' >"$out/bad-run-past-end.pix"

out=$here/tiff
mkdir -p "$out"
run $convert "$tmp/a.ppm" -compress None "tiff:$out/rgb.tif"
run $convert "$tmp/a.ppm" -compress LZW "tiff:$out/rgb-lzw.tif"
run $convert "$tmp/a.ppm" -compress RLE -interlace Plane "tiff:$out/rgb-packbits-planes.tif"
run $convert "$tmp/a.ppm" -depth 16 "tiff:$out/rgb16.tif"
run $convert "$tmp/a.pam" -compress Zip "tiff:$out/rgba-zip.tif"
run $convert "$tmp/a.ppm" -colorspace Gray "tiff:$out/grey.tif"
run $convert "$tmp/a.ppm" -colorspace Gray -threshold 50% -depth 1 -type Bilevel "tiff:$out/bilevel.tif"
run $convert "$tmp/a.ppm" -colorspace Gray -threshold 50% -compress Group4 "tiff:$out/bilevel-g4.tif"
run $convert "$tmp/a.ppm" -type Palette "tiff:$out/palette.tif"
run /usr/bin/tiffcp -c lzw -r 1 "$out/rgb.tif" "$out/rgb-lzw-rows.tif"
# 4 x 1 grey, little-endian, with MaxSampleValue 20 and samples 0, 10, 20, 200.
{
  hex 49 49 2a 00 08 00 00 00 0a 00
  hex 00 01 03 00 01 00 00 00 04 00 00 00  01 01 03 00 01 00 00 00 01 00 00 00
  hex 02 01 03 00 01 00 00 00 08 00 00 00  03 01 03 00 01 00 00 00 01 00 00 00
  hex 06 01 03 00 01 00 00 00 01 00 00 00  11 01 04 00 01 00 00 00 86 00 00 00
  hex 15 01 03 00 01 00 00 00 01 00 00 00  16 01 03 00 01 00 00 00 01 00 00 00
  hex 17 01 04 00 01 00 00 00 04 00 00 00  19 01 03 00 01 00 00 00 14 00 00 00
  hex 00 00 00 00  00 0a 14 c8
} >"$out/bad-above-max.tif"
