// The fixed graduations of the terrain view and its face-count label,
// appended to a theater.  The horizontal scales lie in the scene; the
// altitude and slope scales and the label are fixed in the view's frame.
#ifndef TERRAIN_APP_SCENEBUILDERS_H
#define TERRAIN_APP_SCENEBUILDERS_H

class TavTheater;

void BuildXScale(TavTheater* theater);
void BuildZScale(TavTheater* theater);
// Layer 1: 0 M to 1000 M.
void BuildAltitudeScale(TavTheater* theater);
// Layer 2: 0 % to 100 %.
void BuildSlopeScale(TavTheater* theater);
// "N faces" in red, named "faces", on layer 0.
void ShowFaceCount(TavTheater* theater, unsigned count);

#endif
