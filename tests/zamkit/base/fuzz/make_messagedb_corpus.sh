#!/bin/sh
# Makes the seed files of the message-database reader's fuzz corpus.
set -eu
out=$(dirname "$0")/messagedb_corpus
mkdir -p "$out"
header='// ZamMessageDatabase 2.21 Mon Jan 13 09:05:00 1997'
printf '%s\n"&ok" 2\n"english" "OK"\n"french" "D'"'"'accord"\n' "$header" >"$out/two-languages.dbm"
printf '%s\nThis line is skipped\n"&k" 1 "english" "a \\"quoted\\" \\\\ text\\n"\n' "$header" >"$out/escapes.dbm"
printf '%s\n"&k" 3 "english" "cut' "$header" >"$out/truncated.dbm"
printf '//ZamMessageDatabase 2.0\n12 "&number" 1 "english" "after a number"\n' >"$out/number-before-key.dbm"
printf '// ZamMessageDatabase 2.3\n' >"$out/newer-version.dbm"
