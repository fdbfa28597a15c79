// The gadget panel reader: gadget data after each object line, the Size,
// Background and GeometryHandlers blocks, and reading panels from files.
#include "paneltest.h"
#include "temporary_folder.h"

#include <zamkit/base/color.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/guidehandler.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace gadgetviewinputfile_test {

namespace {

using paneltest::Description;
using paneltest::Read;

// Feeds panel texts to ZamGadgetContainer, through read with strings built by Description and
// through readFile with files in a temporary folder, then asks the panel and its gadgets what
// arrived. SetUp builds one empty 100 by 100 panel, and a test that reads several texts into it
// calls removeObjects in between. callbackName and focusName turn symbols into strings, with fixed
// texts for an absent one, so that expectations can stand in tables. Broken texts are judged by
// the answer 0, the fatal messages and the number of objects left.
const char* callbackName(const ZamGraphic* graphic, const ZamSymbol* type)
{
    const ZamSymbol* name = graphic->getCallbackName(type);
    return name ? name->getName() : "";
}

// Tells three states apart: no property gives "(none)", a property holding null gives "(mark)",
// and a symbol gives its name. The reader stores null to mark an end of a focus chain.
const char* focusName(const ZamGraphic* graphic, const ZamSymbol* key)
{
    if (!graphic->hasProperty(key))
        return "(none)";
    // The cast is unchecked, so key must be one whose property holds a ZamSymbol or null.
    auto* name = static_cast<const ZamSymbol*>(graphic->getProperty(key));
    return name ? name->getName() : "(mark)";
}

class GadgetPanelReader : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        panel_ = std::make_unique<ZamGadgetContainer>(display_.get(), "reader", "Reader",
                                                      ZamRect(0, 0, 100, 100), 0, 0);
    }
    void TearDown() override
    {
        // The panel was built on the display and so goes first. The members are declared in the
        // order that gives the same result when the fixture is destroyed.
        panel_.reset();
        display_.reset();
    }
    ZamGraphic* object(unsigned long index) const { return panel_->getObject(index); }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<ZamGadgetContainer> panel_;
};

