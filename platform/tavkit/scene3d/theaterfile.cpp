// Reading and saving a theater's .tav file:
//   TAV 2
//   makeups N
//   makeup FG BG MATERIAL "font" lineWidth pointSize hMargin vMargin
//          fontScale alignment flags                       (N times)
//   actors N
//   actor "Class"
//   <the actor's record, base class first>
//   end                                                    (N times)
// where FG and BG are 0 or 1 r g b, and MATERIAL is 0, or 1 followed by the
// ambient, diffuse, specular and emissive colours, shininess and opacity,
// or 2 followed by two such materials, the front's and the back's.
// Make-ups are numbered from 0 in the order they appear.  Files of
// version 1, whose 3D records hold fewer fields, are still read.
//
// Reading is all or nothing: actors are made into a list of their own and
// appended only when the whole file has been read, so a bad file leaves
// the theater as it was.  Saving writes a temporary file beside the target
// and renames it over the target only once it is complete.
#include "core/colorrecord.h"

#include <tav/actor.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>
#include <tav/theater.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using tavkit::readColor;
using tavkit::writeColor;

constexpr unsigned long largestTable = 100000;
constexpr unsigned long largestTheater = 1000000;

void writeMakeUp(TavOStream& out, const TavMakeUp* m)
{
    out.word("makeup");
    writeColor(out, m->foreground);
    writeColor(out, m->background);
    // 1: the material follows; 2: the back's follows it.
    auto writeMaterial = [&out](const TavMaterial* t) {
        out.put(t->ambient).put(t->diffuse).put(t->specular).put(t->emissive);
        out.put(double(t->shininess)).put(double(t->opacity));
    };
    if (const TavMaterial* t = m->material) {
        out.put(m->backMaterial ? 2 : 1);
        writeMaterial(t);
        if (m->backMaterial)
            writeMaterial(m->backMaterial);
    } else {
        out.put(0);
    }
    std::string font = m->font ? m->font->getPath() : "";
    out.putString(font.substr(font.find_last_of('/') + 1).c_str());
    out.put(m->lineWidth).put(m->pointSize).put(m->horizontalMargin).put(m->verticalMargin);
    out.put(m->fontScale).put(m->alignment).put(m->flags).newline();
}

TavMakeUp* readMakeUp(TavIStream& in)
{
    if (!in.expect("makeup"))
        return nullptr;
    TavColor* foreground = readColor(in);
    TavColor* background = readColor(in);
    auto readMaterial = [&in]() -> TavMaterial* {
        TavRGB c[4];
        float shininess = 0, opacity = 1;
        for (TavRGB& rgb : c)
            in.get(rgb);
        in.get(shininess);
        in.get(opacity);
        return in.ok() ? in.director->material(c[0], c[1], c[2], c[3], shininess, opacity)
                       : nullptr;
    };
    TavMaterial* material = nullptr;
    TavMaterial* back = nullptr;
    int present = 0;
    if (in.get(present) && (present < 0 || present > 2))
        in.fail("material mark %d is not known", present);
    if (in.ok() && present)
        material = readMaterial();
    if (in.ok() && present == 2)
        back = readMaterial();
    std::string fontName;
    int n[7] = {};
    in.getString(fontName);
    for (int& v : n)
        in.get(v);
    if (!in.ok())
        return nullptr;
    TavFont* font = nullptr;
    if (!fontName.empty() && !(font = in.director->font(fontName.c_str()))) {
        in.fail("font \"%s\" not found", fontName.c_str());
        return nullptr;
    }
    TavMakeUp* m = in.director->makeUp(foreground, material, background, font, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
    m->backMaterial = back;
    return m;
}

} // namespace

int TavTheater::save(const char* path) const
{
    if (!path || !*path)
        return 0;
    std::ostringstream text;
    TavOStream out(text);
    std::vector<const TavMakeUp*> table;
    for (const TavActor* a : actors_) {
        std::vector<const TavMakeUp*> used = a->partMakeUps();
        used.insert(used.begin(), a->makeUp());
        for (const TavMakeUp* m : used)
            if (m && out.makeUps.emplace(m, long(table.size())).second)
                table.push_back(m);
    }
    out.word("TAV").put(2).newline();
    out.word("makeups").put(unsigned(table.size())).newline();
    for (const TavMakeUp* m : table)
        writeMakeUp(out, m);
    out.word("actors").put(unsigned(actors_.size())).newline();
    for (const TavActor* a : actors_) {
        out.word("actor").putString(a->classInfo() ? a->classInfo()->getName() : "TavActor");
        out.newline();
        a->write(out);
        out.word("end").newline();
    }
    std::string temporary = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        TavError("## Can't write %s.\n", path);
        return 0;
    }
    const std::string& data = text.str();
    bool ok = write(fd, data.data(), data.size()) == ssize_t(data.size());
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        TavError("## Can't write %s.\n", path);
        return 0;
    }
    return 1;
}

int TavTheater::read(const char* path)
{
    std::ifstream file(path ? path : "");
    if (!path || !file) {
        TavError("## Can't find file %s.\n", path ? path : "");
        return 0;
    }
    TavIStream in(file);
    in.director = director_;
    int version = 0;
    unsigned long count = 0;
    if (in.expect("TAV") && in.get(version) && version != 1 && version != 2)
        in.fail("version %d is not known", version);
    in.version = version;
    if (in.expect("makeups") && in.getCount(count, largestTable))
        for (unsigned long i = 0; i < count && in.ok(); i++)
            if (TavMakeUp* m = readMakeUp(in)) {
                // The file's table holds a reference until the read ends.
                m->ref();
                in.makeUps.push_back(m);
            }
    std::vector<std::pair<TavActor*, int>> read;
    if (in.expect("actors") && in.getCount(count, largestTheater))
        for (unsigned long i = 0; i < count && in.ok(); i++) {
            std::string name;
            int layer = 0;
            if (!in.expect("actor") || !in.getString(name))
                break;
            TavClassInfo* info = TavFindType(name.c_str());
            // Stages hold the 2D actors; a theater has no place for them.
            if (!info || !info->getReader() || info->isA("Tav2dActor")) {
                in.fail("unknown class \"%s\"", name.c_str());
                break;
            }
            TavActor* actor = info->getReader()(in);
            in.expect("end");
            if (!in.ok()) {
                delete actor;
                break;
            }
            layer = actor->layer();
            read.emplace_back(actor, layer);
        }
    if (in.ok()) {
        std::string rest;
        if (file >> rest)
            in.fail("unexpected \"%s\" after the last actor", rest.c_str());
    }
    if (!in.ok()) {
        for (auto& entry : read)
            delete entry.first;
        for (TavMakeUp* m : in.makeUps)
            m->unref();
        TavError("## Bad file %s: %s.\n", path, in.error().c_str());
        return 0;
    }
    beginDrawing();
    for (auto& entry : read)
        append(entry.first, entry.second);
    for (TavMakeUp* m : in.makeUps)
        m->unref();
    flushDrawing(1);
    return 1;
}
