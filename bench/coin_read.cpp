// The reader a C++ user of Coin3D writes for a VRML 1.0 file: SoDB::readAll,
// timed alone, the seconds on the standard error.  The VRML benchmarks run
// it in a process of its own as their second reference.
//
//   coin_read file.wrl
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    SoDB::init();
    SoInput input;
    if (!input.openFile(argv[1]))
        return 1;
    const auto start = std::chrono::steady_clock::now();
    SoSeparator* root = SoDB::readAll(&input);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!root)
        return 1;
    root->ref();
    root->unref();
    std::fprintf(stderr, "%.6f\n", seconds);
    return 0;
}
