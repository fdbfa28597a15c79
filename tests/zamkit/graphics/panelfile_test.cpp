// Panel descriptions: what the writer puts out, hand-written files read
// back, and every kind of bad input failing with its message, keeping what
// was read before and leaving no palette locked that no graphic holds.
#include "../base/resourcetest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/label.h>
#include <zamkit/graphics/namedproperty.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Turns graphics into panel text and panel text into graphics, and compares both with literal
// expectations. The fixture's write passes raw pointers to ZamOutputFile::saveObjects, and its
// read passes a string to ZamInputFile::readObjects and gathers the objects, the failure flag and
// the messages in a Result that owns the objects. Two small classes, Link and Note, exercise
// object references and named properties; SetUp registers them first, since the reader finds
// classes by the name in the text. The tables of bad and odd input go through the same read, so
// each row needs only its text and what is expected.
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221label);

namespace panelfile_test {

namespace {

// A graphic that refers to another object of its description.
class Link : public ZamFilledRectangle
{
public:
    // The base class is constructed before the member, so the four rectangle fields are taken from
    // the stream before the reference. In "5 6 7 8 0" the target is object 0. The order has to
    // match that of write.
    Link(ZamInputFile& file, ZamPalette* palette)
        : ZamFilledRectangle(file, palette), target(file.readReference(file.getDisplay()))
    {
    }
    // The writer learns of the target through this call, which is how saving a link alone also
    // saves the object it points to. A link without a target reports nothing.
    void applyReferences(ZamGraphicCallbackProc function, void* arg) override
    {
        if (target)
            function(target, arg);
    }
    void write(ZamOutputFile& file) const override
    {
        // The rectangle fields go first and the reference last, in the order the constructor reads
        // them.
        ZamFilledRectangle::write(file);
        file.writeReference(target);
    }
    ZamClassInfo* getClassInfo() const override { return record(); }
    static ZamGraphicClassInfo* record()
    {
        // The static local registers the class once, on the first call, and later calls return the
        // same record. It is never deleted, as the class stays known for the whole run.
        static auto* info = new ZamGraphicClassInfo(
            "TestLink", ZamFilledRectangle::_classinfo,
            [](ZamInputFile& file, ZamPalette* palette) -> ZamGraphic* {
                return new Link(file, palette);
            });
        return info;
    }

    // Borrowed, not owned: the Result holding the link also owns the target, so the pointer is
    // good only as long as that Result. May be null.
    ZamGraphic* target;
};

// A named property with one quoted field.
class Note : public ZamNamedProperty
{
public:
    // In the initialiser the outer text is the member and the inner one the parameter, which is
    // moved from.
    Note(ZamSymbol* name, std::string text) : ZamNamedProperty(name), text(std::move(text)) {}
    ZamNamedProperty* copy() const override { return new Note(*this); }
    // Writes the text alone. The class name and property name before it on the line, as in
    // TestNote "tip" "press here", are not this method's concern.
    void write(ZamOutputFile& file) const override { ZamWriteString(file.stream(), text.c_str()); }
    ZamClassInfo* getClassInfo() const override { return record(); }
    static ZamPropertyClassInfo* record()
    {
        static auto* info = new ZamPropertyClassInfo(
            "TestNote", ZamNamedProperty::_classinfo,
            [](ZamInputFile& file, ZamSymbol* name) -> ZamNamedProperty* {
                // The property name has already been read and arrives as an argument, so only the
                // quoted text is left to take from the stream.
                return new Note(name, ZamReadString(file.stream()));
            });
        return info;
    }

    std::string text;
};

// The version and creator lines are both required: the bad input table drops each in turn and
// expects a failure. The date is fixed, as reading does not depend on it.
const std::string header = "// Zam Version: 2.21\n"
                           "// File generated: Mon Dec 14 10:00:00 2026\n"
                           "// Creator class: ZamOutput\n";
// One palette with index 0. The second word of an object line picks a palette by this index, so "{
// 0 0 ..." uses it, and an index outside the block is an error.
const std::string palettes = "Palettes 1\n"
                             "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n";

struct Result
{
    // Owns what was read, including the objects that came before a failure.
    std::vector<std::unique_ptr<ZamGraphic>> objects;
    int failed = 0;
    std::vector<std::string> fatals;
    std::vector<std::string> warnings;
};

class PanelFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        Link::record();
        Note::record();
    }

