/*
 * Sample conversion between the device's layout and the host's is checked on small byte arrays,
 * with no device involved. The mode argument combines three things: the host format in its low
 * byte, a range option in the next bits and the transfer kind from bit 16 up. Conversions return
 * 0, or 3 for a combination they do not support.
 */
#include <orvex/devices/sv_convert.h>

#include <orvex/devices/sv_handle.h>

#include <gtest/gtest.h>

#include <vector>

namespace sv_convert_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;

struct conversion_case {
    const char* name;
    int bits, mode;
    bytes device;  // what the device holds
    bytes host;    // what the host holds, in the same samples
};

// Each case reads back the way it was written: device to host, host to device.
TEST(SvConvert, SamplesConvertBothWays)
{
    const int words = sv_kind_words_64 << 16;
    // A 10-bit device word holds three samples: their high 8 bits in bytes 0 to 2 and their low
    // bits in byte 3. There 0x39 is 00 11 10 01, read from the right as 01, 10 and 11, which
    // become 0x40, 0x80 and 0xC0 in the second host bytes. With 8-bit host samples these low bits
    // are lost, so that case has 0 there.
    const conversion_case cases[] = {
        {"10-bit, 16-bit samples", 10, 1, {0x80, 0x40, 0xC0, 0x39}, {0x80, 0x40, 0x40, 0x80, 0xC0, 0xC0}},
        {"10-bit, 8-bit samples", 10, 0, {0x80, 0x40, 0xC0, 0x00}, {0x80, 0x40, 0xC0}},
        {"8-bit, 16-bit samples", 8, 1, {1, 2, 3, 4}, {1, 0, 2, 0, 3, 0, 4, 0}},
        {"word transfer, format 1", 8, words | 1, {0x12, 0x34, 0, 0, 0x56, 0x78, 0, 0}, {0x12, 0x34, 0x56, 0x78}},
    };
    for (const conversion_case& c : cases) {
        // The 0xEE filling makes an output byte that the conversion leaves out show up in the
        // comparison.
        bytes host(c.host.size(), 0xEE);
        EXPECT_EQ(sv_convert_sv2host(host.data(), c.device.data(), c.device.size(), c.bits, c.mode), 0) << c.name;
        EXPECT_EQ(host, c.host) << c.name;
        EXPECT_EQ(sv_host_bytes(c.device.size(), c.bits, c.mode), c.host.size()) << c.name;
        bytes device(c.device.size(), 0xEE);
        bytes source = c.host;
        EXPECT_EQ(sv_convert_host2sv(source.data(), device.data(), device.size(), c.bits, c.mode), 0) << c.name;
        EXPECT_EQ(device, c.device) << c.name;
    }
}

struct range_case {
    const char* name;
    int mode;
    bytes before, after;
};

TEST(SvConvert, RangeOptionsChangeTheCallersFrameInPlace)
{
    // Samples alternate between two upper limits, 240 for the first and 235 for the second, with
    // 16 as the lower limit of both. Clamping turns 5, 250, 241, 0 into 16, 235, 240, 16, while
    // scaling maps 255 to 240 or 235 by its place. In 16-bit samples the first byte is the high
    // one.
    const range_case cases[] = {
        {"8-bit clamp", 0x100, {5, 250, 241, 0}, {16, 235, 240, 16}},
        {"8-bit scale", 0x200, {255, 255, 0, 0}, {240, 235, 16, 16}},
        {"16-bit clamp", 0x101, {0x05, 0x00, 0xFF, 0x00, 0xF1, 0x00, 0x20, 0x00},
         {0x10, 0x00, 0xEB, 0x00, 0xF0, 0x00, 0x20, 0x00}},
        {"16-bit scale", 0x201, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, {0xF0, 0xFF, 0xEB, 0xFF, 0x10, 0, 0x10, 0}},
    };
    for (const range_case& c : cases) {
        bytes host = c.before;
        bytes device(4, 0);
        const bool direct = (c.mode & 0xFF) == 0;
        // 8-bit samples in format 0 have the same layout on both sides, so the host buffer is also
        // the target. Format 1 packs 8 host bytes into 4 device bytes and needs a separate one.
        unsigned char* target = direct ? host.data() : device.data();
        EXPECT_EQ(sv_convert_host2sv(host.data(), target, 4, 8, c.mode), 0) << c.name;
        EXPECT_EQ(host, c.after) << c.name;
    }
}

TEST(SvConvert, FormatsWithoutAConversionGiveThree)
{
    bytes host(16, 0x55), device(8, 0x66);
    for (int mode : {2, 5, (sv_kind_words_65 << 16) | 0})
        for (int bits : {8, 10}) {
            EXPECT_EQ(sv_convert_sv2host(host.data(), device.data(), 8, bits, mode), 3) << mode;
            EXPECT_EQ(sv_convert_host2sv(host.data(), device.data(), 8, bits, mode), 3) << mode;
        }
    // A refused format leaves both buffers untouched.
    EXPECT_EQ(host, bytes(16, 0x55));
    EXPECT_EQ(device, bytes(8, 0x66));
    EXPECT_EQ(sv_convert_sv2host(host.data(), device.data(), 8, 12, 1), 3);  // no 12-bit video
    // An unknown range option is refused, but the frame still converts.
    bytes samples{5, 250, 5, 250};
    EXPECT_EQ(sv_convert_host2sv(samples.data(), device.data(), 4, 10, 0x300), 3);
    // The byte was 0x66 before the call, so 5 proves that the conversion ran, and that no lower
    // limit of 16 was applied.
    EXPECT_EQ(device[0], 5);
}

}  // namespace

}  // namespace sv_convert_test
