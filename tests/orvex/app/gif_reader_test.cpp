#include <orvex/formats/gif_reader.h>

#include "image_files.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace gif_reader_test {

namespace {

using namespace orvex;
using namespace orvex_test;

const char* const gifbuild = "/usr/bin/gifbuild";

// The reader's colour correction, computed independently: exponent 1.7 in
// single precision, rounded to nearest.
unsigned char gamma(unsigned char v)
{
    return static_cast<unsigned char>(std::floor(255.0 * std::pow(v / 255.0, static_cast<double>(1.7f)) + 0.5));
}

bytes with_gamma(bytes rgb)
{
    for (unsigned char& v : rgb)
        v = gamma(v);
    return rgb;
}

struct gif_result {
    int status = 0;
    int width = -1, height = -1, depth = -1;
    bytes pixels;
    std::string log;
};

gif_result read_gif(const std::string& name)
{
    static bytes store = frame_store();
    gif_result r;
    r.log = logged([&] { r.status = read_gif_image(name.c_str(), store.data(), &r.width, &r.height, &r.depth); });
    if (r.status == 0)
        r.pixels = head(store, static_cast<std::size_t>(r.width) * r.height * 3);
    return r;
}

// A GIF that giflib builds from its text description.
std::string build_gif(const temp_dir& dir, const std::string& name, const std::string& text)
{
    write_file(dir.file(name + ".txt"), bytes(text.begin(), text.end()));
    EXPECT_EQ(run_tool({gifbuild, dir.file(name + ".txt")}, dir.file(name)), 0);
    return dir.file(name);
}

// Rows of key characters expanded through a map of key -> colour.
bytes expand(const std::vector<std::string>& rows, const std::map<char, std::array<unsigned char, 3>>& colours)
{
    bytes rgb;
    for (const std::string& row : rows)
        for (char key : row)
            rgb.insert(rgb.end(), colours.at(key).begin(), colours.at(key).end());
    return rgb;
}

const char* const two_images = R"(screen width 6
screen height 10
screen colors 4
screen background 0
pixel aspect byte 0
screen map
	rgb 000 000 000 is a
	rgb 128 128 128 is b
	rgb 255 255 255 is c
	rgb 255 000 000 is d
end

graphics control
	disposal mode 0
	user input flag off
	delay 0
	transparent index -1
end

image
image left 0
image top 0
image bits 3 by 2
abc
dab

image
image left 2
image top 1
image interlaced
image map
	rgb 010 020 030 is w
	rgb 040 050 060 is x
	rgb 070 080 090 is y
	rgb 100 110 120 is z
end
image bits 4 by 10
wwww
xxxx
yyyy
zzzz
wxyz
xyzw
yzwx
zwxy
wwxx
yyzz
)";

TEST(GifReader, GammaCorrectsTheColourTable)
{
    EXPECT_EQ(gamma(0), 0);
    EXPECT_EQ(gamma(128), 79);
    EXPECT_EQ(gamma(255), 255);
}

