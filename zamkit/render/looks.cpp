#include <zamkit/render/looks.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>

namespace {

struct SysColor
{
    int id;
    const char* name;
};

const SysColor sysColors[] = {
    {0, "WindowsScrollbar"},    {4, "WindowsMenu"},
    {5, "WindowsBackground"},   {6, "WindowsFrame"},
    {7, "WindowsMenuText"},     {8, "WindowsText"},
    {13, "WindowsHighlight"},   {14, "WindowsHighlightText"},
    {15, "WindowsBtnFace"},     {16, "WindowsBtnShadow"},
    {17, "WindowsGrayText"},    {18, "WindowsBtnText"},
    {20, "WindowsBtnHighlight"}, {21, "WindowsDarkShadow"},
    {22, "Windows3DLight"},     {-1, nullptr},
};

} // namespace

ZamMotifLFHandler::ZamMotifLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookMotif;
}

void ZamMotifLFHandler::computeDefaultSizes()
{
    for (unsigned short& size : defaultSizes_)
        size = 16;
}

ZamWindowsLFHandler::ZamWindowsLFHandler(ZamDisplay* display) : ZamLookFeelHandler(display)
{
    lookStyle_ = ZamLookWindows;
}

int ZamWindowsLFHandler::getMnemonicDescent(ZamFont* font) const
{
    return font ? font->getDescent() - 1 : 0;
}

void ZamWindowsLFHandler::computeDefaultSizes()
{
    for (unsigned short& size : defaultSizes_)
        size = 17;
    extraDefaultSize_ = 17;
}

ZamColor* ZamWindowsLFHandler::getSysColor(int id, const char* defaultName) const
{
    const SysColor* row = sysColors;
    while (row->id != -1 && row->id != id)
        row++;
    if (row->name) {
        if (const char* value = display_->getEnvOrResource(row->name, nullptr, nullptr)) {
            if (ZamColor* color = display_->getColor(value, 0))
                return color;
        }
    }
    return defaultName ? display_->getColor(defaultName, 0) : nullptr;
}

ZamWindows95LFHandler::ZamWindows95LFHandler(ZamDisplay* display) : ZamWindowsLFHandler(display)
{
    lookStyle_ = ZamLookWindows95;
}
