// The relief's geometry and colourings.
//
// A data file is "rows columns bad minimum maximum" and then rows times
// columns samples, row after row, any white space between the numbers.
// Every sample is read into memory before any geometry is made, so a file
// that is short, holds a word where a number belongs, or announces more
// samples than a relief can hold is refused with its message and leaves no
// half-built relief behind.  Bad samples are raised to minimum + 50, a
// level the range always includes, so the grid stays whole until the bad
// samples are cut out (baddata.cpp).
//
// The sample positions are accumulated in single precision, x falling from
// 1 across the columns and z rising from -1 across the rows, and the whole
// relief is lowered so that its lowest sample lies at altitude 0.
#include "varnokterrain.h"

#include "colormap.h"

#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/series.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <vector>

namespace {

// The most samples a relief may hold: far beyond the finest data set, and
// small enough that a hostile header cannot exhaust memory.
constexpr unsigned long long largestGrid = 1ull << 24;

const unsigned fractalSizes[] = {256, 128, 64, 32, 16};

// Midpoint displacement over rows r0..r1 and columns c0..c1 of the
// width-wide array.  A point already set by a neighbouring rectangle keeps
// its value; the C library's sequence is never seeded, so each relief of a
// run differs from the one before.
void SubdivideHeightField(float* h, unsigned r0, unsigned c0, unsigned r1, unsigned c1,
                          unsigned width)
{
    for (;;) {
        unsigned dr = r1 - r0, dc = c1 - c0;
        if (dr < 2 || dc < 2)
            return;
        unsigned rm = (r0 + r1) / 2, cm = (c0 + c1) / 2;
        auto at = [&](unsigned r, unsigned c) -> float& { return h[r * width + c]; };
        auto displacement = [](float length) {
            int first = std::rand() % 5, second = std::rand() % 6;
            return float(second) * float(first) * length;
        };
        float lr = float(dr), lc = float(dc);
        if (at(rm, c0) == 0.0f)
            at(rm, c0) = displacement(lr) + (at(r0, c0) + at(r1, c0)) / 2;
        if (at(r0, cm) == 0.0f)
            at(r0, cm) = displacement(lc) + (at(r0, c0) + at(r0, c1)) / 2;
        if (at(rm, c1) == 0.0f)
            at(rm, c1) = displacement(lr) + (at(r0, c1) + at(r1, c1)) / 2;
        if (at(r1, cm) == 0.0f)
            at(r1, cm) = displacement(lc) + (at(r1, c0) + at(r1, c1)) / 2;
        if (at(rm, cm) == 0.0f)
            at(rm, cm) = displacement(float(dc + dr)) / 2 + (at(rm, c0) + at(rm, c1)) / 2;
        SubdivideHeightField(h, r0, c0, rm, cm, width);
        SubdivideHeightField(h, r0, cm, rm, c1, width);
        SubdivideHeightField(h, rm, c0, r1, cm, width);
        r0 = rm, c0 = cm;
    }
}

} // namespace

tavinitVarnokTerrain::tavinitVarnokTerrain()
{
    static int counter = 0;
    if (counter++ < 1)
        TavInsertNewType("VarnokTerrain",
                         new TavClassInfo("VarnokTerrain", "Tav3dShape", &VarnokTerrain::read));
}

TavClassInfo* VarnokTerrain::classInfo() const
{
    static TavClassInfo* info = TavFindType("VarnokTerrain");
    return info;
}

void VarnokTerrain::start(ColorMap* map)
{
    // Colouring needs a map: without one the relief takes the grey ramp.
    map_ = map ? map : ColorMap::greyRamp();
    setTextureName("default.tex", 0);
}

VarnokTerrain::VarnokTerrain(TavDirector* director, ColorMap* map, const char* name,
                             TavMakeUp* makeUp)
    : Tav3dShape(director, makeUp)
{
    start(map);
    load(name);
}