TEST(GifReader, GiflibFilesReadToTheirPixels)
{
    if (!tool_exists(gifbuild))
        GTEST_SKIP() << "no giflib tools";
    temp_dir dir;
    const std::string first_only = std::string(two_images).substr(0, std::string(two_images).find("image\nimage left 2"));

    // One image through the global table: 128 becomes 79, the ends stay.
    gif_result one = read_gif(build_gif(dir, "one.gif", first_only));
    ASSERT_EQ(one.status, 0) << one.log;
    EXPECT_EQ(one.width, 3);
    EXPECT_EQ(one.height, 2);
    EXPECT_EQ(one.depth, 3);
    EXPECT_EQ(one.pixels, expand({"abc", "dab"}, {{'a', {0, 0, 0}}, {'b', {79, 79, 79}},
                                                  {'c', {255, 255, 255}}, {'d', {255, 0, 0}}}));
    EXPECT_EQ(one.log, "");

    // Two images: the second (interlaced, 4 local colours, offset in the
    // screen) is left in the buffer from its top-left corner with its size.
    gif_result two = read_gif(build_gif(dir, "two.gif", two_images));
    ASSERT_EQ(two.status, 0) << two.log;
    EXPECT_EQ(two.width, 4);
    EXPECT_EQ(two.height, 10);
    EXPECT_EQ(two.log, "   local colors: 4\n");
    std::map<char, std::array<unsigned char, 3>> local = {{'w', {10, 20, 30}}, {'x', {40, 50, 60}},
                                                          {'y', {70, 80, 90}}, {'z', {100, 110, 120}}};
    EXPECT_EQ(two.pixels, with_gamma(expand({"wwww", "xxxx", "yyyy", "zzzz", "wxyz", "xyzw", "yzwx", "zwxy",
                                             "wwxx", "yyzz"},
                                            local)));

    // Without its trailer byte the file still reads.
    bytes file = read_file(dir.file("two.gif"));
    ASSERT_EQ(file.back(), 0x3B);
    file.pop_back();
    write_file(dir.file("untrailed.gif"), file);
    gif_result untrailed = read_gif(dir.file("untrailed.gif"));
    EXPECT_EQ(untrailed.status, 0);
    EXPECT_EQ(untrailed.pixels, two.pixels);
}

TEST(GifReader, ImageMagickFilesReadToTheirPixels)
{
    if (!tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    const int width = 61, height = 37;
    bytes palette = noise(200 * 3, 3);
    bytes picks = noise(width * height, 4);
    bytes rgb;
    for (unsigned char pick : picks)
        rgb.insert(rgb.end(), palette.begin() + pick % 200 * 3, palette.begin() + pick % 200 * 3 + 3);
    ASSERT_TRUE(write_ppm(dir.file("in.ppm"), width, height, rgb));

    for (const char* interlace : {"None", "GIF"}) {
        SCOPED_TRACE(interlace);
        ASSERT_EQ(run_tool({convert, dir.file("in.ppm"), "-interlace", interlace, dir.file("out.gif")}), 0);
        // The pixels ImageMagick itself finds in the file it wrote.
        ASSERT_EQ(run_tool({convert, dir.file("out.gif"), "ppm:" + dir.file("back.ppm")}), 0);
        netpbm_image theirs;
        ASSERT_TRUE(read_netpbm(dir.file("back.ppm"), &theirs));
        gif_result r = read_gif(dir.file("out.gif"));
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.width, width);
        EXPECT_EQ(r.height, height);
        EXPECT_EQ(r.pixels, with_gamma(theirs.samples));
    }
}

