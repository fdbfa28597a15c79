// Geometry that needs no window: strips and fans of triangles, the closed
// spline path, profiles and surfaces of revolution, matrix turns.
#include "tavtest.h"

#include <array>
#include <cmath>

namespace geometry_test {

namespace {

TavSeries* strips(unsigned type, unsigned a, std::vector<Tav3dPoint> points)
{
    auto* s = new TavSeries(type, a, 0, 0);
    s->setNonIndexed(new TavShare(unsigned(points.size()), points.data(), 0, 1), nullptr, nullptr,
                     nullptr, nullptr);
    s->complete();
    return s;
}

float length(const Tav3dVector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

TEST(Strips, AStripOfEightPointsMakesSixTrianglesAllTurnedOneWay)
{
    // A zigzag along x: bottom and top points alternately.
    std::vector<Tav3dPoint> zigzag;
    for (int i = 0; i < 8; i++)
        zigzag.emplace_back(float(i / 2), float(i % 2), 0);
    std::unique_ptr<TavSeries> s(strips(1, 0, zigzag));
    ASSERT_EQ(s->faceCardinal(), 6u);
    EXPECT_EQ(s->vertexPerFace(), 3u);
    for (unsigned f = 0; f < 6; f++) {
        EXPECT_NEAR(std::fabs(s->faceNormals()[f].z), 1, 1e-6) << f;
        EXPECT_EQ(s->faceNormals()[f].z, s->faceNormals()[0].z) << "face " << f << " flipped";
    }
    // Too few points: no face, nothing read past the data.
    std::unique_ptr<TavSeries> two(strips(1, 0, {{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(two->faceCardinal(), 0u);
}

TEST(Strips, StripsOfPointPairsDoNotJoinEachOther)
{
    // Two strips of three pairs: (2 * 3 - 2) triangles each.
    std::vector<Tav3dPoint> points;
    for (int strip = 0; strip < 2; strip++)
        for (int j = 0; j < 3; j++) {
            points.emplace_back(float(j), float(strip + 1), 0);
            points.emplace_back(float(j), float(strip), 0);
        }
    std::unique_ptr<TavSeries> s(strips(2, 2, points));
    ASSERT_EQ(s->faceCardinal(), 8u);
    for (unsigned f = 0; f < 8; f++) {
        unsigned strip = f / 4;
        for (unsigned j = 0; j < 3; j++) {
            unsigned v = s->corner(f, j);
            EXPECT_EQ(v / 6, strip) << "face " << f << " reaches into another strip";
        }
        EXPECT_EQ(s->faceNormals()[f].z, s->faceNormals()[0].z);
    }
}

TEST(Strips, AFanSharesItsFirstPointAmongAllItsTriangles)
{
    // The centre, then five points on a half circle around it in the
    // plane z = 0.
    std::vector<Tav3dPoint> fan{{0, 0, 0}};
    for (int i = 0; i < 5; i++)
        fan.emplace_back(std::cos(float(i) * 0.785f), std::sin(float(i) * 0.785f), 0);
    std::unique_ptr<TavSeries> s(strips(3, 0, fan));
    EXPECT_EQ(s->type(), 3u);
    ASSERT_EQ(s->faceCardinal(), 4u);
    EXPECT_EQ(s->vertexPerFace(), 3u);
    for (unsigned f = 0; f < 4; f++) {
        EXPECT_EQ(s->corner(f, 0), 0u) << f;
        EXPECT_EQ(s->corner(f, 1), f + 1) << f;
        EXPECT_EQ(s->corner(f, 2), f + 2) << f;
        EXPECT_NEAR(s->faceNormals()[f].z, 1, 1e-5) << "face " << f << " turned away";
    }

    // Indexed, the corners are the index list's, in the fan's order.
    std::unique_ptr<TavSeries> indexed(new TavSeries(3, 0));
    indexed->setIndexed(new TavShare(unsigned(fan.size()), fan.data(), 0, 1), nullptr, nullptr,
                        nullptr, nullptr);
    unsigned order[] = {0, 5, 4, 3};
    indexed->setIndex(1, 4, order, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(indexed->complete(), 1);
    ASSERT_EQ(indexed->faceCardinal(), 2u);
    EXPECT_EQ(indexed->corner(1, 0), 0u);
    EXPECT_EQ(indexed->corner(1, 1), 4u);
    EXPECT_EQ(indexed->corner(1, 2), 3u);
    EXPECT_NEAR(indexed->faceNormals()[1].z, -1, 1e-5);

    std::unique_ptr<TavSeries> two(strips(3, 0, {{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(two->faceCardinal(), 0u);
}

// Grids with and without an index list, one row and several: the corners
// of every cell and its normal, worked out by hand from the points that the
// cell joins.  An index list names the grid's points wherever they lie in
// the array, as the roller's ribbons name theirs.
TEST(Grids, EachCellJoinsThePointsItsIndexListNames)
{
    using Corners = std::vector<std::array<unsigned, 4>>;
    // One row over two rows of four points: point 4r + c at (c, r, 0).
    std::vector<Tav3dPoint> strip;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 4; c++)
            strip.emplace_back(float(c), float(r), 0.0f);
    // Two rows over three rows of three points: point 3r + c at (c, 0, r).
    std::vector<Tav3dPoint> square;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            square.emplace_back(float(c), 0.0f, float(r));
    std::vector<unsigned> transposed(9);
    for (unsigned r = 0; r < 3; r++)
        for (unsigned c = 0; c < 3; c++)
            transposed[3 * r + c] = 3 * c + r;
    std::vector<Tav3dPoint> ribbon =
        tavtest::ribbonPoints(3, Tav3dPoint(50, 50, 50), Tav3dPoint(-50, -50, -50));
    // Vertex normals towards +z on the ribbon, away from it on the strays.
    std::vector<Tav3dVector> towardsZ(ribbon.size(), Tav3dVector(0, 0, 1));
    towardsZ[0] = towardsZ[1] = Tav3dVector(0, 0, -1);

    struct Case
    {
        const char* what;
        unsigned rows, columns;
        const std::vector<Tav3dPoint>& points;
        std::vector<unsigned> index;
        std::vector<Tav3dVector> normals;
        Corners corners;
        // The right-handed normal of every cell, and that normal turned to
        // the side of the vertex normals.
        Tav3dVector normal, turned;
    } cases[] = {
        {"1 by 3 without index", 1, 3, strip, {}, {},
         {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}}, {0, 0, 1}, {0, 0, 1}},
        {"2 by 2 without index", 2, 2, square, {}, {},
         {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}}, {0, -1, 0}, {0, -1, 0}},
        // The tops left to right, then down to the bottoms: clockwise.
        {"1 by 3 ribbon", 1, 3, ribbon, tavtest::ribbonIndex(3), {},
         {{3, 5, 4, 2}, {5, 7, 6, 4}, {7, 9, 8, 6}}, {0, 0, -1}, {0, 0, -1}},
        {"1 by 3 ribbon with vertex normals", 1, 3, ribbon, tavtest::ribbonIndex(3), towardsZ,
         {{3, 5, 4, 2}, {5, 7, 6, 4}, {7, 9, 8, 6}}, {0, 0, -1}, {0, 0, 1}},
        // Rows and columns swapped: every cell turns the other way.
        {"2 by 2 transposed", 2, 2, square, transposed, {},
         {{0, 3, 4, 1}, {3, 6, 7, 4}, {1, 4, 5, 2}, {4, 7, 8, 5}}, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TavSeries> s(tavtest::gridOver(c.rows, c.columns, c.points, c.index,
                                                       c.normals));
        ASSERT_EQ(s->complete(), 1);
        ASSERT_EQ(s->faceCardinal(), c.corners.size());
        for (unsigned f = 0; f < c.corners.size(); f++) {
            for (unsigned j = 0; j < 4; j++)
                EXPECT_EQ(s->corner(f, j), c.corners[f][j]) << "face " << f << " corner " << j;
            const Tav3dVector& n = s->faceNormals()[f];
            EXPECT_NEAR(n.x, c.normal.x, 1e-6f) << f;
            EXPECT_NEAR(n.y, c.normal.y, 1e-6f) << f;
            EXPECT_NEAR(n.z, c.normal.z, 1e-6f) << f;
        }
        ASSERT_EQ(s->completeNormals(), 1);
        for (unsigned f = 0; f < c.corners.size(); f++) {
            const Tav3dVector& n = s->faceNormals()[f];
            EXPECT_NEAR(n.x, c.turned.x, 1e-6f) << f;
            EXPECT_NEAR(n.y, c.turned.y, 1e-6f) << f;
            EXPECT_NEAR(n.z, c.turned.z, 1e-6f) << f;
        }
    }
}

TEST(Grids, AnIndexListTooShortOrPastThePointsDrawsNothing)
{
    std::vector<Tav3dPoint> ribbon =
        tavtest::ribbonPoints(3, Tav3dPoint(50, 50, 50), Tav3dPoint(-50, -50, -50));
    std::vector<unsigned> whole = tavtest::ribbonIndex(3);
    std::vector<unsigned> tooShort(whole.begin(), whole.end() - 1), past = whole;
    past[2] = unsigned(ribbon.size());
    for (const std::vector<unsigned>* index : {&tooShort, &past}) {
        std::unique_ptr<TavSeries> s(tavtest::gridOver(1, 3, ribbon, *index));
        EXPECT_EQ(s->complete(), 0) << index->size();
        EXPECT_EQ(s->isComplete(), 0);
    }
    // Marked indexed with no list given, a grid keeps its points in place.
    std::unique_ptr<TavSeries> unlisted(new TavSeries(0, 1, 3, 0));
    unlisted->setIndexed(new TavShare(unsigned(ribbon.size()), ribbon.data(), 0, 1), nullptr,
                         nullptr, nullptr, nullptr);
    ASSERT_EQ(unlisted->complete(), 1);
    EXPECT_EQ(unlisted->corner(2, 2), 7u);
}

TEST(SplinePath, AClosedPathRunsThroughItsPointsWithAUnitTangent)
{
    Tav3dPoint ride[] = {{1, 0, 0}, {0, 0.5f, 1}, {-1, 0, 0}, {0, -0.5f, -1}, {1, 0, 0}};
    Tav3dSplinePath path(nullptr, 5, ride, 1, nullptr);
    EXPECT_EQ(path.controlPointsCardinal(), 5u);
    // Four spans (the last point closes the loop): knot i at t = i / 4.
    for (int i = 0; i < 4; i++) {
        Tav3dPoint p = path.pointAt(float(i) / 4);
        EXPECT_NEAR(p.x, ride[i].x, 1e-5f) << i;
        EXPECT_NEAR(p.y, ride[i].y, 1e-5f) << i;
        EXPECT_NEAR(p.z, ride[i].z, 1e-5f) << i;
    }
    Tav3dPoint end = path.pointAt(1), start = path.pointAt(0);
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.y, start.y);
    EXPECT_EQ(end.z, start.z);
    // The tangent is continuous through the closing point and always unit.
    Tav3dVector before = path.tangentAt(0.9999f), after = path.tangentAt(0.0001f);
    EXPECT_NEAR(before.x, after.x, 1e-2f);
    EXPECT_NEAR(before.z, after.z, 1e-2f);
    for (int k = 0; k <= 40; k++)
        EXPECT_NEAR(length(path.tangentAt(float(k) / 40)), 1, 1e-5f) << k;
    // Moving a control point moves the curve there.
    path.setControlPoint(2, Tav3dPoint(-2, 0, 0));
    EXPECT_NEAR(path.pointAt(0.5f).x, -2, 1e-5f);
    path.setControlPoint(99, Tav3dPoint(5, 5, 5));
    EXPECT_EQ(path.controlPointsCardinal(), 5u);

    // An open path ends at its last point; a path of one point stays there
    // with a zero tangent.
    Tav3dSplinePath open(nullptr, 3, ride, 0, nullptr);
    EXPECT_NEAR(open.pointAt(1).x, -1, 1e-5f);
    EXPECT_NEAR(open.pointAt(2).x, -1, 1e-5f);
    Tav3dSplinePath single(nullptr, 1, ride, 1, nullptr);
    EXPECT_EQ(single.pointAt(0.3f).x, 1);
    EXPECT_EQ(length(single.tangentAt(0.3f)), 0);
    // Repeated points: the tangent falls back on the span, never NaN.
    Tav3dPoint still[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    Tav3dSplinePath stops(nullptr, 4, still, 1, nullptr);
    for (int k = 0; k < 12; k++) {
        Tav3dVector t = stops.tangentAt(float(k) / 12);
        EXPECT_FALSE(std::isnan(t.x) || std::isnan(t.y) || std::isnan(t.z)) << k;
    }
}

TEST(SplinePath, ItsFrameIsUpBackAndSideAtRightAngles)
{
    // Along x in the ground plane, then climbing straight up.
    Tav3dPoint ground[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    Tav3dSplinePath flat(nullptr, 3, ground, 0, nullptr);
    auto expect = [](Tav3dPoint v, float x, float y, float z) {
        EXPECT_NEAR(v.x, x, 1e-5f);
        EXPECT_NEAR(v.y, y, 1e-5f);
        EXPECT_NEAR(v.z, z, 1e-5f);
    };
    expect(flat.upAt(0.5f), 0, 1, 0);
    expect(flat.backAt(0.5f), -1, 0, 0);
    expect(flat.sideAt(0.5f), 0, 0, 1);
    Tav3dPoint tower[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    Tav3dSplinePath climb(nullptr, 3, tower, 0, nullptr);
    expect(climb.backAt(0.5f), 0, -1, 0);
    Tav3dPoint up = climb.upAt(0.5f), side = climb.sideAt(0.5f);
    EXPECT_NEAR(length(Tav3dVector(up)), 1, 1e-5f) << "the world's depth stands for up";
    EXPECT_NEAR(up.y, 0, 1e-5f);
    EXPECT_NEAR(up.x * side.x + up.y * side.y + up.z * side.z, 0, 1e-5f);
    // Along a curve the three stay at right angles.
    Tav3dPoint ride[] = {{1, 0, 0}, {0, 0.5f, 1}, {-1, 0, 0}, {0, -0.5f, -1}, {1, 0, 0}};
    Tav3dSplinePath loop(nullptr, 5, ride, 1, nullptr);
    for (int k = 0; k < 20; k++) {
        float t = float(k) / 20;
        Tav3dPoint u = loop.upAt(t), b = loop.backAt(t), s = loop.sideAt(t);
        EXPECT_NEAR(u.x * b.x + u.y * b.y + u.z * b.z, 0, 1e-4f) << k;
        EXPECT_NEAR(u.x * s.x + u.y * s.y + u.z * s.z, 0, 1e-4f) << k;
        EXPECT_NEAR(b.x * s.x + b.y * s.y + b.z * s.z, 0, 1e-4f) << k;
    }
    Tav3dSplinePath single(nullptr, 1, ride, 0, nullptr);
    expect(single.upAt(0), 0, 0, 0);
}

namespace {

TavPolygon* profile(std::vector<Tav3dPoint> points)
{
    auto* p = new TavPolygon;
    p->setNonIndexed(new TavShare(unsigned(points.size()), points.data(), 0, 1), nullptr, nullptr,
                     nullptr, nullptr);
    return p;
}

} // namespace

TEST(Revolution, ATurnedProfileMakesSidesTimesEdgesFaces)
{
    std::unique_ptr<TavPolygon> line(profile({{0.2f, 0.4f, 0}, {0.3f, 0.2f, 0}, {0.2f, 0, 0}}));
    EXPECT_EQ(line->outlineCardinal(), 3u);
    struct Case
    {
        double angle;
        int type;
        unsigned sides, faces, points;
    } cases[] = {
        {360, 0, 20, 40, 60},  // a whole turn shares its closing ring
        {360, 1, 20, 80, 60},  // triangles: two a quadrilateral
        {180, 0, 6, 12, 21},   // half a turn keeps both end rings
        {360, 0, 0, 2, 3},     // no sides are taken as one
    };
    for (const Case& c : cases) {
        TavRevolution r(line.get(), c.angle, c.type, c.sides);
        EXPECT_EQ(r.faceCardinal(), c.faces) << c.angle << " " << c.type << " " << c.sides;
        EXPECT_EQ(r.pointsCardinal(), c.points) << c.angle << " " << c.type << " " << c.sides;
        EXPECT_TRUE(r.isComplete());
    }
    // Half a turn: the last ring lies on the far side of the axis.
    TavRevolution half(line.get(), 180, 0, 6);
    const Tav3dPoint& far = half.points()[6 * 3 + 1];
    EXPECT_NEAR(far.x, -0.3f, 1e-5f);
    EXPECT_NEAR(far.z, 0, 1e-5f);
    // Normals point away from the axis at the profile's widest point.
    const Tav3dVector& n = half.normals()[1];
    EXPECT_GT(n.x, 0.9f);
    // No profile, or one point: no faces.
    TavRevolution none(nullptr, 360, 0, 8);
    EXPECT_EQ(none.faceCardinal(), 0u);
}

TEST(Revolution, APolygonPicksItsCornersBeforeItsEdges)
{
    std::unique_ptr<TavPolygon> square(
        profile({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(square->vertexPerFace(), 4u) << "one face of all its points";
    EXPECT_EQ(square->faceCardinal(), 1u);
    TavHit hit;
    ASSERT_TRUE(square->pick(Tav3dPoint(1.01f, 1, 5), Tav3dPoint(1.01f, 1, -5), 0.05f, hit));
    EXPECT_EQ(hit.kind, TavPickPoint);
    EXPECT_EQ(hit.pointIndex, 2);
    ASSERT_TRUE(square->pick(Tav3dPoint(0, 0.5f, 5), Tav3dPoint(0, 0.5f, -5), 0.05f, hit));
    EXPECT_EQ(hit.kind, TavPickLine);
    EXPECT_EQ(hit.pointIndex, 3) << "the closing edge, from the last point to the first";
    EXPECT_FALSE(square->pick(Tav3dPoint(0.5f, 0.5f, 5), Tav3dPoint(0.5f, 0.5f, -5), 0.05f, hit));
}

TEST(Matrix, TurnsReplaceOrComposeAndInverseUndoes)
{
    Tav3dMatrix m;
    m.rotateY(90, 0);
    Tav3dPoint p = m.apply(Tav3dPoint(1, 0, 0));
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.z, -1, 1e-6f);
    m.rotateX(90, 1);
    p = m.apply(Tav3dPoint(1, 0, 0));
    EXPECT_NEAR(p.y, 1, 1e-6f) << "the turn about x comes after";
    m.rotateZ(30, 0);
    p = m.apply(Tav3dPoint(1, 0, 0));
    EXPECT_NEAR(p.x, std::cos(M_PI / 6), 1e-6f);
    Tav3dPoint back = m.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-6f);
    EXPECT_NEAR(back.y, 0, 1e-6f);
    Tav3dMatrix flat = Tav3dMatrix::scaling(1, 0, 1);
    Tav3dPoint same = flat.inverse().apply(Tav3dPoint(2, 3, 4));
    EXPECT_EQ(same.y, 3) << "a singular matrix's inverse is the identity";
}

}  // namespace geometry_test
