// The About panel: who made the viewer and on what.  About reads its
// compiled-in description and routes the "Close" button to close();
// AboutN, the one the program makes, hides the panel there.
#ifndef TERRAIN_APP_ABOUT_H
#define TERRAIN_APP_ABOUT_H

#include <zamkit/panels/gadgetcontainer.h>

class About : public ZamGadgetContainer
{
public:
    About(ZamDisplay* display, const char* name, const char* title,
          const ZamRect& rect = ZamRect(0, 0, 300, 152), unsigned long properties = 0,
          int useAccelerators = 0, int visible = 0, void* transientFor = nullptr);

    // Reads the description and registers "close".
    void initialize();
    // Only reports its name: the program's panel overrides it.
    virtual void close(ZamGraphic* graphic);
};

class AboutN : public About
{
public:
    using About::About;
    // Hides the panel; the main panel's "About" shows it again.
    void close(ZamGraphic* graphic) override;
};

#endif
