// Feeds arbitrary bytes to the panel description reader on a display of the
// test server: a bad description must fail cleanly and never overrun, and
// whatever it reads must survive being written and read again.  Every
// object read is deleted, so a palette left locked or an object freed
// twice shows under the sanitizers.  Without an X server there is nothing
// to read palettes with, and every input passes.
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/label.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221label);

namespace {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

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

std::vector<ZamGraphic*> read(const std::string& text, ZamDisplay* on, int& failed)
{
    std::istringstream in(text);
    ZamInputFile reader(in);
    unsigned long count = 0;
    ZamGraphic* const* objects = reader.readObjects(on, count);
    failed = reader.failed();
    std::vector<ZamGraphic*> read;
    for (unsigned long i = 0; i < count; i++) {
        if (!objects[i])
            std::abort();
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
    ZamDisplay* on = display();
    if (!on)
        return 0;
    int failed = 0;
    std::vector<ZamGraphic*> objects =
        read(std::string(reinterpret_cast<const char*>(data), size), on, failed);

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
    return 0;
}
