// A scene file holding the camera-volume actor, on any bytes: the reader
// fails cleanly or reads, and a volume actor it reads has no inspector, so
// it bounds, offers handles and picks as an empty actor.
#include <editor/inspectors/pyramidactor.h>

#include <tav/all3d.h>

#include "tests/fuzz_input.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "pyramidfuzz");
    }();
    const char* path = fuzz_input::AsFile(data, size);
    TavTheater theater(director);
    if (!theater.read(path))
        return 0;
    unsigned count = 0;
    TavActor** actors = theater.objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* pyramid = dynamic_cast<EdtPyramidActor*>(actors[i])) {
            unsigned handles = 1;
            if (pyramid->inspector() || !pyramid->bbox3d(1).empty ||
                pyramid->userDraggerVertex3d(handles, 1) || handles ||
                pyramid->userDragger3d(Tav2dPoint(), nullptr, nullptr))
                std::abort();
        }
    delete[] actors;
    return 0;
}
