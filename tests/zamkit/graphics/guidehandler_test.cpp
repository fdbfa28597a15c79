// The guide-based layout: a panel's "GeometryHandlers" block read, resized
// and written back unchanged, limits, guides split and merged, handlers
// that go with their last object, and every malformed block failing the
// read without leaving anything behind.
#include "../base/resourcetest.h"
#include "graphictest.h"

#include <zamkit/graphics/geometryhandler.h>
#include <zamkit/graphics/ghgraphic.h>
#include <zamkit/graphics/ghguide.h>
#include <zamkit/graphics/guidehandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <memory>
#include <sstream>
#include <string>

// Tests guide layout on two routes. The GuidePanels tests build a whole description around a
// block, and load reads it with a reader that turns the block into a horizontal and a vertical
// guide handler; written puts both back into text for comparison. The GuideHandler tests build
// guides in code over a Box on the stack and need no display. In both, a handler is a chain of
// glue, object, glue whose sizes add up to the span of its guides, and resizing shares the
// difference out by weight.
ZAM_USE_MODULE(z221graphic);

namespace guidehandler_test {

namespace {

using zamtest::Box;

// A description whose objects block holds boxes, then the block.
std::string panel(unsigned long objects, const std::string& block)
{
    // One palette and numbered objects come first, because the pieces of the block refer to
    // objects by these numbers.
    std::string text = "// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
                       "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n"
                       "ZamObjects " + std::to_string(objects) + "\n";
    for (unsigned long i = 0; i < objects; i++)
        text += "{ " + std::to_string(i) + " 0 TestGuideBox }\n";
    return text + "GeometryHandlers\n" + block;
}

ZamGraphicClassInfo* boxRecord()
{
    // Static, so the class is registered once however many panels are loaded. The reading function
    // takes nothing from the input, which is why the objects above have no fields after the class
    // name.
    static auto* record = new ZamGraphicClassInfo(
        "TestGuideBox", ZamGraphic::_classinfo,
        [](ZamInputFile&, ZamPalette*) -> ZamGraphic* { return new Box(ZamRect(0, 0, 1, 1)); });
    return record;
}

// Each object in a handler has glue on both sides, written as weight, limit and size; the last
// glue adds the number of the last guide. The sizes fill the guide: 4 + 118 + 558 = 680, 551 + 125
// + 4 = 680 and 3 + 675 + 2 = 680. In the vertical half 613 + 22 - 2 = 633, where the negative
// glue lets the object reach 2 past the guide.
const std::string wideBlock = "1 100 0 680 0 680 0\n"
                              "3 3 0 0 4  0 0 118 7  558 0 558 0\n"
                              " 3 551 0 551  0 0 125 11  4 0 4 0\n"
                              " 3 0 0 3  675 0 675 1  0 0 2 0\n"
                              "1 100 0 633 0 633 0\n"
                              "1 3 613 0 613  0 0 22 2  0 -2 -2 0\n";

struct Loaded
{
    std::vector<std::unique_ptr<ZamGraphic>> objects;
    // Declared after the objects and so destroyed before them: the guide handlers refer to these
    // graphics.
    std::unique_ptr<ZamGuideHandler> horizontal, vertical;
    int failed = 0;
    std::vector<std::string> fatals;
};

Loaded load(ZamDisplay* display, unsigned long objects, const std::string& block)
{
    // Both calls come before the read, which looks classes up by name and fails on one that is not
    // registered.
    z221graphic();
    boxRecord();
    Loaded loaded;
    zamtest::Messages messages;
    std::istringstream in(panel(objects, block));
    struct Reader : ZamInputFile
    {
        using ZamInputFile::ZamInputFile;
        int parseBlock(const char* keyword) override
        {
            // Blocks other than this one stay with the base class. The horizontal handler stands
            // first in the text, and if it fails the vertical one is not tried, since the stream
            // is then at no known place. A result of 0 tells the reader that the block failed.
            if (std::string(keyword) != "GeometryHandlers")
                return ZamInputFile::parseBlock(keyword);
            horizontal.reset(ZamGuideHandler::Read(*this, nullptr, ZamHorizontal));
            if (horizontal)
                vertical.reset(ZamGuideHandler::Read(*this, nullptr, ZamVertical));
            return horizontal && vertical;
        }
        std::unique_ptr<ZamGuideHandler> horizontal, vertical;
    } reader(in);
    unsigned long count = 0;
    ZamGraphic* const* read = reader.readObjects(display, count);
    // Objects are taken over after a failed read too, so that a malformed block leaks none of
    // them.
    for (unsigned long i = 0; i < count; i++)
        loaded.objects.emplace_back(read[i]);
    loaded.horizontal = std::move(reader.horizontal);
    loaded.vertical = std::move(reader.vertical);
    loaded.failed = reader.failed();
    loaded.fatals = messages.fatals;
    return loaded;
}

ZamGHGraphic* element(const ZamGuideHandler& guides, const ZamGraphic* graphic)
{
    // Searches every handler of every guide, since an object is known only to the handler that
    // holds it. Gives null for an object in none.
    for (unsigned long i = 0; i < guides.getGuideCount(); i++)
        for (ZamGeometryHandler* handler : guides.getGuide(i)->getHandlers())
            if (ZamGHGraphic* e = handler->getElement(graphic))
                return e;
    return nullptr;
}

std::string written(const Loaded& loaded)
{
    struct Writer : ZamOutputFile
    {
        using ZamOutputFile::ZamOutputFile;
        void saveMoreInfo(unsigned long, ZamGraphic* const*) override
        {
            // Called from within saveObjects. The order must be that of parseBlock, horizontal
            // before vertical. Both pointers are used unchecked, so written is only for a load
            // that succeeded.
            stream() << "GeometryHandlers\n";
            horizontal->write(*this);
            vertical->write(*this);
        }
        const ZamGuideHandler* horizontal = nullptr;
        const ZamGuideHandler* vertical = nullptr;
    };
    std::ostringstream out;
    Writer writer(out);
    writer.horizontal = loaded.horizontal.get();
    writer.vertical = loaded.vertical.get();
    std::vector<ZamGraphic*> objects;
    for (const auto& object : loaded.objects)
        objects.push_back(object.get());
    unsigned long count = 0;
    writer.saveObjects(objects.size(), objects.data(), count);
    const std::string text = out.str();
    // 17 is the length of the keyword with its line end; what follows is comparable with the block
    // passed to load.
    return text.substr(text.find("GeometryHandlers\n") + 17);
}

class GuidePanels : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(GuidePanels, PanelWidenedAndWrittenBack)
{
    // Twelve objects, because the block refers to numbers up to 11.
    Loaded loaded = load(display_.get(), 12, wideBlock);
    ASSERT_FALSE(loaded.failed);
    ASSERT_TRUE(loaded.horizontal && loaded.vertical);
    EXPECT_EQ(written(loaded), wideBlock);

