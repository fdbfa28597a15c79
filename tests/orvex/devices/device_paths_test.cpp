// Every recorder, frame store and video board of the format table, named by
// a path that is an ordinary file: the devices write their command blocks
// into whatever they open, so each refuses the file with its own message and
// leaves it as it was, reading or writing.
#include "command_runner.h"
#include "device_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace device_paths_test {

namespace {

using namespace orvex_test;
using bytes = std::vector<unsigned char>;

struct device_case {
    const char* name;
    int code;
    // The device's messages, with @ for the file's path.
    const char* writing;
    const char* reading;
    int status = 1;
};

std::string with_path(std::string text, const std::string& path)
{
    for (std::size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, path);
    return text;
}

TEST(DevicePaths, AnOrdinaryFileIsRefusedByEveryDevice)
{
    const device_case devices[] = {
        {"Accom SCSI", 17, "Can't open device: @\n", "Can't open device: @\n"},
        {"Accom GIO", 18, "Can't open device: @; errno 19\n@ is an ordinary file, not the recorder's GIO board.\n",
         "Can't open device: @; errno 19\n@ is an ordinary file, not the recorder's GIO board.\n"},
        {"Abekas SCSI", 19, "Unable to initialize SCSI connection to @\n", "Unable to initialize SCSI connection to @\n"},
        {"SDL Quickframe", 20, "Could not open QuickFrame at @\n", "Could not open QuickFrame @ for reading\n"},
        {"MountainGate VDR", 21, "Error in writing to MountainGate VDR connected at @: Failed in opening device.\n",
         "Error in reading from MountainGate VDR connected at @: Failed in opening device.\n"},
        // The SCSI/Video device is the one its setup names; without a window
        // the library ends the command's process.
        {"MMS Prontvideo", 22, "dtm_scsi_open: Failure to open SCSI device @\n",
         "dtm_scsi_open: Failure to open SCSI device @\n", 255},
    };
    scratch_dir dir;
    const std::string victim = dir.file("victim");
    const bytes kept = {'n', 'o', 't', 'e', 's', '\n'};
    write_bytes(dir.file("in.001.raw"), pattern(720 * 486 * 4, 1));
    const std::vector<std::string> environment = {"SCSIVIDEO_CMD=SCSI,dev=" + victim};

    for (const device_case& d : devices) {
        for (bool writing : {true, false}) {
            SCOPED_TRACE(std::string(d.name) + (writing ? " written" : " read"));
            write_bytes(victim, kept);
            orvex::command_settings c;
            const orvex::sequence_settings files = side(0, 1, 1, dir.file("in."), ".raw", 720, 486, 4);
            const orvex::sequence_settings device = side(d.code, 1, 1, victim, "", 720, 486, 4);
            c.from = writing ? files : device;
            c.to = writing ? device : side(0, 1, 1, dir.file("out."), ".raw", 720, 486, 4);
            c.verbose = 1;
            const command_result r = run_orvex_command(c, environment);
            EXPECT_EQ(r.status, d.status);
            EXPECT_NE(r.errors.find(with_path(writing ? d.writing : d.reading, victim)), std::string::npos)
                << r.errors;
            EXPECT_EQ(r.errors.find(" -> "), std::string::npos) << r.errors;
            EXPECT_EQ(read_bytes(victim), kept);
        }
    }
}

}  // namespace

}  // namespace device_paths_test
