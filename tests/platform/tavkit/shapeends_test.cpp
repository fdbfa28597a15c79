// Shapes changed after they are built: cones and cylinders capped or
// opened, rebuilt from their side faces, and texture coordinates computed
// for a series; each kept through a record.
#include "tavtest.h"

#include <tav/stream.h>

#include <cmath>
#include <sstream>

namespace {

// The actor written and read back through its class's reader.
template <class C> std::unique_ptr<C> throughRecord(const TavActor& actor, TavDirector* director)
{
    std::ostringstream text;
    TavOStream out(text);
    actor.write(out);
    std::istringstream back(text.str());
    TavIStream in(back);
    in.director = director;
    // The version the writer writes.
    in.version = 2;
    std::unique_ptr<TavActor> read(actor.classInfo()->getReader()(in));
    EXPECT_TRUE(in.ok()) << in.error();
    return std::unique_ptr<C>(dynamic_cast<C*>(read.release()));
}

void expectSamePoints(const TavSeries* a, const TavSeries* b)
{
    ASSERT_EQ(a->pointsCardinal(), b->pointsCardinal());
    for (unsigned i = 0; i < a->pointsCardinal(); i++) {
        EXPECT_NEAR(a->points()[i].x, b->points()[i].x, 1e-5) << i;
        EXPECT_NEAR(a->points()[i].y, b->points()[i].y, 1e-5) << i;
        EXPECT_NEAR(a->points()[i].z, b->points()[i].z, 1e-5) << i;
    }
}

} // namespace

TEST(ShapeEnds, ConesAndCylindersCapAndOpenLikeTheOnesBuiltSo)
{
    auto* director = new TavDirector(nullptr, "endstest");
    {
        Tav3dPoint from(1, -1, 0.5f), to(0.2f, 2, 0.5f);
        Tav3dCone cone(director, from, to, 0, 0.75f, 7, nullptr);
        Tav3dCone closedCone(director, from, to, 1, 0.75f, 7, nullptr);
        cone.showBase(1);
        EXPECT_EQ(cone.hasBase(), 1u);
        EXPECT_EQ(cone.baseFaces(), 7u);
        ASSERT_EQ(cone.series()->faceCardinal(), 14u);
        expectSamePoints(cone.series(), closedCone.series());
        auto readCone = throughRecord<Tav3dCone>(cone, director);
        ASSERT_TRUE(readCone);
        EXPECT_EQ(readCone->hasBase(), 1u);
        cone.showBase(0);
        EXPECT_EQ(cone.series()->faceCardinal(), 7u);
        Tav3dCone openCone(director, from, to, 0, 0.75f, 7, nullptr);
        expectSamePoints(cone.series(), openCone.series());

        Tav3dCylinder cylinder(director, from, to, 0, 0.5f, 9, nullptr);
        Tav3dCylinder closedCylinder(director, from, to, 1, 0.5f, 9, nullptr);
        EXPECT_EQ(cylinder.hasTopAndBottom(), 0u);
        EXPECT_EQ(closedCylinder.hasTopAndBottom(), 1u);
        cylinder.showTopAndBottom(1);
        EXPECT_EQ(cylinder.hasTopAndBottom(), 1u);
        ASSERT_EQ(cylinder.series()->faceCardinal(), 36u);
        expectSamePoints(cylinder.series(), closedCylinder.series());
        auto readCylinder = throughRecord<Tav3dCylinder>(cylinder, director);
        ASSERT_TRUE(readCylinder);
        EXPECT_EQ(readCylinder->hasTopAndBottom(), 1u);
        readCylinder->showTopAndBottom(0);
        EXPECT_EQ(readCylinder->series()->faceCardinal(), 18u);
    }
    delete director;
}

TEST(ShapeEnds, AShapeOfAnotherLayoutKeepsItsFaces)
{
    auto* director = new TavDirector(nullptr, "endstest");
    {
        Tav3dCylinder cylinder(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 0, 0.5f, 6, nullptr);
        auto* cube = new TavCube(Tav3dPoint(0, 0, 0), Tav3dVector(1, 1, 1));
        cube->make();
        cylinder.setSeries(cube);
        cylinder.showTopAndBottom(1);
        EXPECT_EQ(cylinder.series(), cube);
        EXPECT_EQ(cylinder.hasTopAndBottom(), 0u);
        Tav3dCone flat(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 0, 0), 0, 1, 8, nullptr);
        flat.showBase(1);
        EXPECT_EQ(flat.hasBase(), 1u);
        EXPECT_EQ(flat.series(), nullptr);
    }
    delete director;
}

TEST(ShapeEnds, ComputedTextureCoordinatesDrapeTheBoundsFromAbove)
{
    auto* director = new TavDirector(nullptr, "endstest");
    {
        auto* cube = new TavCube(Tav3dPoint(-1, 0, 2), Tav3dVector(2, 1, 4));
        cube->make();
        Tav3dShape shape(director, nullptr, cube);
        ASSERT_EQ(cube->textures(), nullptr);
        cube->computeTextureCoordinates(nullptr);
        ASSERT_NE(cube->textures(), nullptr);
        ASSERT_EQ(cube->texturesCardinal(), cube->pointsCardinal());
        EXPECT_EQ(cube->texturesIndex(), cube->pointsIndex());
        for (unsigned i = 0; i < cube->pointsCardinal(); i++) {
            const Tav3dPoint& p = cube->points()[i];
            EXPECT_FLOAT_EQ(cube->textures()[i].u, (p.x + 1) / 2) << i;
            EXPECT_FLOAT_EQ(cube->textures()[i].v, (p.z - 2) / 4) << i;
        }
        EXPECT_TRUE(cube->complete());
        auto read = throughRecord<Tav3dShape>(shape, director);
        ASSERT_TRUE(read && read->series());
        ASSERT_EQ(read->series()->texturesCardinal(), cube->pointsCardinal());
        EXPECT_FLOAT_EQ(read->series()->textures()[5].u, cube->textures()[5].u);

        Tav3dBox bounds;
        bounds.add(Tav3dPoint(-1, 0, 0));
        bounds.add(Tav3dPoint(3, 0, 8));
        cube->computeTextureCoordinates(&bounds);
        EXPECT_FLOAT_EQ(cube->textures()[0].u, 0.0f);
        EXPECT_FLOAT_EQ(cube->textures()[0].v, 0.25f);
    }
    delete director;
}