    Result read(const std::string& text)
    {
        Result result;
        // Declared ahead of the reader so that it is in place for all the messages of the read;
        // they are copied out before it goes.
        zamtest::Messages messages;
        std::istringstream in(text);
        ZamInputFile reader(in);
        // Starts at a value no test expects, so readObjects has to set it even when it fails in
        // the header. The loop below would otherwise run past the objects.
        unsigned long count = 99;
        ZamGraphic* const* objects = reader.readObjects(display_.get(), count);
        // Each graphic passes to the Result here, whether or not the read failed; the reader is
        // still alive while its array is walked.
        for (unsigned long i = 0; i < count; i++)
            result.objects.emplace_back(objects[i]);
        result.failed = reader.failed();
        result.fatals = messages.fatals;
        result.warnings = messages.warnings;
        return result;
    }

    Result readFixture(const char* name)
    {
        // A file that cannot be opened gives an empty string, not an error at this point; the
        // expectations on the Result then have to show it.
        std::ifstream file(std::string(ZAM_FIXTURES) + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return read(text.str());
    }

    // The number written can exceed objects.size(), because targets of references are saved as
    // well: one link with a target gives 2. Callers that do not care leave the pointer null.
    std::string write(const std::vector<ZamGraphic*>& objects, unsigned long* written = nullptr)
    {
        std::ostringstream out;
        ZamOutputFile writer(out);
        unsigned long count = 0;
        writer.saveObjects(objects.size(), objects.data(), count);
        if (written)
            *written = count;
        return out.str();
    }

    // Lends the pointers in reading order for another write. The Result keeps ownership and has to
    // outlive the vector.
    static std::vector<ZamGraphic*> raw(const Result& result)
    {
        std::vector<ZamGraphic*> objects;
        for (const auto& object : result.objects)
            objects.push_back(object.get());
        return objects;
    }

    std::unique_ptr<ZamDisplay> display_;
};

// getline drops the line ends, and a final newline adds no empty last entry, so sizes and indexes
// count real lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST_F(PanelFile, WritesHeaderPalettesAndObjectLines)
{
    ZamFilledRectangle area(display_.get(), ZamRect(3, 3, 464, 494), nullptr);
    ZamLabel label(display_.get(), 10, 30, "Atoms", nullptr);
    const std::vector<std::string> text = lines(write({&area, &label}));
    // Three header lines, the palette count, one palette, the object count and two objects make
    // eight. Other tests index into the text by this same layout.
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text[0], "// Zam Version: 2.21");
    // rfind with position 0 can match only at the start, so this tests the prefix without
    // searching the line.
    EXPECT_EQ(text[1].rfind("// File generated: ", 0), 0u);
    // The date varies but its form is fixed at 24 characters, as in "Mon Dec 14 10:00:00 2026".
    EXPECT_EQ(text[1].size(), std::string("// File generated: ").size() + 24);
    EXPECT_EQ(text[2], "// Creator class: ZamOutput");
    EXPECT_EQ(text[3], "Palettes 1");
    // Both graphics were made with a null palette and share the display's default one, so a single
    // palette is written, by name.
    EXPECT_EQ(text[4].rfind("\"default\" 0 ", 0), 0u) << text[4];
    EXPECT_EQ(text[5], "ZamObjects 2");
    EXPECT_EQ(text[6], "{ 0 0 ZamFilledRectangle 3 3 464 494 }");
    EXPECT_EQ(text[7], "{ 1 0 ZamLabel 10 30 \"Atoms\" }");
}

TEST_F(PanelFile, ReadAndWrittenAgainGivesTheSameBytesButTheDate)
{
    ZamFilledRectangle area(display_.get(), ZamRect(3, 3, 464, 494), nullptr);
    ZamLabel label(display_.get(), 10, 30, "Atoms \"quoted\"", nullptr);
    ZamLabel empty(display_.get(), 7, 8, nullptr, nullptr);
    const std::string first = write({&area, &label, &empty});
    Result result = read(first);
    ASSERT_EQ(result.objects.size(), 3u);
    EXPECT_FALSE(result.failed);
    std::vector<std::string> again = lines(write(raw(result)));
    std::vector<std::string> before = lines(first);
    again.erase(again.begin() + 1);
    before.erase(before.begin() + 1);
    EXPECT_EQ(again, before);
    // A null label is written as an empty quoted string, which keeps the field count of the line
    // the same.
    EXPECT_EQ(before[7], "{ 2 0 ZamLabel 7 8 \"\" }");
}

