// EdtTextureInpector: the 3D make-up palette's "Texture palette", the
// toolkit's texture inspector whose apply also sets the actor inspector's
// "textureon" toggle to the switch it gave the actor.
#ifndef EDT_TEXTUREPALETTE_H
#define EDT_TEXTUREPALETTE_H

#include <tav/textureinspector.h>

class Edt3dPaletteTool;

class EdtTextureInpector : public TavTextureInspector
{
public:
    EdtTextureInpector(TavDirector* director, const char* title, Edt3dPaletteTool* palette)
        : TavTextureInspector(director, title), palette(palette) {}

    void apply() override;

    Edt3dPaletteTool* palette;
};

#endif
