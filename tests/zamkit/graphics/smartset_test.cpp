// Smart sets: full names of members, renaming, unique set names in a
// container, the sets a container refuses, and the "SmartSets" block
// written and read back, a bad line failing the read.
#include "../base/resourcetest.h"
#include "graphictest.h"

#include <zamkit/graphics/container.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/smartset.h>

#include <sstream>
#include <string>

// Checks that a smart set puts its own name before those of its members, as in "S#A", and takes it
// off again when a member leaves or the set is destroyed. The first two tests work on plain Box
// graphics without a display; the fixture adds a display and a container for the rest. Being in a
// set and being in a container are separate memberships, and the tests leave them in different
// orders. The last test also reads hand-written text into fresh containers, with good and bad set
// blocks.
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221contain);

namespace smartset_test {

namespace {

using zamtest::Box;

// The caller owns the result. A null name leaves the box unnamed.
Box* named(const char* name)
{
    auto* box = new Box(ZamRect(0, 0, 10, 10));
    if (name)
        box->setName(name);
    return box;
}

TEST(SmartSet, MembersCarryTheSetsName)
{
    z221rectobj();
    ZamSmartSet set("S");
    // Declared after the set and so destroyed before it: the boxes still in the set at the end
    // leave it by being deleted.
    std::unique_ptr<Box> a(named("A")), b(named("B")), x(named("X")), plain(named(nullptr));
    EXPECT_TRUE(set.addObject(a.get()));
    EXPECT_TRUE(set.addObject(b.get()));
    EXPECT_STREQ(a->getName(), "S#A");
    EXPECT_STREQ(b->getName(), "S#B");
    EXPECT_STREQ(a->getNameInSmartSet(), "A");

    // Renaming the set rewrites the full names of its members; their short names stay.
    set.setName("T");
    EXPECT_STREQ(a->getName(), "T#A");
    EXPECT_STREQ(b->getName(), "T#B");
    // Lookup accepts the short name as well as the full one.
    EXPECT_EQ(set.getObject("A"), a.get());
    EXPECT_EQ(set.getObject("T#B"), b.get());

    // A graphic renamed while in the set is renamed through it.
    b->setName("C");
    EXPECT_STREQ(b->getName(), "T#C");
    EXPECT_STREQ(set.getName(b.get()), "C");

    EXPECT_TRUE(set.addObject(x.get()));
    EXPECT_STREQ(x->getName(), "T#X");
    // x already belongs to a set, so another one refuses it and its name is not touched.
    EXPECT_FALSE(ZamSmartSet("other").addObject(x.get()));
    EXPECT_TRUE(set.removeObject(x.get(), 0));
    EXPECT_STREQ(x->getName(), "X");
    EXPECT_FALSE(set.removeObject(x.get(), 0));

    // An unnamed graphic may join, but gets no name from the set.
    set.addObject(plain.get());
    EXPECT_EQ(plain->getName(), nullptr);
    EXPECT_EQ(set.getObject(""), nullptr);

    // A member deleted first leaves the set.
    a.reset();
    // The two left are b and plain: x was removed and a was deleted.
    EXPECT_EQ(set.getCount(), 2u);
    EXPECT_EQ(set.getObject("A"), nullptr);
}

TEST(SmartSet, DeletingTheSetGivesShortNamesBack)
{
    // Lives outside the block so that it outlasts the set and its name can be checked afterwards.
    std::unique_ptr<Box> a(named("A"));
    {
        ZamSmartSet set("S");
        set.addObject(a.get());
        // Copying a set copies its members as well, and the copies carry full names but are in no
        // container.
        std::unique_ptr<ZamSmartSet> copy(set.copy());
        EXPECT_STREQ(copy->getName(), "S");
        unsigned long count = 0;
        ZamGraphic** members = copy->getObjects(count);
        ASSERT_EQ(count, 1u);
        EXPECT_NE(members[0], a.get());
        EXPECT_STREQ(members[0]->getName(), "S#A");
        EXPECT_EQ(ZamContainer::getContainer(members[0]), nullptr);
        // The copy owns no member: they are the caller's.
        std::unique_ptr<ZamGraphic> copied(members[0]);
        // The set goes before its member here, so the copied graphic must fall back from "S#A" to
        // "A".
        copy.reset();
        EXPECT_STREQ(copied->getName(), "A");
    }
    EXPECT_STREQ(a->getName(), "A");
    EXPECT_FALSE(a->hasProperty(ZamGraphic::_smartSetSymbol));
}

class SmartSets : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        panel_ = std::make_unique<ZamContainer>(display_.get(), "panel", "panel",
                                                ZamRect(0, 0, 100, 100), 1, 0);
    }