TEST_F(PanelFile, ReferencesNumberTheReferredObjectFirst)
{
    Result result = read(header + palettes +
                         "ZamObjects 2\n{ 0 0 ZamRectangle 1 2 3 4 }\n{ 1 0 TestLink 5 6 7 8 0 }\n");
    ASSERT_EQ(result.objects.size(), 2u);
    auto* link = static_cast<Link*>(result.objects[1].get());
    // The reference resolves to the very object read earlier, not to a copy.
    EXPECT_EQ(link->target, result.objects[0].get());
    // Saving only the link writes its target too, first, as -1.
    unsigned long written = 0;
    const std::vector<std::string> text = lines(write({link}, &written));
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(text[5], "ZamObjects 2");
    EXPECT_EQ(text[6], "{ -1 0 ZamRectangle 1 2 3 4 }");
    // The last 0 is the target's place in the block, counted from 0, and not the -1 that starts
    // its line. The target has to come first because a reference can only name an object already
    // read.
    EXPECT_EQ(text[7], "{ 1 0 TestLink 5 6 7 8 0 }");
}

TEST_F(PanelFile, NamedPropertiesAndClassNumbers)
{
    // P1 announces one property. Its class, name and own field follow, and only then the palette
    // number and class of the object.
    Result result = read(header + palettes +
                         "ZamObjects 1\n{ 0 P1\nTestNote \"tip\" \"press here\"\n"
                         "0 ZamRectangle 1 2 3 4 }\n");
    ASSERT_EQ(result.objects.size(), 1u);
    auto* note = static_cast<Note*>(result.objects[0]->getNamedProperty(ZamGetSymbol("tip", 1)));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "press here");
    // Properties go on lines of their own, so the object's first line ends after the count.
    EXPECT_EQ(lines(write(raw(result)))[6], "{ 0 P1");

    std::ostringstream out;
    ZamOutputFile writer(out);
    // In this mode the classes are listed once ahead of the objects, and object lines carry a
    // number in place of the class name.
    writer.setClassIndexMode(1);
    unsigned long written = 0;
    ZamLabel label(display_.get(), 0, 20, "x", nullptr);
    std::vector<ZamGraphic*> objects = {result.objects[0].get(), &label};
    writer.saveObjects(2, objects.data(), written);
    const std::vector<std::string> text = lines(out.str());
    EXPECT_EQ(std::vector<std::string>(text.begin() + 3, text.begin() + 6),
              std::vector<std::string>({"GraphicClasses 2", "ZamRectangle", "ZamLabel"}));
    // Object 1, palette 1, class 1. Classes count from 0, so 1 is ZamLabel, the second listed;
    // palette 1 is the label's default palette, as palette 0 belongs to the rectangle read above.
    EXPECT_EQ(text[text.size() - 1].rfind("{ 1 1 1 ", 0), 0u) << text.back();
    Result back = read(out.str());
    EXPECT_FALSE(back.failed);
    EXPECT_EQ(back.objects.size(), 2u);
}

