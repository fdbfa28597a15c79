/*
 * Tests the command queue of the video device against a simulated one. Commands and queries gather
 * in the handle and reach the device as a numbered block, either when the block is full or at
 * isp_flush. Answers to queries are stored through the caller's pointers during that flush.
 * Picture data goes separately in whole blocks, after a flushed set of commands has described the
 * transfer.
 */
#include <orvex/devices/isp_command.h>

#include "svid_stderr.h"

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <vector>

namespace isp_command_test {

namespace {

using namespace orvex;
using svid_test::simulated_device;
using svid_test::stderr_capture;

// Ties the handle to a scope, so isp_close also runs when a test leaves early.
struct opened {
    explicit opened(const simulated_device& sim) { isp_open(&h, sim.setup().c_str()); }
    ~opened() { isp_close(&h); }
    sv_handle h;
};

TEST(IspCommand, AFullBlockFlushesAtOnceAndTheNextStartsANewBlock)
{
    simulated_device sim;
    opened device(sim);
    EXPECT_EQ(device.h.command_limit, 248);
    for (int k = 0; k < 247; ++k)
        isp_command(&device.h, isp_atom(1, 9), k);
    EXPECT_EQ(sim.count("block "), 0);
    // The 248th command reaches command_limit and sends the block without a flush. The returned
    // number counts on across blocks, so the next one gives 249, not 1.
    EXPECT_EQ(isp_command(&device.h, isp_atom(1, 9), 247), 248);
    EXPECT_EQ(sim.count("block 1 commands 248"), 1);
    EXPECT_EQ(device.h.block_id, 1);
    EXPECT_EQ(isp_command(&device.h, isp_atom(1, 9), 248), 249);
    isp_flush(&device.h);
    EXPECT_EQ(sim.count("block 2 commands 1"), 1);
}

TEST(IspCommand, QueriesStoreTheirAnswersAndARefusedOneStoresZero)
{
    simulated_device sim({"--refuse", "2:0x13", "--firmware", "5"});
    opened device(sim);
    // Starting values that no answer gives, so the 0 in height must have been stored. Both
    // variables have to live until the flush writes to them.
    std::int32_t width = -1, height = 99;
    isp_select(&device.h, 2, 0);
    isp_query(&device.h, isp_atom(2, 0x12), &width);
    isp_query(&device.h, isp_atom(2, 0x13), &height);
    EXPECT_EQ(device.h.firmware, 12);
    stderr_capture errors;
    sv_debug = 3;
    isp_flush(&device.h);
    sv_debug = 0;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 0);  // the device answered 0x7777 with result 5
    EXPECT_EQ(device.h.firmware, 5);
    EXPECT_EQ(errors.text(),
              "isp_flush: Using SCSI/Video eproms from 940826\n"
              "atom_cmd:   code 00020000 param 00000000 res 00000000\n"
              "atom_query: code 80020012 reply 000002d0 res 00000000\n"
              "atom_query: code 80020013 reply 00007777 res 00000005\n");
}

TEST(IspCommand, AnEmptyFlushSendsNothing)
{
    simulated_device sim;
    opened device(sim);
    EXPECT_EQ(isp_flush(&device.h), 0);
    EXPECT_EQ(device.h.block_id, 0);
    EXPECT_EQ(sim.count("record"), 0);
}

TEST(IspCommand, DataGoesInWholeBlocksTheLastOneThroughAScratchBlock)
{
    simulated_device sim;
    opened device(sim);
    // A 500 x 100 picture is 100000 bytes: one direct block and 35488 more.
    std::vector<unsigned char> frame(100000);
    // i * 31 alone repeats every 256 bytes, and 64512 is 252 x 256, so swapped blocks could go
    // unnoticed. Adding i / 977 makes the blocks differ.
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i * 31 + i / 977);
    // The first pass sends the frame and the second reads it back for comparison.
    for (int to_host : {0, 1}) {
        isp_select(&device.h, 4, 0);
        isp_command(&device.h, isp_atom(4, 2), 5);
        isp_command(&device.h, isp_atom(4, 3), to_host);
        isp_command(&device.h, isp_atom(4, 5), 500);
        isp_command(&device.h, isp_atom(4, 6), 100);
        isp_command(&device.h, isp_atom(4, 8), 3);
        isp_command(&device.h, isp_atom(0, 5), 0);
        isp_flush(&device.h);
        if (to_host == 0) {
            EXPECT_EQ(isp_host2isp(&device.h, frame.data(), frame.size()), 0);
        } else {
            std::vector<unsigned char> back(frame.size());
            EXPECT_EQ(isp_isp2host(&device.h, back.data(), back.size()), 0);
            EXPECT_EQ(back, frame);
        }
    }
    // The remaining 35488 bytes also travel as a full block, so two records of 64512 are counted
    // each way.
    EXPECT_EQ(sim.count("record send 64512"), 2);
    EXPECT_EQ(sim.count("record receive 64512"), 2);
}

TEST(IspCommandDeathTest, AReplyToAnotherBlockEndsTheProcess)
{
    simulated_device sim({"--wrong-block-id"});
    opened device(sim);
    isp_command(&device.h, isp_atom(0, 0x28), 0);
    // The parentheses are escaped because the expected text is a regular expression.
    EXPECT_EXIT(isp_flush(&device.h), testing::ExitedWithCode(255), "isp_flush\\(\\): block id missmatch 1 2\n");
}

}  // namespace

}  // namespace isp_command_test
