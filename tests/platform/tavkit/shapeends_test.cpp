// Shapes changed after they are built: cones and cylinders capped or
// opened, rebuilt from their side faces, and texture coordinates computed
// for a series or a face set and drawn.
#include "tavtest.h"

#include <tav/stream.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace shapeends_test {

namespace {

// The actor written and read back through its class's reader.
template <class C> std::unique_ptr<C> throughRecord(const TavActor& actor, TavDirector* director)
{
    // The record goes through a string, not a file. The reader comes from the class info of the
    // actor that was written, and its one argument is the stream, so the director and the version
    // have to be set on the stream before the reader runs.
    std::ostringstream text;
    TavOStream out(text);
    actor.write(out);
    std::istringstream back(text.str());
    TavIStream in(back);
    in.director = director;
    // The version the writer writes.
    in.version = 2;
    // A failed read is reported here but does not stop the function, so control still reaches the
    // cast below.
    std::unique_ptr<TavActor> read(actor.classInfo()->getReader()(in));
    EXPECT_TRUE(in.ok()) << in.error();
    // A null read, or an actor that is not a C, comes out as a null pointer. Callers have to
    // assert on the result before they use it.
    return std::unique_ptr<C>(dynamic_cast<C*>(read.release()));
}

// Compares point i with point i, so the order in which a series lays out its points counts as well
// as their places. The ASSERT on the counts leaves this helper alone, not the test that called it,
// and keeps the loop from reading past the shorter array.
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
    // The inner block makes the actors, the ones read back included, go before the director they
    // were built with is deleted.
    auto* director = new TavDirector(nullptr, "endstest");
    {
        // The axis leans in x and y, so the comparisons also cover how the rings are turned, which
        // an upright shape could hide.
        Tav3dPoint from(1, -1, 0.5f), to(0.2f, 2, 0.5f);
        Tav3dCone cone(director, from, to, 0, 0.75f, 7, nullptr);
        Tav3dCone closedCone(director, from, to, 1, 0.75f, 7, nullptr);
        cone.showBase(1);
        EXPECT_EQ(cone.hasBase(), 1u);
        EXPECT_EQ(cone.baseFaces(), 7u);
        // Seven sides give 7 faces when open; the base adds 7 more, which makes 14. Closing it
        // again with showBase(0) has to come back to 7.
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
        // Nine sides take 18 faces when open, two to a side. Closing adds another 18, nine for
        // each end, which makes 36.
        ASSERT_EQ(cylinder.series()->faceCardinal(), 36u);
        expectSamePoints(cylinder.series(), closedCylinder.series());
        auto readCylinder = throughRecord<Tav3dCylinder>(cylinder, director);
        ASSERT_TRUE(readCylinder);
        EXPECT_EQ(readCylinder->hasTopAndBottom(), 1u);
        // Opening the copy that was read shows that the faces can also be rebuilt from a series
        // that came out of a record, not just from one the constructor made.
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
        // From here the cylinder holds a series that does not have a cylinder's layout, so there
        // are no side faces to rebuild from. The request below must leave the same cube in place,
        // checked by pointer, and the flag must still answer 0.
        cylinder.setSeries(cube);
        cylinder.showTopAndBottom(1);
        EXPECT_EQ(cylinder.series(), cube);
        EXPECT_EQ(cylinder.hasTopAndBottom(), 0u);
        // Both ends are the same point, so there is no axis and no series is built. Unlike the
        // cylinder holding a cube, the cone does take the flag: hasBase answers 1 while the series
        // stays null.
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
        // Without a box the series' own bounds are used. The cube spans x from -1 to 1 and z from
        // 2 to 6, so u is (x + 1) / 2 and v is (z - 2) / 4; y plays no part.
        cube->computeTextureCoordinates(nullptr);
        ASSERT_NE(cube->textures(), nullptr);
        ASSERT_EQ(cube->texturesCardinal(), cube->pointsCardinal());
        // Textures and points go by the same index, so entry i of one belongs to entry i of the
        // other.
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
        // A second call replaces the coordinates. This box spans 4 in x and 8 in z, so point 0, at
        // x -1 and z 2, gets u = 0 / 4 = 0 and v = 2 / 8 = 0.25.
        cube->computeTextureCoordinates(&bounds);
        EXPECT_FLOAT_EQ(cube->textures()[0].u, 0.0f);
        EXPECT_FLOAT_EQ(cube->textures()[0].v, 0.25f);
    }
    delete director;
}

