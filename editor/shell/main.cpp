// brondel: the scene editor.  The editor opens its windows and hands
// control to the toolkit's loop; quitting ends the process from a
// callback.
#include "editor/shell/editor.h"

#include <tav/director.h>

int main(int argc, char** argv)
{
    new EdtEditor(argc, argv);
    TavPlay();
}