    // The result belongs to nobody yet: the caller hands it to a container or holds it in a
    // unique_ptr.
    ZamFilledRectangle* rect(const char* name)
    {
        auto* r = new ZamFilledRectangle(display_.get(), ZamRect(0, 0, 5, 5), nullptr);
        if (name)
            r->setName(name);
        return r;
    }

    std::string write()
    {
        unsigned long count = 0, written = 0;
        ZamGraphic* const* shared = panel_->getObjects(count);
        // A copy of the container's array, so that saving does not work on the container's own
        // storage.
        const std::vector<ZamGraphic*> objects(shared, shared + count);
        std::ostringstream out;
        ZamOutputFile writer(out);
        writer.saveObjects(objects.size(), objects.data(), written);
        const std::string text = out.str();
        // Cuts off what precedes the object block. If that word were absent, substr would throw
        // std::out_of_range.
        return text.substr(text.find("ZamObjects"));
    }

    std::unique_ptr<ZamDisplay> display_;
    // Declared after the display, so it is destroyed before the display it was built on.
    std::unique_ptr<ZamContainer> panel_;
};

TEST_F(SmartSets, ContainerAddsMembersAndKeepsSetNamesUnique)
{
    zamtest::Messages messages;
    ZamSmartSet first("S"), second("S"), third("S"), unnamed(nullptr);
    ZamFilledRectangle* a = rect("A");
    first.addObject(a);
    // Adding the set also brings its free member into the container, under the full name.
    EXPECT_TRUE(panel_->addSmartSet(&first, 0));
    EXPECT_EQ(panel_->getObject("S#A"), a);
    // A member leaving the container loses its name, as any graphic does.
    EXPECT_TRUE(panel_->removeObject(a, 0));
    EXPECT_EQ(a->getName(), nullptr);
    EXPECT_EQ(first.getName(a), nullptr);
    // Given the short name, the graphic gets its full name back because it never left the set.
    panel_->addObject("A", a, 0);
    EXPECT_EQ(panel_->getObject("S#A"), a);
    // Name clashes are settled by a number: the second "S" becomes "S1" and the third "S2".
    EXPECT_TRUE(panel_->addSmartSet(&second, 0));
    EXPECT_TRUE(panel_->addSmartSet(&third, 0));
    EXPECT_STREQ(second.getName(), "S1");
    EXPECT_STREQ(third.getName(), "S2");
    EXPECT_EQ(panel_->getSmartSet("S1"), &second);
    EXPECT_EQ(panel_->getSmartSet("nothing"), nullptr);

    EXPECT_FALSE(panel_->addSmartSet(&unnamed, 0));
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0], "ZamContainer::addSmartSet: SmartSet must have a name");

    // A member in another container: nothing is added, free members neither.
    ZamContainer other(display_.get(), "other", "other", ZamRect(0, 0, 10, 10), 1, 0);
    ZamFilledRectangle* elsewhere = rect("E");
    other.addObject(elsewhere, 0);
    std::unique_ptr<ZamFilledRectangle> free(rect("F"));
    // One free member and one that lives in the other container; the second alone is enough to
    // refuse the whole set.
    ZamSmartSet mixed("M");
    mixed.addObject(free.get());
    mixed.addObject(elsewhere);
    EXPECT_FALSE(panel_->addSmartSet(&mixed, 0));
    EXPECT_EQ(messages.fatals.back(),
              "ZamContainer::addSmartSet: objects located in another container");
    EXPECT_EQ(ZamContainer::getContainer(free.get()), nullptr);
    mixed.removeObject(elsewhere, 0);
    mixed.removeObject(free.get(), 0);
    // These sets are locals and die before the fixture's container, so they are taken out while
    // they still exist.
    panel_->removeSmartSet(&first);
    panel_->removeSmartSet(&second);
    panel_->removeSmartSet(&third);
}

