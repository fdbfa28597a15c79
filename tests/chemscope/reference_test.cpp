// The seven molecules of the menu against an outside reader: Debian's
// rasmol, when installed, reads each file and reports the atom and bond
// counts that the viewer's title shows.  It runs without a shell, its
// commands on a pipe to its standard input.
#include "molecule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace reference_test {

namespace {

const char* const rasmol = "/usr/bin/rasmol-classic";

// What the program writes on its standard output for the commands.
std::string run(std::vector<std::string> argv, const std::string& input)
{
    int toChild[2], fromChild[2];
    if (pipe(toChild) || pipe(fromChild))
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid;
    int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    std::string output;
    if (!failed) {
        if (write(toChild[1], input.data(), input.size()) < 0)
            output = "";
        close(toChild[1]);
        char buffer[4096];
        ssize_t n;
        while ((n = read(fromChild[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, std::size_t(n));
        int status;
        waitpid(pid, &status, 0);
    } else
        close(toChild[1]);
    close(fromChild[0]);
    return output;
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
