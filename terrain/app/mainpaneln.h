// MainpanelN: the terrain viewer's working window.  It builds the 3D view
// in the upper part of the main panel (init), gives the panel's twelve
// controls their behaviour, keeps the status line's help under the
// pointer, and shows the altitude read-out for the feedback accelerator.
#ifndef TERRAIN_APP_MAINPANELN_H
#define TERRAIN_APP_MAINPANELN_H

#include "mainpanel.h"

#include <terrain/feedbackaccelerator.h>

#include <string>

class ColorMap;
class TavDirector;
class TavScene;
class TavTheater;
class TavTrackBallProducer;
class VarnokTerrain;
class ZamApplication;
class ZamViewRectangle;

class MainpanelN : public Mainpanel, public AltitudeDisplay
{
public:
    using Mainpanel::Mainpanel;

    // Builds the 3D part once, after initialize.  0, after the message,
    // when the first data set cannot be shown.
    int init(ZamDisplay* display);
    // Prepares the relief now shown and the labels that follow from it.
    void initTerrain();
    // Shows the controls as a new relief starts: altitude colouring,
    // default colour map and image, lighting on.
    void resetInterface();
    // "data.resolution" as the menus read now, or null when that is the
    // relief shown.
    const char* buildFile();

    void wireframe(ZamGraphic* graphic) override;
    void about(ZamGraphic* graphic) override;
    void mode(ZamGraphic* graphic) override;
    void lamp(ZamGraphic* graphic) override;
    void nobaddata(ZamGraphic* graphic) override;
    void resolution(ZamGraphic* graphic) override;
    void datafile(ZamGraphic* graphic) override;
    void look(ZamGraphic* graphic) override;
    void light(ZamGraphic* graphic) override;
    void image(ZamGraphic* graphic) override;
    void quit(ZamGraphic* graphic) override;
    void colormap(ZamGraphic* graphic) override;

    // Pointer motions also update the status line's help.
    void handleInput(ZamEvent& event) override;

    // AltitudeDisplay.
    VarnokTerrain* currentTerrain() const override { return terrain; }
    void showAltitude(const char* text) override;

    TavDirector* director = nullptr;
    ZamViewRectangle* viewRectangle = nullptr;
    TavScene* scene = nullptr;
    TavTheater* theater = nullptr;
    TavTrackBallProducer* producer = nullptr;
    VarnokTerrain* terrain = nullptr;
    FeedbackAccelerator* feedback = nullptr;
    int feedbackInstalled = 0;
    std::string currentFile;
    int facesPerCell = 2;

private:
    // The face count compared with "maxfeedback".
    unsigned shownFaces() const;
    // "meters" or "off" in the unit label, the read-out emptied when off.
    void showFeedbackState(unsigned faces);
    // The colour map of the name, or the grey ramp when it is unusable.
    ColorMap* mapOrGreyRamp(const char* name);
    // A modal warning at the pointer.
    void warn(const char* text);
    void setLabel(const char* name, const char* text);

    // The colour-map menu's entry of the map shown.
    short shownMap_ = 0;
};

// The quit path: deletes the director and the application, ends with 0.
[[noreturn]] void QuitDemo(ZamApplication* application, TavDirector* director);

#endif
