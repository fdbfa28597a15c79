// The recorders through the main window: frames written to a simulated
// recorder with Start, read back with Start into files, and a recorder that
// does not answer stops the command with the driver's message.
// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/widget_values.h>
#include <orvex/devices/accom_gio.h>
#include <platform/irix/pause.h>

#include "main_window_session.h"
#include "outside_tools.h"
#include "spawned_program.h"
#include "waiting.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace recorder_window_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::write_file;

using RecorderWindow = orvex_test::main_window_session;

// irix_device_sim playing one machine on a socket of its own.
class simulator {
public:
    // Starts the simulator with the machine and socket as its first words and any options after
    // them, then waits for the socket. Only a non-fatal failure can be recorded here, since
    // GoogleTest's ASSERT macros do not work in a constructor; a test therefore asserts started()
    // itself, which tells whether the process was started and not whether the socket appeared.
    simulator(const std::string& machine, const std::string& socket, std::vector<std::string> options = {})
    {
        std::vector<std::string> words = {std::string(ZAM_BINARY_DIR) + "/bin/irix_device_sim", machine, socket};
        words.insert(words.end(), options.begin(), options.end());
        program_ = SpawnedProgram(Spawn(words));
        struct stat about{};
        // The socket's appearance in the file system is the sign that the simulator is up; without
        // this wait a command could look for the socket before it exists.
        if (program_.started() && !waiting::Until([&] { return stat(socket.c_str(), &about) == 0; }))
            ADD_FAILURE() << "the simulator did not come up on " << socket;
    }
    bool started() const { return program_.started(); }

private:
    SpawnedProgram program_;
};

// The seed gives each frame its own bytes: byte 0 is 131, 6 and 137 for seeds 1, 2 and 3. The i >>
// 9 term moves the pattern on by one every 512 bytes (byte 512 of frame 1 is 132, not 131), so a
// block read back from the wrong place does not look like its neighbour.
bytes frame_pattern(std::size_t size, unsigned seed)
{
    bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<unsigned char>((i * 7 + seed * 131 + (i >> 9)) & 0xFF);
    return b;
}

// Given to set_pause_hook so that a pause returns at once and the test does not wait for it.
void no_pause(unsigned) {}

TEST_F(RecorderWindow, FramesGoToEachRecorderAndComeBack)
{
    struct recorder {
        const char* toggle;
        const char* machine;
        const char* file_format;  // the files' toggle and depth
        const char* depth;
        // The first frame number on the recorder and the step to the next. The quickframe row, 10
        // and 2, puts the three frames at 10, 12 and 14.
        int first, increment;
    } recorders[] = {
        {"Accom SCSI", "accom-scsi", "YUV", "2", 1, 1},
        {"Abekas SCSI", "abekas", "YUV", "2", 4, 1},
        {"SDL Quickframe", "quickframe", "YUV", "2", 10, 2},
        {"Accom GIO", "accom-gio", "Raw RGB", "4", 7, 1},
    };
    irix::set_pause_hook(no_pause);
    for (const recorder& r : recorders) {
        const std::string socket = dir.file(std::string(r.machine) + ".sock");
        simulator sim(r.machine, socket);
        ASSERT_TRUE(sim.started());
        // 699840 bytes a frame at depth 2 and 1399680 at depth 4.
        const std::size_t size = 720 * 486 * std::stoul(r.depth);
        for (int n = 1; n <= 3; ++n)
            write_file("in000" + std::to_string(n) + ".img", frame_pattern(size, static_cast<unsigned>(n)));
        // Needed for reading back, where the recorder is the source and its range must be given an
        // end: 10 + 2 * 2 = 14 for the quickframe.
        const std::string last = std::to_string(r.first + 2 * r.increment);

        click((std::string("*from_format*") + r.file_format).c_str());
        set_value(shell, "*from_file*base", "./in");
        set_value(shell, "*from_file*extension", ".img");
        set_value(shell, "*from_file*start", "1");
        set_value(shell, "*from_file*end", "3");
        set_value(shell, "*from_file*increment", "1");
        set_value(shell, "*from_size*depth", r.depth);
        click((std::string("*to_format*") + r.toggle).c_str());
        // For a recorder the base field holds the device's name, here the simulator's socket,
        // rather than the start of a file name.
        set_value(shell, "*to_file*base", socket.c_str());
        set_value(shell, "*to_file*start", std::to_string(r.first).c_str());
        set_value(shell, "*to_file*increment", std::to_string(r.increment).c_str());
        set_value(shell, "*to_size*depth", r.depth);
        start();
        ASSERT_NE(pane().find("ORVEX command successfully completed.\n"), std::string::npos) << r.toggle << pane();

        // The same window now runs the other way, so each field the first command set for files
        // must be set again for the recorder, and the reverse.
        click((std::string("*from_format*") + r.toggle).c_str());
        set_value(shell, "*from_file*base", socket.c_str());
        set_value(shell, "*from_file*start", std::to_string(r.first).c_str());
        set_value(shell, "*from_file*end", last.c_str());
        set_value(shell, "*from_file*increment", std::to_string(r.increment).c_str());
        set_value(shell, "*from_size*depth", r.depth);
        click((std::string("*to_format*") + r.file_format).c_str());
        set_value(shell, "*to_file*base", "./back");
        set_value(shell, "*to_file*extension", ".img");
        set_value(shell, "*to_file*start", "1");
        set_value(shell, "*to_file*increment", "1");
        set_value(shell, "*to_size*depth", r.depth);
        // Kept only so that a failure prints what the second command added to the pane.
        const std::string before = pane();
        start();
        // The pane still holds the success message of the writing command, so a search would find
        // that one. The last 38 characters, the message's exact length, belong to the command just
        // run.
        ASSERT_EQ(pane().substr(pane().size() - 38), "ORVEX command successfully completed.\n")
            << r.toggle << pane().substr(before.size());
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(read_file("back000" + std::to_string(n) + ".img"), read_file("in000" + std::to_string(n) + ".img"))
                << r.toggle << " frame " << n;
        // Closes the board while its simulator still runs, since sim is destroyed at the end of
        // this loop pass; a board left open would carry over into later commands.
        cleanup_accom_gio();
    }
    // The hook is set outside the window and outlives the test, so it is taken away again.
    irix::set_pause_hook(nullptr);
}

