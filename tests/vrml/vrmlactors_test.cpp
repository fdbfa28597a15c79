// The viewer's cone and cylinder: their parts' make-ups, their flags, their
// records in scene files and their copies.
#include "vrmltest.h"
#include "temporary_folder.h"

#include <fstream>
#include <sstream>

namespace vrmlactors_test {

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace

// Without a make-up of its own the base has none to give, yet its colour falls back to the
// foreground of the actor's make-up, here green. Setting a colour gives the base a separate
// make-up.
TEST(VrmlActors, PartColoursAndFlags)
{
    TavDirector* d = vrmltest::director();
    TavColor *green = d->color(0, 1, 0), *red = d->color(1, 0, 0);
    TavMakeUp* look = d->makeUp(nullptr, green);
    Tav3dVrmlCone cone(d, Tav3dPoint(0, -1, 0), Tav3dPoint(0, 1, 0), 1, 1, 20, look);
    EXPECT_EQ(cone.getBaseMakeUp(), nullptr);
    EXPECT_EQ(cone.getBaseColor(), green);
    // The cast types the null as a colour pointer. Setting no colour must not bring a base make-up
    // into being.
    cone.setBaseColor(static_cast<TavColor*>(nullptr));
    EXPECT_EQ(cone.getBaseMakeUp(), nullptr);
    cone.setBaseColor(red);
    EXPECT_EQ(cone.getBaseColor(), red);
    // Colouring the base red must leave the actor's make-up green, and the new base make-up is
    // referenced once.
    EXPECT_EQ(cone.makeUp()->foreground, green);
    EXPECT_EQ(cone.getBaseMakeUp()->refCount(), 1);

    Tav3dVrmlCylinder cylinder(d, Tav3dPoint(0, -1, 0), Tav3dPoint(0, 1, 0), 1, 15, look);
    EXPECT_EQ(cylinder.showTopBottom(), 1u);
    cylinder.showTop(0);
    // The combined flag answers 1 only while both ends are shown, so hiding the top alone turns it
    // to 0.
    EXPECT_EQ(cylinder.showTopBottom(), 0u);
    cylinder.showTopBottom(1);
    EXPECT_EQ(cylinder.isTopShown(), 1u);
    EXPECT_EQ(cylinder.isBottomShown(), 1u);
    cylinder.showCylindrical(0);
    EXPECT_EQ(cylinder.isCylindrical(), 0u);
}

TEST(VrmlActors, ScenesWithBothClassesSaveAndReadBackToTheSameBytes)
{
    TavDirector* d = vrmltest::director();
    const TemporaryFolder folder("vrmlactors-");
    auto* theater = new TavVrmlTheater(d);
    // PER_PART hands the materials out in part order: the cone's sides take red and its base
    // green; the cylinder's sides, top and bottom take red, green and blue. The last cone follows
    // a return to DEFAULT, so it gets no base make-up of its own.
    ASSERT_TRUE(vrmltest::read(*theater, "MaterialBinding { value PER_PART }"
                                         "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }"
                                         "Cone { parts SIDES } Cylinder { parts (SIDES | TOP) }"
                                         "MaterialBinding { value DEFAULT } Cone { }"));
    const std::string first = folder.file("first.tav"), second = folder.file("second.tav");
    ASSERT_TRUE(theater->save(first.c_str()));
    auto* copy = new TavTheater(d);
    ASSERT_TRUE(copy->read(first.c_str()));
    ASSERT_TRUE(copy->save(second.c_str()));
    EXPECT_EQ(contents(first), contents(second));
    // An unreadable file gives an empty string, and two of those would compare equal; finding a
    // class name shows that there was text to compare.
    EXPECT_NE(contents(first).find("Tav3dVrmlCylinder"), std::string::npos);

    auto* cone = dynamic_cast<Tav3dVrmlCone*>(vrmltest::actor(*copy, 0));
    auto* cylinder = dynamic_cast<Tav3dVrmlCylinder*>(vrmltest::actor(*copy, 1));
    auto* plain = dynamic_cast<Tav3dVrmlCone*>(vrmltest::actor(*copy, 2));
    // The casts give null for a missing actor or one read back as another class, so this must hold
    // before the pointers are used.
    ASSERT_TRUE(cone && cylinder && plain);
    EXPECT_EQ(cone->isConical(), 1u);
    EXPECT_EQ(cone->hasBase(), 0u);
    // A part that is not shown still keeps its material through the file: the base is hidden, yet
    // its make-up is the green one.
    EXPECT_EQ(cone->getBaseMakeUp()->material->diffuse.green, 1.0f);
    EXPECT_EQ(cylinder->isBottomShown(), 0u);
    EXPECT_EQ(cylinder->getBottomMakeUp()->material->diffuse.blue, 1.0f);
    // A cone written without a base make-up reads back with the actor's.
    EXPECT_EQ(plain->getBaseMakeUp(), plain->makeUp());
    delete copy;
    delete theater;
}

TEST(VrmlActors, ACopySharesThePartMakeUps)
{
    TavDirector* d = vrmltest::director();
    auto* cylinder = new Tav3dVrmlCylinder(d, Tav3dPoint(0, -1, 0), Tav3dPoint(0, 1, 0), 1, 15, nullptr);
    TavColor *red = d->color(1, 0, 0), *blue = d->color(0, 0, 1);
    cylinder->setTopColor(red);
    cylinder->setBottomColor(blue);
    auto* copy = static_cast<Tav3dVrmlCylinder*>(cylinder->copy());
    EXPECT_EQ(copy->getTopMakeUp(), cylinder->getTopMakeUp());
    // One reference is the original's and one the copy's; deleting the copy must give back only
    // its own, which leaves the count at 1 further down.
    EXPECT_EQ(copy->getTopMakeUp()->refCount(), 2);
    EXPECT_EQ(copy->classInfo(), TavFindType("Tav3dVrmlCylinder"));
    EXPECT_TRUE(copy->classInfo()->isA("Tav3dCylinder"));
    delete copy;
    EXPECT_EQ(cylinder->getTopColor(), red);
    EXPECT_EQ(cylinder->getBottomColor(), blue);
    EXPECT_EQ(cylinder->getBottomMakeUp()->refCount(), 1);
    delete cylinder;
    EXPECT_TRUE(TavFindType("Tav3dVrmlCone")->isA("Tav3dCone"));
}

}  // namespace vrmlactors_test
