// VrmlView: the VRML viewer's window.  It asks for a file, walks it into
// its theater, and shows it in the "scene" of the panel "edtvrml.tav",
// with the select producer in select mode and the actors' roles in test
// mode, a field that shows and sets the selected actor's role, a button
// that loads another file, and the 'z' key that switches wireframe drawing
// while the producers work.
#ifndef VRML_VRMLVIEW_H
#define VRML_VRMLVIEW_H

#include <memory>
#include <vector>

class TavActor;
class TavBitmap;
class TavCallback;
class TavDirector;
class TavFileSelector;
class TavProducer;
class TavScene;
class TavSelectProducer;
class TavStage;
class TavView;
class TavVrmlTheater;

class VrmlView
{
public:
    // The whole start-up: the notice, the file dialog (the program ends
    // with status 0 when no file is chosen), the walk and the window.
    explicit VrmlView(TavDirector* director);
    ~VrmlView();
    VrmlView(const VrmlView&) = delete;
    VrmlView& operator=(const VrmlView&) = delete;

    // The panel's mode buttons.
    TavActor* select() const;
    TavActor* test() const;
    // The theater's producer: non-null exactly in select mode.
    TavProducer* hasSelectProducer() const;
    // 1: test mode, the actors' roles take the input; 0: select mode.
    void test(unsigned long on);
    // The work of the "role" field and of the "load" button.
    void callbackRole();
    void callbackLoad();
    // Shows the selected actor's role in the "role" field.
    void showRole();

    TavVrmlTheater* getTheater() const { return theater; }
    TavStage* getStage() const { return stage; }

private:
    void stageFile();
    TavBitmap* pictureOf(const char* name);
    void setPictures(TavBitmap* selectPicture, TavBitmap* testPicture);

    TavVrmlTheater* theater = nullptr;
    TavScene* scene = nullptr;
    TavStage* stage = nullptr;
    TavSelectProducer* selectProducer = nullptr;
    TavBitmap* pselBitmap = nullptr;
    TavBitmap* psel2Bitmap = nullptr;
    TavBitmap* test2Bitmap = nullptr;
    TavBitmap* test1Bitmap = nullptr;
    TavFileSelector* fileSelector = nullptr;
    std::vector<std::unique_ptr<TavCallback>> callbacks;
};

// The window manager's close of the viewer's window: ends the program.
void onQuitVrmlView(TavView* view, void* data);
// Shows the stage centred on the pointer, or with its corner at the
// pointer on a side where centring would push it off the screen.
void centerStageAtPointer(TavStage* stage);

#endif
