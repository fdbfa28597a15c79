#!/bin/sh
# Makes the seed clips of the JPEG clip fuzz corpus, written by hand: a
# one-frame clip as the device records it, and the same clip with a second
# frame.  Inputs that once found faults sit beside the seeds under names
# beginning "found-" and are kept.
set -eu
out=$(cd "$(dirname "$0")" && pwd)/svj_clip
mkdir -p "$out"

# 32-bit big-endian words, in octal escapes for printf.
word() { printf "\\$(printf %03o $(($1 >> 24 & 255)))\\$(printf %03o $(($1 >> 16 & 255)))"; \
         printf "\\$(printf %03o $(($1 >> 8 & 255)))\\$(printf %03o $(($1 & 255)))"; }
zeros() { head -c "$1" /dev/zero; }

# frames, then the table offset: header of 8 bytes, fields of 4 bytes.
clip() {
    printf '\377\330\001\002\003\004\005\006'
    i=0
    while [ $i -lt "$1" ]; do printf '\377\377\377\332\021\022\377\331'; i=$((i + 1)); done
    i=0
    while [ $i -lt "$1" ]; do
        word $((8 + 8 * i)); word 4; word $((12 + 8 * i)); word 4
        i=$((i + 1))
    done
    printf 'DVS100'; zeros 10
    word 720; word 486; word "$1"; word "$2"; word 8; word 0; zeros 24
}

clip 1 16 >"$out/one-frame.svj"
clip 2 24 >"$out/two-frames.svj"
