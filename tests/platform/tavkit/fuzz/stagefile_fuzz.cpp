// The 2D actors' records on any bytes: each record's reader must fail
// cleanly or read, never crash or read past its data, and what it reads
// must write back.  Stages need a window, so the records are read as the
// stage reader reads them, without one: no X server is needed.  A first
// byte '1' or '2' reads the records as of that version of the panel file
// (the first, without it).
#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/stream.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "tavfuzz");
    }();
    int version = size && (data[0] == '1' || data[0] == '2') ? data[0] - '0' : 0;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data) + (version ? 1 : 0),
                                        size - (version ? 1 : 0)));
    TavIStream in(text);
    in.director = director;
    in.version = version ? version : 1;
    // As many actors as may be read, for the records that join others.
    in.actors = 64;
    for (int i = 0; i < 64 && in.ok(); i++) {
        std::string name;
        if (!in.getString(name))
            break;
        TavClassInfo* info = TavFindType(name.c_str());
        if (!info || !info->getReader() || !info->isA("Tav2dActor"))
            break;
        std::unique_ptr<TavActor> actor(info->getReader()(in));
        if (in.ok()) {
            std::ostringstream out;
            TavOStream writer(out);
            actor->write(writer);
        }
    }
    return 0;
}