TEST_F(PanelFile, HandWrittenPanelWithCommentsLayersAndSize)
{
    Result result = readFixture("drawarea.zam");
    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(result.fatals.empty());
    // An unknown block only warns: the objects are still read and the read does not count as
    // failed.
    EXPECT_EQ(result.warnings,
              std::vector<std::string>({"ZamInput::parseBlock: Unknown block descriptor: 'Size'"}));
    ASSERT_EQ(result.objects.size(), 3u);
    auto* area = dynamic_cast<ZamFilledRectangle*>(result.objects[0].get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getRect(), ZamRect(3, 3, 464, 494));
    EXPECT_EQ(area->getPalette()->getFont(), display_->getFont("fixed"));
    auto* label = dynamic_cast<ZamLabel*>(result.objects[1].get());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getLabel(), "Atoms");
    // The palette named "default" is the display's own.
    EXPECT_EQ(label->getPalette(), display_->getDefaultPalette());
    EXPECT_EQ(lines(write(raw(result)))[8], "{ 1 1 ZamLabel 10 30 \"Atoms\" }");

    Result numbers = readFixture("classnumbers.zam");
    EXPECT_FALSE(numbers.failed);
    ASSERT_EQ(numbers.objects.size(), 2u);
    EXPECT_EQ(static_cast<ZamRectangle*>(numbers.objects[0].get())->getRect(),
              ZamRect(1, 2, 3, 4));
    auto* unlabelled = dynamic_cast<ZamLabel*>(numbers.objects[1].get());
    ASSERT_NE(unlabelled, nullptr);
    EXPECT_EQ(unlabelled->getLabel(), nullptr);
    EXPECT_EQ(unlabelled->getAnchor(), ZamPoint(5, 6));
    EXPECT_EQ(unlabelled->getPalette()->getLineWidth(), 2);
}

// A hook that records what the header hands on.
class Recorder : public ZamInputFile
{
public:
    using ZamInputFile::ZamInputFile;
    void headerRead(double version, const char*, const char* creator) override
    {
        seen << "version " << version << " creator " << creator << ";";
    }
    // The text starts right after the slashes and keeps its leading space, which is why no
    // separator is added after "comment".
    void commentRead(const char* text) override { seen << "comment" << text << ";"; }
    void unknownLineRead(const char* text) override { seen << "line " << text << ";"; }
    // All hooks append to one stream, so the string shows the order of the calls as well as their
    // arguments.
    std::ostringstream seen;
};

TEST_F(PanelFile, HeaderHooks)
{
    // The bare ZamGadgetManagerOutput line is taken as the creator, so the later "Creator class"
    // line is handed on as a plain comment. The header is reported only once these comments are
    // past, and the line between blocks arrives whole, quotes included. Version 2.2 is accepted.
    std::istringstream in("// Zam Version: 2.2\n// a note\n//  ZamGadgetManagerOutput\n"
                          "// Creator class: Other\n" +
                          palettes + "\"x y\" z\nZamObjects 0\n");
    Recorder reader(in);
    unsigned long count = 0;
    reader.readObjects(display_.get(), count);
    EXPECT_EQ(reader.seen.str(), "comment a note;comment Creator class: Other;"
                                 "version 2.2 creator ZamGadgetManagerOutput;line \"x y\" z;");
    EXPECT_FALSE(reader.failed());
    EXPECT_STREQ(reader.getCreator(), "ZamGadgetManagerOutput");
}

