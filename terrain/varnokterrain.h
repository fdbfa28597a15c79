// VarnokTerrain: the relief actor.  A grid of samples, read from a terrain
// data file or made by a fractal generator, drawn as a surface of cells
// with one colour and one normal per sample; it colours itself by
// altitude, by slope or with a texture image, and can cut its bad samples
// out (the grid then becomes a list of triangles).
//
// A relief whose file is missing or malformed is left without geometry
// (isValid() is 0) after its "## " message: callers build the new relief
// first and keep the old one when the new one is not valid.
#ifndef TERRAIN_VARNOKTERRAIN_H
#define TERRAIN_VARNOKTERRAIN_H

#include <tav/shape.h>
#include <tav/tavinit.h>

#include <string>

class ColorMap;

class VarnokTerrain : public Tav3dShape
{
public:
    enum Mode { Slope = 0, Altitude = 1, Texture = 2 };

    // The relief of a data file found through the director's search path.
    // The relief owns the colour map.
    VarnokTerrain(TavDirector* director, ColorMap* map, const char* name, TavMakeUp* makeUp);
    // A fractal relief; the resolution indexes the sizes 256, 128, 64, 32
    // and 16 samples a side (others take the coarsest).
    VarnokTerrain(TavDirector* director, ColorMap* map, unsigned int resolution,
                  TavMakeUp* makeUp);
    VarnokTerrain(const VarnokTerrain& other) : Tav3dShape(other) {}
    explicit VarnokTerrain(TavIStream& in) : Tav3dShape(in) {}
    ~VarnokTerrain() override;

    // Persistence: the shape part only; a relief read or copied has no
    // colour map, no texture name and no counts.
    TavActor* copy() const override { return new VarnokTerrain(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new VarnokTerrain(in); }

    // 1 when the relief has geometry.
    int isValid() const { return series() != nullptr; }
    int mode() const { return mode_; }
    ColorMap* colorMap() const { return map_; }
    const char* textureName() const { return textureName_.c_str(); }
    int badCount() const { return badCount_; }
    float badLevel() const { return badLevel_; }
    unsigned pointCount() const { return pointCount_; }

    // Colouring; each is one batch of drawing.
    void altitudeMode();
    void slopeMode();
    // 0, after the bell and with nothing changed, when the texture file is
    // missing or cannot be read.
    int textureMode();
    // Stores the name; mode 2 applies the texture at once.
    void setTextureName(const char* name, unsigned int mode);
    // Takes the map and recolours.  In texture mode the relief goes on
    // colouring with its map and only holds the new one, which the legend
    // may be showing, until the next change.
    void changeColorMap(ColorMap* map);

    // Vertex normals of the grid from its cell normals.
    void computePointsNormals();
    // Cuts the bad samples out: cells keep the triangles over their good
    // corners and the relief becomes an indexed list of triangles.
    void removeBadData();
    // Vertex normals of the list of triangles.
    void computePointsNormalsIndexed();

private:
    void start(ColorMap* map);
    void load(const char* name);
    // Makes the grid series of rows by columns samples and its normals.
    void makeGrid(unsigned rows, unsigned columns, Tav3dPoint* points, TavRGB* colors);
    void recolor(int mode);

    ColorMap* map_ = nullptr;
    ColorMap* held_ = nullptr;
    int mode_ = Altitude;
    std::string textureName_;
    float badLevel_ = 0;
    int badCount_ = 0;
    unsigned pointCount_ = 0;
};

// The index buffer that bad-data removal fills, shared by every relief of
// the process; it holds at least n indices and keeps its contents when it
// grows (by doubling).
unsigned* AllocIndexes(unsigned int n);

TAV_REGISTRATION_OBJECT(VarnokTerrain)

#endif
