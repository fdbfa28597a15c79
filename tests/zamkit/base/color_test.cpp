// Colours: names and their short forms, conversions between RGB and HSV,
// relief colours, nearest colours, mutable colours and the colour table.
#include "resourcetest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>

#include <cmath>
#include <string>

namespace color_test {

namespace {

TEST(ColorConversion, RGBToHSV)
{
    // Components run from 0 to 65535, the hue is in degrees, and saturation and value go from 0 to
    // 1. Greys and black have no hue or saturation of their own and report 0 for both.
    struct Case
    {
        unsigned short r, g, b;
        float h, s, v;
    };
    const Case cases[] = {
        {65535, 65535, 0, 60, 1, 1},
        {65535, 0, 65535, 300, 1, 1},
        {32768, 32768, 32768, 0, 0, 32768 / 65535.0f},
        {0, 0, 0, 0, 0, 0},
        {65535, 0, 0, 0, 1, 1},
        {0, 65535, 0, 120, 1, 1},
        {0, 0, 65535, 240, 1, 1},
        // Ties for the largest component go to green before blue.
        {0, 65535, 65535, 180, 1, 1},
    };
    for (const Case& c : cases) {
        float h, s, v;
        ZamRGBToHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-3) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(s, c.s, 1e-5);
        EXPECT_NEAR(v, c.v, 1e-5);
    }
}

TEST(ColorConversion, HSVToRGBWrapsTheHueAndClampsTheRest)
{
    struct Case
    {
        float h, s, v;
        unsigned short r, g, b;
    };
    // Hues wrap by whole turns: -120 becomes 240, blue, and 780 becomes 60, yellow. Saturation and
    // value are clamped, so 2 counts as 1 and -1 as 0. Half value gives 32767.5, cut down to
    // 32767. With saturation 0 the huge hue gives white whatever the angle; taking 360 from such a
    // float leaves it unchanged.
    const Case cases[] = {
        {360, 1, 1, 65535, 0, 0},
        {-120, 1, 1, 0, 0, 65535},
        {120, 1, 1, 0, 65535, 0},
        {720 + 60, 1, 1, 65535, 65535, 0},
        {0, 0, 0.5f, 32767, 32767, 32767},
        {0, 2, 2, 65535, 0, 0},
        {0, -1, -1, 0, 0, 0},
        // A hue no loop could bring into range.
        {1e30f, 0, 1, 65535, 65535, 65535},
    };
    for (const Case& c : cases) {
        unsigned short r, g, b;
        ZamHSVToRGB(c.h, c.s, c.v, r, g, b);
        EXPECT_EQ(r, c.r) << c.h << " " << c.s << " " << c.v;
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

class Colors : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }
    // Looks in the table alone and widens nothing: a colour asked for as #abc is found under
    // #aaaabbbbcccc.
    ZamColor* find(const char* name) const
    {
        return static_cast<ZamColor*>(display_->getColorTable()->find(name));
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Colors, ShortFormsAreWidenedDigitByDigit)
{
    struct Case
    {
        const char* asked;
        const char* named;
    };
    // Six digits are doubled one at a time, so red a1 becomes aa11 and not a1a1; three digits are
    // repeated four times each. Case is kept, and twelve digits or a colour word pass unchanged.
    const Case cases[] = {
        {"#abc", "#aaaabbbbcccc"},
        {"#ABC", "#AAAABBBBCCCC"},
        {"#a1b2c3", "#aa11bb22cc33"},
        {"#123456789abc", "#123456789abc"},
        {"navy", "navy"},
    };
    for (const Case& c : cases) {
        ZamColor* color = display_->getColor(c.asked, 0);
        ASSERT_NE(color, nullptr) << c.asked;
        EXPECT_STREQ(color->getName(), c.named);
        EXPECT_EQ(display_->getColor(c.asked, 0), color) << "a second call shares it";
        EXPECT_EQ(find(c.named), color);
        EXPECT_EQ(color->getCount(), 0) << "getColor never locks";
    }
    EXPECT_NE(display_->getColor("#abc", 0), display_->getColor("#ABC", 0));
}

TEST_F(Colors, ComponentsNameTheColourInUpperCaseHexadecimal)
{
    // The cast picks the overload for RGB components: with plain ints, that one and the one for
    // float HSV would fit equally well.
    ZamColor* black = display_->getColor(static_cast<unsigned short>(0), 0, 0, 0);
    ASSERT_NE(black, nullptr);
    EXPECT_STREQ(black->getName(), "#000000000000");
    EXPECT_EQ(find("#000000000000"), black);

    ZamColor* white = display_->getColor(static_cast<unsigned short>(65535), 65535, 65535, 0);
    ASSERT_NE(white, nullptr);
    EXPECT_STREQ(white->getName(), "#FFFFFFFFFFFF");
    // The widened #fff keeps its lower-case digits: another key, another colour.
    ZamColor* lower = display_->getColor("#fff", 0);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, white);
    EXPECT_EQ(lower->getIndex(), white->getIndex());

    // Floats choose the HSV overload; hue 0 at full saturation and value is pure red, and the name
    // is built from the resulting components.
    ZamColor* red = display_->getColor(0.0f, 1.0f, 1.0f, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_STREQ(red->getName(), "#FFFF00000000");
    unsigned short r, g, b;
    display_->pixelToRGB(red->getIndex(), r, g, b);
    EXPECT_EQ(r, 65535);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(Colors, UnknownNamesGiveNullAndFileNothing)
{
    unsigned long before = display_->getColorTable()->entryCount();
    for (const char* name : {"no such colour", "#ab", "#abcd", "#ggg", ""})
        EXPECT_EQ(display_->getColor(name, 0), nullptr) << name;
    EXPECT_EQ(display_->getColor(nullptr, 0), nullptr);
    EXPECT_EQ(display_->getColorTable()->entryCount(), before);

    // A constructor cannot answer null, so a colour made directly reports failure through isBad
    // and the badPixel index.
    ZamColor bad(display_.get(), "no such colour", 0);
    EXPECT_TRUE(bad.isBad());
    EXPECT_EQ(bad.getIndex(), ZamColor::badPixel);
}

TEST_F(Colors, SharedColoursIgnoreSettersAndRenaming)
{
    ZamColor* color = display_->getColor("#123456", 0);
    ASSERT_NE(color, nullptr);
    // A shared colour is one record for all who asked for it, so a setter that worked would change
    // it under the others. The calls must be ignored: red stays 0x1122, the widened 12 of the
    // name.
    color->setRGB(1, 2, 3);
    color->setRed(9);
    color->setHSV(100, 0.5f, 0.5f);
    color->setName("other");
    unsigned short r, g, b;
    color->getRGB(r, g, b);
    EXPECT_EQ(r, 0x1122);
    EXPECT_EQ(g, 0x3344);
    EXPECT_EQ(b, 0x5566);
    EXPECT_STREQ(color->getName(), "#112233445566");
    color->setAlias("brand");
    EXPECT_STREQ(color->getAlias(), "brand");
    EXPECT_EQ(find("brand"), nullptr) << "no table is keyed by the alias";
    color->setAlias(nullptr);
    EXPECT_EQ(color->getAlias(), nullptr);
}

TEST_F(Colors, ReferenceCountsDestroyAtZeroOnly)
{
    ZamColor* color = display_->getColor("#0a0b0c", 0);
    ASSERT_NE(color, nullptr);
    // An unLock below zero destroys nothing; the lock brings it back.
    color->unLock();
    EXPECT_EQ(color->getCount(), -1);
    color->lock();
    EXPECT_EQ(color->getCount(), 0);
    EXPECT_EQ(find("#00aa00bb00cc"), color);
    color->lock();
    // The count goes 0, -1, 0, 1 and back to 0. Only this last step, down from 1, destroys the
    // colour, so color must not be used any more and the check goes by name.
    color->unLock();
    EXPECT_EQ(find("#00aa00bb00cc"), nullptr) << "the last unLock destroyed and unfiled it";
}

// Colours made directly may share a name: each leaves the table with its
// own entry, and the other stays found.
TEST_F(Colors, TwoColoursOfOneNameLeaveTheTableEachWithItsOwnEntry)
{
    auto* first = new ZamColor(display_.get(), "#445566", 0);
    auto* second = new ZamColor(display_.get(), "#445566", 0);
    ASSERT_FALSE(first->isBad());
    ASSERT_FALSE(second->isBad());
    EXPECT_EQ(find("#445566"), second) << "the one filed last is found";
    // Taking the entry out by name alone would remove the second colour's, which is the one a
    // lookup finds.
    delete first;
    EXPECT_EQ(find("#445566"), second);
    delete second;
    EXPECT_EQ(find("#445566"), nullptr);
}

TEST_F(Colors, ExternalColoursStayOutOfTheTables)
{
    ZamColor* shared = display_->getColor("orange", 0);
    ASSERT_NE(shared, nullptr);
    unsigned long entries = display_->getColorTable()->entryCount();
    // This constructor wraps a pixel that is already allocated: the third argument says whether
    // the colour is mutable, and 0 for the colormap means the display's own.
    auto* external = new ZamColor(display_.get(), shared->getIndex(), 0, 0);
    EXPECT_EQ(external->getName(), nullptr) << "only a mutable one is named";
    EXPECT_EQ(external->getColormap(), display_->getColormap());
    EXPECT_EQ(external->isAllocated(), 0);
    unsigned short r, g, b, er, eg, eb;
    display_->pixelToRGB(shared->getIndex(), r, g, b);
    external->getRGB(er, eg, eb);
    EXPECT_EQ(er, r);
    EXPECT_EQ(eg, g);
    EXPECT_EQ(eb, b);
    EXPECT_EQ(display_->getColorTable()->entryCount(), entries);
    delete external;
    EXPECT_EQ(display_->getColorTable()->entryCount(), entries);
    EXPECT_EQ(find("orange"), shared);

    // A mutable external colour gets a fixed name but is not entered in the display's list of
    // mutable colours.
    ZamColor mutableExternal(display_.get(), shared->getIndex(), 1, 0);
    EXPECT_STREQ(mutableExternal.getName(), "external color");
    EXPECT_TRUE(display_->getMutableColors()->isEmpty());
}

TEST_F(Colors, DistanceDropsTheTwoLowBits)
{
    // Each component is divided by 4 before the differences are squared and added. 403, 801 and
    // 1202 become 100, 200 and 300, the same as the colour's own, so the distance is 0; 404
    // becomes 101, which is 1 away.
    ZamColor color(display_.get(), static_cast<unsigned short>(400), 800, 1200, 0);
    EXPECT_EQ(color.getDistance(400, 800, 1200), 0u);
    EXPECT_EQ(color.getDistance(403, 801, 1202), 0u);
    EXPECT_EQ(color.getDistance(404, 800, 1200), 1u);
    EXPECT_EQ(color.getDistance(0, 0, 0), 100u * 100 + 200u * 200 + 300u * 300);
}

TEST_F(Colors, ReliefColoursOfBlackAndWhite)
{
    ZamColor* black = display_->getColor("black", 0);
    ZamColor* white = display_->getColor("white", 0);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(white, nullptr);
    ZamColor *light, *dark, *dimmed;
    ZamComputeReliefColors(black, light, dark, dimmed);
    for (ZamColor* c : {light, dark, dimmed}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getValue(), 0.0f);
    }
    ZamComputeReliefColors(white, light, dark, dimmed);
    ASSERT_NE(light, nullptr);
    // White cannot get brighter, so light stays white. The values of the other two match 1 / 1.4
    // for dark and 1 / 1.15 for dimmed.
    EXPECT_EQ(light->getValue(), 1.0f);
    EXPECT_EQ(light->getSaturation(), 0.0f);
    EXPECT_NEAR(dark->getValue(), 0.71428573f, 1e-4);
    EXPECT_NEAR(dimmed->getValue(), 0.8695652f, 1e-4);
    EXPECT_EQ(light->getCount(), 0) << "relief colours are not locked";
}

TEST_F(Colors, ReliefColoursOfAMidColour)
{
    ZamColor* base = display_->getColor(200.0f, 0.5f, 0.4f, 0);
    ASSERT_NE(base, nullptr);
    ZamColor *light, *dark, *dimmed;
    // With a value of 0.4, light matches 0.4 * 1.6 = 0.64, dark 0.4 / 1.6 = 0.25 and dimmed 0.4 /
    // 1.15, about 0.348.
    ZamComputeReliefColors(base, light, dark, dimmed);
    // Value at most 0.5: light is brighter, dark more saturated and darker.
    EXPECT_NEAR(light->getValue(), 0.64f, 1e-3);
    EXPECT_NEAR(light->getSaturation(), 0.5f, 1e-3);
    EXPECT_NEAR(dark->getValue(), 0.25f, 1e-3);
    EXPECT_NEAR(dark->getSaturation(), 0.71f, 1e-3);
    EXPECT_NEAR(dimmed->getValue(), 0.4f * 0.8695652f, 1e-3);
}

TEST_F(Colors, NearestColourOfAnExactMatchIsAtDistanceZero)
{
    ZamColor* exact = display_->getColor(static_cast<unsigned short>(1000), 2000, 3000, 0);
    ASSERT_NE(exact, nullptr);
    // The 99 shows that the distance is really written. 1004 / 4 is 251 against 250 for 1000, so
    // the second question finds the same colour at distance 1.
    unsigned long distance = 99;
    EXPECT_EQ(display_->getNearestColor(static_cast<unsigned short>(1000), 2000, 3000, &distance),
              exact);
    EXPECT_EQ(distance, 0u);
    EXPECT_EQ(display_->getNearestColor(static_cast<unsigned short>(1004), 2000, 3000, &distance),
              exact);
    EXPECT_EQ(distance, 1u);
}

TEST_F(Colors, ColourTableIsCappedAt256Entries)
{
    unsigned short r[300], g[300], b[300];
    std::fill(std::begin(r), std::end(r), 7);
    // Entry i receives the components of pixel i. Asking for 300 fills 0 to 255 only, so the 7 at
    // 299 survives.
    display_->colorTable(300, r, g, b);
    EXPECT_EQ(r[299], 7) << "entries past 256 are left alone";
    unsigned short pr, pg, pb;
    display_->pixelToRGB(255, pr, pg, pb);
    EXPECT_EQ(r[255], pr);
    EXPECT_EQ(b[255], pb);
    // The call before overwrote entry 0, so the mark is set again to show that a count of 0 writes
    // nothing.
    r[0] = 7;
    display_->colorTable(0, r, g, b);
    EXPECT_EQ(r[0], 7);
}

TEST(MutableColors, TrueColorHasNoWritableCells)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    if (DefaultVisual(display->getXDisplay(), display->getScreenNumber())->c_class != TrueColor)
        GTEST_SKIP() << "the default server is not TrueColor";
    // A TrueColor colormap is fixed. The request for a mutable colour fails with null instead of
    // falling back to a shared one, and leaves nothing in the list.
    EXPECT_EQ(display->getColor("red", 1), nullptr);
    EXPECT_EQ(display->getColor(static_cast<unsigned short>(1), 2, 3, 1), nullptr);
    EXPECT_TRUE(display->getMutableColors()->isEmpty());
}

class EightBitColors : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY8();
        display_ = zamtest::OpenDisplay("ZAM_DISPLAY8");
        ASSERT_NE(display_, nullptr);
        ASSERT_EQ(display_->getScreenDepth(), 8);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(EightBitColors, MutableColoursAreNeverShared)
{
    ZamColor* first = display_->getColor("red", 1);
    ZamColor* second = display_->getColor("red", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->getIndex(), second->getIndex());
    EXPECT_STREQ(first->getName(), "red");
    EXPECT_STREQ(second->getName(), "red");
    ZamList* list = display_->getMutableColors();
    EXPECT_NE(list->find(first), nullptr);
    EXPECT_NE(list->find(second), nullptr);
    EXPECT_EQ(display_->getColorTable()->find("red"), nullptr);

    // Made from components, a mutable colour has no name, where a shared one would be called
    // #000100020003. Its setName works, as the colour table does not hold it under a name.
    ZamColor* unnamed = display_->getColor(static_cast<unsigned short>(1), 2, 3, 1);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getName(), nullptr);
    unnamed->setName("renamed");
    EXPECT_STREQ(unnamed->getName(), "renamed");

