// A scsivideo_simulator started for one test: its own temporary directory,
// socket and log; stopped and removed again when the object goes.
#ifndef TESTS_PLATFORM_IRIX_SIMULATED_DEVICE_H
#define TESTS_PLATFORM_IRIX_SIMULATED_DEVICE_H

#include "spawned_program.h"
#include "temporary_folder.h"
#include "waiting.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace svid_test {

class simulated_device {
public:
    // options: the simulator's own, as in its usage text; "{dir}/" at the
    // start of one stands for the simulator's directory.
    explicit simulated_device(std::vector<std::string> options = {}) : dir_("svid-sim-")
    {
        for (std::string& o : options)
            if (o.rfind("{dir}/", 0) == 0)
                o = file(o.substr(6));
        options.insert(options.begin(), {SCSIVIDEO_SIMULATOR, "--socket", socket(), "--log", log_path()});
        // The simulator keeps none of the test's output streams open.
        program_ = SpawnedProgram(Spawn(options).input("/dev/null").output("/dev/null"));
        if (program_.started() && !waiting::Until([&] { return std::filesystem::exists(socket()); }))
            ADD_FAILURE() << "the simulator did not come up on " << socket();
    }

    std::string socket() const { return file("device"); }
    std::string setup() const { return "SCSI,dev=" + socket(); }
    std::string log_path() const { return file("log"); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // The log so far, one line per command, record or rewind.
    std::string log() const
    {
        std::ifstream in(log_path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // How many log lines contain the text.
    int count(const std::string& text) const
    {
        std::istringstream lines(log());
        std::string line;
        int n = 0;
        while (std::getline(lines, line))
            n += line.find(text) != std::string::npos;
        return n;
    }

private:
    TemporaryFolder dir_;
    SpawnedProgram program_;  // stopped before its folder goes
};

}  // namespace svid_test

#endif
