// The molecule viewer's main panel as laid out: Mainpanel reads its
// compiled-in description (the 3D area on the left, the controls in a
// column on the right) and routes each of its eleven callback names to a
// virtual member of the same name, which here only reports itself.
// MainpanelN (mainpaneln.h) gives them their behaviour.
#ifndef CHEMSCOPE_APP_MAINPANEL_H
#define CHEMSCOPE_APP_MAINPANEL_H

#include <zamkit/panels/gadgetcontainer.h>

class Mainpanel : public ZamGadgetContainer
{
public:
    using ZamGadgetContainer::ZamGadgetContainer;

    // Reads the description and registers the callbacks.
    void initialize();

    virtual void others(ZamGraphic* graphic);
    virtual void spin(ZamGraphic* graphic);
    virtual void highquality(ZamGraphic* graphic);
    virtual void carbon(ZamGraphic* graphic);
    virtual void hydrogen(ZamGraphic* graphic);
    virtual void opaque(ZamGraphic* graphic);
    virtual void molecule(ZamGraphic* graphic);
    virtual void quit(ZamGraphic* graphic);
    virtual void mode(ZamGraphic* graphic);
    virtual void about(ZamGraphic* graphic);
    virtual void oxygen(ZamGraphic* graphic);
};

#endif
