// Cones, face sets and computed normals: their geometry, the crease angle,
// drawing and picking under Xvfb, and their records.
#include "tavtest.h"

#include <cmath>

namespace faceset_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

TavShare* pointsOf(std::vector<Tav3dPoint> points)
{
    auto* array = new Tav3dPoint[points.size()];
    std::copy(points.begin(), points.end(), array);
    return new TavShare(unsigned(points.size()), array, 1, 1);
}

TavFace* faceOn(TavShare* points, std::vector<unsigned> corners)
{
    auto* face = new TavFace(unsigned(corners.size()));
    face->setIndexed(points, nullptr, nullptr, nullptr, nullptr);
    face->setIndex(1, unsigned(corners.size()), corners.data(), nullptr, nullptr, nullptr, nullptr);
    face->complete();
    return face;
}

// Two faces meeting along the edge from (0, 0, 0) to (0, 1, 0): a square in
// the x-y plane and a triangle folded back from it by the angle.
TavFaceSet* folded(double degrees)
{
    double a = degrees * M_PI / 180;
    TavShare* points = pointsOf({{0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0},
                                 {float(std::cos(a)), 0.5f, float(-std::sin(a))}});
    auto* set = new TavFaceSet;
    set->add(faceOn(points, {0, 1, 2, 3}));
    set->add(faceOn(points, {0, 4, 1}));
    return set;
}

Tav3dVector cornerNormal(const TavFace* f, unsigned j)
{
    return f->normals()[f->normalsIndex()[j]];
}

} // namespace

TEST(FaceSet, ComputedNormalsKeepEdgesSharperThanTheCrease)
{
    for (double fold : {30.0, 80.0}) {
        std::unique_ptr<TavFaceSet> set(folded(fold));
        set->computeNormals(60);
        Tav3dVector n = cornerNormal(set->face(0), 0);
        if (fold < 60)
            EXPECT_GT(std::fabs(n.x), 0.1f) << fold; // smoothed across the edge
        else
            EXPECT_NEAR(n.z, 1.0f, 1e-5) << fold; // the square's own normal
        // A corner away from the edge keeps its face's normal.
        EXPECT_NEAR(cornerNormal(set->face(0), 2).z, 1.0f, 1e-5) << fold;
    }
}

