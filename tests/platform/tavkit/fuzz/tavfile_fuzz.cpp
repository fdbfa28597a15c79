// The .tav reader on any bytes: it must fail cleanly or read, never crash
// or read past its data; what it reads must bound and pick without
// reading past its data either, and the scene it reads into must draw its
// matrices from the cameras it was given.  The reader takes a path, so
// each input goes through a file held in memory.  No X server is needed:
// reading makes only colours, materials and make-ups, which a director
// without a connection still gives.
#include <tav/all3d.h>

#include "tests/fuzz_input.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "tavfuzz");
    }();
    const char* path = fuzz_input::AsFile(data, size);
    TavTheater theater(director);
    TavScene scene(director);
    if (theater.read(path, &scene, -1)) {
        TavHit hit;
        theater.contentsBBox(0);
        theater.contains3d(Tav3dPoint(0.1f, 0.2f, 10), Tav3dPoint(0.1f, 0.2f, -10), 0.5f, hit);
        scene.currentMatrix();
    }
    return 0;
}