// Each row breaks one thing and expects one fatal message and the number of objects kept. An
// object cut off in its fields or before its closing brace is dropped, but one whose reference is
// bad is kept, so the reference rows expect 2. Reading stops there: the third rectangle after the
// bad reference 2 is not read. Reference 2 fails even in a block of three, as that object is still
// to come.
TEST_F(PanelFile, BadInputFailsWithItsMessage)
{
    const std::string rect = "{ 0 0 ZamRectangle 1 2 3 4 }\n";
    // Longer than the 255 characters a word may have. The same word is tried in an object, between
    // blocks and in the header, and each message names a different reader step.
    const std::string longWord(300, 'W');
    struct Case
    {
        std::string text;
        std::string fatal;
        // Objects expected to survive. With a count of 99999999999 and one line present, the
        // reader runs into the end of input and still hands over that one object.
        size_t objects;
    } cases[] = {
        {"// Zam Version: 2.22\n// Creator class: ZamOutput\n" + palettes,
         "ZamInput::readHeader: Zamkit versions do not match", 0},
        {"// Creator class: ZamOutput\n" + palettes, "ZamInput::readHeader: Not an Zamkit data file",
         0},
        {"// Zam Version: 2.21\n" + palettes, "ZamInput::readHeader: Not an Zamkit data file", 0},
        {"// Zam Version: two\n// Creator class: ZamOutput\n" + palettes,
         "ZamInput::readHeader: Not an Zamkit data file", 0},
        {header, "ZamInput::readHeader: Not an Zamkit data file", 0},
        {header + palettes + "ZamObjects 3\n" + rect + rect,
         "ZamInput::readObjectBlock: EOF unexpected", 2},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 ZamRect",
         "ZamInput::readNext: Unregistered class: ZamRect", 1},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 ZamRectangle 1 2",
         "ZamInput::readNext: Bad fields for class ZamRectangle", 1},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 ZamRectangle 1 2 3 4",
         "ZamInput::readObjectBlock: unexpected EOF", 1},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 NoSuchShape 1 2 3 4 }\n",
         "ZamInput::readNext: Unregistered class: NoSuchShape", 1},
        {header + palettes + "ZamObjects 1\n{ 0 0 ZamGraphic }\n",
         "ZamInput::readNext: Unregistered class: ZamGraphic", 0},
        {header + "Palettes 1\n-1 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n",
         "ZamInput::readPalette: Bad palette index -1", 0},
        {header + "Palettes 1\n1 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n",
         "ZamInput::readPalette: Bad palette index 1", 0},
        {header + "Palettes 2\n0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n"
                  "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n",
         "ZamInput::readPalette: Palette index 0 repeated", 0},
        {header + "Palettes 1\n0 \"defaultBg\" \"defaultFg\" fixed 0 so",
         "ZamInput::readPalette: Palette 0 cut short", 0},
        {header + "Palettes 99999999999\n0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n",
         "ZamInput::readPalette: EOF unexpected", 0},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 3 ZamRectangle 1 2 3 4 }\n",
         "ZamInput::readNext: No palette 3 for class ZamRectangle", 1},
        {header + "ZamObjects 1\n" + rect, "ZamInput::readNext: No palette 0 for class ZamRectangle",
         0},
        {header + palettes + "ZamObjects 1\n{ 0 0 0 1 2 3 4 }\n",
         "ZamInput::readNext: Bad class number 0", 0},
        {header + "GraphicClasses 1\nZamRectangle\n" + palettes + "ZamObjects 1\n{ 0 0 1 1 2 3 4 }\n",
         "ZamInput::readNext: Bad class number 1", 0},
        {header + "GraphicClasses 1\nNoSuchShape\n", "ZamInput::readGraphicClass: Unregistered class: NoSuchShape", 0},
        {header + palettes + "ZamObjects 3\n" + rect + "{ 1 0 TestLink 1 2 3 4 2 }\n" + rect,
         "ZamInput::readReference: Bad object reference 2", 2},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 TestLink 1 2 3 4 7 }\n",
         "ZamInput::readReference: Bad object reference 7", 2},
        {header + palettes + "ZamObjects 1\n{ 0 P1\nNoSuchNote \"tip\" 0 ZamRectangle 1 2 3 4 }\n",
         "ZamInput::readObjectBlock: Unregistered property class: NoSuchNote", 0},
        {header + palettes + "ZamObjects 1\n{ 0 P1\nZamRectangle \"tip\" 0 ZamRectangle 1 2 3 4 }\n",
         "ZamInput::readObjectBlock: Unregistered property class: ZamRectangle", 0},
        {header + palettes + "ZamObjects 99999999999\n" + rect,
         "ZamInput::readObjectBlock: EOF unexpected", 1},
        {header + palettes + "ZamObjects 1\n{ 0 0 " + longWord + " }\n",
         "ZamInput::readNext: Word longer than 255 characters: WWWWWWWWWWWWWWWWWWWW...", 0},
        {header + palettes + longWord + "\n",
         "ZamInput::readBlock: Word longer than 255 characters: WWWWWWWWWWWWWWWWWWWW...", 0},
        {header + longWord + "\n",
         "ZamInput::readHeader: Word longer than 255 characters: WWWWWWWWWWWWWWWWWWWW...", 0},
        {header + palettes + "ZamObjects -1\n", "ZamInput::parseBlock: Bad count -1 for ZamObjects", 0},
        {header + palettes + "ZamObjects 1\n" + rect + "ZamObjects 1\n" + rect,
         "ZamInput::parseBlock: More than one objects block", 1},
    };
    for (const Case& c : cases) {
        Result result = read(c.text);
        EXPECT_TRUE(result.failed) << c.text;
        // The whole list is compared, so a second message following from the first would fail the
        // row too.
        EXPECT_EQ(result.fatals, std::vector<std::string>({c.fatal})) << c.text;
        EXPECT_EQ(result.objects.size(), c.objects) << c.text;
    }
}

