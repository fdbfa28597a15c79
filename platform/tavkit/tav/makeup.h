// Make-ups: how actors look.  Colours, materials, stroke fonts, images and
// textures are made by the director, which keeps them for its whole life
// and answers the same object for the same request.  A make-up bundles
// them for an actor; make-ups are reference counted, and the director
// frees those still alive when it goes.
#ifndef TAV_MAKEUP_H
#define TAV_MAKEUP_H

#include <tav/types.h>

#include <string>
#include <vector>

class TavDirector;
class TavLineStyle;
class TavPattern;
class TavRasterFont;

class TavColor
{
public:
    explicit TavColor(const TavRGB& rgb, const char* name = nullptr)
        : rgb_(rgb), name_(name ? name : "") {}
    const TavRGB& rgb() const { return rgb_; }
    // The name it was asked by, or empty for one made from components.
    const char* getName() const { return name_.c_str(); }

private:
    TavRGB rgb_;
    std::string name_;
};

class TavMaterial
{
public:
    TavMaterial(const TavRGB& ambient, const TavRGB& diffuse, const TavRGB& specular,
                const TavRGB& emissive, float shininess, float opacity)
        : ambient(ambient), diffuse(diffuse), specular(specular), emissive(emissive),
          shininess(shininess), opacity(opacity) {}

    TavRGB ambient, diffuse, specular, emissive;
    // 0 to 1; drawing scales it to the renderer's 0 to 128.
    float shininess;
    // 1 opaque; used only while the scene's transparency mode is on.
    float opacity;
};

// A vectorial font read from a .bez file: each glyph is a few polylines on
// a grid whose capital height is the font's height.
class TavFont
{
public:
    // A point of a glyph in font units, often between whole units.
    struct StrokePoint
    {
        float x, y;
    };
    struct Glyph
    {
        float advance = 0;
        std::vector<std::vector<StrokePoint>> strokes;
        // The counters its strokes close, the pockets of background an 'o'
        // has one of, drawn with capitals 21 pixels high; -1 for a glyph
        // too large to tell.  Drawn smaller, it gets none more.
        int counters = -1;
    };

    // Reads the file; isValid() tells whether it could.
    explicit TavFont(const char* path);
    int isValid() const { return valid_; }
    const char* getPath() const { return path_.c_str(); }
    // The font's name: its file's, without the folder ("TimesReg.bez").
    const char* fontName() const { return path_.c_str() + name_; }
    const std::string& error() const { return error_; }
    // Null for a character the font lacks.
    const Glyph* glyph(unsigned char c) const;
    float height() const { return height_; }
    // The width of a text in font units.
    float width(const char* text) const;

private:
    bool parse(const char* path);
    void countCounters();
    std::string path_;
    std::size_t name_ = 0;
    std::string error_;
    float height_ = 1;
    Glyph glyphs_[256];
    bool present_[256] = {};
    int valid_ = 0;
};

// The name the palettes and programs give stroke fonts.
using TavVectorialFont = TavFont;

// An RGB image, rows from the top.
class TavImage
{
public:
    // Reads a binary or plain PPM; isValid() tells whether it could.
    explicit TavImage(const char* path);
    int isValid() const { return width_ > 0; }
    const char* getPath() const { return path_.c_str(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const unsigned char* pixels() const { return pixels_.data(); }

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

// A texture: an image and how its coordinates come to the vertices.  Made
// only through the director's factories, each answering a new texture that
// differs from its model in one respect.
class TavTexture
{
public:
    // 0: draped from above, s along x and t along z over the actor's box;
    // 1: s and t are dot products with the two vectors, times the scales.
    int generation = 0;
    Tav3dVector sVector{1, 0, 0};
    Tav3dVector tVector{0, 0, 1};
    float sScale = 1, tScale = 1;
    int sRepeat = 1, tRepeat = 1;
    TavImage* image = nullptr;
    // The renderer's name of the uploaded image, 0 before the first use.
    unsigned int glName = 0;
};

class TavMakeUp
{
public:
    TavMakeUp() = default;

    void ref() { ++count_; }
    // Deletes the make-up with its last reference.
    void unref();
    int refCount() const { return count_; }
    // The pixels of the markers drawn on handles and points: a square that
    // grows with the point size (5 by 5 for size 1).
    void markerSize(int& width, int& height) const { width = height = 4 + pointSize; }
    // How the make-up's 2D drawing meets what is below it, and whether it
    // also covers the windows inside the one drawn on.  Changed in place:
    // every actor holding the make-up draws so from then on.
    void setMode(TavDrawMode mode) { mode_ = mode; }
    TavDrawMode mode() const { return mode_; }
    void setOverwrite(unsigned long overwrite) { overwrite_ = overwrite; }
    unsigned long overwrite() const { return overwrite_; }

    TavColor* foreground = nullptr;
    TavColor* background = nullptr;
    TavMaterial* material = nullptr;
    // The material of the back of faces, for actors that tell the two
    // sides apart; null: the same as the front.
    TavMaterial* backMaterial = nullptr;
    TavFont* font = nullptr;
    TavTexture* texture = nullptr;
    // Null draws solid lines.
    TavLineStyle* lineStyle = nullptr;
    // Null fills solid.
    TavPattern* pattern = nullptr;
    // The server font of texts drawn on stages; null for the look's.
    TavRasterFont* rasterFont = nullptr;
    int lineWidth = 1;
    int pointSize = 1;
    int horizontalMargin = 4;
    int verticalMargin = 4;
    int fontScale = 1;
    int alignment = 2;
    int flags = 0;

private:
    friend class TavDirector;
    ~TavMakeUp() = default;
    TavDirector* director_ = nullptr;
    int count_ = 0;
    TavDrawMode mode_ = TavModeCopy;
    unsigned long overwrite_ = 0;
};

#endif