TEST(ShapeEnds, FaceSetsDrapeTheirFacesOnceForEachPointArray)
{
    auto* points = new Tav3dPoint[5]{{0, 0, 0}, {2, 0, 0}, {2, 0, 4}, {0, 0, 4}, {1, 1, 2}};
    auto* share = new TavShare(5, points, 1, 1);
    TavFaceSet set;
    // A square and a triangle pick their corners from one shared array of five points. Point 4 is
    // the raised one in the middle.
    for (std::vector<unsigned> corners : {std::vector<unsigned>{0, 1, 2, 3}, {0, 1, 4}}) {
        auto* face = new TavFace(unsigned(corners.size()));
        face->setIndexed(share, nullptr, nullptr, nullptr, nullptr);
        face->setIndex(1, unsigned(corners.size()), corners.data(), nullptr, nullptr, nullptr,
                       nullptr);
        face->complete();
        set.add(face);
    }
    set.computeTextureCoordinates(nullptr);
    ASSERT_NE(set.face(0)->sharedTextures(), nullptr);
    // One texture array serves both faces, because both draw on the same point array.
    EXPECT_EQ(set.face(0)->sharedTextures(), set.face(1)->sharedTextures());
    const TavTextureUV* uv = set.face(1)->textures();
    // The array goes by point number, not by corner. The triangle does not use point 2, yet its
    // entry is there: x 2 of 2 and z 4 of 4 give 1 and 1. Point 4, at x 1 and z 2, gives a half
    // for both.
    EXPECT_FLOAT_EQ(uv[2].u, 1.0f);
    EXPECT_FLOAT_EQ(uv[2].v, 1.0f);
    EXPECT_FLOAT_EQ(uv[4].u, 0.5f);
    EXPECT_FLOAT_EQ(uv[4].v, 0.5f);
}

// The image runs red then blue; coordinates turned the other way round
// put blue on the left of the face.
TEST(ShapeEnds, AFaceSetIsTexturedByItsFacesCoordinates)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::Stage stage;
    ASSERT_TRUE(stage.exclusive());
    stage.scene->allowTexture(1);
    tavtest::TempDir folder;
    const std::string name = folder.file("texture");
    std::string ppm = "P6\n8 1\n255\n";
    // The length is passed to the string constructor because the colours contain zero bytes, at
    // which a plain literal would be cut short.
    for (int i = 0; i < 8; i++)
        ppm += i < 4 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
    // The unnamed stream is closed at the end of this statement, so the whole image is on disk
    // before the director opens it.
    std::ofstream(name, std::ios::binary) << ppm;
    TavTexture* texture = stage.director->texture(stage.director->defaultTexture(),
                                                  stage.director->image(name.c_str(), 1));

    auto* points = new Tav3dPoint[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    auto* face = new TavFace(4);
    unsigned corners[] = {0, 1, 2, 3};
    face->setIndexed(new TavShare(4, points, 1, 1), nullptr, nullptr, nullptr, nullptr);
    face->setIndex(1, 4, corners, nullptr, nullptr, nullptr, nullptr);
    // u falls from 1 at the left corners to 0 at the right ones. At x = -0.75 it is 0.875, in the
    // blue half of the image, and at x = 0.75 it is 0.125, in the red half.
    face->setTextures(new TavShare(4, new TavTextureUV[4]{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, 1, 1));
    auto* set = new TavFaceSet;
    set->add(face);
    auto* actor = new Tav3dActorFaceSet(stage.director, nullptr, set);
    // The pixels are compared with pure red and blue, so no shading may change the colours.
    actor->lightOn(0);
    actor->setCull(0);
    actor->setTexture(texture);
    actor->textureOn(1);
    stage.theater->append(actor, 0);
    stage.scene->render();
    Tav2dPoint a = stage.project(Tav3dPoint(-0.75f, 0, 0));
    Tav2dPoint b = stage.project(Tav3dPoint(0.75f, 0, 0));
    EXPECT_EQ(stage.pixel(int(a.x), int(a.y)), (tavtest::RGB{0, 0, 255}));
    EXPECT_EQ(stage.pixel(int(b.x), int(b.y)), (tavtest::RGB{255, 0, 0}));
}

}  // namespace shapeends_test
