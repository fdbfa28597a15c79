// What the tests hand the programs they start, besides their own settings.
#ifndef TESTS_SPAWNED_PROGRAM_H
#define TESTS_SPAWNED_PROGRAM_H

#include <cstdlib>
#include <string>

// The sanitizer options of a started program: leaks are not checked there.
// A program ends through exit() with what its X connection and the GL
// driver still hold; the toolkits' own leaks are checked by the tests that
// run them in process.
inline std::string SpawnedSanitizerOptions()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string all = options && *options ? std::string(options) + ":" : "";
    return all + "detect_leaks=0";
}

#endif
