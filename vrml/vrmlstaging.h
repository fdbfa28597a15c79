// How the viewer stages a walked file in its scene: a camera fitted to the
// theater's contents, and the file's lights, or three default lights when
// the file has none.  Used at start-up and after each load.
#ifndef VRML_VRMLSTAGING_H
#define VRML_VRMLSTAGING_H

class TavScene;
class TavTheater;
class TavVrmlTheater;

// Places the scene's current camera on the z side of the contents' centre,
// three times the bounding sphere's radius away, its window framing the
// sphere.  An empty theater, or one that is a single point, gets the start
// camera at (0, 0, 2) looking at the origin, its window unchanged.
void VrmlFitCamera(TavScene* scene, const TavTheater* theater);
// Hands the theater's lights to the scene, in file order, and empties the
// theater's list; without lights the scene gets the default three.
void VrmlLightScene(TavScene* scene, TavVrmlTheater* theater);

#endif
