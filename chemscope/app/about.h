// The molecule viewer's About panel.  About reads its compiled-in
// description and routes the "Close" button to close(); AboutN, the one
// the program makes, hides the panel there, and the main panel's "About"
// shows it again.
#ifndef CHEMSCOPE_APP_ABOUT_H
#define CHEMSCOPE_APP_ABOUT_H

#include <zamkit/panels/gadgetcontainer.h>

class About : public ZamGadgetContainer
{
public:
    using ZamGadgetContainer::ZamGadgetContainer;

    // Reads the description and registers "close".
    void initialize();
    // Only reports its name: the program's panel overrides it.
    virtual void close(ZamGraphic* graphic);
};

class AboutN : public About
{
public:
    using About::About;
    void close(ZamGraphic* graphic) override;
};

#endif
