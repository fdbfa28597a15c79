// The walls.  The faces are a TavCube from -1 to 1, culled so that only
// the side facing into the box shows, and lit on that side; each wall
// part draws its grid as quadrilaterals outlined, turned as the cube's
// face is, so that the same culling keeps exactly the grids of the faces
// shown; a grid passes the depth test at its face's own depth.  Everything
// is placed by the walls' matrix.
//
// Records after the Tav3dActor one:
//   Tav3dWall face divisions
//   Tav3dWalls divisions
#include "scene3d/render.h"

#include <tav/director.h>
#include <tav/stream.h>
#include <tav/walls.h>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr unsigned largestDivisions = 1000;

unsigned clampDivisions(unsigned n)
{
    return std::clamp(n, 1u, largestDivisions);
}

// The walls show their inside: faces whose corners turn clockwise to the
// eye, lit on that side.
void facingIn(TavActor& actor)
{
    actor.setCull(2);
    actor.setDistinguish(1);
}

Tav3dBox unitBox()
{
    Tav3dBox box;
    box.add(Tav3dPoint(-1, -1, -1));
    box.add(Tav3dPoint(1, 1, 1));
    return box;
}

void readDivisions(TavIStream& in, unsigned& divisions)
{
    if (in.get(divisions) && (divisions < 1 || divisions > largestDivisions))
        in.fail("%u wall divisions", divisions);
}

} // namespace

// ---- one wall ------------------------------------------------------------------

Tav3dWall::Tav3dWall(TavDirector* director, unsigned face, unsigned divisions, TavMakeUp* makeUp)
    : Tav3dActor(director, makeUp), face_(std::min(face, 5u)),
      divisions_(clampDivisions(divisions))
{
    facingIn(*this);
}

Tav3dWall::Tav3dWall(TavIStream& in) : Tav3dActor(in), face_(0), divisions_(1)
{
    in.expect("Tav3dWall");
    if (in.get(face_) && face_ > 5)
        in.fail("wall face %u is not 0 to 5", face_);
    readDivisions(in, divisions_);
}

TavClassInfo* Tav3dWall::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dWall");
    return info;
}

void Tav3dWall::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.word("Tav3dWall").put(face_).put(divisions_).newline();
}

Tav3dBox Tav3dWall::bbox3d(int placed) const
{
    Tav3dBox box = unitBox();
    int axis = int(face_ / 2);
    (&box.x)[axis] = face_ % 2 ? 1.0f : -1.0f;
    (&box.width)[axis] = 0;
    return placed ? matrix_.apply(box) : box;
}

void Tav3dWall::draw3d(const TavScene* scene) const
{
    int axis = int(face_ / 2), side = int(face_ % 2);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    tavkit::applyLook(*this, *scene, false, true);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Tav3dVector normal;
    (&normal.x)[axis] = side ? 1.0f : -1.0f;
    glNormal3f(normal.x, normal.y, normal.z);
    // The corners of each cell in the order the cube turns its face.
    const int order[2][4] = {{0, 3, 2, 1}, {0, 1, 2, 3}};
    float step = 2.0f / float(divisions_);
    glBegin(GL_QUADS);
    for (unsigned i = 0; i < divisions_; i++)
        for (unsigned j = 0; j < divisions_; j++)
            for (int k : order[side]) {
                float f[3];
                f[axis] = side ? 1.0f : -1.0f;
                f[(axis + 1) % 3] = -1 + step * float(i + (k == 1 || k == 2));
                f[(axis + 2) % 3] = -1 + step * float(j + (k >= 2));
                glVertex3f(f[0], f[1], f[2]);
            }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
}

// ---- the walls -------------------------------------------------------------------

Tav3dWalls::Tav3dWalls(TavDirector* director, unsigned divisions, TavMakeUp* makeUp)
    : Tav3dActor(director, makeUp), divisions_(clampDivisions(divisions))
{
    build();
}

Tav3dWalls::Tav3dWalls(TavIStream& in) : Tav3dActor(in), divisions_(1)
{
    in.expect("Tav3dWalls");
    readDivisions(in, divisions_);
    build();
}

Tav3dWalls::Tav3dWalls(const Tav3dWalls& other)
    : Tav3dActor(other), divisions_(other.divisions_),
      shape_(static_cast<Tav3dShape*>(other.shape_->copy()))
{
    for (unsigned i = 0; i < partCount; i++)
        parts_[i].reset(static_cast<Tav3dWall*>(other.parts_[i]->copy()));
}

Tav3dWalls::~Tav3dWalls() = default;

void Tav3dWalls::build()
{
    auto* cube = new TavCube(Tav3dPoint(-1, -1, -1), Tav3dVector(2, 2, 2));
    cube->make();
    shape_ = std::make_unique<Tav3dShape>(director(), makeUp(), cube);
    facingIn(*shape_);
    for (unsigned i = 0; i < partCount; i++)
        parts_[i] = std::make_unique<Tav3dWall>(director(), i, divisions_, makeUp());
}

TavClassInfo* Tav3dWalls::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dWalls");
    return info;
}

void Tav3dWalls::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.word("Tav3dWalls").put(divisions_).newline();
}

Tav3dBox Tav3dWalls::bbox3d(int placed) const
{
    Tav3dBox box = unitBox();
    return placed ? matrix_.apply(box) : box;
}

void Tav3dWalls::draw3d(const TavScene* scene) const
{
    glPushMatrix();
    tavkit::multiply(&matrix_);
    shape_->draw3d(scene);
    // The grids lie on their faces: at the same depth they pass.
    GLint test = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &test);
    glDepthFunc(GL_LEQUAL);
    for (const auto& part : parts_)
        part->draw3d(scene);
    glDepthFunc(GLenum(test));
    glPopMatrix();
}
