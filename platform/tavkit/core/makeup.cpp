// Make-up parts that read files: stroke fonts and images.
//
// A stroke font (.bez) is text, one statement a line, '#' for comments:
//   bezfont 1            the format and its version, first
//   height H             the capital height in font units
//   char CODE ADVANCE    starts a glyph: its character code and width
//   stroke X Y X Y ...   a polyline of the current glyph, two points or more
// Images are PPM files, binary (P6) or plain (P3), with 8-bit samples.
#include "core/strokeraster.h"

#include <tav/director.h>
#include <tav/makeup.h>

#include <cstdio>
#include <fstream>
#include <sstream>

TavFont::TavFont(const char* path) : path_(path ? path : "")
{
    std::size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? 0 : slash + 1;
    valid_ = parse(path_.c_str());
}

bool TavFont::parse(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        error_ = std::string("cannot open ") + path;
        return false;
    }
    std::string line;
    int number = 0;
    Glyph* current = nullptr;
    bool header = false;
    auto bad = [&](const char* what) {
        error_ = std::string(path) + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        number++;
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        if (!header) {
            int version = 0;
            if (word != "bezfont" || !(words >> version) || version != 1)
                return bad("not a version 1 stroke font");
            header = true;
        } else if (word == "height") {
            if (!(words >> height_) || !(height_ > 0))
                return bad("bad height");
        } else if (word == "char") {
            int code = -1;
            float advance = 0;
            if (!(words >> code >> advance) || code < 0 || code > 255 || advance < 0)
                return bad("bad character");
            current = &glyphs_[code];
            *current = Glyph();
            current->advance = advance;
            present_[code] = true;
        } else if (word == "stroke") {
            if (!current)
                return bad("stroke outside a character");
            std::vector<StrokePoint> stroke;
            float x, y;
            while (words >> x >> y)
                stroke.push_back({x, y});
            if (!words.eof() || stroke.size() < 2)
                return bad("bad stroke");
            current->strokes.push_back(std::move(stroke));
        } else
            return bad("unknown statement");
    }
    if (!header)
        return bad("empty font");
    countCounters();
    return true;
}

// At 21 pixels for the capitals, a unit of the grid the fonts were drawn
// on is a pixel: strokes a unit apart touch, as a bold face's doubled
// stems should, and an opening of two units stays open.
void TavFont::countCounters()
{
    const float pixels = 21 / height_;
    for (int c = 0; c < 256; c++) {
        if (!present_[c])
            continue;
        std::vector<std::vector<tavkit::StrokeRaster::Point>> strokes;
        for (const auto& stroke : glyphs_[c].strokes) {
            strokes.emplace_back();
            for (const StrokePoint& p : stroke)
                strokes.back().push_back({p.x * pixels + 0.5f, p.y * pixels + 0.5f});
        }
        const tavkit::StrokeRaster raster(strokes);
        glyphs_[c].counters = raster.fits() ? raster.counters() : -1;
    }
}

const TavFont::Glyph* TavFont::glyph(unsigned char c) const
{
    return present_[c] ? &glyphs_[c] : nullptr;
}

float TavFont::width(const char* text) const
{
    float w = 0;
    for (const char* p = text ? text : ""; *p; p++)
        if (const Glyph* g = glyph(static_cast<unsigned char>(*p)))
            w += g->advance;
    return w;
}

namespace {

// The next number of a PPM header, past white space and comments.
bool headerNumber(std::FILE* file, int& value)
{
    int c;
    do {
        c = std::fgetc(file);
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(file);
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    value = 0;
    int digits = 0;
    while (c >= '0' && c <= '9') {
        if (value > 100000)
            return false;
        value = value * 10 + (c - '0');
        digits++;
        c = std::fgetc(file);
    }
    return digits > 0;
}

} // namespace

TavImage::TavImage(const char* path) : path_(path ? path : "")
{
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file)
        return;
    char magic[2] = {};
    int w = 0, h = 0, maximum = 0;
    bool ok = std::fread(magic, 1, 2, file) == 2 && magic[0] == 'P' &&
              (magic[1] == '6' || magic[1] == '3') && headerNumber(file, w) &&
              headerNumber(file, h) && headerNumber(file, maximum) && w > 0 && h > 0 &&
              w <= 8192 && h <= 8192 && maximum == 255;
    if (ok) {
        std::vector<unsigned char> data(std::size_t(w) * h * 3);
        if (magic[1] == '6')
            ok = std::fread(data.data(), 1, data.size(), file) == data.size();
        else
            for (auto& sample : data) {
                int v;
                if (!headerNumber(file, v) || v > 255) {
                    ok = false;
                    break;
                }
                sample = static_cast<unsigned char>(v);
            }
        if (ok) {
            pixels_ = std::move(data);
            width_ = w, height_ = h;
        }
    }
    std::fclose(file);
}

void TavMakeUp::unref()
{
    if (--count_ > 0)
        return;
    if (director_)
        director_->forgetMakeUp(this);
    delete this;
}
