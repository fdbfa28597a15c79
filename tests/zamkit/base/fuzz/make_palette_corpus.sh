#!/bin/sh
# Makes the seed files of the palette-record reader's fuzz corpus.
set -eu
out=$(dirname "$0")/palette_corpus
mkdir -p "$out"
printf '"gray" "black" "normal" "%%helvetica-12-" 0 solid solid 0 0 0\n' >"$out/aliased.txt"
printf '"gray" "black" "%%courier-12-" 0 solid solid 0 0 0\n' >"$out/unaliased.txt"
printf '65535 0 0 "navy" %%courier-12- 1 gray alternate 3 1 1\n' >"$out/components.txt"
printf '"defaultBg" "defaultFg" "default" StockedSystem 2 nosuch solid 0 0 0\n' >"$out/colour-pattern.txt"
printf '"gray" "black" "normal" "%%helvetica-12-" 0 sol' >"$out/truncated.txt"
