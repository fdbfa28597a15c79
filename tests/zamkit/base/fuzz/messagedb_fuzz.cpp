// Feeds arbitrary bytes to the message-database reader, then writes what
// was read and reads that back: a bad file must fail cleanly, never
// overrun, and whatever was kept must survive its own round trip.
#include <zamkit/base/error.h>
#include <zamkit/base/messagedatabase.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = false;
    if (!installed) {
        ZamSetErrorHandler(new Silent);
        installed = true;
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ZamMessageDatabase db;
    db.read(in);

    std::ostringstream out;
    db.write(out);
    ZamMessageDatabase again;
    std::istringstream back(out.str());
    if (!again.read(back) || again.count() != db.count())
        std::abort();
    return 0;
}