// The GIO board stays open from one command to the next and takes every
// frame, whatever name the next command gives: its progress names the board.
TEST_F(RecorderWindow, TheProgressNamesTheBoardThatTakesTheFrames)
{
    const std::string socket = dir.file("gio.sock");
    simulator sim("accom-gio", socket);
    ASSERT_TRUE(sim.started());
    write_file("in0001.img", frame_pattern(720 * 486 * 4, 1));
    click("*modes*2");  // Show progress
    click("*from_format*Raw RGB");
    set_value(shell, "*from_file*base", "./in");
    set_value(shell, "*from_file*extension", ".img");
    set_value(shell, "*from_size*depth", "4");
    click("*to_format*Accom GIO");
    set_value(shell, "*to_size*depth", "4");
    // The first pass opens the board by its socket. The second names ./plain, yet the board
    // already open takes the frame, so both passes expect the socket in the progress line.
    for (const std::string& base : {socket, std::string("./plain")}) {
        set_value(shell, "*to_file*base", base.c_str());
        // Only the text after this point is searched, or the first pass's lines would satisfy the
        // second.
        const std::size_t before = pane().size();
        start();
        const std::string said = pane().substr(before);
        EXPECT_NE(said.find("./in0001.img -> " + socket + " frame 1\n"), std::string::npos) << said;
        EXPECT_NE(said.find("ORVEX command successfully completed.\n"), std::string::npos) << said;
    }
    EXPECT_FALSE(std::filesystem::exists("plain"));
    cleanup_accom_gio();
}

// The simulator comes up as usual but reports a device that is not ready, so the failure comes
// from the driver's start and not from a missing socket.
TEST_F(RecorderWindow, ARecorderThatIsNotReadyStopsTheCommand)
{
    irix::set_pause_hook(no_pause);
    const std::string socket = dir.file("abekas.sock");
    simulator sim("abekas", socket, {"--fault", "notready"});
    ASSERT_TRUE(sim.started());
    click("*from_format*Abekas SCSI");
    set_value(shell, "*from_file*base", socket.c_str());
    set_value(shell, "*from_size*depth", "2");
    click("*to_format*YUV");
    set_value(shell, "*to_size*depth", "2");
    set_value(shell, "*to_file*base", "./back");
    // The driver's message comes back from start(), while the command's own two lines are looked
    // for in the pane.
    const std::string errors = start();
    irix::set_pause_hook(nullptr);
    EXPECT_NE(errors.find("seScsiInit: device not ready"), std::string::npos) << errors;
    EXPECT_NE(pane().find("Unable to initialize SCSI connection to " + socket +
                          "\nORVEX command stopped due to error.\n"),
              std::string::npos)
        << pane();
}

}  // namespace

}  // namespace recorder_window_test
