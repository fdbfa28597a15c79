#!/bin/sh
# Makes the seed files of the event-file reader's fuzz corpus.
set -eu
out=$(dirname "$0")/eventfile_corpus
mkdir -p "$out"
header='//ZamEvents
//Mon Jan 13 09:05:00 1997'
printf '%s\n9\n< 2 0 97 256 214 180 14 22 > "v3"\n< 1 15 97 256 214 180 14 22 > "v3"\n< 3 1520 1 0 214 180 14 22 > "v3"\n< 4 1600 1 1 214 180 14 22 > "v3"\n< 8 1610 0 1 -3 -4 -203 -202 > "v3"\n< 7 1700 300 310 100 130 > "panel \\"b\\" \\\\ \\n"\n< 19 1800 4 300 310 100 130 > panel\n< 23 1900 4 300 310 100 130 3 > "v3"\n< 22 2000 2 1 2 3 4 > "v3"\n' "$header" >"$out/every-type.events"
printf '%s\n3\n< 3 0 1 0 10 10 5 5 > "v"\n[ 3 0 1 0 10 10 5 5 ] "v"\n' "$header" >"$out/bracketed.events"
printf '%s\n2\n< 5 10 1 2 3 4 5 6 7 > "v"\n< 3 0 1 0 10' "$header" >"$out/unknown-and-cut.events"
printf '%s\n4294967295\n< 2 4294967196 65293 512 1 2 3 4 > v3\n' "$header" >"$out/large-numbers.events"
