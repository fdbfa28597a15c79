// brondel: the scene editor.  The editor opens its windows and hands
// control to the toolkit's loop; quitting ends the process from a
// callback.
#include "editor/shell/editor.h"

#include <tav/director.h>

#include <zamkit/base/bitmapio.h>

int main(int argc, char** argv)
{
    // The cartoon's sprite sheet is a GIF picture.
    ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
    new EdtEditor(argc, argv);
    TavPlay();
}
