// The molecule reader on any bytes: it must read a whole molecule whose
// bonds all name its atoms, or refuse with a message, never crash or read
// past its data.
#include "molecule.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    Molecule* molecule = Molecule::read(in, "fuzz.alc", nullptr, error);
    if (!molecule) {
        if (error.empty())
            std::abort();
        return 0;
    }
    long bonds = 0;
    for (int i = 0; i < molecule->atomCount(); i++)
        bonds += molecule->atom(i)->bondCount();
    // Every bond counts once on each of its two atoms.
    if (bonds != 2L * molecule->bondCount())
        std::abort();
    delete molecule;
    return 0;
}
