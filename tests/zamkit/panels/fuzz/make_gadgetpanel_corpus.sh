#!/bin/sh
# Makes the seed files of the gadget panel reader's fuzz corpus.
set -eu
out=$(dirname "$0")/gadgetpanel_corpus
mkdir -p "$out"
header='// Zam Version: 2.21
// File generated: Mon Dec 14 10:00:00 2026
// Creator class: ZamGadgetManagerOutput
Palettes 1
0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0
'
printf '%sZamObjects 3\n{ 0 0 ZamGadget 2 2 296 148 2 } 0 0\n{ 1 0 ZamMessageLabel 100 20 150 22 0 "About" 1 } 0 2\n{ 2 0 ZamButton 200 110 80 24 F1 2 16 Y "Close" } 32 "close" 196 "close" 1 20 1 18\nSize 300 152\nBackground "grey75"\n' "$header" >"$out/about.txt"
printf '%sZamObjects 3\n{ 0 0 ZamButton 15 100 60 24 F1 2 16 Y "OK" } 32 "apply" 10388 "apply" "cancel" 1 15 1 12\n{ 1 0 ZamButton 100 100 60 24 F1 2 16 Y "Cancel" } 32 "cancel" 22532 "cancel" "apply" "apply" 3 5 2\n{ 2 0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y "a" } 0 1008 1 10 1 266 1 10 1 75 2 2\n' "$header" >"$out/focus-chain.txt"
printf '%sZamObjects 1\n{ 0 0 ZamGadget 10 10 266 20 2 } 0 0\nSize 286 400\nGeometryHandlers\n1 100 0 286 0 286 0\n1 3 0 0 10  266 0 266 0  0 0 10 0\n1 100 0 400 0 400 0\n0\n' "$header" >"$out/guides.txt"
printf '%sZamObjects 2\n{ 0 0 ZamGadget 2 2 50 20 2 } 0 4\n{ 1 0 ZamGadget 2 30 50 20 2 } 0 2048 }\n' "$header" >"$out/missing-names.txt"
printf '%sZamObjects 3\n{ 0 0 ZamFileSelectorField 10 30 266 22 F6 2 1 -1 0 "" } 96 "file" "TextField" 340 "ChangeDir" 1 8 1 8 2\n{ 1 0 ZamSCGadgetContainerRectangle 10 66 278 107 "" 3 } 32 "viewer" 1008 1 10 1 66 1 10 1 75 2 2\n{ 2 0 ZamButton 15 200 70 23 F1 2 16 Y "&^ok" } 32 "apply" 10388 "apply" "viewer" 1 15 1 12\nSize 298 248\nGeometryHandlers\n1 100 0 298 0 298 0\n0\n1 100 0 248 0 248 0\n0\n' "$header" >"$out/dialog-parts.txt"
