#!/bin/sh
# Makes the seed files of the panel reader's fuzz corpus.
set -eu
out=$(dirname "$0")/panelfile_corpus
mkdir -p "$out"
header='// Zam Version: 2.21
// File generated: Mon Dec 14 10:00:00 2026
// Creator class: ZamOutput
'
printf '%sPalettes 1\n"default" 0 "defaultBg" "defaultFg" "normal" "%%helvetica-12-" 0 solid solid 0 0 0\nZamObjects 2\n{ 0 0 ZamFilledRectangle 3 3 464 494 }\n{ 1 0 ZamLabel 10 30 "hello" }\n' "$header" >"$out/shapes.txt"
printf '%sGraphicClasses 2\nZamRectangle\nZamLabel\nPalettes 2\n1 "red" "blue" "fixed" 0 solid solid 2 0 0\n0 65535 0 0 "defaultFg" fixed 1 gray solid 0 1 1\nGraphicObjects 2\n1 { 0 1 0 1 2 3 4 }\n2 { 1 0 1 5 6 "" }\n' "$header" >"$out/class-numbers.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamRectangle 1 2 3 4 }\n{ 1 0 ZamRect' "$header" >"$out/truncated.txt"
printf '// Zam Version: 2.2\n//  ZamGadgetManagerOutput\n// a comment\nPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\n"skipped line"\n12 skipped too\nZamObjects 1\n{ 0 0 ZamFilledLabel 0 0 "x" }\n//Size 10 10\n' >"$out/comments.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamFilledRectangle 10 10 60 30 } 96 "ok" "Button"\n{ 1 0 ZamRectangle 80 10 60 30 } 2\n{ 2 0 ZamLabel 10 50 "x" } 96 "mover" "Foo"\n' "$header" >"$out/container-fields.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 5\n{ 0 0 ZamGadget 2 2 297 126 2 }\n{ 1 0 ZamMessageLabel 132 21 40 22 0 "Data" 257 } 96 "data" "Gadget"\n{ 2 0 ZamButton 560 561 108 21 F1 2 16 Y "About" } 96 "about" "Button"\n{ 3 0 ZamButton 10 10 20 20 F3 2 16 N default "x" 300 }\n{ 4 0 ZamButton 10 40 20 20 2 B nosuchbitmap }\n' "$header" >"$out/gadgets.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 4\n{ 0 0 ZamColoredToggle 33 534 82 17 F1073741825 2 1 1 0 0 0 Y "Use Light" 65280 0 0 }\n{ 1 0 ZamToggle 1 1 50 16 2 16 0 0 1 N nosuchbitmap "x" }\n{ 2 0 ZamToggle 1 20 50 16 F1 2 1 2 1 0 0 B noname }\n{ 3 0 ZamColoredToggle 1 40 50 16 F1 2 1 2 1 0 0 Y "a" 1 2 }\n' "$header" >"$out/toggles.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 2\n{ 0 0 ZamFrame 4 517 118 97 0 "Scene" 1 }\n{ 1 0 ZamFrame 0 0 10 10 0 "" 257 }\n' "$header" >"$out/frames.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 5\n{ 0 0 ZamLine 10 10 10 50 }\n{ 1 0 ZamArrowLine 0 0 40 20 0.5 }\n{ 2 0 ZamReliefLine 0 352 286 352 1 }\n{ 3 0 ZamIcon 3 4 default }\n{ 4 0 ZamTransparentIcon 8 13 default "default" }\n' "$header" >"$out/lines-icons.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamRectangle 1 2 3 4 } 32 "A"\n{ 1 0 ZamLabel 10 30 "b" } 32 "B"\n{ 2 0 ZamGraphicSet 2\n0 ZamLine 1 2 3 4 \n0 ZamGraphicSet 1\n0 ZamRectangle 5 6 7 8  } 0\nSmartSets 2\n2 "S" 0 1\n1 "S" 2\n' "$header" >"$out/sets.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 2\n{ 0 0 ZamRectangle 0 0 118 20 }\n{ 1 0 ZamRectangle 551 30 125 20 }\nGeometryHandlers\n2 100 0 340 0 340 0\n 0 0 340 340 340 340\n2 3 0 0 4  0 0 118 0  558 0 558 1\n 3 551 0 551  0 0 125 1  4 0 4 1\n0\n1 100 0 633 0 633 0\n1 3 613 0 613  0 0 22 1  0 -2 -2 0\n' "$header" >"$out/guides.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamPopupMenu 0 0 80 60 F3 2 3\n2 "^Open"\n642 "Save" "save" "Ctrl+S"\n0\n"menu" }\n{ 1 0 ZamTearOffMenu 0 0 80 60 F2 2 2\n2 "One"\n1040 "Two" 65 1 }\n{ 2 0 ZamPopupMenu 0 0 80 60 F2 2 1\n258 "More" 0 0 90 20 F2 2 1\n2 "Inner" }\n' "$header" >"$out/menus.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamOptionMenu 179 561 90 20 2 5 0\n"nice"\n"monde"\n"mesim"\n"cratere"\n"fractal" } 96 "data" "OptionMenu"\n{ 1 0 ZamOptionMenu 134 314 142 20 2 0 0 }\n{ 2 0 ZamOptionMenu 10 10 90 20 2 2 65535\n"a"\n"b" }\n' "$header" >"$out/option-menus.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 2\n{ 0 0 ZamSelector 0 3\n0 ZamColoredToggle 10 10 80 16 F1 2 1 2 1 0 0 Y "Altitude" 0 0 65535 \n0 ZamToggle 10 30 80 16 F1 2 1 2 1 0 0 Y "Slope" \n0 ZamToggle 10 50 80 16 F1 2 1 2 1 0 0 Y "Texture" \n } 96 "mode" "Selector"\n{ 1 0 ZamSelector 5 1\n0 ZamSelector -1 0\n }\n' "$header" >"$out/selectors.txt"
printf '%sPalettes 1\n0 "defaultBg" "defaultFg" "fixed" 0 solid solid 0 0 0\nZamObjects 3\n{ 0 0 ZamTextField 8 29 282 22 F6 2 1 -1 0 "" } 96 "name" "TextField"\n{ 1 0 ZamTextField 8 60 90 22 2 0 "old line" }\n{ 2 0 ZamTextField 8 90 90 22 F15 2 16 3 900 "read only" }\n' "$header" >"$out/text-fields.txt"