    loaded.horizontal->resize(780, nullptr);
    struct Case
    {
        unsigned long object;
        long position, size;
    };
    // The span grows by 100. Object 7 keeps its place, as all the weight is in the glue after it.
    // Object 11 has weights 551 and 4 around it, so 100 * 551 / 555 = 99 goes before it: 551 + 99
    // = 650. Object 1 carries the weight itself and grows from 675 to 775.
    for (const Case& c : {Case{7, 4, 118}, Case{11, 650, 125}, Case{1, 3, 775}}) {
        ZamGHGraphic* e = element(*loaded.horizontal, loaded.objects[c.object].get());
        ASSERT_NE(e, nullptr) << c.object;
        EXPECT_EQ(e->getPosition(), c.position) << c.object;
        EXPECT_EQ(e->getCurrentSize(), c.size) << c.object;
    }
    // Back to the initial size, everything is where it was.
    loaded.horizontal->resize(680, nullptr);
    EXPECT_EQ(element(*loaded.horizontal, loaded.objects[11].get())->getPosition(), 551);
}

TEST(GuideHandler, LimitsHold)
{
    Box box(ZamRect(20, 0, 30, 10));
    ZamGuideHandler guides(100, ZamHorizontal);
    // Not deleted here: the handler belongs to the guide it starts at. The box stays the test's
    // own.
    auto* handler = new ZamGeometryHandler(guides.getGuide(0), guides.getGuide(0), ZamHorizontal);
    handler->addElement(&box, 1);
    ZamGHGlue* before = handler->getPreviousElement(&box);
    ZamGHGlue* after = handler->getNextElement(&box);
    ASSERT_TRUE(before && after);
    // The glue comes from the box's place in the span of 100: 20 before it and 100 - 20 - 30 = 50
    // after it.
    EXPECT_EQ(before->getSize(), 20);
    EXPECT_EQ(after->getSize(), 50);
    before->setLimit(10);
    before->setWeight(1);
    after->setLimit(-2);
    after->setWeight(1);
    // 60 less over three equal weights would take 20 from each and leave the first glue at 0, so
    // its limit of 10 holds the box there.
    guides.resize(40, nullptr);
    EXPECT_EQ(handler->getElement(&box)->getPosition(), 10);
    guides.resize(400, nullptr);
    // The glue after the object never grows past -2.
    const ZamGHGraphic* e = handler->getElement(&box);
    // 300 more over three equal weights is 100 each: 20 + 100 before the box and 30 + 100 for the
    // box. Both count from the initial sizes, not from those left by the resize to 40.
    EXPECT_EQ(e->getPosition(), 120);
    EXPECT_EQ(e->getCurrentSize(), 130);

    // All weights 0: nothing moves whatever the span.
    before->setWeight(0);
    after->setWeight(0);
    handler->getElement(&box)->setWeight(0);
    guides.resize(1000, nullptr);
    EXPECT_EQ(handler->getElement(&box)->getPosition(), 20);
    EXPECT_EQ(handler->getElement(&box)->getCurrentSize(), 30);

    // Removing the only object deletes the handler.
    EXPECT_EQ(handler->removeElement(&box), 1);
    EXPECT_TRUE(guides.getGuide(0)->getHandlers().empty());
}

TEST(GuideHandler, Guides)
{
    Box box(ZamRect(0, 60, 10, 10));
    ZamGuideHandler guides(100, ZamVertical);
    EXPECT_EQ(guides.whichGuide(-1), -1);
    EXPECT_EQ(guides.whichGuide(101), -1);
    // The far edge still counts as part of the last guide; one further is outside.
    EXPECT_EQ(guides.whichGuide(100), 0);
    // The only guide cannot be removed, nor one that does not exist.
    EXPECT_EQ(guides.removeGuide(0), 0);
    EXPECT_EQ(guides.removeGuide(5), 0);

    auto* handler = new ZamGeometryHandler(guides.getGuide(0), guides.getGuide(0), ZamVertical);
    handler->addElement(&box, 0);
    // Splits the 100 into 40 and 60 and returns the new guide's index. The total stays, and the
    // handler, which reached to the end at 100, must now end at the new guide.
    EXPECT_EQ(guides.addGuide(40), 1);
    EXPECT_EQ(guides.getGuideCount(), 2u);
    EXPECT_EQ(guides.getGuide(0)->getSize(), 40);
    EXPECT_EQ(guides.getGuide(1)->getSize(), 60);
    EXPECT_EQ(guides.getInitialSize(), 100);
    EXPECT_EQ(handler->getLastGuide(), guides.getGuide(1));
    // A position on a border belongs to the guide that starts there.
    EXPECT_EQ(guides.whichGuide(40), 1);

    std::ostringstream out;
    ZamOutputFile writer(out);
    guides.write(writer);
    // The second guide has size 60 and starts at 40. The handler is listed under the guide it
    // starts at, with 60 + 10 + 30 = 100 and last guide 1; the closing 0 says that no handler
    // starts at guide 1.
    EXPECT_EQ(out.str(), "2 100 0 40 0 40 0\n 0 0 60 40 60 40\n"
                         "1 3 0 0 60  0 0 10 0  0 0 30 1\n0\n");

    // Merging gives the 60 back to the guide before and moves the handler's end back with it.
    EXPECT_EQ(guides.removeGuide(1), 1);
    EXPECT_EQ(guides.getGuideCount(), 1u);
    EXPECT_EQ(guides.getGuide(0)->getSize(), 100);
    EXPECT_EQ(handler->getLastGuide(), guides.getGuide(0));
    guides.removeElement(&box);
    EXPECT_TRUE(guides.getGuide(0)->getHandlers().empty());
}

TEST_F(GuidePanels, MalformedBlocksFail)
{
    struct Case
    {
        const char* block;
        const char* fatal;
    };
    // Two objects are loaded, so 99 is out of range, while -1 is a reference to nothing, refused
    // for an object piece. Pieces come as glue, object, glue, so a count of 2 cannot be right.
    // Counts of 99999 must fail where the text ends, not reserve or loop for that many. In the
    // last case the horizontal half is complete and the vertical one is absent.
    const Case cases[] = {
        {"1 100 0 680 0 680 0\n1 3 0 0 4  0 0 118 99  558 0 558 0\n",
         "ZamInput::readReference: Bad object reference 99"},
        {"1 100 0 680 0 680 0\n1 3 0 0 4  0 0 118 -1  558 0 558 0\n",
         "ZamInput::readGuideHandlers: Piece 1 names no object"},
        {"1 100 0 680 0 680 0\n1 3 0 0 4  0 0 118 1  558 0 558 1\n",
         "ZamInput::readGuideHandlers: Bad last guide 1"},
        {"1 100 0 680 0 680 0\n1 2 0 0 4  0 0 118 1\n",
         "ZamInput::readGuideHandlers: Bad count of pieces"},
        {"99999 100 0 680 0 680 0\n", "ZamInput::readGuideHandlers: Guide 1 of 99999 cut short"},
        {"1 100 0 680 0 680 0\n99999 3 0 0 4  0 0 118 1  558 0 558 0\n",
         "ZamInput::readGuideHandlers: Bad count of pieces"},
        {"1 100 0 680 0 680 0\n0\n", "ZamInput::readGuideHandlers: Bad count of guides"},
    };
    for (const Case& c : cases) {
        Loaded loaded = load(display_.get(), 2, c.block);
        EXPECT_TRUE(loaded.failed) << c.block;
        // Not both may exist; the horizontal one alone can be there when the fault is in the
        // vertical half.
        EXPECT_FALSE(loaded.horizontal && loaded.vertical) << c.block;
        ASSERT_FALSE(loaded.fatals.empty()) << c.block;
        EXPECT_EQ(loaded.fatals[0], c.fatal) << c.block;
    }
}

} // namespace

}  // namespace guidehandler_test
