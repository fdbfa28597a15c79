/*
 * Starts the simulator program for a test and reads what it did from its log file, and supplies
 * the byte patterns and file helpers the device tests share. The log is the only way back from the
 * simulator, which runs as a process of its own. Pauses are recorded only for code that runs
 * inside the test process.
 */
#include "device_simulator.h"

#include "waiting.h"

#include <platform/irix/pause.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex_test {

device_simulator::device_simulator(const std::string& machine, const std::vector<std::string>& options)
    : dir_("orvexsim"), socket_(dir_.file("dev")), log_(dir_.file("log"))
{
    std::vector<std::string> words = {std::string(ZAM_BINARY_DIR) + "/bin/irix_device_sim", machine, socket_,
                                      "--log", log_};
    words.insert(words.end(), options.begin(), options.end());
    program_ = SpawnedProgram(Spawn(words));
    if (!program_.started())
        return;
    struct stat about{};
    // The socket appears some time after the program starts, so a test that connected at once
    // could find nothing there. A constructor can't return a failure, so a timeout is recorded and
    // the test goes on.
    if (!waiting::Until([&] { return stat(socket_.c_str(), &about) == 0; }))
        ADD_FAILURE() << "the simulator did not come up on " << socket_;
}

// The file is read anew on each call; one that isn't there yet gives an empty list.
std::vector<std::string> device_simulator::log() const
{
    std::vector<std::string> result;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

void device_simulator::clear_log()
{
    std::ofstream truncate(log_, std::ios::trunc);
}

std::vector<std::string> device_simulator::lines(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& line : log())
        if (line.compare(0, prefix.size(), prefix) == 0)
            result.push_back(line);
    return result;
}

namespace {

void record_pause(unsigned seconds)
{
    recorded_pauses::seconds().push_back(seconds);
}

}  // namespace

recorded_pauses::recorded_pauses()
{
    // The list outlives the object, so it is emptied before the hook can add to it.
    seconds().clear();
    irix::set_pause_hook(record_pause);
}

recorded_pauses::~recorded_pauses()
{
    // This removes the hook altogether, so two of these objects must not live at the same time.
    irix::set_pause_hook(nullptr);
}

// The hook is a plain function with no object to write to, hence one list for the whole process.
std::vector<unsigned>& recorded_pauses::seconds()
{
    static std::vector<unsigned> all;
    return all;
}

std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // Opening this way empties an existing file first, so nothing of longer old contents remains.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> pattern(std::size_t count, unsigned seed)
{
    std::vector<unsigned char> bytes(count);
    // Unsigned arithmetic wraps, which makes the bytes the same on every run. A shorter pattern is
    // the beginning of a longer one with the same seed.
    unsigned state = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the lowest bits of such a generator repeat quickly. With
        // seed 0 the first state is 1103527590, which gives the byte 198.
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

}  // namespace orvex_test
