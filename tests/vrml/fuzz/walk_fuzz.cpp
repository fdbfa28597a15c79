// The VRML reader on any bytes and, when it reads, the walk of the tree into
// a theater: both must fail cleanly or finish, never crash or read past
// their data.  A director without a display gives the materials and
// make-ups the walk makes.
#include <vrml/vrmltheater.h>

#include <platform/qv/qvdb.h>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(const char*) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        QvDB::setErrorHandler(quiet);
        return new TavDirector(nullptr, "vrmlfuzz");
    }();
    QvInput input;
    input.setBuffer(reinterpret_cast<const char*>(data), size);
    TavVrmlTheater theater(director);
    theater.input(&input);
    theater.fitToUnit();
    return 0;
}
