// Reading and saving a theater's .tav file:
//   TAV 2
//   makeups N
//   makeup FG BG MATERIAL "font" lineWidth pointSize hMargin vMargin
//          fontScale alignment flags                       (N times)
//   actors N
//   actor "Class"
//   <the actor's record, base class first>
//   end                                                    (N times)
//   scene                                                  (optional)
//   colors FG BG
//   switches lighting texturing
//   cameras N current C
//   camera KIND eye at up x y width height near far scale angle aspect
//                                                          (N times)
//   lights N
//   light KIND FIXED rgb intensity ...                     (N times)
// where FG and BG are 0 or 1 r g b, and MATERIAL is 0, or 1 followed by the
// ambient, diffuse, specular and emissive colours, shininess and opacity,
// or 2 followed by two such materials, the front's and the back's.
// Make-ups are numbered from 0 in the order they appear, and so are the
// actors: a record that joins others (a line between two actors) names
// them by number, -1 for none, and may name one that comes after it.
// Files of version 1, whose 3D records hold fewer fields, are still read.
// A camera of KIND 0 frames its window in the plane of the point looked
// at, 1 is orthographic, 2 frames its window on the near plane; a
// perspective angle above 0 takes the window's place.  A light
// of KIND 0 comes along its direction, 1 is a point light at its position,
// 2 a spot light at its position along its direction, with its drop-off
// rate and cut-off angle.  The scene part is what a scene's view of the
// theater needs: a read without a scene passes over it.  The cameras that
// files do not keep are left out, and while the scene looks through one
// of them, the camera it looked through before is the current one.
//
// Reading is all or nothing: actors are made into a list of their own and
// appended only when the whole file has been read, so a bad file leaves
// the theater as it was.  Saving writes a temporary file beside the target
// and renames it over the target only once it is complete.
#include "core/colorrecord.h"

#include <tav/actor.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/savefile.h>
#include <tav/scene.h>
#include <tav/stream.h>
#include <tav/theater.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using tavkit::readColor;
using tavkit::writeColor;

constexpr unsigned long largestTable = 100000;
constexpr unsigned long largestTheater = 1000000;
constexpr unsigned long largestCameras = 1000;
constexpr unsigned long largestLights = 1000;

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

void writeScene(TavOStream& out, const TavScene* scene)
{
    out.word("scene").newline();
    out.word("colors");
    writeColor(out, scene->getForeground());
    writeColor(out, scene->getBackground());
    out.newline();
    out.word("switches").put(scene->isLightAllowed()).put(scene->isTextureAllowed()).newline();
    std::vector<const TavCamera*> kept;
    unsigned current = 0;
    for (unsigned i = 0; i < scene->camerasCardinal(); i++)
        if (scene->camera(i)->isPersistent()) {
            if (i == scene->savedCameraIndex())
                current = unsigned(kept.size());
            kept.push_back(scene->camera(i));
        }
    out.word("cameras").put(unsigned(kept.size())).word("current").put(current).newline();
    for (const TavCamera* c : kept) {
        int kind = c->isOrthographic() ? 1 : c->hasNearWindow() ? 2 : 0;
        out.word("camera").put(kind).put(c->eye()).put(c->at()).put(c->up());
        out.put(double(c->x())).put(double(c->y())).put(double(c->width()));
        out.put(double(c->height())).put(double(c->nearPlane())).put(double(c->farPlane()));
        out.put(double(c->scale())).put(c->perspectiveAngle()).put(c->perspectiveAspect());
        out.newline();
    }
    out.word("lights").put(scene->lightCount()).newline();
    for (unsigned i = 0; i < scene->lightCount(); i++) {
        const TavLight* l = scene->light(i);
        auto* spot = dynamic_cast<const TavSpotLight*>(l);
        auto* point = dynamic_cast<const TavPointLight*>(l);
        out.word("light").put(spot ? 2 : point ? 1 : 0).put(l->isFixed()).put(l->color());
        out.put(double(l->intensity()));
        if (point)
            out.put(point->position());
        if (spot)
            out.put(spot->direction()).put(double(spot->dropOffRate())).put(spot->cutOffAngle());
        if (!point) {
            Tav3dPoint from = l->where();
            out.put(Tav3dPoint(-from.x, -from.y, -from.z));
        }
        out.newline();
    }
}

struct CameraRecord
{
    int kind = 0;
    Tav3dPoint eye, at, up;
    float x = 0, y = 0, width = 0, height = 0, nearPlane = 0, farPlane = 0, scale = 1;
    float angle = 0, aspect = 1;
};

// A scene part as read, before it is given to a scene.
struct SceneRecord
{
    TavColor* foreground = nullptr;
    TavColor* background = nullptr;
    int lighting = 0, texturing = 0;
    unsigned current = 0;
    std::vector<CameraRecord> cameras;
    std::vector<std::unique_ptr<TavLight>> lights;
};

void readCamera(TavIStream& in, CameraRecord& c)
{
    in.expect("camera");
    if (in.get(c.kind) && (c.kind < 0 || c.kind > 2))
        in.fail("camera kind %d is not known", c.kind);
    in.get(c.eye), in.get(c.at), in.get(c.up);
    for (float* v : {&c.x, &c.y, &c.width, &c.height, &c.nearPlane, &c.farPlane, &c.scale,
                     &c.angle, &c.aspect})
        in.get(*v);
}