    delete first;
    EXPECT_EQ(list->find(first), nullptr);
}

TEST_F(EightBitColors, MutableColoursWriteTheirCell)
{
    ZamColor* color = display_->getColor("black", 1);
    ASSERT_NE(color, nullptr);
    // Asks the display for the pixel's components rather than the colour for its own, so it shows
    // what reached the cell.
    auto cell = [&] {
        unsigned short r, g, b;
        display_->pixelToRGB(color->getIndex(), r, g, b);
        return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    };
    // Multiples of 257 survive the server's 8 bits a channel.
    color->setRGB(1028, 2056, 3084);
    EXPECT_EQ(cell(), "1028 2056 3084");
    color->setGreen(65535);
    EXPECT_EQ(cell(), "1028 65535 3084");
    color->setHSV(0, 1, 1);
    EXPECT_EQ(cell(), "65535 0 0");
    color->setValue(1.5f);
    EXPECT_EQ(color->getValue(), 1.0f);
    color->setValue(0.5f);
    EXPECT_NEAR(color->getValue(), 0.5f, 1e-4);
    color->setValue(1.0f);
    struct Case
    {
        float asked, hue;
    };
    // 725 wraps to 5 and 720 to 0, but a negative hue is clamped: -10 gives 0, not 350, unlike
    // ZamHSVToRGB, which wraps -120 to 240.
    for (Case c : {Case{725, 5}, Case{-10, 0}, Case{720, 0}, Case{120, 120}}) {
        color->setHue(c.asked);
        EXPECT_NEAR(color->getHue(), c.hue, 0.01) << c.asked;
    }
    color->setSaturation(-3);
    EXPECT_EQ(color->getSaturation(), 0.0f);
}

TEST_F(EightBitColors, NearestColourSearchesTheSharedColours)
{
    ZamColor* red = display_->getColor("red", 0);
    ZamColor* blue = display_->getColor("blue", 0);
    ZamColor* dimRed = display_->getColor("red", 1);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(dimRed, nullptr);
    // This is exactly the colour asked for below, so if mutable colours were candidates it would
    // win at distance 0.
    dimRed->setRGB(60000, 0, 0);
    unsigned long distance;
    EXPECT_EQ(display_->getNearestColor(static_cast<unsigned short>(60000), 0, 0, &distance), red)
        << "mutable colours are no candidates";
    // 65535 / 4 is 16383 and 60000 / 4 is 15000; the difference of 1383 squared is 1912689.
    EXPECT_EQ(distance, static_cast<unsigned long>((16383 - 15000) * (16383 - 15000)));
    EXPECT_EQ(display_->getNearestColor(240.0f, 0.9f, 0.9f, nullptr), blue);
}

} // namespace

}  // namespace color_test
