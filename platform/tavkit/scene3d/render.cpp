// GL state for actors and the CPU ray tests.  A material's shininess runs
// from 0 to 1 in the toolkit and from 0 to 128 in GL.  The last value of a
// material is its opacity only while the scene's transparency mode is on.
#include "scene3d/render.h"

#include "core/stipple.h"

#include <tav/actor.h>
#include <tav/environment.h>
#include <tav/makeup.h>
#include <tav/scene.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace tavkit {

namespace {

void setColor4(GLenum face, GLenum what, const TavRGB& c, float alpha)
{
    GLfloat v[4] = {c.red, c.green, c.blue, alpha};
    glMaterialfv(face, what, v);
}

Tav3dPoint sub(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return Tav3dPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Sums in double, since the ray tests compare the results with thresholds as small as 1e-20.
double dot(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

Tav3dPoint cross(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return Tav3dPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

bool applyLook(const TavActor& actor, const TavScene& scene, bool vertexColors, bool surface)
{
    return applyLook(actor, actor.makeUp(), scene, vertexColors, surface);
}

// Sets an opaque material without touching the lighting switch, so lit must agree with the state
// of GL_LIGHTING: unlit drawing takes its colour from glColor, lit drawing from the material
// values.
void applyMaterial(const TavMaterial& material, bool lit)
{
    if (!lit) {
        const TavRGB& e = material.emissive;
        const TavRGB& c = e.red + e.green + e.blue > 0 ? e : material.diffuse;
        glColor3f(c.red, c.green, c.blue);
        return;
    }
    setColor4(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient, 1);
    setColor4(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse, 1);
    setColor4(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular, 1);
    setColor4(GL_FRONT_AND_BACK, GL_EMISSION, material.emissive, 1);
    // GL rejects a shininess outside 0 to 128, hence the clamp: 0.5 becomes 64, while 1.5 would
    // give 192 and is held at 128.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS,
                std::min(128.0f, std::max(0.0f, material.shininess * 128)));
}

namespace {

// Dashes and stipples of the make-up, or solid lines and faces.
void applyStipples(const TavActor& actor, const TavMakeUp* m, bool surface)
{
    int factor = 1;
    // All sixteen bits set is a solid line, which also stands for no make-up or no line style.
    // Stippling is then switched off outright, so that the dashes of the actor drawn before do not
    // carry over.
    unsigned short dashes =
        m && m->lineStyle ? lineStipple(actor.director(), m->lineStyle, factor) : 0xFFFF;
    if (dashes != 0xFFFF) {
        glLineStipple(factor, dashes);
        glEnable(GL_LINE_STIPPLE);
    } else
        glDisable(GL_LINE_STIPPLE);
    const unsigned char* mask =
        surface && m && m->pattern ? faceStipple(actor.director(), m->pattern) : nullptr;
    if (mask) {
        glPolygonStipple(mask);
        glEnable(GL_POLYGON_STIPPLE);
    } else
        glDisable(GL_POLYGON_STIPPLE);
}

// The look of an actor drawn in another's make-up (a shadow): one flat
// colour, the make-up's material's body colour or its foreground, whatever
// the lights and the actor's own colours.  Lighting stays on with every
// light off, so that only the glow shows and colours given per vertex are
// passed over.
bool applyFlatLook(const TavActor& actor, const TavMakeUp& m, bool surface)
{
    // The material's body colour wins over the foreground; with neither, a default TavRGB is used.
    TavRGB c = m.material ? m.material->diffuse : m.foreground ? m.foreground->rgb() : TavRGB();
    GLfloat none[4] = {0, 0, 0, 1};
    glEnable(GL_LIGHTING);
    for (unsigned i = 0; i < 8; i++)
        glDisable(GL_LIGHT0 + i);
    // The global ambient light would add to the glow even with every light off. Neither this nor
    // applyLook turns the lights or this ambient term on again.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    // Must come before the material calls: while colour tracking is on, GL ignores glMaterial for
    // the tracked values.
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    setColor4(GL_FRONT_AND_BACK, GL_EMISSION, c, 1);
    glDisable(GL_CULL_FACE);
    glLineWidth(GLfloat(m.lineWidth));
    glPointSize(GLfloat(m.pointSize));
    applyStipples(actor, &m, surface);
    return true;
}

} // namespace

// Sets the GL state for one actor, switching most features explicitly on or off because GL keeps
// what the actor before left. An overriding make-up of the scene replaces all of it with the flat
// look. The result tells whether GL_LIGHTING was left on, which is also true for the flat look.
bool applyLook(const TavActor& actor, const TavMakeUp* m, const TavScene& scene,
               bool vertexColors, bool surface)
{
    if (const TavMakeUp* flat = scene.overridingMakeUp())
        return applyFlatLook(actor, *flat, surface);
    const TavMaterial* material = m ? m->material : nullptr;
    // An actor with neither a colour nor a material takes the scene's
    // foreground.
    const TavColor* color = m && m->foreground ? m->foreground
                            : material         ? nullptr
                                               : scene.getForeground();
    TavRGB white(1, 1, 1);
    // Lines and points pass surface as false and so are never lit here; a surface also needs the
    // scene's and the actor's consent and at least one light.
    bool lit = surface && scene.isLightAllowed() && actor.isLightOn() && scene.lightCount() > 0;
    // Alpha falls below 1 only for a material in transparent mode, so the branches without a
    // material can write 1.
    float alpha = material && scene.isTransparent() ? material->opacity : 1.0f;
    if (alpha < 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else
        glDisable(GL_BLEND);
    if (lit) {
        glEnable(GL_LIGHTING);
        if (material) {
            setColor4(GL_FRONT_AND_BACK, GL_AMBIENT, material->ambient, alpha);
            setColor4(GL_FRONT_AND_BACK, GL_DIFFUSE, material->diffuse, alpha);
            setColor4(GL_FRONT_AND_BACK, GL_SPECULAR, material->specular, alpha);
            setColor4(GL_FRONT_AND_BACK, GL_EMISSION, material->emissive, alpha);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS,
                        std::min(128.0f, std::max(0.0f, material->shininess * 128)));
        } else {
            const TavRGB& c = color ? color->rgb() : white;
            // A plain colour gets a fifth of itself as ambient, so that sides turned from the
            // lights are not black: a red of 0.5 gives 0.1.
            TavRGB ambient(c.red * 0.2f, c.green * 0.2f, c.blue * 0.2f);
            setColor4(GL_FRONT_AND_BACK, GL_AMBIENT, ambient, 1);
            setColor4(GL_FRONT_AND_BACK, GL_DIFFUSE, c, 1);
            setColor4(GL_FRONT_AND_BACK, GL_SPECULAR, TavRGB(), 1);
            setColor4(GL_FRONT_AND_BACK, GL_EMISSION, TavRGB(), 1);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
        }
        // Overwrites the back half of what was just set for both sides, so it has to follow it. GL
        // shows back values only with two-sided lighting, chosen further down. The opacity stays
        // that of the front material.
        if (const TavMaterial* back = m ? m->backMaterial : nullptr) {
            setColor4(GL_BACK, GL_AMBIENT, back->ambient, alpha);
            setColor4(GL_BACK, GL_DIFFUSE, back->diffuse, alpha);
            setColor4(GL_BACK, GL_SPECULAR, back->specular, alpha);
            setColor4(GL_BACK, GL_EMISSION, back->emissive, alpha);
            glMaterialf(GL_BACK, GL_SHININESS,
                        std::min(128.0f, std::max(0.0f, back->shininess * 128)));
        }
        if (vertexColors) {
            // The tracked value is chosen before tracking is enabled, because enabling copies the
            // current colour at once, and GL's default mode would overwrite the ambient value too.
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else
            glDisable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        // Unlit, a material shows its glow, or else its body colour.
        TavRGB c = white;
        if (color)
            c = color->rgb();
        else if (material) {
            const TavRGB& e = material->emissive;
            c = e.red + e.green + e.blue > 0 ? e : material->diffuse;
        }
        glColor4f(c.red, c.green, c.blue, alpha);
    }
    glShadeModel(actor.isSmooth() ? GL_SMOOTH : GL_FLAT);
    // Mode 2 takes clockwise faces as the front, so culling GL_BACK then removes the
    // counter-clockwise ones; mode 3 removes both sides.
    glFrontFace(actor.isCulled() == 2 ? GL_CW : GL_CCW);
    if (actor.isCulled()) {
        glEnable(GL_CULL_FACE);
        glCullFace(actor.isCulled() == 3 ? GL_FRONT_AND_BACK : GL_BACK);
    } else
        glDisable(GL_CULL_FACE);
    const TavEnvironment* around = scene.environment();
    bool twoSided = actor.isDistinguished() || (around && around->isTwoSided());
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided ? GL_TRUE : GL_FALSE);
    glLineWidth(GLfloat(m ? m->lineWidth : 1));
    glPointSize(GLfloat(m ? m->pointSize : 1));
    applyStipples(actor, m, surface);
    return lit;
}

namespace {

// An empty style falls to GL_FILL, which does not matter since applyFaceStyles culls that side.
GLenum polygonMode(int style)
{
    return style == TavStylePoints ? GL_POINT : style == TavStyleLines ? GL_LINE : GL_FILL;
}

} // namespace

// Call it after applyLook, which sets the culling afresh and would undo the choice made here. When
// neither side is to be hidden, the culling state is left alone.
void applyFaceStyles(const TavActor& actor)
{
    glPolygonMode(GL_FRONT, polygonMode(actor.frontStyle()));
    glPolygonMode(GL_BACK, polygonMode(actor.backStyle()));
    // An empty side is culled, together with what the culling mode culls.
    bool front = actor.frontStyle() == TavStyleEmpty || actor.isCulled() == 3;
    // Every culling mode but 0 hides the back. With mode 1 and an empty front both sides go, and
    // no polygon is drawn.
    bool back = actor.backStyle() == TavStyleEmpty || actor.isCulled() != 0;
    if (front || back) {
        glEnable(GL_CULL_FACE);
        glCullFace(front && back ? GL_FRONT_AND_BACK : front ? GL_FRONT : GL_BACK);
    }
}

// Only the polygon mode is put back; culling stays as it is until the next applyLook sets it.
void endFaceStyles()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Binds the texture and switches texturing on; false means that nothing was changed and there is
// nothing to draw with. Pair a true result with endTexture, which also stops the generated
// coordinates that would otherwise override those of the next object.
bool applyTexture(TavTexture* texture, const Tav3dBox& box, bool ownCoordinates)
{
    if (!texture || !texture->image || !texture->image->isValid())
        return false;
    // The pixels are uploaded once, when the texture has no GL name yet; later calls only bind it.
    // A GL context must be current.
    if (!texture->glName) {
        glGenTextures(1, &texture->glName);
        glBindTexture(GL_TEXTURE_2D, texture->glName);
        // Rows are read without padding: five RGB pixels take 15 bytes, where GL's default
        // alignment of 4 would step 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL's default minifying filter wants mipmaps, and without them the texture would count as
        // incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, texture->image->width(), texture->image->height(),
                     0, GL_RGB, GL_UNSIGNED_BYTE, texture->image->pixels());
    }
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture->sRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture->tRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    if (ownCoordinates)
        return true;
    GLfloat s[4] = {0, 0, 0, 0}, t[4] = {0, 0, 0, 0};
    if (texture->generation == 0) {
        // Draped from above: the box's x and z run over the image.
        float w = box.width > 0 ? box.width : 1, d = box.depth > 0 ? box.depth : 1;
        // Maps x to (x - box.x) / w: for a box from 10 to 14, x = 12 gives 12 * 0.25 - 2.5 = 0.5.
        // A flat extent is taken as 1 to avoid dividing by zero.
        s[0] = 1 / w, s[3] = -box.x / w;
        t[2] = 1 / d, t[3] = -box.z / d;
    } else {
        // The fourth terms stay 0, so both coordinates are 0 at the object's origin.
        s[0] = texture->sVector.x * texture->sScale, s[1] = texture->sVector.y * texture->sScale;
        s[2] = texture->sVector.z * texture->sScale;
        t[0] = texture->tVector.x * texture->tScale, t[1] = texture->tVector.y * texture->tScale;
        t[2] = texture->tVector.z * texture->tScale;
    }
    // Object-linear planes are evaluated on the vertices before the model-view matrix, so the
    // image moves with the object.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(GL_S, GL_OBJECT_PLANE, s);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, t);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    return true;
}

void endTexture()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

// Multiplies onto the current GL matrix, so the caller pushes and pops around it. A null matrix
// counts as the identity.
void multiply(const Tav3dMatrix* matrix)
{
    if (!matrix)
        return;
    float columns[16];
    glMultMatrixf(matrix->glColumns(columns));
}

void drawBox(const Tav3dBox& b)
{
    if (b.empty)
        return;
    float x[2] = {b.x, b.x + b.width}, y[2] = {b.y, b.y + b.height}, z[2] = {b.z, b.z + b.depth};
    glBegin(GL_LINES);
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) {
            // Each pass draws one edge along x, y and z; the four passes give the box's twelve
            // edges.
            glVertex3f(x[0], y[i], z[j]), glVertex3f(x[1], y[i], z[j]);
            glVertex3f(x[i], y[0], z[j]), glVertex3f(x[i], y[1], z[j]);
            glVertex3f(x[i], y[j], z[0]), glVertex3f(x[i], y[j], z[1]);
        }
    glEnd();
}

// Solves for the ray's fraction t and the triangle's weights u and v by Cramer's rule. Either side
// of the triangle can be hit, and t may exceed 1. From (0.25, 0.25, 1) to (0.25, 0.25, -1),
// against (0,0,0), (1,0,0), (0,1,0): det = 2, u = v = 0.25 and t = 0.5. A miss is -1.
double rayTriangle(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dPoint& a,
                   const Tav3dPoint& b, const Tav3dPoint& c)
{
    Tav3dPoint dir = sub(to, from), e1 = sub(b, a), e2 = sub(c, a);
    Tav3dPoint p = cross(dir, e2);
    double det = dot(e1, p);
    // Near zero, the ray runs along the triangle's plane or the triangle has no area, and the
    // divisions below would be meaningless.
    if (std::fabs(det) < 1e-12)
        return -1;
    Tav3dPoint s = sub(from, a);
    double u = dot(s, p) / det;
    // The small slack lets a ray that meets a shared edge hit a triangle despite rounding.
    if (u < -1e-6 || u > 1 + 1e-6)
        return -1;
    Tav3dPoint q = cross(s, e1);
    double v = dot(dir, q) / det;
    if (v < -1e-6 || u + v > 1 + 1e-6)
        return -1;
    double t = dot(e2, q) / det;
    return t >= 0 ? t : -1;
}

// Gives the shortest distance between the ray, unbounded past to, and the segment a..b, with t as
// the ray's fraction and closest as the point on the segment. A ray without length returns 1e30
// and leaves t and closest unset.
double raySegment(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dPoint& a,
                  const Tav3dPoint& b, double& t, Tav3dPoint& closest)
{
    Tav3dPoint d1 = sub(to, from), d2 = sub(b, a), r = sub(from, a);
    double aa = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r), c = dot(d1, r), bb = dot(d1, d2);
    if (aa <= 0)
        return 1e30;
    double s = 0;
    // A segment shrunk to a point skips this and keeps s = 0, its end a.
    if (e > 1e-20) {
        double denominator = aa * e - bb * bb;
        // Parallel lines have no single nearest pair, so the ray's start is taken, and s follows
        // from it.
        t = denominator > 1e-20 ? std::max(0.0, (bb * f - c * e) / denominator) : 0;
        s = std::clamp((bb * t + f) / e, 0.0, 1.0);
    }
    // Clamping s may have moved the point on the segment, so t is worked out again for it, never
    // behind the start.
    t = std::max(0.0, (bb * s - c) / aa);
    closest = Tav3dPoint(float(a.x + d2.x * s), float(a.y + d2.y * s), float(a.z + d2.z * s));
    Tav3dPoint onRay(float(from.x + d1.x * t), float(from.y + d1.y * t), float(from.z + d1.z * t));
    return std::sqrt(dot(sub(onRay, closest), sub(onRay, closest)));
}

// Takes both ends through the inverse, so that a fraction found between them holds in the world
// too. A matrix that cannot be inverted gives false and leaves the points as they were.
bool toLocal(const Tav3dMatrix* matrix, Tav3dPoint& from, Tav3dPoint& to)
{
    if (!matrix)
        return true;
    Tav3dMatrix inverse;
    if (!matrix->invert(inverse))
        return false;
    from = inverse.apply(from);
    to = inverse.apply(to);
    return true;
}

} // namespace tavkit
