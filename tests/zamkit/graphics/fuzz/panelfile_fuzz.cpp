// Feeds arbitrary bytes to the panel description reader on a display of the
// test server: a bad description must fail cleanly and never overrun, and
// whatever it reads must survive being written and read again.  Every
// object read is deleted, so a palette left locked or an object freed
// twice shows under the sanitizers.  The same bytes then go to a
// container's reader, which adds objects with names, visibility and
// interactors and smart sets.  Guide handlers are read as a gadget
// panel's reader does; gadgets, message labels, buttons, toggles, frames,
// selectors, popup menus, option menus, menu bars, tool tips, scroll bars,
// text fields, string lists and scrolled string lists are read in the Motif
// look, and scroll bars drawn in all three.
// Without an X server there is nothing to read palettes with, and every
// input passes.
#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/label.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/guidehandler.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/render/lookfeelhandler.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221label);
ZAM_USE_MODULE(z221contint);
ZAM_USE_MODULE(z221vgadint);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221selector);
ZAM_USE_MODULE(z221lineobj);
ZAM_USE_MODULE(z221relfline);
ZAM_USE_MODULE(z221icon);
ZAM_USE_MODULE(z221graphset);
ZAM_USE_MODULE(z221smartset);
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221optmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221menubar);
ZAM_USE_MODULE(z221vmbinter);
ZAM_USE_MODULE(z221mlfmenubar);
ZAM_USE_MODULE(z221tooltip);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221vtfinter);
ZAM_USE_MODULE(z221slist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221vslinter);
ZAM_USE_MODULE(z221sclist);
ZAM_USE_MODULE(z221mlfsclist);
ZAM_USE_MODULE(z221vsclint);
ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);
ZAM_USE_MODULE(z221vsbinter);

namespace {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

// A display and an unmapped container on it, made afresh now and then so
// that the fonts and colours that inputs name do not pile up.
struct Session
{
    std::unique_ptr<ZamDisplay> display;
    std::unique_ptr<ZamContainer> container;
};

Session* session()
{
    static Session current;
    static int uses = 0;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    if (!current.display || ++uses > 200) {
        current.container.reset();
        current.display = std::make_unique<ZamDisplay>("zamfuzz", name, 0, nullptr);
        if (current.display->getXDisplay())
            current.container = std::make_unique<ZamContainer>(
                current.display.get(), "fuzz", "fuzz", ZamRect(0, 0, 100, 100), 1, 0);
        uses = 0;
    }
    return current.container ? &current : nullptr;
}

// Reads the "GeometryHandlers" block as a gadget panel's reader does,
// and lets the guide handlers go.
class Reader : public ZamInputFile
{
public:
    using ZamInputFile::ZamInputFile;
    int parseBlock(const char* keyword) override
    {
        if (std::string(keyword) != "GeometryHandlers")
            return ZamInputFile::parseBlock(keyword);
        std::unique_ptr<ZamGuideHandler> horizontal(
            ZamGuideHandler::Read(*this, getDisplay(), ZamHorizontal));
        if (!horizontal)
            return 0;
        std::unique_ptr<ZamGuideHandler> vertical(
            ZamGuideHandler::Read(*this, getDisplay(), ZamVertical));
        if (!vertical)
            return 0;
        horizontal->resize(horizontal->getInitialSize() * 2, nullptr);
        vertical->resize(0, nullptr);
        return 1;
    }
};

// Scroll bars derive their parts from the numbers read: in each look every
// part is computed and the bar drawn on the display's scratch bitmap, and
// the Motif look is left current.
void exerciseScrollBar(ZamGraphic* graphic, ZamDisplay* on)
{
    auto* bar = dynamic_cast<ZamScrollBar*>(graphic);
    if (!bar)
        return;
    for (ZamLookStyle look : {ZamLookWindows, ZamLookWindows95, ZamLookMotif}) {
        on->setCurrentLook(look);
        ZamBitmap* canvas = on->getScreenBuffer(64, 64);
        if (!canvas)
            continue;
        ZamRect decrement, track, increment, slider;
        bar->computeBBox(decrement, track, increment, slider, nullptr);
        bar->positionToValue(ZamPoint(track.x + static_cast<int>(track.width / 2), track.y),
                             nullptr);
        bar->draw(canvas, nullptr, nullptr);
        bar->drawInternal(canvas, nullptr, nullptr);
    }
}

std::vector<ZamGraphic*> read(const std::string& text, ZamDisplay* on, int& failed)
{
    std::istringstream in(text);
    Reader reader(in);
    unsigned long count = 0;
    ZamGraphic* const* objects = reader.readObjects(on, count);
    failed = reader.failed();
    std::vector<ZamGraphic*> read;
    for (unsigned long i = 0; i < count; i++) {
        if (!objects[i])
            std::abort();
        exerciseScrollBar(objects[i], on);
        read.push_back(objects[i]);
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = false;
    if (!installed) {
        ZamSetErrorHandler(new Silent);
        installed = true;
    }
    Session* current = session();
    if (!current)
        return 0;
    ZamDisplay* on = current->display.get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    int failed = 0;
    std::vector<ZamGraphic*> objects = read(text, on, failed);

    if (!objects.empty()) {
        std::ostringstream out;
        ZamOutputFile writer(out);
        unsigned long written = 0;
        writer.saveObjects(objects.size(), objects.data(), written);
        int again = 0;
        std::vector<ZamGraphic*> back = read(out.str(), on, again);
        if (again || back.size() != written)
            std::abort();
        for (ZamGraphic* graphic : back)
            delete graphic;
    }
    for (ZamGraphic* graphic : objects)
        delete graphic;

    std::istringstream in(text);
    current->container->read(in);
    current->container->removeObjects(1, 0);
    return 0;
}
