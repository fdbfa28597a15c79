/*
 * Checks tape machine control through the SCSI video library: prerolls, single operations and
 * whole edits in both directions. Each test starts a simulated device whose switches fix the
 * firmware, the tape's movement or an error, opens it, makes the library calls and counts the
 * commands in the simulator's log. Where timing matters, the library's sleep function is replaced
 * by one that only notes the requested time in a shared list, so waits can be checked without
 * being spent.
 */
#include <orvex/devices/sv_vtr.h>

#include "svid_stderr.h"

#include <orvex/devices/sv_control.h>

#include <platform/irix/simulated_device.h>
#include "spawned_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/sem.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sv_vtr_test {

namespace {

using namespace orvex;
using svid_test::scoped_env;
using svid_test::simulated_device;
using svid_test::stderr_capture;

// Closes the handle at the end of the scope. Declare it after the simulated_device: locals are
// destroyed in reverse order, so the close then happens while the device still exists.
struct opened {
    explicit opened(const simulated_device& sim) : h(sv_open(sim.setup().c_str())) {}
    ~opened() { sv_close(h); }
    sv_handle* h;
};

// Sleeps the library asks for, in microseconds, without sleeping them.
std::vector<long> sleeps;
void note_sleep(long microseconds)
{
    sleeps.push_back(microseconds);
}

// Empties the shared list first, because it still holds what an earlier test noted. The destructor
// takes note_sleep out again, so later tests are not affected.
struct noted_sleeps {
    noted_sleeps()
    {
        sleeps.clear();
        sv_set_sleeper(note_sleep);
    }
    ~noted_sleeps() { sv_set_sleeper(nullptr); }
};

TEST(SvVtr, PrerollTakesTheMasterSettingsFromTheEnvironment)
{
    simulated_device sim;
    opened device(sim);
    noted_sleeps quick;
    scoped_env master("SCSIVIDEO_MASTER", "01:00:00:00,5,ASTC,DF");
    EXPECT_EQ(sv_vtrpreroll(device.h, 0x00000010, 1, 0), 0);
    // Values are logged in decimal: timecode 0x00000010 appears as 16, and the 5 from the
    // environment setting as 05:001a = 5.
    for (const char* line : {"cmd 00:0013 = 0", "cmd 05:0002 = 0", "cmd 05:001a = 5", "cmd 05:0018 = 1",
                             "cmd 05:001b = 3", "cmd 05:0016 = 16", "cmd 05:000d = 0"})
        EXPECT_EQ(sim.count(line), 1) << line;
    EXPECT_EQ(sleeps, std::vector<long>{100000});
}

TEST(SvVtr, BadMasterSettingsAreRefusedBeforeAnythingIsSent)
{
    struct master_case {
        const char* setting;
        int firmware;
        int result;
        const char* message;
    };
    // On firmware 7 the settings ending in AUDIOEDIT and UNSAFE give 30 without a message. On
    // firmware 12 a preroll time with a one-digit hour gives 21 and a setting of seven fields
    // gives 22, both quoting the whole setting.
    const master_case cases[] = {
        {"01:00:00:00,5,ASTC,DF,X,AUDIOEDIT", 7, 30, ""},
        {"01:00:00:00,5,ASTC,DF,UNSAFE", 7, 30, ""},
        {"1:00:00:00,5", 12, 21, "SCSIVIDEO_MASTER preroll bad: 1:00:00:00,5\n"},
        {"01:00:00:00,5,a,b,c,d,e", 12, 22, "SCSIVIDEO_MASTER bad: 01:00:00:00,5,a,b,c,d,e\n"},
    };
    for (const master_case& c : cases) {
        simulated_device sim({"--firmware", std::to_string(c.firmware)});
        opened device(sim);
        scoped_env master("SCSIVIDEO_MASTER", c.setting);
        // Counted after the open, so that blocks exchanged while opening do not matter; an
        // unchanged count later means the refusal came before any transfer.
        const int blocks = sim.count("block ");
        stderr_capture errors;
        EXPECT_EQ(sv_vtrpreroll(device.h, 0x10, 0, 1), c.result) << c.setting;
        EXPECT_EQ(errors.text(), c.message);
        EXPECT_EQ(sim.count("block "), blocks) << c.setting;
    }
}

TEST(SvVtr, DirectOperationsAndErrorTexts)
{
    simulated_device sim;
    opened device(sim);
    const int selected = sim.count("cmd 05:");  // the status read at open
    // These four operations send no tape command, whether they fail with 1 or 3 or, like operation
    // 0, succeed.
    EXPECT_EQ(sv_vtrmaster(device.h, 17, 0), 1);
    EXPECT_EQ(sv_vtrmaster(device.h, 18, 0), 3);
    EXPECT_EQ(sv_vtrmaster(device.h, 26, 0), 1);
    EXPECT_EQ(sv_vtrmaster(device.h, 0, 0), 0);
    EXPECT_EQ(sim.count("cmd 05:"), selected);
    EXPECT_EQ(sv_vtrmaster(device.h, 7, 9), 0);
    EXPECT_EQ(sv_vtrmaster(device.h, 22, 4), 0);
    EXPECT_EQ(sim.count("cmd 05:0002 = 0"), 1);  // operation 22 does not clear
    EXPECT_EQ(sim.count("cmd 05:0009 = 9"), 1);
    EXPECT_EQ(sim.count("cmd 05:001a = 4"), 1);
    EXPECT_STREQ(sv_vtrerror(device.h, 27), "Unknown VTR error code");
    EXPECT_STREQ(sv_vtrerror(device.h, 5), "Goto: Couldn't complete move operation");
    stderr_capture errors;
    // A null handle is reported, but the text for the code still comes back.
    EXPECT_STREQ(sv_vtrerror(nullptr, 0), "OK");
    EXPECT_EQ(errors.text(), "sv_vtrerror: NULL sv handle\n");
}

TEST(SvVtr, TheApproachSleepsUntilOneSecondBeforeTheEditPoint)
{
    // The tape moves a frame at each reading; the edit point is set 41
    // frames ahead, so the first reading after the start finds it 40 ahead.
    simulated_device sim({"--fps", "25", "--vtr-step", "1", "--edit-ahead", "41"});
    opened device(sim);
    noted_sleeps clock;
    std::int32_t edit = 0;
    ASSERT_EQ(sv_vtrsave(device.h, 0x00000001, 10, &edit), 0);
    // The two entries read below must exist; how many more sleeps follow is left open.
    ASSERT_GE(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0], 1000000);      // after the edit start
    EXPECT_EQ(sleeps[1], 10 * 40000);   // 40 - 25 - 5 frames of 40 ms
    EXPECT_EQ(sim.count("cmd 05:000e = 0"), 1);
    EXPECT_GT(edit, 90000);
}