// These inputs are unusual but must leave the failure flag clear. The long comment ends in
// "ZamObjects 1": were only its first part dropped, the rest would be taken for a block. An
// unknown block after the objects keeps them, while one straight after the header yields no
// objects. A reference of -1 stands for no target, so its link is read normally.
TEST_F(PanelFile, SkippedAndUnknownInputIsNoFailure)
{
    const std::string rect = "{ 0 0 ZamRectangle 1 2 3 4 }\n";
    struct Case
    {
        std::string text;
        std::vector<std::string> warnings;
        size_t objects;
    } cases[] = {
        // An over-long line between blocks is skipped whole.
        {header + "// " + std::string(300, 'c') + " ZamObjects 1\n" + palettes + "ZamObjects 1\n" +
             rect,
         {}, 1},
        {header + palettes + "\"" + std::string(300, 'q') + "\"\n" + "ZamObjects 1\n" + rect, {}, 1},
        {header + palettes + "ZamObjects 1\n" + rect + "Bogus 3\n",
         {"ZamInput::parseBlock: Unknown block descriptor: 'Bogus'"}, 1},
        {header + "Bogus 3\n" + palettes + "ZamObjects 1\n" + rect,
         {"ZamInput::parseBlock: Unknown block descriptor: 'Bogus'"}, 0},
        {header + palettes + "ZamObjects 0\n", {}, 0},
        {header + palettes + "ZamObjects 2\n" + rect + "{ 1 0 TestLink 1 2 3 4 -1 }\n", {}, 2},
    };
    for (const Case& c : cases) {
        Result result = read(c.text);
        EXPECT_FALSE(result.failed) << c.text;
        // The message is built only when the expectation fails, and then the list has at least one
        // entry, so index 0 exists.
        EXPECT_TRUE(result.fatals.empty()) << c.text << result.fatals[0];
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
        EXPECT_EQ(result.objects.size(), c.objects) << c.text;
    }
}

// A palette of colours nothing else uses is released when the read ends,
// unless a graphic read holds it.
TEST_F(PanelFile, NoPaletteIsLeftLockedWithoutAGraphic)
{
    // Palette 0 gives its background as three numbers to get a colour of its own; palette 1 uses
    // the defaults. Locks counted on palette 0 therefore come from this test's reads.
    const std::string odd = "Palettes 2\n"
                            "0 4660 22136 39612 \"defaultFg\" fixed 0 solid solid 0 0 0\n"
                            "1 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n";
    // Asks the display for a palette with the values of the file's palette 0. Equal values give
    // the same shared palette, so its count shows who still holds it.
    auto oddPalette = [this]() {
        return display_->getPalette(display_->getColor(static_cast<unsigned short>(4660), 22136, 39612, 0), nullptr, nullptr,
                                    nullptr, display_->getFont("fixed"), nullptr, 0,
                                    ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    };
    // One tail fails on its class and the other succeeds, but both objects name palette 1. Palette
    // 0 is read and used by nothing, so its count has to be 0 after either outcome, even while the
    // Result is alive.
    for (const std::string& tail : {std::string("ZamObjects 1\n{ 0 1 NoSuchShape }\n"),
                                    std::string("ZamObjects 1\n{ 0 1 ZamRectangle 1 2 3 4 }\n")}) {
        Result result = read(header + odd + tail);
        ZamPalette* palette = oddPalette();
        EXPECT_EQ(palette->getCount(), 0) << tail;
        // Lock and unlock are paired, so this check adds nothing to the count tested after the
        // loop.
        palette->lock();
        palette->unLock();
    }
    Result held = read(header + odd + "ZamObjects 1\n{ 0 0 ZamRectangle 1 2 3 4 }\n");
    ASSERT_EQ(held.objects.size(), 1u);
    // The single lock is the rectangle's own: the reader has let go of its lock by the time read
    // returns, and held keeps the graphic alive here.
    EXPECT_EQ(oddPalette()->getCount(), 1);
}

} // namespace

}  // namespace panelfile_test
