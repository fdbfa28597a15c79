#!/bin/sh
# Makes the seed files of the fuzz corpora of the GIF, RLA, camera, SOFTIMAGE
# and PICT readers: small pictures written by ImageMagick, giflib, netpbm and
# OpenImageIO, and by hand where no tool writes the kind.  Inputs that once
# found faults sit beside the seeds under names beginning "found-" and are
# kept.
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

out=$here/gif
mkdir -p "$out"
run $convert "$tmp/a.ppm" "$out/plain.gif"
run $convert "$tmp/a.ppm" -interlace GIF "$out/interlaced.gif"
cat >"$tmp/two.txt" <<'TEXT'
screen width 6
screen height 10
screen colors 4
screen map
	rgb 000 000 000 is a
	rgb 128 128 128 is b
	rgb 255 255 255 is c
	rgb 255 000 000 is d
end
image
image bits 3 by 2
abc
dab
image
image interlaced
image map
	rgb 010 020 030 is w
	rgb 040 050 060 is x
end
image bits 2 by 5
wx
xw
ww
xx
wx
TEXT
run /usr/bin/gifbuild "$tmp/two.txt" >"$out/two-images.gif"

out=$here/rla
mkdir -p "$out"
run /usr/bin/oiiotool "$tmp/a.ppm" -o "$out/rgb.rla"
run $convert "$tmp/a.pam" "$tmp/a.png"
run /usr/bin/oiiotool "$tmp/a.png" -o "$out/rgba.rla"

# A camera fuzz input is the file's length against a frame's, as a signed
# byte, then the bytes that fill it: a frame one byte short, and a whole one.
out=$here/camera
mkdir -p "$out"
printf '\377short camera file' >"$out/short"
printf '\000whole camera frame' >"$out/whole"

# SOFTIMAGE pictures of 3 x 2 pixels, one per packet coding.  No tool at hand
# writes the format, so they are written byte by byte.
softimage() {  # softimage FILE DESCRIPTORS DATA: header, descriptors and data as printf texts
  {
    printf '\123\200\366\064'
    head -c 84 /dev/zero
    printf 'PICT\000\003\000\002'
    head -c 8 /dev/zero
    printf "$2"
    printf "$3"
  } >"$1"
}
out=$here/softimage
mkdir -p "$out"
softimage "$out/mixed.pic" '\001\010\002\340\000\010\002\020' \
  '\202\001\002\003\377\000\004\005\006\201\007\010\011\002\100'
softimage "$out/uncompressed.pic" '\000\010\000\340' \
  '\001\002\003\004\005\006\007\010\011\011\010\007\006\005\004\003\002\001'
softimage "$out/pure.pic" '\001\010\001\200\001\010\001\100\000\010\001\040' \
  '\003\001\002\002\001\003\003\003\004\001\005\002\006\001\007\002\010\001\011'

out=$here/pict
mkdir -p "$out"
run $convert "$tmp/a.ppm" "pict:$out/direct.pict"
run $convert "$tmp/a.pam" "pict:$out/alpha.pict"
# netpbm wants at least 8 pixels a row.
run $convert "$tmp/a.ppm" -sample '200%x100%' "$tmp/wide.ppm"
run /usr/bin/ppmtopict "$tmp/wide.ppm" >"$out/indexed.pict" 2>/dev/null