TEST(GifReader, BadFilesFailWithTheirMessages)
{
    if (!tool_exists(gifbuild))
        GTEST_SKIP() << "no giflib tools";
    temp_dir dir;
    const bytes good = read_file(build_gif(dir, "good.gif", two_images));
    const std::size_t raster = 0x31;  // where the second image's descriptor begins
    ASSERT_EQ(good[raster], 0x2C);

    auto variant = [&](const std::string& name, bytes data) {
        write_file(dir.file(name), data);
        return dir.file(name);
    };
    auto changed = [&](std::size_t at, std::initializer_list<unsigned char> values) {
        bytes data = good;
        std::copy(values.begin(), values.end(), data.begin() + static_cast<long>(at));
        return data;
    };
    auto cut = [&](std::size_t size) { return bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    // A 4000 x 1200 image cannot be held at three bytes a pixel.
    bytes huge = changed(raster + 5, {0xA0, 0x0F, 0xB0, 0x04});
    // The first image, which has no local table, in a file without a global one.
    bytes mapless = cut(13);
    mapless[10] &= 0x7F;
    mapless.insert(mapless.end(), good.begin() + 25, good.begin() + raster);
    mapless.push_back(0x3B);

    struct failure {
        std::string file;
        std::string message;
    };
    const failure failures[] = {
        {dir.file("missing.gif"), "Can't open " + dir.file("missing.gif") + "\n"},
        {variant("text.gif", {'P', '6', '\n', '1', ' ', '1'}), "Input file is not a GIF file\n"},
        {variant("short.gif", {'G', 'I'}), "Input file is not a GIF file\n"},
        {variant("version.gif", changed(3, {'8', '8', 'a'})), "Unknown GIF version number: 88a\n"},
        {variant("screen.gif", cut(9)), "Error reading inputfile\n"},
        {variant("table.gif", cut(20)), "Error reading inputfile\n"},
        {variant("descriptor.gif", cut(raster + 4)), "Error reading inputfile\n"},
        {variant("block.gif", changed(raster, {'!' + 1})), "Illegal GIF block type: \"\n"},
        {variant("huge.gif", huge),
         "   local colors: 4\nImage " + dir.file("huge.gif") + " of 4000 x 1200 pixels of 3 bytes does not fit in a frame buffer\n"},
        {variant("mapless.gif", mapless), "No colormap present for image\n"},
        {variant("codesize.gif", changed(0x2B, {12})), "Bad LZW code size 12 in GIF image\n"},
        {variant("empty.gif", cut(0x21)), "No image in GIF file " + dir.file("empty.gif") + "\n"},
    };
    for (const failure& f : failures) {
        gif_result r = read_gif(f.file);
        EXPECT_EQ(r.status, -1) << f.file;
        EXPECT_EQ(r.log, f.message) << f.file;
    }

    // A file that ends inside its raster lacks pixels: it fails after saying
    // how much it found.
    gif_result truncated = read_gif(variant("truncated.gif", cut(good.size() - 8)));
    EXPECT_EQ(truncated.status, -1);
    EXPECT_NE(truncated.log.find("WARNING: wrong rastersize: "), std::string::npos) << truncated.log;
    EXPECT_NE(truncated.log.find("         instead of 40 bytes\nError reading inputfile\n"), std::string::npos)
        << truncated.log;
}

// The first image of two_images alone, 3 x 2 pixels.
std::string first_image_gif(const temp_dir& dir)
{
    const std::string text(two_images);
    return build_gif(dir, "one.gif", text.substr(0, text.find("image\nimage left 2")));
}

TEST(GifReader, CodesBeyondTheTableFailTheImage)
{
    if (!tool_exists(gifbuild))
        GTEST_SKIP() << "no giflib tools";
    temp_dir dir;
    bytes file = read_file(first_image_gif(dir));
    // The raster of the 3 x 2 image: code size 2, one sub-block of 3 bytes
    // of three-bit codes, least significant first: clear is 4, end 5, and
    // the first free code 6.
    ASSERT_EQ(file[0x2B], 2);
    ASSERT_EQ(file[0x2C], 3);
    struct bad_raster {
        const char* name;
        unsigned char first, second_or;
        std::string log;
    };
    const bad_raster cases[] = {
        // clear, pixel 0, then 7: past the next free code.
        {"beyond.gif", 0xC4, 0x01, "Code 7 too large for 6\nWARNING: wrong rastersize: 1 bytes\n         instead of 6 bytes\n"},
        // clear, then 6: right after a clear no string is defined yet.
        {"unset.gif", 0x34, 0x00, "Code 6 too large for 6\nWARNING: wrong rastersize: 0 bytes\n         instead of 6 bytes\n"},
    };
    for (const bad_raster& c : cases) {
        bytes bad = file;
        bad[0x2D] = c.first;
        bad[0x2E] |= c.second_or;
        write_file(dir.file(c.name), bad);
        gif_result r = read_gif(dir.file(c.name));
        EXPECT_EQ(r.status, -1) << c.name;
        EXPECT_EQ(r.log, c.log) << c.name;
    }
}

TEST(GifReader, ALongRasterIsCutAtTheImagesEnd)
{
    if (!tool_exists(gifbuild))
        GTEST_SKIP() << "no giflib tools";
    temp_dir dir;
    bytes file = read_file(first_image_gif(dir));
    file[0x28] = 0x01;  // the first image is 3 x 1 now, its raster codes 6 pixels
    write_file(dir.file("long.gif"), file);
    gif_result r = read_gif(dir.file("long.gif"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.height, 1);
    EXPECT_NE(r.log.find("WARNING: wrong rastersize"), std::string::npos) << r.log;
}

}  // namespace

}  // namespace gif_reader_test
