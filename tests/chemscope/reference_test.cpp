// The seven molecules of the menu against an outside reader: Debian's
// rasmol, when installed, reads each file and reports the atom and bond
// counts that the viewer's title shows.  It runs without a shell, its
// commands in a file given as its standard input.
#include "molecule.h"

#include <gtest/gtest.h>

#include "spawned_program.h"
#include "temporary_folder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace reference_test {

namespace {

const char* const rasmol = "/usr/bin/rasmol-classic";

// What the program writes on its standard output and error for the
// commands, read from a file as its standard input.  It runs with a home
// of its own, where it keeps a file of its settings.
std::string run(const std::vector<std::string>& argv, const std::string& input)
{
    const TemporaryFolder folder("chemscope-reference-");
    const std::string commands = folder.file("commands"), said = folder.file("said"),
                      home = folder.file("home");
    std::ofstream(commands) << input;
    if (mkdir(home.c_str(), 0700) != 0)
        return "";
    RunProgram(Spawn(argv).set("HOME", home).input(commands).outputAndErrors(said));
    std::ifstream in(said);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(OutsideReference, RasmolCountsTheAtomsAndBondsOfEveryMolecule)
{
    if (access(rasmol, X_OK) != 0)
        GTEST_SKIP() << rasmol << " is not installed";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no DISPLAY set";
    for (const char* name :
         {"benzene", "asprin", "alanin", "cranbin", "bio110d", "bio116d", "macropro"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(ZAM_SOURCE_DIR "/data/tav/") + name + ".alc";
        std::ifstream in(path);
        std::string error;
        std::unique_ptr<Molecule> molecule(Molecule::read(in, name, nullptr, error));
        ASSERT_TRUE(molecule) << error;

        std::string output = run({"/usr/bin/timeout", "60", rasmol, "-nodisplay", "-alchemy", path},
                                 "show information\nquit\n");
        std::smatch atoms, bonds;
        ASSERT_TRUE(std::regex_search(output, atoms, std::regex("Number of Atoms \\.+ (\\d+)")))
            << output;
        ASSERT_TRUE(std::regex_search(output, bonds, std::regex("Number of Bonds \\.+ (\\d+)")))
            << output;
        EXPECT_EQ(std::stoi(atoms[1]), molecule->atomCount());
        EXPECT_EQ(std::stoi(bonds[1]), molecule->bondCount());
    }
}

}  // namespace reference_test