void giveCamera(const CameraRecord& c, TavCamera* camera)
{
    camera->setView(c.eye, c.at, Tav3dVector(c.up));
    if (c.kind == 1)
        camera->setOrthographic(c.x, c.y, c.width, c.height, c.nearPlane, c.farPlane);
    else if (c.angle > 0)
        camera->perspective(c.angle, c.aspect, c.nearPlane, c.farPlane);
    else if (c.kind == 2)
        camera->perspective(Tav3dRect{c.x, c.y, c.width, c.height}, c.nearPlane, c.farPlane);
    else
        camera->setWindow(c.x, c.y, c.width, c.height, c.nearPlane, c.farPlane);
    camera->setScale(c.scale);
}

std::unique_ptr<TavLight> readLight(TavIStream& in)
{
    int kind = 0, fixed = 0;
    TavRGB color;
    float intensity = 1, dropOff = 0, cutOff = 180;
    Tav3dPoint position, direction;
    in.expect("light");
    in.get(kind), in.get(fixed), in.get(color), in.get(intensity);
    if (in.ok() && (kind < 0 || kind > 2))
        in.fail("light kind %d is not known", kind);
    if (kind > 0)
        in.get(position);
    if (kind != 1)
        in.get(direction);
    if (kind == 2)
        in.get(dropOff), in.get(cutOff);
    if (!in.ok())
        return nullptr;
    std::unique_ptr<TavLight> light;
    if (kind == 2)
        light.reset(new TavSpotLight(color, intensity, position, Tav3dVector(direction), dropOff,
                                     cutOff));
    else if (kind == 1)
        light.reset(new TavPointLight(color, intensity, position));
    else
        light.reset(new TavDirectionalLight(color, intensity, Tav3dVector(direction)));
    light->fixed(fixed);
    return light;
}

void readScene(TavIStream& in, SceneRecord& scene)
{
    unsigned long count = 0;
    in.expect("colors");
    scene.foreground = readColor(in);
    scene.background = readColor(in);
    in.expect("switches");
    in.get(scene.lighting), in.get(scene.texturing);
    if (in.expect("cameras") && in.getCount(count, largestCameras) && in.expect("current") &&
        in.get(scene.current) && count && scene.current >= count)
        in.fail("current camera %u of %lu", scene.current, count);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        scene.cameras.emplace_back();
        readCamera(in, scene.cameras.back());
    }
    if (in.expect("lights") && in.getCount(count, largestLights))
        for (unsigned long i = 0; i < count && in.ok(); i++)
            if (std::unique_ptr<TavLight> light = readLight(in))
                scene.lights.push_back(std::move(light));
}

void applyScene(const SceneRecord& read, TavScene* scene)
{
    scene->setForeground(read.foreground);
    scene->setBackground(read.background);
    scene->allowLighting(read.lighting);
    scene->allowTexture(read.texturing);
    for (unsigned i = 0; i < read.cameras.size(); i++)
        if (TavCamera* camera = scene->getCamera(i))
            giveCamera(read.cameras[i], camera);
    if (!read.cameras.empty())
        scene->setCurrentCamera(read.current);
    scene->removeLights(1);
    for (const auto& light : read.lights)
        scene->add(light->copy());
}

} // namespace

int TavTheater::save(const char* path) const
{
    return save(path, nullptr);
}

int TavTheater::save(const char* path, const TavScene* scene) const
{
    return path && *path ? TavSaveFile(path, fileText(scene)) : 0;
}

std::string TavTheater::fileText(const TavScene* scene) const
{
    std::ostringstream text;
    TavOStream out(text);
    std::vector<const TavMakeUp*> table;
    std::vector<const TavActor*> kept;
    for (const TavActor* a : actors_)
        if (a->isPersistent()) {
            out.actors.emplace(a, long(kept.size()));
            kept.push_back(a);
        }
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
    return text.str();
}

int TavTheater::read(const char* path)
{
    return readFile(path, nullptr, -1, nullptr);
}

std::string TavTheater::locate(const char* file) const
{
    return director_ ? director_->locate(file) : file ? file : "";
}

int TavTheater::read(const char* file, int layer)
{
    return readFile(locate(file).c_str(), nullptr, layer, nullptr);
}

TavBoolean TavTheater::read(const char* file, TavScene* scene, int layer)
{
    return readFile(locate(file).c_str(), scene, layer, nullptr) ? TavTrue : TavFalse;
}

int TavTheater::read(const char* file, TavScene* scene, int layer, int& sceneRead)
{
    return readFile(locate(file).c_str(), scene, layer, &sceneRead);
}

int TavTheater::readFile(const char* path, TavScene* scene, int layer, int* sceneRead)
{
    if (sceneRead)
        *sceneRead = 0;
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
    if (in.expect("actors") && in.getCount(in.actors, largestTheater))
        for (unsigned long i = 0; i < in.actors && in.ok(); i++) {
            std::string name;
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
            read.emplace_back(actor, layer < 0 ? actor->layer() : layer);
        }
    SceneRecord sceneRecord;
    bool hasScene = in.ok() && in.accept("scene");
    if (hasScene)
        readScene(in, sceneRecord);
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
    std::vector<TavActor*> actors;
    for (const auto& entry : read)
        actors.push_back(entry.first);
    for (TavActor* a : actors)
        a->joinFileActors(actors);
    beginDrawing();
    for (auto& entry : read)
        append(entry.first, entry.second);
    if (scene && hasScene)
        applyScene(sceneRecord, scene);
    if (sceneRead)
        *sceneRead = scene && hasScene;
    for (TavMakeUp* m : in.makeUps)
        m->unref();
    flushDrawing(1);
    return 1;
}
