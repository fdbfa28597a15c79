// The material set reader on any bytes: it reads a whole set or fails
// cleanly, never reading past its data, and a failure leaves the set it
// was given alone.  Materials need no X server.
#include <tav/director.h>
#include <tav/stream.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "materialsetfuzz");
    }();
    std::istringstream bytes(std::string(reinterpret_cast<const char*>(data), size));
    TavIStream in(bytes);
    in.director = director;
    std::vector<TavMaterial*> set(1, director->defaultMaterial());
    int result = TavReadMaterialSet(in, set);
    if (result <= 0 && (set.size() != 1 || set[0] != director->defaultMaterial()))
        std::abort();
    for (const TavMaterial* m : set)
        if (!(m->opacity >= 0 && m->opacity <= 1))
            std::abort();
    return 0;
}
