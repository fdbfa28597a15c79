// Feeds arbitrary bytes to the event-file reader, then writes what was read
// and reads that back: a bad file must stop cleanly, never overrun, and
// whatever was kept must survive its own round trip.
#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/render/eventplayer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

// The fields the file keeps, times counted from the first event.
bool same(const ZamEventStruct* a, uint32_t aBase, const ZamEventStruct* b, uint32_t bBase)
{
    const ZamEvent& e = a->event;
    const ZamEvent& f = b->event;
    return std::strcmp(a->name, b->name) == 0 && e.type == f.type &&
           e.time - aBase == f.time - bBase && e.data.code == f.data.code &&
           e.modifiers == f.modifiers && e.gx == f.gx && e.gy == f.gy && e.x == f.x &&
           e.y == f.y && e.count == f.count;
}

uint32_t baseOf(const ZamEventPlayer& player)
{
    ZamLink* first = player.getEvents()->first();
    return first ? static_cast<ZamEventStruct*>(first->value)->event.time : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = false;
    if (!installed) {
        ZamSetErrorHandler(new Silent);
        installed = true;
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ZamEventPlayer player;
    if (!player.read(in) || player.getEvents()->isEmpty())
        return 0;

    std::ostringstream out;
    player.write(out);
    ZamEventPlayer again;
    std::istringstream back(out.str());
    if (!again.read(back) || again.getEvents()->length() != player.getEvents()->length())
        std::abort();
    ZamLink* a = player.getEvents()->first();
    ZamLink* b = again.getEvents()->first();
    for (; a && b; a = a->next, b = b->next) {
        if (!same(static_cast<ZamEventStruct*>(a->value), baseOf(player),
                  static_cast<ZamEventStruct*>(b->value), baseOf(again)))
            std::abort();
    }
    return 0;
}