void VarnokTerrain::load(const char* name)
{
    const char* found = director()->findInPath(name);
    if (!found) {
        TavError("## Can't find file %s.\n", name ? name : "");
        TavError("## Check your TAVPATH or TAVHOME variables.\n");
        return;
    }
    std::string path = found;
    std::ifstream in(path);
    in.imbue(std::locale::classic());
    long long rows = 0, columns = 0;
    float bad = 0, minimum = 0, maximum = 0;
    if (!(in >> rows >> columns >> bad >> minimum >> maximum)) {
        TavError("## Bad data file %s: the header is not five numbers.\n", path.c_str());
        return;
    }
    float replacement = minimum + 50.0f;
    if (replacement < minimum)
        minimum = replacement;
    if (maximum < replacement)
        maximum = replacement;
    if (rows < 2 || columns < 2 || (unsigned long long)rows > largestGrid ||
        (unsigned long long)columns > largestGrid ||
        (unsigned long long)rows * (unsigned long long)columns > largestGrid) {
        TavError("## Bad rows,columns data (%lld,%lld).\n", rows, columns);
        return;
    }
    float range = maximum - minimum;
    if (!(range > 0)) {
        TavError("## Bad data file %s: the altitudes span no range.\n", path.c_str());
        return;
    }
    const unsigned R = unsigned(rows), C = unsigned(columns), n = R * C;
    // The samples grow as they are read, so a header that announces more
    // than the file holds costs no more memory than the file.
    std::vector<float> samples;
    samples.reserve(std::min(n, 1u << 16));
    for (float v; samples.size() < n && in >> v;)
        samples.push_back(v);
    if (samples.size() < n) {
        TavError("## Bad data file %s: sample %u of %u is missing or not a number.\n",
                 path.c_str(), unsigned(samples.size()) + 1, n);
        return;
    }

    auto* points = new Tav3dPoint[n];
    auto* colors = new TavRGB[n];
    float z = -1.0f, lowest = 1000.0f;
    const float dx = 2.0f / float(C), dz = 2.0f / float(R);
    for (unsigned r = 0, i = 0; r < R; r++, z += dz) {
        float x = -1.0f;
        for (unsigned c = 0; c < C; c++, i++, x += dx) {
            float v = samples[i];
            if (v == bad) {
                v = replacement;
                badCount_++;
            }
            float t = (v - minimum) / range;
            points[i] = Tav3dPoint(-x, t / 2, z);
            lowest = std::min(lowest, t / 2);
            colors[i] = map_->entry(double(t * 255.0f));
        }
    }
    for (unsigned i = 0; i < n; i++)
        points[i].y -= lowest;
    badLevel_ = (replacement - minimum) / (range * 2) - lowest;
    mode_ = Altitude;
    makeGrid(R, C, points, colors);
}

VarnokTerrain::VarnokTerrain(TavDirector* director, ColorMap* map, unsigned int resolution,
                             TavMakeUp* makeUp)
    : Tav3dShape(director, makeUp)
{
    start(map);
    const unsigned N = fractalSizes[std::min(resolution, 4u)];
    std::vector<float> heights(N * N, 0.0f);
    SubdivideHeightField(heights.data(), 0, 0, N - 1, N - 1, N);
    float top = 0.0f;
    for (float h : heights)
        top = std::max(top, h);
    if (top == 0.0f)
        top = 1.0f;
    const unsigned side = N - 1, n = side * side;
    auto* points = new Tav3dPoint[n];
    auto* colors = new TavRGB[n];
    const float s = 2.0f / float(N - 2);
    float z = -1.0f;
    for (unsigned r = 1, i = 0; r < N; r++, z += s) {
        float x = -1.0f;
        for (unsigned c = 1; c < N; c++, i++, x += s) {
            float t = heights[r * N + c] / top;
            points[i] = Tav3dPoint(-x, t / 2, z);
            colors[i] = map_->entry(double(t * 255.0f));
        }
    }
    mode_ = Altitude;
    makeGrid(side, side, points, colors);
}

VarnokTerrain::~VarnokTerrain()
{
    delete map_;
    delete held_;
}

void VarnokTerrain::makeGrid(unsigned rows, unsigned columns, Tav3dPoint* points, TavRGB* colors)
{
    unsigned n = rows * columns;
    auto* series = new TavSeries(0, rows - 1, columns - 1);
    series->setNonIndexed(new TavShare(n, points, 1, 1), new TavShare(n, colors, 1, 1), nullptr,
                          nullptr, nullptr);
    series->complete();
    setSeries(series);
    pointCount_ = n;
    computePointsNormals();
    series = this->series();
    series->completeNormals();
}

