// The dialogs' panel descriptions.  Each is written as the panel writer
// writes gadget panels: the palettes "default", "normal" (captions) and
// "button", the objects with their gadget data (callbacks, focus chain,
// attachments), the size, and the guide handlers that lay out the panels
// without attachments when they are resized.
#include <zamkit/panels/dialogpanels.h>

namespace {

// Keeps each standard dialog as one text that ZamDialog::fill can hand to the panel reader. The
// macros supply the parts several descriptions share, and adjacent literals join at compile time.
// Objects and callbacks are tied to the dialog code by name alone, so a name changed here has to
// change in the getObject or registerCallback call that uses it. The opening "//" matters as well:
// without it fill would take the whole text for a file name.
#define ZAM_DIALOG_HEADER                                                                   \
    "// Zam Version: 2.21\n"                                                                \
    "// File generated: Mon Mar  3 10:00:00 1997\n"                                         \
    "// Creator class: ZamGadgetManagerOutput\n"

// The argument is a quoted number that joins the neighbouring literals, and it has to equal the
// number of palette lines below it, three. The unnamed namespace has no effect on macros, so they
// stay usable in the rest of the file.
#define ZAM_DIALOG_PALETTES(count)                                                          \
    "Palettes " count "\n"                                                                  \
    "\"default\" 0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"             \
    "\"normal\" 1 \"defaultBg\" \"defaultFg\" \"%helvetica-8-\" 0 solid solid 0 0 0\n"      \
    "\"button\" 2 \"defaultBg\" \"defaultFg\" \"%helvetica-12-B\" 0 solid solid 0 0 0\n"

// Guide handlers of one guide across the whole panel and no handler: the
// panel is laid out by attachments alone.
#define ZAM_DIALOG_NO_HANDLERS(width, height)                                               \
    "GeometryHandlers\n"                                                                    \
    "1 100 0 " width " 0 " width " 0\n0\n"                                                  \
    "1 100 0 " height " 0 " height " 0\n0\n"

} // namespace