TEST_F(GadgetPanelReader, GadgetDataFlagsSetWhatTheyAnnounce)
{
    struct Case
    {
        // The number is a sum of flags, and the names follow in flag order: 2 makes the gadget
        // insensitive, 4 takes a callback, 1024 a secondary one, 2048 the next focus and 4096 the
        // previous. 8192 and 16384 are the marks, so 12288 is 8192 + 4096 and still has a name to
        // read.
        const char* data;
        int sensitive;
        const char* callback;
        const char* secondary;
        const char* next;
        const char* previous;
    } cases[] = {
        {"0", 1, "", "", "(none)", "(none)"},
        {"2", 0, "", "", "(none)", "(none)"},
        {"4 \"apply\"", 1, "apply", "", "(none)", "(none)"},
        // The secondary callback alone.
        {"1024 \"second\"", 1, "", "second", "(none)", "(none)"},
        {"1028 \"first\" \"second\"", 1, "first", "second", "(none)", "(none)"},
        {"6144 \"b\" \"c\"", 1, "", "", "b", "c"},
        // The chain marks replace a name given in the same data.
        {"12288 \"c\"", 1, "", "", "(none)", "(mark)"},
        {"18432 \"b\"", 1, "", "", "(mark)", "(none)"},
        // An empty name removes the property.
        {"2048 \"\"", 1, "", "", "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        panel_->removeObjects(1, 0);
        const std::string line = std::string("ZamGadget 2 2 50 20 2 } 32 \"g\" ") + c.data;
        // The second gadget shows that the first one's data ended where it should: a name too many
        // or too few taken would spoil its line and fail the read.
        ASSERT_TRUE(Read(panel_.get(), Description({line, "ZamGadget 2 30 50 20 2 } 0 0"})))
            << c.data;
        ZamGraphic* g = object(0);
        EXPECT_EQ(g->isSensitive(), c.sensitive) << c.data;
        EXPECT_STREQ(callbackName(g, ZamGraphic::_callbackSymbol), c.callback) << c.data;
        EXPECT_STREQ(callbackName(g, ZamGraphic::_sCallbackSymbol), c.secondary) << c.data;
        EXPECT_STREQ(focusName(g, ZamGraphic::_nextFocusSymbol), c.next) << c.data;
        EXPECT_STREQ(focusName(g, ZamGraphic::_prevFocusSymbol), c.previous) << c.data;
        EXPECT_EQ(panel_->getObject("g"), g);
    }
}

TEST_F(GadgetPanelReader, AttachmentsFollowTheFlagsInTheirOrder)
{
    // Kinds other than 1 and 3 carry no distance.
    ASSERT_TRUE(Read(panel_.get(),
                     Description({"ZamGadget 10 266 80 20 2 } 0 1008 1 10 1 266 1 10 1 75 2 2"})));
    const ZamGraphic* g = object(0);
    // The rows stand in the order of the data: 1008 is 16 + 32 + 64 + 128 + 256 + 512, one flag
    // for each row from left to vertical.
    struct Side
    {
        ZamPosition side;
        int kind;
        unsigned int distance;
    } sides[] = {{ZamPosLeft, 1, 10},  {ZamPosTop, 1, 266},   {ZamPosRight, 1, 10},
                 {ZamPosBottom, 1, 75}, {ZamHorizontal, 2, 0}, {ZamVertical, 2, 0}};
    for (const Side& s : sides) {
        EXPECT_EQ(ZamGetAttachment(g, s.side), s.kind) << s.side;
        if (s.kind != 2) {
            EXPECT_EQ(ZamGetAttachmentDistance(g, s.side), s.distance) << s.side;
        }
    }

    // The OK button of the message dialog: callback, next focus, first of
    // its chain, left and bottom attachments.
    panel_->removeObjects(1, 0);
    // 10388 is 8192 + 2048 + 128 + 16 + 4. The names come first, "apply" for 4 and "cancel" for
    // 2048, then kind and distance for left (16) and for bottom (128).
    ASSERT_TRUE(Read(panel_.get(), Description({"ZamGadget 15 100 60 24 2 } 32 \"apply\" 10388 "
                                                "\"apply\" \"cancel\" 1 15 1 12"})));
    g = object(0);
    EXPECT_STREQ(callbackName(g, ZamGraphic::_callbackSymbol), "apply");
    EXPECT_STREQ(focusName(g, ZamGraphic::_nextFocusSymbol), "cancel");
    EXPECT_TRUE(g->isFirstFocusGraphic());
    EXPECT_EQ(ZamGetAttachmentDistance(g, ZamPosLeft), 15u);
    EXPECT_EQ(ZamGetAttachmentDistance(g, ZamPosBottom), 12u);
    // 32 is not part of 10388, so the top keeps kind 0.
    EXPECT_EQ(ZamGetAttachment(g, ZamPosTop), 0);
}

TEST_F(GadgetPanelReader, OnlyGadgetWritersGiveGadgetData)
{
    // The same lines from a plain container writer: the trailing "4" would
    // be read as the start of a block.
    ASSERT_TRUE(Read(panel_.get(), Description({"ZamGadget 2 2 50 20 2 } 0"}, "", "ZamOutput")));
    EXPECT_EQ(object(0)->getCallbackName(ZamGraphic::_callbackSymbol), nullptr);
}

TEST_F(GadgetPanelReader, SizeBackgroundAndGuideHandlers)
{
    const std::string text = Description({"ZamGadget 10 10 266 20 2 } 0 0"},
                                         "Size 286 400\nBackground \"grey75\"\n");
    ASSERT_TRUE(Read(panel_.get(), text));
    EXPECT_EQ(panel_->getWidth(), 286u);
    EXPECT_EQ(panel_->getHeight(), 400u);
    EXPECT_EQ(panel_->getBackground(), display_->getColor("grey75", 0));
    // Without a GeometryHandlers block, fresh handlers of the size read.
    ZamGadgetHolder* holder = panel_->getHolder();
    EXPECT_EQ(holder->getGuideHandler(ZamHorizontal)->getInitialSize(), 286);
    EXPECT_EQ(holder->getGuideHandler(ZamVertical)->getInitialSize(), 400);

    // "//Size" is "Size"; the flag cleared keeps the panel's size.
    auto other = std::make_unique<ZamGadgetContainer>(display_.get(), "o", "O",
                                                      ZamRect(0, 0, 120, 90), 0, 0);
    // Has to come before Read, which is where the size would be applied.
    other->setSizeFromFile(0);
    ASSERT_TRUE(Read(other.get(), Description({"ZamGadget 1 1 5 5 2 } 0 0"}, "//Size 286 400\n")));
    EXPECT_EQ(other->getWidth(), 120u);
    EXPECT_EQ(other->getHeight(), 90u);

    // The block is read into the holder: one guide across each direction,
    // the graphic between two fixed glues of 10.
    panel_->removeObjects(1, 0);
    ASSERT_TRUE(Read(panel_.get(), Description({"ZamGadget 10 10 266 20 2 } 0 0"},
                                               "Size 286 400\nGeometryHandlers\n"
                                               "1 100 0 286 0 286 0\n1 3 0 0 10  266 0 266 0  0 0 10 0\n"
                                               "1 100 0 400 0 400 0\n0\n")));
    EXPECT_EQ(holder->getGuideHandler(ZamHorizontal)->getInitialSize(), 286);
}

TEST_F(GadgetPanelReader, AFailurePartwayIsReportedAndKeepsWhatWasRead)
{
    struct Case
    {
        const char* name;
        std::string text;
        // A gadget joins the panel before its gadget data is read, so the one with bad data is
        // counted: in the first case the second gadget lacks its name, 2 objects stay and the
        // third is not reached. Errors in the blocks come after the objects and leave the gadget
        // in place.
        unsigned long kept;
    } cases[] = {
        {"missing callback name",
         Description({"ZamGadget 2 2 50 20 2 } 0 0", "ZamGadget 2 30 50 20 2 } 0 4",
                      "ZamGadget 2 60 50 20 2 } 0 0"}),
         2},
        {"missing focus name", Description({"ZamGadget 2 2 50 20 2 } 0 2048 }"}), 1},
        {"missing attachment distance", Description({"ZamGadget 2 2 50 20 2 } 0 16 1"}), 1},
        {"negative attachment distance", Description({"ZamGadget 2 2 50 20 2 } 0 64 1 -20"}),
         1},
        {"bad guide count",
         Description({"ZamGadget 2 2 50 20 2 } 0 0"}, "GeometryHandlers\n-3\n"), 1},
        {"bad object index",
         Description({"ZamGadget 2 2 50 20 2 } 0 0"},
                     "GeometryHandlers\n1 100 0 286 0 286 0\n1 3 0 0 10  266 0 266 7  0 0 10 0\n"),
         1},
        {"bad size", Description({"ZamGadget 2 2 50 20 2 } 0 0"}, "Size -5 x\n"), 1},
    };
    for (const Case& c : cases) {
        panel_->removeObjects(1, 0);
        // Made anew for each case, so that a fatal message of one cannot satisfy the next.
        zamtest::Messages messages;
        EXPECT_EQ(Read(panel_.get(), c.text), 0) << c.name;
        EXPECT_FALSE(messages.fatals.empty()) << c.name;
        unsigned long count = 0;
        panel_->getObjects(count);
        EXPECT_EQ(count, c.kept) << c.name;
    }
}

class PanelFile : public GadgetPanelReader
{
protected:
    std::string write(const char* name, const std::string& text)
    {
        const std::string path = folder_.file(name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone gets the path.
        std::ofstream(path) << text;
        return path;
    }

    TemporaryFolder folder_{"zampanel"};
};

TEST_F(PanelFile, AMissingOrBrokenFileIsReportedAndAnswersZero)
{
    zamtest::Messages messages;
    EXPECT_EQ(panel_->readFile("x"), 0);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0],
              "ZamGadgetContainer::readFile: Couldn't open file 'x' (check ZAMHOME and ZAMPATH)");

    // Cut inside the header: nothing is read and the panel is unchanged.
    const std::string whole = Description({"ZamGadget 2 2 50 20 2 } 0 0"}, "Size 286 400\n");
    messages.fatals.clear();
    // The version line takes 21 characters with its newline, so 30 characters keep it and the "//
    // File g" of the next line.
    EXPECT_EQ(panel_->readFile(write("cut.pnl", whole.substr(0, 30)).c_str()), 0);
    EXPECT_FALSE(messages.fatals.empty());
    unsigned long count = 0;
    panel_->getObjects(count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(panel_->getWidth(), 100u);

    // Read whole, the answer is 1.
    messages.fatals.clear();
    EXPECT_EQ(panel_->readFile(write("whole.pnl", whole).c_str()), 1);
    EXPECT_TRUE(messages.fatals.empty());
    EXPECT_EQ(panel_->getWidth(), 286u);
}

} // namespace

}  // namespace gadgetviewinputfile_test