TEST(SvVtr, AProcessWaitingOnTheSemaphoreWakesAtTheEditStart)
{
    simulated_device sim({"--fps", "25", "--vtr-step", "1", "--edit-ahead", "60"});
    opened device(sim);
    noted_sleeps clock;
    const int set = semget(IPC_PRIVATE, 1, IPC_CREAT | 0600);
    ASSERT_GE(set, 0);
    // The value must be 1 before the child starts. Its semop with operation 0 blocks until the
    // value is zero, and would return at once on a zero semaphore.
    ASSERT_EQ(semctl(set, 0, SETVAL, 1), 0);
    SpawnedProgram waiter(Spawn("a process waiting on the semaphore", [set] {
        sembuf wait_for_zero{0, 0, 0};
        return semop(set, &wait_for_zero, 1) == 0 ? 0 : 1;
    }));
    ASSERT_TRUE(waiter.started());
    // This is a real sleep, untouched by noted_sleeps, and gives the child time to reach its
    // semop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(waiter.running());  // still waiting
    // The semaphore is named to the library before the load, since it is the start of that edit
    // which must release the waiter.
    EXPECT_EQ(sv_semaphore(device.h, set, 0), 0);
    std::int32_t edit = 0;
    EXPECT_EQ(sv_vtrload(device.h, 0x1, 5, &edit), 0);
    EXPECT_EQ(waiter.exitStatus(), 0) << "-1: still waiting at the deadline";
    // System V semaphore sets outlive the process that made them, so this one is removed by hand
    // once the waiter has ended.
    semctl(set, 0, IPC_RMID);
}

TEST(SvVtr, TapeErrorsEndTheEditWithTheirText)
{
    simulated_device sim({"--vtr-step", "1", "--vtr-error", "12"});
    opened device(sim);
    noted_sleeps clock;
    stderr_capture errors;
    EXPECT_EQ(sv_vtredit(device.h, 0x1, 5), 22);
    // One tape error leaves two lines, one from the save and one from the wait. They are searched
    // for rather than compared whole, so other text may stand around them.
    EXPECT_NE(errors.text().find("sv_vtrsave: Master error 12 : Edit: Edit preroll failed\n"), std::string::npos);
    EXPECT_NE(errors.text().find("sv_vtrwait: Master error 12 : Edit: Edit preroll failed\n"), std::string::npos);
    EXPECT_EQ(sv_wait(device.h, 1), 22);
}

TEST(SvVtr, OldFirmwareHasNoTapeControl)
{
    simulated_device sim({"--firmware", "4"});
    opened device(sim);
    std::int32_t edit = 0;
    EXPECT_EQ(sv_vtrpreroll(device.h, 0x1, 0, 0), 30);
    EXPECT_EQ(sv_vtrsave(device.h, 0x1, 1, &edit), 30);
    EXPECT_EQ(sv_vtrload(device.h, 0x1, 1, &edit), 30);
}

}  // namespace

namespace {

TEST(SvVtr, RecordAndDisplayWithATimecodeRunWholeEdits)
{
    simulated_device sim({"--vtr-step", "1", "--edit-ahead", "60"});
    opened device(sim);
    noted_sleeps clock;
    int width = 0, height = 0;
    EXPECT_EQ(sv_record(device.h, nullptr, 0, &width, &height, 10, 20, 0x00000001), 0);
    EXPECT_EQ(sim.count("cmd 05:000f = 0"), 1);  // the edit that loads the tape into the pages
    EXPECT_EQ(sim.count("cmd 01:0002 = 10"), 1);
    EXPECT_EQ(sv_display(device.h, nullptr, 0, 720, 486, 10, 20, 0x00000001), 0);
    EXPECT_EQ(sim.count("cmd 05:000e = 0"), 1);  // the edit that records the pages on tape
    // The display starts at the edit point the tape machine gave, which lies
    // ahead of the tape's position (from frame 90000 on), not at 0.
    EXPECT_EQ(sim.count("cmd 00:0010 = 0"), 0);
    // The count matches part of a line: "90" stands for the first digits of a frame number such as
    // 90061, so the exact edit point is left open.
    EXPECT_EQ(sim.count("cmd 00:0010 = 90"), 1);
}

}  // namespace

}  // namespace sv_vtr_test
