// Feeds arbitrary bytes to the palette-record reader on a display of the
// test server, then writes the palette read and reads that back: a bad
// record must fail cleanly, never overrun, and the palette it gives must
// survive its own round trip with the same attributes (a colour named by
// components may come back as another colour of the same components).
// Without an X server there is nothing to read with, and every input
// passes.  The display is made afresh now and then, so that the fonts and
// colours that inputs name do not pile up.
#include "fuzzdisplay.h"

#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/palettestream.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

ZamDisplay* display()
{
    static std::unique_ptr<ZamDisplay> current;
    static int uses = 0;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    if (!current || ++uses > 200) {
        current.reset();
        current = std::make_unique<ZamDisplay>("zamfuzz", name, 0, nullptr);
        uses = 0;
    }
    return current->getXDisplay() ? current.get() : nullptr;
}

bool sameColor(const ZamColor* a, const ZamColor* b)
{
    unsigned short ar, ag, ab, br, bg, bb;
    a->getRGB(ar, ag, ab);
    b->getRGB(br, bg, bb);
    return ar == br && ag == bg && ab == bb;
}

bool same(const ZamPalette* a, const ZamPalette* b)
{
    return sameColor(a->getBackground(), b->getBackground()) &&
           sameColor(a->getForeground(), b->getForeground()) &&
           std::strcmp(a->getFont()->getName(), b->getFont()->getName()) == 0 &&
           a->getPattern() == b->getPattern() && a->getColorPattern() == b->getColorPattern() &&
           a->getLineStyle() == b->getLineStyle() && a->getLineWidth() == b->getLineWidth() &&
           a->getFillStyle() == b->getFillStyle() && a->getFillRule() == b->getFillRule() &&
           a->getArcMode() == b->getArcMode();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = false;
    if (!installed) {
        ZamSetErrorHandler(new fuzzdisplay::Silent);
        installed = true;
    }
    ZamDisplay* on = display();
    if (!on)
        return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ZamPalette* palette = ZamReadPalette(in, on);
    if (!palette)
        std::abort();

    std::ostringstream out;
    out << palette;
    std::istringstream back(out.str());
    ZamPalette* again = ZamReadPalette(back, on);
    if (!again || !back || !same(again, palette))
        std::abort();
    return 0;
}
