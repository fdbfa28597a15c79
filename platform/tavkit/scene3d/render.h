// Private helpers shared by the actors' drawing and picking: the make-up
// turned into GL state, boxes placed by a matrix, and the ray tests that
// picking runs on the CPU.
#ifndef TAVKIT_RENDER_H
#define TAVKIT_RENDER_H

#include <tav/types.h>

class TavActor;
class TavMakeUp;
class TavMaterial;
class TavScene;
class TavTexture;

namespace tavkit {

// Sets lighting, material or colour, shading and culling for the actor.
// With vertex colours the lit diffuse colour follows glColor.  Answers
// whether lighting is on.
bool applyLook(const TavActor& actor, const TavScene& scene, bool vertexColors,
               bool surface = true);
// The same with another make-up than the actor's (null: none).
bool applyLook(const TavActor& actor, const TavMakeUp* makeUp, const TavScene& scene,
               bool vertexColors, bool surface);
// Sets a material for the faces that follow, lit or not.
void applyMaterial(const TavMaterial& material, bool lit);
// The polygon modes of the actor's front and back face styles; fill
// again after drawing.
void applyFaceStyles(const TavActor& actor);
void endFaceStyles();
// Binds and sets up the texture for an actor whose box is given; false
// when there is nothing to texture with.  Coordinates are generated from
// the texture's settings unless the vertices carry their own.
bool applyTexture(TavTexture* texture, const Tav3dBox& box, bool ownCoordinates = false);
void endTexture();
// The matrix of an actor's placement, for glMultMatrix.
void multiply(const Tav3dMatrix* matrix);
// The twelve edges of the box.
void drawBox(const Tav3dBox& box);

// The parameter t along from -> to where the ray meets the triangle, or a
// negative value when it misses.
double rayTriangle(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dPoint& a,
                   const Tav3dPoint& b, const Tav3dPoint& c);
// Distance between the ray's line and the segment, and the ray's t at the
// closest approach.
double raySegment(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dPoint& a,
                  const Tav3dPoint& b, double& t, Tav3dPoint& closest);
// The ray from -> to in the actor's own coordinates; false when the
// matrix cannot be inverted.
bool toLocal(const Tav3dMatrix* matrix, Tav3dPoint& from, Tav3dPoint& to);
// Where the pixel's ray meets the plane through the point across the line
// of sight; false when it runs along the plane.
bool pointInViewPlane(const TavScene* scene, const Tav2dPoint& pixel, const Tav3dPoint& through,
                      Tav3dPoint& result);

} // namespace tavkit

#endif