TEST(FaceSet, SeriesNormalsArePerPointWhenTheSurfaceIsSmooth)
{
    // A strip of two triangles in one plane and one folded at 90 degrees.
    TavShare* points = pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, -1}});
    unsigned index[] = {0, 1, 2, 0, 2, 3, 1, 4, 2};
    TavSeries flat(4, 3);
    flat.setIndexed(points, nullptr, nullptr, nullptr, nullptr);
    flat.setIndex(1, 6, index, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(flat.computeNormals(60));
    EXPECT_EQ(flat.normalsIndex(), flat.pointsIndex());
    EXPECT_EQ(flat.normalsCardinal(), 5u);

    TavSeries folded(4, 3);
    folded.setIndexed(points, nullptr, nullptr, nullptr, nullptr);
    folded.setIndex(1, 9, index, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(folded.computeNormals(60));
    EXPECT_EQ(folded.normalsCardinal(), 9u);
    // Corner 1 of the plane and corner 6 (the same point) of the fold differ.
    EXPECT_NEAR(folded.normals()[folded.normalsIndex()[1]].z, 1.0f, 1e-5);
    EXPECT_NEAR(std::fabs(folded.normals()[folded.normalsIndex()[6]].x), 1.0f, 1e-5);
}

// A grid of triangles over a surface with more points than the normals
// gather at once: the faces around a point must be found wherever its
// neighbours' numbers fall.
TEST(FaceSet, LargeSurfacesGetTheNormalsOfAllTheirFaces)
{
    const unsigned side = 300; // 90,000 points
    for (bool ridge : {false, true}) {
        std::vector<Tav3dPoint> grid;
        for (unsigned r = 0; r < side; r++)
            for (unsigned c = 0; c < side; c++) {
                float u = float(c) / (side - 1), v = float(r) / (side - 1);
                float z = ridge ? 2 * std::fabs(u - 0.5f) : 0.2f * (u * u + v * v);
                grid.emplace_back(u, v, z);
            }
        std::vector<unsigned> index;
        for (unsigned r = 0; r + 1 < side; r++)
            for (unsigned c = 0; c + 1 < side; c++) {
                unsigned a = r * side + c, b = a + 1, d = a + side, e = d + 1;
                index.insert(index.end(), {a, b, e, a, e, d});
            }
        TavSeries series(4, 3);
        series.setIndexed(pointsOf(grid), nullptr, nullptr, nullptr, nullptr);
        series.setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(series.computeNormals(60)) << ridge;
        const Tav3dVector* faceNormals = series.faceNormals();
        const unsigned* normalIndex = series.normalsIndex();
        // Each corner's normal: the sum of the normals of all the faces at
        // its point that lie within the crease of the corner's own face.
        std::vector<std::vector<unsigned>> around(grid.size());
        for (unsigned c = 0; c < index.size(); c++)
            around[index[c]].push_back(c / 3);
        unsigned wrong = 0;
        for (unsigned c = 0; c < index.size(); c++) {
            const Tav3dVector& own = faceNormals[c / 3];
            double x = 0, y = 0, z = 0;
            for (unsigned f : around[index[c]]) {
                const Tav3dVector& n = faceNormals[f];
                if (n.x * own.x + n.y * own.y + n.z * own.z >= 0.5)
                    x += n.x, y += n.y, z += n.z;
            }
            double length = std::sqrt(x * x + y * y + z * z);
            const Tav3dVector& n = series.normals()[normalIndex[c]];
            if (std::fabs(n.x - x / length) + std::fabs(n.y - y / length) +
                    std::fabs(n.z - z / length) > 1e-5)
                wrong++;
        }
        EXPECT_EQ(wrong, 0u) << (ridge ? "ridge" : "smooth");
        // The ridge keeps one normal a corner; the smooth surface one a point.
        EXPECT_EQ(series.normalsCardinal(), ridge ? index.size() : grid.size());
    }
}

TEST(FaceSet, ActorsDrawPickSaveAndCopyTheirFaces)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(200, 200);
    ASSERT_TRUE(stage.exclusive());
    TavCamera* camera = stage.scene->getCamera(0);
    camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-2, -2, 4, 4, 0.1f, 20);
    TavFaceSet* set = folded(30);
    set->computeNormals(60);
    auto* actor = new Tav3dActorFaceSet(stage.director, nullptr, set);
    actor->setForeground(stage.director->color(1, 1, 0));
    actor->lightOn(0);
    stage.theater->append(actor, 0);
    stage.scene->render();
    Tav2dPoint inSquare = stage.project(Tav3dPoint(-0.5f, 0.5f, 0));
    EXPECT_EQ(stage.pixel(int(inSquare.x), int(inSquare.y)), (RGB{255, 255, 0}));
    EXPECT_EQ(stage.theater->contains(inSquare, stage.scene, 0, nullptr, 0), actor);
    EXPECT_EQ(stage.scene->pickedFace(), 0u);

    const tavtest::TempDir folder;
    const std::string path = folder.file("faces.tav");
    ASSERT_TRUE(stage.theater->save(path.c_str()));
    TavTheater again(stage.director);
    ASSERT_TRUE(again.read(path.c_str()));
    unsigned n = 0;
    TavActor** read = again.objects(n);
    ASSERT_EQ(n, 1u);
    auto* back = dynamic_cast<Tav3dActorFaceSet*>(read[0]);
    delete[] read;
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->faceSet()->count(), 2u);
    EXPECT_EQ(back->faceSet()->face(0)->vertexPerFace(), 4u);
    EXPECT_NEAR(cornerNormal(back->faceSet()->face(0), 0).x,
                cornerNormal(set->face(0), 0).x, 1e-6);
    std::unique_ptr<TavActor> copy(actor->copy());
    EXPECT_EQ(static_cast<Tav3dActorFaceSet*>(copy.get())->faceSet()->face(1)->sharedPoints(),
              set->face(1)->sharedPoints());
}

TEST(Cone, SideAndBaseFacesAndTheirWinding)
{
    TavDirector* director = new TavDirector(nullptr, "conetest");
    {
        Tav3dCone closed(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 2, 0), 1, 1, 8, nullptr);
        Tav3dCone open(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 2, 0), 0, 1, 8, nullptr);
        EXPECT_EQ(closed.sideFaces(), 8u);
        EXPECT_EQ(closed.baseFaces(), 8u);
        EXPECT_EQ(open.baseFaces(), 0u);
        TavSeries* s = closed.series();
        ASSERT_EQ(s->faceCardinal(), 16u);
        // Side faces point out and up, base faces down.
        EXPECT_GT(s->faceNormals()[0].y, 0.1f);
        EXPECT_NEAR(s->faceNormals()[8].y, -1.0f, 1e-5);
        Tav3dBox b = closed.bbox3d(0);
        EXPECT_NEAR(b.height, 2, 1e-6);
        EXPECT_NEAR(b.width, 2, 1e-6);
        Tav3dCone flat(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 0, 0), 1, 1, 8, nullptr);
        EXPECT_EQ(flat.sideFaces(), 0u);
    }
    delete director;
}

}  // namespace faceset_test
