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
// A file saved with a scene ends with the scene's settings:
//   scene BG FG lighting texturing dither zBuffer doubleBuffer transparency
//         detailLevel
//   environment 0 | 1 r g b intensity localViewer fog density start end
//                    twoSided
//   cameras N current
//   camera ...                                             (N times)
//   lights N
//   light KIND fixed r g b intensity x y z [dx dy dz dropOff cutOff]
//                                                         (N times)
// where KIND is 0 for a light from a direction (x y z its direction), 1
// for a point light and 2 for a spot light (x y z its position).
//
// Reading is all or nothing: actors are made into a list of their own and
// appended only when the whole file has been read, so a bad file leaves
// the theater as it was.  Saving writes a temporary file beside the target
// and renames it over the target only once it is complete.
#include "core/colorrecord.h"

#include <tav/actor.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/environment.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/scene.h>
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
constexpr unsigned long largestCameras = 64;
constexpr unsigned long largestLights = 64;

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

void writeLight(TavOStream& out, const TavLight* light)
{
    const auto* spot = dynamic_cast<const TavSpotLight*>(light);
    const auto* direction = dynamic_cast<const TavDirectionalLight*>(light);
    out.word("light").put(spot ? 2 : light->isPositional() ? 1 : 0).put(light->isFixed());
    out.put(light->color()).put(double(light->intensity()));
    out.put(direction ? Tav3dPoint(direction->direction()) : light->where());
    if (spot)
        out.put(Tav3dPoint(spot->direction())).put(double(spot->dropOffRate()))
            .put(spot->cutOffAngle());
    out.newline();
}

TavLight* readLight(TavIStream& in)
{
    int kind = 0, fixed = 0;
    TavRGB color;
    float intensity = 0;
    Tav3dPoint where;
    if (!in.expect("light") || !in.get(kind) || !in.get(fixed) || !in.get(color) ||
        !in.get(intensity) || !in.get(where))
        return nullptr;
    if (kind < 0 || kind > 2 || (fixed != 0 && fixed != 1)) {
        in.fail("bad light");
        return nullptr;
    }
    TavLight* light = nullptr;
    if (kind == 2) {
        Tav3dPoint axis;
        float dropOff = 0, cutOff = 0;
        if (!in.get(axis) || !in.get(dropOff) || !in.get(cutOff))
            return nullptr;
        light = new TavSpotLight(color, intensity, where, Tav3dVector(axis), dropOff, cutOff);
    } else if (kind == 1)
        light = new TavPointLight(color, intensity, where);
    else
        light = new TavDirectionalLight(color, intensity, Tav3dVector(where));
    light->fixed(fixed);
    return light;
}

void writeScene(TavOStream& out, const TavScene* scene)
{
    out.word("scene");
    tavkit::writeColor(out, scene->getBackground());
    tavkit::writeColor(out, scene->getForeground());
    out.put(scene->isLightAllowed()).put(scene->isTextureAllowed()).put(scene->isDithered());
    out.put(scene->hasZBuffer()).put(scene->hasDoubleBuffer());
    out.put(int(scene->getTransparencyType())).put(double(scene->detailLevel())).newline();
    out.word("environment");
    if (const TavEnvironment* e = scene->environment()) {
        out.put(1).put(e->ambientColor()).put(double(e->intensity())).put(e->hasLocalViewer());
        out.put(e->fog()).put(double(e->fogDensity())).put(double(e->fogStart()));
        out.put(double(e->fogEnd())).put(e->isTwoSided());
    } else
        out.put(0);
    out.newline();
    auto* cameras = const_cast<TavScene*>(scene);
    unsigned current = 0;
    for (unsigned i = 0; i < scene->camerasCardinal(); i++)
        if (cameras->getCamera(i) == scene->currentCamera())
            current = i;
    out.word("cameras").put(scene->camerasCardinal()).put(current).newline();
    for (unsigned i = 0; i < scene->camerasCardinal(); i++)
        cameras->getCamera(i)->write(out);
    out.word("lights").put(scene->lightCount()).newline();
    for (unsigned i = 0; i < scene->lightCount(); i++)
        writeLight(out, scene->light(i));
}