void VarnokTerrain::computePointsNormals()
{
    TavSeries* old = series();
    if (!old || !old->isComplete())
        return;
    const unsigned rows = old->rows(), columns = old->columns(), width = columns + 1;
    const Tav3dVector* faces = old->faceNormals();
    auto* normals = new Tav3dVector[(rows + 1) * width];
    for (unsigned r = 0; r < rows; r++)
        for (unsigned c = 0; c < columns; c++) {
            const Tav3dVector& f = faces[r * columns + c];
            for (unsigned corner : {r * width + c, r * width + c + 1, (r + 1) * width + c,
                                    (r + 1) * width + c + 1}) {
                Tav3dVector& v = normals[corner];
                v = Tav3dVector(v.x + f.x, v.y + f.y, v.z + f.z);
            }
        }
    for (unsigned i = 0, n = (rows + 1) * width; i < n; i++) {
        Tav3dVector& v = normals[i];
        float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length != 0)
            v = Tav3dVector(v.x / length, v.y / length, v.z / length);
    }
    auto* series = new TavSeries(0, rows, columns);
    series->setNonIndexed(old->sharedPoints(), old->sharedColors(),
                          new TavShare((rows + 1) * width, normals, 1, 1), nullptr, nullptr);
    setSeries(series);
}

void VarnokTerrain::recolor(int mode)
{
    TavSeries* s = series();
    if (!s || !s->sharedColors() || !map_)
        return;
    beginDrawing(1);
    mode_ = mode;
    textureOn(0);
    TavRGB* colors = s->sharedColors()->colorsToBeChanged();
    const unsigned n = s->colorsCardinal();
    if (mode == Altitude) {
        const float y0 = bbox3d(0).y;
        const Tav3dPoint* points = s->points();
        for (unsigned i = 0; i < n; i++)
            colors[i] = map_->entry((double(points[i].y) - y0) * 2.0 * 255.0);
    } else {
        const Tav3dVector* normals = s->normals();
        for (unsigned i = 0; i < n && normals; i++) {
            const Tav3dVector& v = normals[i];
            double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
            double a = std::fabs(std::acos(v.y / length));
            colors[i] = map_->entry(a * 255.0);
        }
    }
    takeAPicture();
    flushDrawing(1);
}

void VarnokTerrain::altitudeMode()
{
    recolor(Altitude);
}

void VarnokTerrain::slopeMode()
{
    recolor(Slope);
}

int VarnokTerrain::textureMode()
{
    TavSeries* s = series();
    if (!s)
        return 0;
    beginDrawing(1);
    TavDirector* d = director();
    const char* path = d->findInPath(textureName_.c_str());
    TavImage* image = path ? d->image(path, 1) : nullptr;
    if (!image) {
        d->bell(0);
        flushDrawing(1);
        return 0;
    }
    mode_ = Texture;
    TavTexture* texture = d->texture(d->defaultTexture(), image);
    TavRGB* colors = s->sharedColors() ? s->sharedColors()->colorsToBeChanged() : nullptr;
    for (unsigned i = 0, n = s->colorsCardinal(); colors && i < n; i++)
        colors[i] = TavRGB(1, 1, 1);
    if (textureName_ == "levels.tex") {
        // The bands run up the relief: t follows the altitude over the
        // relief's height, clamped, and s runs along x.
        const Tav3dBox box = s->bbox();
        float top = box.y + box.height;
        texture = d->texture(texture, 1);
        texture = d->texture(texture, Tav3dVector(1, 0, 0), Tav3dVector(0, 1, 0));
        texture = d->texture(texture, 1.0, top > 0 ? 1.0 / top : 1.0);
        texture = d->texture(texture, 1, 0);
    } else
        texture = d->texture(texture, 0);
    setTexture(texture);
    textureOn(1);
    takeAPicture();
    flushDrawing(1);
    return 1;
}

void VarnokTerrain::setTextureName(const char* name, unsigned int mode)
{
    textureName_ = name ? name : "";
    if (mode == Texture)
        textureMode();
}

void VarnokTerrain::changeColorMap(ColorMap* map)
{
    if (!map || map == map_ || map == held_)
        return;
    if (mode_ == Texture) {
        delete held_;
        held_ = map;
        return;
    }
    delete map_;
    delete held_;
    held_ = nullptr;
    map_ = map;
    recolor(mode_);
}
