// A device simulator (irix_device_sim) for one test: started on a socket in
// a fresh directory, stopped when the object goes, its log readable at any
// time.
#ifndef TESTS_ORVEX_DEVICES_DEVICE_SIMULATOR_H
#define TESTS_ORVEX_DEVICES_DEVICE_SIMULATOR_H

#include "spawned_program.h"
#include "temporary_folder.h"

#include <string>
#include <vector>

namespace orvex_test {

class device_simulator {
public:
    // machine and options as irix_device_sim takes them.
    explicit device_simulator(const std::string& machine, const std::vector<std::string>& options = {});

    const std::string& socket() const { return socket_; }
    // The log's lines so far; clear_log forgets them.
    std::vector<std::string> log() const;
    void clear_log();
    // The log lines that begin with prefix.
    std::vector<std::string> lines(const std::string& prefix) const;

private:
    TemporaryFolder dir_;
    std::string socket_, log_;
    SpawnedProgram program_;  // stopped before its folder goes
};

// A fresh folder of the test's own (temporary_folder.h).
class scratch_dir : public TemporaryFolder {
public:
    scratch_dir() : TemporaryFolder("orvexdev") {}
};

// Records the pauses asked of irix::pause_seconds instead of sleeping, while
// the object lives.
class recorded_pauses {
public:
    recorded_pauses();
    ~recorded_pauses();
    static std::vector<unsigned>& seconds();
};

std::vector<unsigned char> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);

// A frame of count bytes of a repeatable pattern that differs by seed.
std::vector<unsigned char> pattern(std::size_t count, unsigned seed);

}  // namespace orvex_test

#endif