// What a scene section holds, read whole before any of it is given to the
// scene.
struct SceneRecord
{
    ~SceneRecord()
    {
        for (TavLight* l : lights)
            delete l;
    }
    TavColor* background = nullptr;
    TavColor* foreground = nullptr;
    int switches[5] = {};
    int transparency = 0;
    float detailLevel = 0;
    TavEnvironment* environment = nullptr;
    std::vector<TavCamera> cameras;
    unsigned current = 0;
    std::vector<TavLight*> lights;
};

void readScene(TavIStream& in, SceneRecord& r)
{
    r.background = tavkit::readColor(in);
    r.foreground = tavkit::readColor(in);
    for (int& flag : r.switches)
        if (in.get(flag) && flag != 0 && flag != 1)
            in.fail("scene switch %d is neither 0 nor 1", flag);
    if (in.get(r.transparency) && (r.transparency < 0 || r.transparency > 3))
        in.fail("transparency type %d is not 0 to 3", r.transparency);
    in.get(r.detailLevel);
    int present = 0;
    if (in.expect("environment") && in.get(present) && present) {
        TavRGB ambient;
        float intensity = 0, density = 0, start = 0, end = 0;
        int localViewer = 0, fog = 0, twoSided = 0;
        in.get(ambient), in.get(intensity), in.get(localViewer), in.get(fog);
        in.get(density), in.get(start), in.get(end), in.get(twoSided);
        if (in.ok())
            r.environment = in.director->environment(ambient, intensity, localViewer, fog,
                                                     density, start, end, twoSided);
    }
    unsigned long count = 0;
    if (in.expect("cameras") && in.getCount(count, largestCameras) && in.get(r.current)) {
        if (!count || r.current >= count)
            in.fail("camera %u of %lu", r.current, count);
        for (unsigned long i = 0; i < count && in.ok(); i++) {
            r.cameras.emplace_back();
            r.cameras.back().read(in);
        }
    }
    if (in.expect("lights") && in.getCount(count, largestLights))
        for (unsigned long i = 0; i < count && in.ok(); i++)
            if (TavLight* light = readLight(in))
                r.lights.push_back(light);
}

// The scene takes the record's settings, its cameras in place of its own
// first ones and its lights in place of all of its own.
void applyScene(SceneRecord& r, TavScene* scene)
{
    scene->setBackground(r.background);
    scene->setForeground(r.foreground);
    scene->allowLighting(r.switches[0]);
    scene->allowTexture(r.switches[1]);
    scene->dither(r.switches[2]);
    scene->useZBuffer(r.switches[3]);
    scene->useDoubleBuffer(r.switches[4]);
    scene->setTransparencyType(TavTransparencyType(r.transparency));
    scene->setDetailLevel(r.detailLevel);
    scene->setEnvironment(r.environment);
    for (unsigned i = 0; i < r.cameras.size(); i++)
        scene->getCamera(i)->setAs(r.cameras[i]);
    scene->setCurrentCamera(r.current);
    scene->removeLights(1);
    for (TavLight* light : r.lights)
        scene->add(light);
    r.lights.clear();
}

} // namespace

int TavTheater::save(const char* path) const
{
    return save(path, nullptr);
}

int TavTheater::save(const char* path, const TavScene* scene) const
{
    if (!path || !*path)
        return 0;
    std::ostringstream text;
    TavOStream out(text);
    std::vector<const TavMakeUp*> table;
    std::vector<const TavActor*> kept;
    for (const TavActor* a : actors_)
        if (a->isPersistent())
            kept.push_back(a);
    for (const TavActor* a : kept) {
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
    out.word("actors").put(unsigned(kept.size())).newline();
    for (const TavActor* a : kept) {
        out.word("actor").putString(a->classInfo() ? a->classInfo()->getName() : "TavActor");
        out.newline();
        a->write(out);
        out.word("end").newline();
    }
    if (scene)
        writeScene(out, scene);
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
    return read(path, nullptr, -1);
}

int TavTheater::read(const char* path, TavScene* scene, int onLayer)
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
            layer = onLayer >= 0 ? onLayer : actor->layer();
            read.emplace_back(actor, layer);
        }
    SceneRecord settings;
    if (in.ok() && in.accept("scene"))
        readScene(in, settings);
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
    if (scene && !settings.cameras.empty())
        applyScene(settings, scene);
    for (TavMakeUp* m : in.makeUps)
        m->unref();
    flushDrawing(1);
    return 1;
}
