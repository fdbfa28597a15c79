// Fuzz target of the gadget panel reader: any text read into a gadget
// container, which then is laid out for a new size and walked through
// with the focus forwards and backwards, before its objects go.  Without
// an X server there is nothing to read palettes with, and every input
// passes.
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/panels/fileselectorfield.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/panels/scgadgetcontainerrectangle.h>
#include <zamkit/panels/scrollbar.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

ZAM_USE_MODULE(z221gadcontain);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221filesel);
ZAM_USE_MODULE(z221rectscgc);

namespace {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

// A display kept for many inputs, made afresh now and then so that the
// fonts and colours that inputs name do not pile up.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = false;
    if (!installed) {
        ZamSetErrorHandler(new Silent);
        installed = true;
    }
    ZamDisplay* on = display();
    if (!on)
        return 0;
    ZamGadgetContainer panel(on, "fuzz", "fuzz", ZamRect(0, 0, 100, 100), 1, 0);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    panel.read(in);
    // As the window's resize reaches it: attachments, then guides.
    ZamRect grown(0, 0, panel.getWidth() * 2 + 1, panel.getHeight() / 2 + 1);
    panel.resize(grown.width, grown.height);
    panel.handleResize(grown);
    unsigned long count = 0;
    panel.getObjects(count);
    for (unsigned long i = 0; i <= count; i++)
        panel.moveFocusAfter(0);
    for (unsigned long i = 0; i <= count; i++)
        panel.moveFocusBefore(0);
    panel.removeObjects(1, 0);
    return 0;
}
