// EdtMakeUpPalette: what the 2D and 3D make-up palettes share.  Each shows
// the make-up of the selected actor, holding a reference to it while it
// shows it, and sends the changes of its line gadgets ("linestyle",
// "linewidth" and "pattern") to the selected actor.  The palettes derive
// from it and add their own gadgets.
#ifndef EDT_MAKEUPPALETTE_H
#define EDT_MAKEUPPALETTE_H

#include <editor/inspectors/callback.h>

#include <vector>

class EdtEditor;
class TavActor;
class TavDirector;
class TavLineStyle;
class TavMakeUp;
class TavPattern;
class TavStage;

class EdtMakeUpPalette
{
public:
    EdtMakeUpPalette(const EdtMakeUpPalette&) = delete;
    EdtMakeUpPalette& operator=(const EdtMakeUpPalette&) = delete;

    TavDirector* director() const;
    EdtEditor* editor() const { return editor_; }

    // Changes of the selected actor; each does nothing without a shown
    // make-up and a selection, and refuses a null (unknown) value, or a
    // width outside 0 to 10, with the bell.
    void update(TavLineStyle* style);
    void updateLineWidth(int width);
    void update(TavPattern* pattern);

    // The palette's window, made by the palette from its panel file.
    TavStage* window = nullptr;

protected:
    // The panel file names the window's gadgets in messages.
    EdtMakeUpPalette(EdtEditor* editor, const char* panelFile);
    // The palette deletes its window first; the callbacks go after it.
    ~EdtMakeUpPalette();

    // A make-up is shown and an actor selected: the changes may go on.
    int selecting() const;
    // Takes the actor's make-up as the one shown; answers 0 when it is the
    // one shown already, so that the gadgets need no filling again.
    int takeMakeUp(TavActor* actor);
    // Shows no make-up.
    void forgetMakeUp();

    // A gadget callback that lives as long as the palette.
    TavCallback* keep(void* data, EdtCallbackFunction function);
    // Binds the line gadgets of the window, those it has.
    void bindLineGadgets();

    EdtEditor* editor_;
    // The make-up shown (null for an actor without one) while showing_.
    TavMakeUp* makeUp_ = nullptr;
    int showing_ = 0;

private:
    const char* panelFile_;
    std::vector<TavCallback*> callbacks_;
};

#endif
