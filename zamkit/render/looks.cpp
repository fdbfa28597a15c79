#include <zamkit/render/looks.h>

ZamMotifLFHandler::ZamMotifLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookMotif;
}

ZamWindowsLFHandler::ZamWindowsLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookWindows;
}

ZamWindows95LFHandler::ZamWindows95LFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookWindows95;
}
