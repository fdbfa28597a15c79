// A scsivideo_simulator started for one test: its own temporary directory,
// socket and log; stopped and removed again when the object goes.
#ifndef TESTS_PLATFORM_IRIX_SIMULATED_DEVICE_H
#define TESTS_PLATFORM_IRIX_SIMULATED_DEVICE_H

#include "spawned_program.h"
#include "waiting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace svid_test {

class simulated_device {
public:
    // options: the simulator's own, as in its usage text; "{dir}/" at the
    // start of one stands for the simulator's directory.
    explicit simulated_device(std::vector<std::string> options = {})
    {
        char pattern[] = "/tmp/svid-sim-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        for (std::string& o : options)
            if (o.rfind("{dir}/", 0) == 0)
                o = file(o.substr(6));
        options.insert(options.begin(), {SCSIVIDEO_SIMULATOR, "--socket", socket(), "--log", log_path()});
        // The simulator keeps none of the test's output streams open.
        program_ = SpawnedProgram(Spawn(options).input("/dev/null").output("/dev/null"));
        if (program_.started() && !waiting::Until([&] { return std::filesystem::exists(socket()); }))
            ADD_FAILURE() << "the simulator did not come up on " << socket();
    }

    ~simulated_device()
    {
        program_.stop();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    simulated_device(const simulated_device&) = delete;
    simulated_device& operator=(const simulated_device&) = delete;

    std::string socket() const { return dir_ + "/device"; }
    std::string setup() const { return "SCSI,dev=" + socket(); }
    std::string log_path() const { return dir_ + "/log"; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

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
    std::string dir_;
    SpawnedProgram program_;
};

}  // namespace svid_test

#endif