TEST_F(SmartSets, BlockIsWrittenAndReadBack)
{
    ZamFilledRectangle* a = rect("A");
    ZamFilledRectangle* b = rect("B");
    panel_->addObject(a, 0);
    panel_->addObject(b, 0);
    ZamSmartSet set("S");
    set.addObject(a);
    set.addObject(b);
    panel_->addSmartSet(&set, 0);
    const std::string text = write();
    // The line gives the number of members, the set's name and the positions of its members among
    // the saved objects, here 0 and 1.
    EXPECT_NE(text.find("\nSmartSets 1\n2 \"S\" 0 1\n"), std::string::npos) << text;

    // An unsaved member keeps the set out.
    ZamSmartSet partial("P");
    std::unique_ptr<ZamFilledRectangle> unsaved(rect("U"));
    ZamFilledRectangle* c = rect("C");
    panel_->addObject(c, 0);
    panel_->removeSmartSet(&set);
    set.removeObject(b, 0);
    partial.addObject(c);
    partial.addObject(unsaved.get());
    EXPECT_EQ(write().find("\"P\""), std::string::npos);
    partial.removeObject(unsaved.get(), 0);
    partial.removeObject(c, 0);

    // Two objects named "A" and "B", followed in each read by a set block that refers to them as 0
    // and 1.
    const std::string header = "// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
                               "0 \"defaultBg\" \"defaultFg\" fixed 0 solid solid 0 0 0\n"
                               "ZamObjects 2\n{ 0 0 ZamRectangle 1 2 3 4 } 32 \"A\"\n"
                               "{ 1 0 ZamRectangle 1 2 3 4 } 32 \"B\"\n";
    ZamContainer read(display_.get(), "read", "read", ZamRect(0, 0, 10, 10), 1, 0);
    std::istringstream in(header + "SmartSets 1\n2 \"S\" 0 1\n");
    EXPECT_EQ(read.read(in), 1);
    ZamSmartSet* back = read.getSmartSet("S");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(read.getObject("S#B"), nullptr);
    // The same object is found both ways: by short name in the set and by full name in the
    // container.
    EXPECT_EQ(back->getObject("B"), read.getObject("S#B"));

    struct Case
    {
        const char* block;
        const char* fatal;
    };
    // An unregistered class; a reference to object 5 when there are only two, after a first set
    // that is good; a negative reference; and three sets announced with one given.
    const Case cases[] = {
        {"SmartSets 1\nNoSuchSet 2 \"S\" 0 1\n",
         "ZamInput::read: SmartSet class 'NoSuchSet' not registered"},
        {"SmartSets 2\n1 \"S\" 0\n2 \"T\" 1 5\n", "ZamInput::readReference: Bad object reference 5"},
        {"SmartSets 1\n1 \"S\" -1\n", "ZamInput::parseBlock: Bad smart set 0 of 1"},
        {"SmartSets 3\n1 \"S\" 0\n", "ZamInput::parseBlock: EOF unexpected"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the first fatal message belongs to this case alone.
        zamtest::Messages messages;
        ZamContainer bad(display_.get(), "bad", "bad", ZamRect(0, 0, 10, 10), 1, 0);
        std::istringstream text(header + c.block);
        EXPECT_EQ(bad.read(text), 0) << c.block;
        ASSERT_FALSE(messages.fatals.empty()) << c.block;
        EXPECT_EQ(messages.fatals[0], c.fatal) << c.block;
        // The sets are gone, the objects stay under their own names.
        EXPECT_TRUE(bad.getSmartSets().isEmpty()) << c.block;
        // Where a good set came before the bad line, "A" had already joined it, so finding it
        // under the short name shows the prefix was taken off.
        EXPECT_NE(bad.getObject("A"), nullptr) << c.block;
    }
}

} // namespace

}  // namespace smartset_test
