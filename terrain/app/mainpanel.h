// The terrain viewer's main panel as laid out: Mainpanel reads its
// compiled-in description (the 3D area's frame above, the controls below)
// and routes each of its twelve callback names to a virtual member of the
// same name, which here only reports itself.  MainpanelN (mainpaneln.h)
// gives them their behaviour.
#ifndef TERRAIN_APP_MAINPANEL_H
#define TERRAIN_APP_MAINPANEL_H

#include <zamkit/panels/gadgetcontainer.h>

class Mainpanel : public ZamGadgetContainer
{
public:
    Mainpanel(ZamDisplay* display, const char* name, const char* title,
              const ZamRect& rect = ZamRect(0, 0, 680, 633), unsigned long properties = 0,
              int useAccelerators = 0, int visible = 0, void* transientFor = nullptr);

    // Reads the description and registers the callbacks.
    void initialize();

    virtual void wireframe(ZamGraphic* graphic);
    virtual void about(ZamGraphic* graphic);
    virtual void mode(ZamGraphic* graphic);
    virtual void lamp(ZamGraphic* graphic);
    virtual void nobaddata(ZamGraphic* graphic);
    virtual void resolution(ZamGraphic* graphic);
    virtual void datafile(ZamGraphic* graphic);
    virtual void look(ZamGraphic* graphic);
    virtual void light(ZamGraphic* graphic);
    virtual void image(ZamGraphic* graphic);
    virtual void quit(ZamGraphic* graphic);
    virtual void colormap(ZamGraphic* graphic);
};

#endif