namespace ZamDialogPanels {

// With no attachments, the geometry rows carry the layout: six objects, then six rows for each
// direction. In a row the gap before, the size and the gap after add up to the panel's extent; the
// apply button has 15 + 70 + 133 = 218 across and 260 + 23 + 12 = 295 down. Moving an object means
// changing its own record and its row in that direction, and a new object raises all three counts.
// Where a record spans two literals, the space before the closing quote keeps its words apart.
const char* const promptWithList =
    ZAM_DIALOG_HEADER ZAM_DIALOG_PALETTES("3")
    "ZamObjects 6\n"
    "{ 0 0 ZamScrolledStringList 5 5 190 159 F1 2 0 1 0 0 0 A A } 96 \"strlist\" "
    "\"ScrolledStringList\" 4 \"chooseitem\"\n"
    "{ 1 0 ZamTextField 5 217 208 22 F6 2 1 -1 0 \"\" } 96 \"strtext\" \"TextField\" 4 "
    "\"apply\"\n"
    "{ 2 2 ZamButton 15 260 70 23 F1 2 16 Y \"&apply\" } 32 \"apply\" 4 \"apply\"\n"
    "{ 3 2 ZamButton 133 260 70 23 F1 2 16 Y \"&cancel\" } 32 \"cancel\" 4 \"cancel\"\n"
    "{ 4 1 ZamMessageLabel 10 184 201 26 0 \"String\" 1 } 32 \"title\" 0\n"
    "{ 5 0 ZamReliefLine 0 247 218 247 2 } 32 \"line\" 0\n"
    "Size 218 295\n"
    "GeometryHandlers\n"
    "1 100 0 218 0 218 0\n"
    "6\n"
    "3 0 0 5  190 0 190 0  0 0 23  0\n"
    "3 0 0 5  208 0 208 1  0 0 5  0\n"
    "3 0 0 15  0 0 70 2  133 0 133  0\n"
    "3 133 0 133  0 0 70 3  0 0 15  0\n"
    "3 0 0 10  201 0 201 4  0 0 7  0\n"
    "3 0 0 0  218 0 218 5  0 0 0  0\n"
    "1 100 0 295 0 295 0\n"
    "6\n"
    "3 0 0 5  159 0 159 0  0 0 131  0\n"
    "3 217 0 217  0 0 22 1  0 0 56  0\n"
    "3 260 0 260  0 0 23 2  0 0 12  0\n"
    "3 260 0 260  0 0 23 3  0 0 12  0\n"
    "3 184 0 184  0 0 26 4  0 0 85  0\n"
    "3 247 0 247  0 0 2 5  0 0 46  0\n";

// The palettes are written out because this panel has a fourth, "courier", which the shared macro
// cannot supply; the count is 4 accordingly. The panel's size appears twice, in the Size record
// and in the arguments of ZAM_DIALOG_NO_HANDLERS, and the two must agree.
const char* const promptListOnly =
    ZAM_DIALOG_HEADER
    "Palettes 4\n"
    "\"default\" 0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
    "\"normal\" 1 \"defaultBg\" \"defaultFg\" \"%helvetica-8-\" 0 solid solid 0 0 0\n"
    "\"button\" 2 \"defaultBg\" \"defaultFg\" \"%helvetica-12-B\" 0 solid solid 0 0 0\n"
    "\"courier\" 3 \"defaultBg\" \"defaultFg\" \"%courier-12-\" 0 solid solid 0 0 0\n"
    "ZamObjects 6\n"
    "{ 0 3 ZamTextField 20 54 156 23 F6 2 1 -1 0 \"\" } 98 \"strtext\" \"TextField\" 4 "
    "\"apply\"\n"
    "{ 1 2 ZamButton 15 198 70 23 F1 2 16 Y \"&apply\" } 32 \"apply\" 148 \"apply\" 1 15 1 12\n"
    "{ 2 2 ZamButton 104 198 70 23 F1 2 16 Y \"&cancel\" } 32 \"cancel\" 196 \"cancel\" "
    "1 15 1 12\n"
    "{ 3 0 ZamScrolledStringList 8 30 156 121 F1 2 0 1 0 0 0 A A } 96 \"strlist\" "
    "\"ScrolledStringList\" 1012 \"chooseitem\" 1 8 1 30 1 9 1 65 2 2\n"
    "{ 4 1 ZamMessageLabel 8 3 142 26 0 \"MessageLabel\" 1 } 32 \"title\" 0\n"
    "{ 5 0 ZamReliefLine 0 185 189 185 2 } 32 \"line\" 464 1 0 1 0 1 47 2\n"
    "Size 189 233\n" ZAM_DIALOG_NO_HANDLERS("189", "233");

// The attachments repeat distances that also follow from the positions, so both change together.
// The apply button ends 12 above the bottom edge, 85 + 23 + 12 = 120, and the cancel button 15
// before the right one, 159 + 70 + 15 = 244.
const char* const prompt =
    ZAM_DIALOG_HEADER ZAM_DIALOG_PALETTES("3")
    "ZamObjects 5\n"
    "{ 0 0 ZamTextField 10 36 224 23 F6 2 1 -1 0 \"\" } 96 \"strtext\" \"TextField\" 340 "
    "\"apply\" 1 10 1 10 2\n"
    "{ 1 2 ZamButton 15 85 70 23 F1 2 16 Y \"&apply\" } 32 \"apply\" 148 \"apply\" 1 15 1 12\n"
    "{ 2 2 ZamButton 159 85 70 23 F1 2 16 Y \"&cancel\" } 32 \"cancel\" 196 \"cancel\" "
    "1 15 1 12\n"
    "{ 3 1 ZamMessageLabel 10 5 229 26 0 \"string\" 1 } 32 \"title\" 368 1 10 1 5 1 5 2\n"
    "{ 4 0 ZamReliefLine 0 72 244 72 2 } 32 \"line\" 464 1 0 1 0 1 47 2\n"
    "Size 244 120\n" ZAM_DIALOG_NO_HANDLERS("244", "120");

// Here "title" is a ZamStringList, whereas the other panels have a ZamMessageLabel under that
// name, so code that fills it needs a different cast. The buttons keep the names "apply" and
// "cancel" for both object and callback, the latter being those ZamDialog::init registers.
const char* const message =
    ZAM_DIALOG_HEADER ZAM_DIALOG_PALETTES("3")
    "ZamObjects 5\n"
    "{ 0 2 ZamButton 15 58 70 23 F1 2 16 Y \"&^ok\" } 32 \"apply\" 10388 \"apply\" "
    "\"cancel\" 1 15 1 12\n"
    "{ 1 2 ZamButton 110 58 70 23 F1 2 16 Y \"&^cancel\" } 32 \"cancel\" 4292 \"cancel\" "
    "\"apply\" 1 15 1 12\n"
    "{ 2 0 ZamStringList 43 14 125 22 F1 0 0 0 0 0 1\n\"Title\" } 32 \"title\" 16432 "
    "1 43 1 14\n"
    "{ 3 0 ZamTransparentIcon 8 13 default } 32 \"bitmap\" 0\n"
    "{ 4 0 ZamReliefLine 0 45 195 45 2 } 32 \"line\" 464 1 0 1 0 1 47 2\n"
    "Size 195 93\n" ZAM_DIALOG_NO_HANDLERS("195", "93");

// ZamIFileSelector looks its parts up by these names. The confirming button is the object "ok"
// with the callback "apply", and the Filter button is "reset" for both. "dirlist" names only its
// main callback, since the constructor installs the one for a mere selection. The file-type menu
// and its label occupy the band between "filetext" and the line, which ZamIFileSelector::show
// opens and closes by 40 pixels. As in promptWithList, each object has one geometry row per
// direction, twelve and twelve.
const char* const fileSelector =
    ZAM_DIALOG_HEADER ZAM_DIALOG_PALETTES("3")
    "ZamObjects 12\n"
    "{ 0 0 ZamTextField 10 30 266 22 F6 2 1 -1 0 \"\" } 96 \"dirtext\" \"TextField\" 4 "
    "\"ChangeDir\"\n"
    "{ 1 0 ZamScrolledStringList 10 64 112 159 F1 2 0 1 0 0 0 A A } 96 \"dirlist\" "
    "\"ScrolledStringList\" 4 \"SelectDir\"\n"
    "{ 2 0 ZamScrolledStringList 150 64 110 159 F1 2 0 1 0 0 0 A A } 96 \"filelist\" "
    "\"ScrolledStringList\" 1028 \"InputFile\" \"SelectFile\"\n"
    "{ 3 0 ZamTextField 10 272 266 22 F6 2 1 -1 0 \"\" } 96 \"filetext\" \"TextField\" 4 "
    "\"InputFileFromChoice\"\n"
    "{ 4 2 ZamButton 10 365 70 23 F1 2 16 Y \"&apply\" } 32 \"ok\" 4 \"apply\"\n"
    "{ 5 2 ZamButton 206 365 70 23 F1 2 16 Y \"&cancel\" } 32 \"cancel\" 4 \"cancel\"\n"
    "{ 6 2 ZamButton 107 365 81 23 F1 2 16 Y \"&filter\" } 32 \"reset\" 4 \"reset\"\n"
    "{ 7 1 ZamMessageLabel 10 3 266 26 0 \"&filter\" 1 } 32 \"dirtitle\" 0\n"
    "{ 8 1 ZamMessageLabel 10 251 266 15 0 \"&choice\" 1 } 32 \"title\" 0\n"
    "{ 9 0 ZamOptionMenu 134 314 142 20 2 0 0 } 32 \"fileTypeOption\" 4 \"ChangeFileType\"\n"
    "{ 10 1 ZamMessageLabel 10 313 114 23 0 \"&fileType\" 1 } 32 \"fileTypeLabel\" 0\n"
    "{ 11 0 ZamReliefLine 0 352 286 352 2 } 32 \"line\" 0\n"
    "Size 286 400\n"
    "GeometryHandlers\n"
    "1 100 0 286 0 286 0\n"
    "12\n"
    "3 0 0 10  266 0 266 0  0 0 10  0\n"
    "3 0 0 10  1 0 112 1  1 0 164  0\n"
    "3 1 0 150  1 0 110 2  0 0 26  0\n"
    "3 0 0 10  266 0 266 3  0 0 10  0\n"
    "3 0 0 10  0 0 70 4  206 0 206  0\n"
    "3 206 0 206  0 0 70 5  0 0 10  0\n"
    "3 1 0 107  0 0 81 6  1 0 98  0\n"
    "3 0 0 10  266 0 266 7  0 0 10  0\n"
    "3 0 0 10  266 0 266 8  0 0 10  0\n"
    "3 1 0 134  0 0 142 9  0 0 10  0\n"
    "3 0 0 10  0 0 114 10  1 0 162  0\n"
    "3 0 0 0  286 0 286 11  0 0 0  0\n"
    "1 100 0 400 0 400 0\n"
    "12\n"
    "3 0 0 30  0 0 22 0  1 0 348  0\n"
    "3 0 0 64  1 0 159 1  0 0 177  0\n"
    "3 0 0 64  1 0 159 2  0 0 177  0\n"
    "3 1 0 272  0 0 22 3  0 0 106  0\n"
    "3 1 0 365  0 0 23 4  0 0 12  0\n"
    "3 1 0 365  0 0 23 5  0 0 12  0\n"
    "3 1 0 365  0 0 23 6  0 0 12  0\n"
    "3 0 0 3  0 0 26 7  1 0 371  0\n"
    "3 1 0 251  0 0 15 8  0 0 134  0\n"
    "3 1 0 314  0 0 20 9  0 0 66  0\n"
    "3 1 0 313  0 0 23 10  0 0 64  0\n"
    "3 1 0 352  0 0 2 11  0 0 46  0\n";

// The parts shared with fileSelector keep their names, so the same ZamIFileSelector code drives
// both. There is no file-type menu, so with this panel show leaves the layout alone and getOption
// answers -1. The "viewer" is attached on all four sides and takes up the change when the dialog
// is resized: 10 + 278 + 10 = 298 across and 266 + 107 + 75 = 448 down.
const char* const bitmapSelector =
    ZAM_DIALOG_HEADER ZAM_DIALOG_PALETTES("3")
    "ZamObjects 11\n"
    "{ 0 0 ZamTextField 8 29 282 22 F6 2 1 -1 0 \"\" } 96 \"dirtext\" \"TextField\" 340 "
    "\"ChangeDir\" 1 8 1 8 2\n"
    "{ 1 0 ZamScrolledStringList 8 65 118 121 F1 2 0 1 0 0 0 A A } 96 \"dirlist\" "
    "\"ScrolledStringList\" 4 \"SelectDir\"\n"
    "{ 2 0 ZamScrolledStringList 154 65 121 121 F1 2 0 1 0 0 0 A A } 96 \"filelist\" "
    "\"ScrolledStringList\" 1364 \"InputFile\" \"SelectFile\" 1 154 1 7 2\n"
    "{ 3 0 ZamTextField 10 235 278 22 F6 2 1 -1 0 \"\" } 96 \"filetext\" \"TextField\" 340 "
    "\"InputFileFromChoice\" 1 10 1 10 2\n"
    "{ 4 2 ZamButton 15 413 70 23 F1 2 16 Y \"&apply\" } 32 \"ok\" 148 \"apply\" 1 15 1 12\n"
    "{ 5 2 ZamButton 210 413 73 23 F1 2 16 Y \"&cancel\" } 32 \"cancel\" 196 \"cancel\" "
    "1 15 1 12\n"
    "{ 6 2 ZamButton 108 413 80 23 F1 2 16 Y \"&filter\" } 32 \"reset\" 148 \"reset\" "
    "1 108 1 12\n"
    "{ 7 0 ZamSCGadgetContainerRectangle 10 266 278 107 \"\" 3 } 32 \"viewer\" 1008 "
    "1 10 1 266 1 10 1 75 2 2\n"
    "{ 8 1 ZamMessageLabel 8 2 282 22 0 \"&filter\" 1 } 32 \"dirtitle\" 336 1 8 1 8 2\n"
    "{ 9 1 ZamMessageLabel 8 208 282 26 0 \"&choice\" 1 } 32 \"title\" 336 1 8 1 8 2\n"
    "{ 10 0 ZamReliefLine 1 400 298 399 2 } 32 \"line\" 464 1 0 1 0 1 47 2\n"
    "Size 298 448\n" ZAM_DIALOG_NO_HANDLERS("298", "448");

} // namespace ZamDialogPanels
