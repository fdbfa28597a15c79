#include <orvex/devices/mem_transfer.h>

#include "svid_stderr.h"

#include <orvex/devices/sv_jpeg.h>

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <vector>

namespace mem_transfer_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using svid_test::simulated_device;
using svid_test::stderr_capture;

TEST(MemTransfer, WritesGoInWholeBlocksAndKeepTheRest)
{
    simulated_device sim;
    sv_handle* h = sv_open(sim.setup().c_str());
    ASSERT_EQ(sv_jpeg_display_mem_start(h, 2, 0), 0);
    const bytes piece(30000, 0x42);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sv_jpeg_display_mem_write(h, piece.data(), piece.size()), 0);
    EXPECT_EQ(sim.count("jpeg bytes 64512"), 1);
    EXPECT_EQ(sim.count("jpeg bytes"), 1);
    EXPECT_EQ(h->memory->held, 25488u);
    // A piece larger than a block goes straight through.
    const bytes large(200000, 0x43);
    EXPECT_EQ(sv_jpeg_display_mem_write(h, large.data(), large.size()), 0);
    EXPECT_EQ(sim.count("jpeg bytes"), 4);
    EXPECT_EQ(h->memory->held, (25488u + 200000u) % 64512u);
    EXPECT_EQ(sv_jpeg_display_mem_end(h), 0);
    stderr_capture errors;
    EXPECT_EQ(sv_jpeg_display_mem_write(h, piece.data(), piece.size()), 23);
    EXPECT_NE(errors.text().find("mem_write(): mem_trans is NULL\n"), std::string::npos);
    sv_close(h);
}

TEST(MemTransfer, ReadsEndAtTheEndOfTheLastFrameAskedFor)
{
    // The recorded stream: a 600-byte header, then per frame two fields of
    // 30006 bytes and a frame end whose 252 zeros follow four marker bytes.
    simulated_device sim({"--jpeg-frames", "3"});
    sv_handle* h = sv_open(sim.setup().c_str());
    ASSERT_EQ(sv_jpeg_record_mem_start(h, 3, 0), 0);
    bytes buffer(4 * 64512);
    std::size_t got = 0;
    const std::size_t frame = 2 * 30006 + 260;
    ASSERT_EQ(sv_jpeg_record_mem_read(h, buffer.data(), buffer.size(), 1, &got), 0);
    EXPECT_EQ(got, 600 + frame - 4);
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[1], 0xD8);
    ASSERT_EQ(sv_jpeg_record_mem_read(h, buffer.data(), buffer.size(), 1, &got), 0);
    EXPECT_EQ(got, frame);
    EXPECT_EQ(buffer[0], 0xFF);  // the first frame's fill bytes, then the next field
    EXPECT_EQ(buffer[4], 0xFF);
    EXPECT_EQ(buffer[7], 0xDA);
    stderr_capture errors;
    EXPECT_EQ(sv_jpeg_record_mem_read(h, buffer.data(), 1000, 1, &got), 24);
    EXPECT_EQ(errors.text(), "mem_read(): buffer size too small\n");
    EXPECT_EQ(h->memory, nullptr);  // a failed read ends the transfer
    sv_close(h);
}

}  // namespace

}  // namespace mem_transfer_test
