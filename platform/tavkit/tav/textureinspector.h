// TavTextureInspector: a window that edits the texture of one 3D actor on
// a sample of its own: the image (a file found through the director's
// path), how texture coordinates come to the vertices (draped from above,
// or along two vectors), their scales, whether they repeat, and whether
// the texture is on.  Every change shows on the sample at once; apply
// gives the sample's texture and switch to the inspected actor.
//
// Gadgets, by name: "image", "generation" (a combo box: 0 draped, 1
// vectors), "sscale", "tscale", "srepeat", "trepeat", "textureon",
// "apply", "close", and the view port "sample".
#ifndef TAV_TEXTUREINSPECTOR_H
#define TAV_TEXTUREINSPECTOR_H

#include <tav/stage.h>

class Tav3dShape;
class TavScene;
class TavTexture;
class TavTheater;

class TavTextureInspector : public TavStage
{
public:
    TavTextureInspector(TavDirector* director, const char* title);
    // Deletes the sample's theater.
    ~TavTextureInspector() override;

    // Takes the actor's texture and switch onto the sample and the
    // gadgets; 0, changing nothing, for an actor that is not 3D.  It does
    // not show the window.
    virtual int inspect(TavActor* actor);
    // Hides the window and forgets the inspected actor.
    virtual void dismiss();
    // Gives the sample's texture and switch to the inspected actor.
    virtual void apply();
    // Reads the gadgets into the sample's texture; a typed image that
    // cannot be read rings the bell and keeps the image.
    virtual void update();

    TavActor* getInspectedActor() const { return inspected_; }
    Tav3dShape* getSampleActor() const { return sample_; }

private:
    class Changed;
    void showTexture(const TavTexture* texture, int on);

    TavActor* inspected_ = nullptr;
    Tav3dShape* sample_ = nullptr;
    TavTheater* theater_ = nullptr;
    TavScene* scene_ = nullptr;
    TavCallback* changed_ = nullptr;
    TavCallback* applied_ = nullptr;
    TavCallback* closed_ = nullptr;
};

#endif
