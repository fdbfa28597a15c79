// What the editor's views of a 3D scene share: the camera and lights a
// buffer's scene starts with, and the opaque mode and the selection marks
// of a select producer's chain, which the buffers, their sub views, the
// dropped scenes and the welcome window set alike.
#ifndef EDITOR_BUFFERS_SCENEVIEWS_H
#define EDITOR_BUFFERS_SCENEVIEWS_H

class TavScene;
class TavSelectProducer;

// Looks from (0, 0, 2.5) at the origin, y up, through a perspective of 45
// degrees from 1 to 10.  Two white lights, along (2, 2, 2) and (-2, -2,
// -2), turn with the scene; a grey one along (0, 0, greyZ) stays with the
// viewer, so that what faces the viewer is never unlit.  Lighting,
// textures, the depth buffer and double buffering are on.
void EdtDefaultCameraAndLights(TavScene* scene, float greyZ);

// Sets the opaque flag of the chain's move, reshape, polyline-edit,
// track-ball and rotate producers.
void EdtOpaqueChain(TavSelectProducer* producer, int on);

// Marks the selected actors of the producer's scene with handles of six
// pixels, edged by one.
void EdtMark3dSelections(TavSelectProducer* producer);

#endif
