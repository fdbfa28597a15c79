// Materials by name and their records.  A name is looked for first as a
// file of its own ("dromcolor" in "dromcolor.mat"), then as an entry of a
// set ("spring10": entry 10 of "spring.mat"), so that the sets the palette
// shows and single named materials share one format.  Each name is read
// once; the director answers the same material afterwards.  A name found
// nowhere gives the default material, so that a program never draws with
// a null material.
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// More entries than any set holds, and few enough that a corrupt count
// cannot make the reader loop for long.
constexpr unsigned long largestSet = 4096;

// Entry index of the file, or null when the file is missing or shorter.
TavMaterial* readEntry(TavDirector* director, const char* file, unsigned long index)
{
    const char* path = director->findInPath(file);
    if (!path)
        return nullptr;
    std::ifstream stream(path);
    if (!stream)
        return nullptr;
    TavIStream in(stream);
    in.director = director;
    unsigned long count = 0;
    if (!in.getCount(count, largestSet) || index >= count)
        return nullptr;
    TavMaterial* material = nullptr;
    for (unsigned long i = 0; i <= index && in.ok(); i++)
        material = TavReadMaterial(in);
    if (!in.ok()) {
        TavError("## Bad material file %s: %s\n", path, in.error().c_str());
        return nullptr;
    }
    return material;
}

bool inRange(const TavRGB& c)
{
    auto ok = [](float v) { return v >= 0 && v <= 1; };
    return ok(c.red) && ok(c.green) && ok(c.blue);
}

} // namespace

TavMaterial* TavReadMaterial(TavIStream& in)
{
    TavRGB colors[4];
    float shininess = 0, opacity = 1;
    in.expect("TavMaterial");
    for (TavRGB& c : colors)
        in.get(c);
    in.get(shininess);
    in.get(opacity);
    if (!in.ok())
        return nullptr;
    bool ok = shininess >= 0 && shininess <= 1 && opacity >= 0 && opacity <= 1;
    for (const TavRGB& c : colors)
        ok = ok && inRange(c);
    if (!ok) {
        in.fail("a material value lies outside 0 to 1");
        return nullptr;
    }
    if (!in.director) {
        in.fail("no director to make the material on");
        return nullptr;
    }
    return in.director->material(colors[0], colors[1], colors[2], colors[3], shininess, opacity);
}

int TavReadMaterialSet(TavIStream& in, std::vector<TavMaterial*>& set)
{
    unsigned long count = 0;
    if (!in.getCount(count, largestSet))
        return -1;
    if (count == 0)
        return 0;
    std::vector<TavMaterial*> read;
    for (unsigned long i = 0; i < count && in.ok(); i++)
        read.push_back(TavReadMaterial(in));
    if (!in.ok())
        return -1;
    set = read;
    return 1;
}

int TavReadMaterialSet(TavDirector* director, const char* path, std::vector<TavMaterial*>& set)
{
    std::ifstream stream(path ? path : "");
    if (!stream) {
        TavError("## Can't read the material file %s.\n", path ? path : "");
        return -1;
    }
    TavIStream in(stream);
    in.director = director;
    int result = TavReadMaterialSet(in, set);
    if (result < 0)
        TavError("## Bad material file %s: %s\n", path, in.error().c_str());
    return result;
}

void TavWriteMaterial(TavOStream& out, const TavMaterial& m)
{
    out.word("TavMaterial").put(m.ambient).put(m.diffuse).put(m.specular).put(m.emissive);
    out.put(double(m.shininess)).put(double(m.opacity)).newline();
}

TavMaterial* TavDirector::defaultMaterial()
{
    if (!defaultMaterial_)
        defaultMaterial_ = material(TavRGB(0.2f, 0.2f, 0.2f), TavRGB(0.8f, 0.8f, 0.8f), TavRGB(),
                                    TavRGB(), 0.2f, 1);
    return defaultMaterial_;
}

TavMaterial* TavDirector::material(const char* name)
{
    if (!name || !*name)
        return defaultMaterial();
    auto place = namedMaterials_.find(name);
    if (place != namedMaterials_.end())
        return place->second;
    std::string text = name;
    TavMaterial* found = nullptr;
    if (text.find('/') == std::string::npos) {
        found = readEntry(this, (text + ".mat").c_str(), 0);
        std::size_t digits = text.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
            digits--;
        if (!found && digits > 0 && digits < text.size() && text.size() - digits < 6)
            found = readEntry(this, (text.substr(0, digits) + ".mat").c_str(),
                              std::strtoul(text.c_str() + digits, nullptr, 10));
    }
    if (!found) {
        TavError("## Can't find the material %s: the default material stands for it.\n", name);
        found = defaultMaterial();
    }
    namedMaterials_[text] = found;
    return found;
}
